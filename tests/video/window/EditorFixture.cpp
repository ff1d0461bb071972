#include "EditorFixture.h"

#include "MediaFixtures.h"
#include "record/KivrelPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace kivrel::test {

namespace {

record::InputStore fixtureInput()
{
    record::InputStore input;
    input.valid = true;
    input.au = QStringLiteral("both");
    const auto mouse = [&input](double time, const char* code, double x, double y) {
        record::InputEvent event;
        event.time = time;
        event.code = QString::fromLatin1(code);
        event.x = x;
        event.y = y;
        input.mouse.append(event);
    };
    for (int i = 0; i <= 24; ++i)
        mouse(i * 500.0, "m", 200 + i * 60, 300 + i * 20);
    mouse(3000, "cd", 560, 420);
    mouse(3080, "cu", 560, 420);
    mouse(9000, "cd", 1400, 700);
    mouse(9090, "cu", 1400, 700);
    const auto key = [&input](double time, const char* code, const char* name) {
        record::InputEvent event;
        event.time = time;
        event.code = QString::fromLatin1(code);
        event.keyName = QString::fromLatin1(name);
        input.keys.append(event);
    };
    key(4000, "kd", "K");
    key(4100, "ku", "K");
    return input;
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

bool editorFixture(EditorFixture* fixture, QString* error)
{
    const QDir dir(QStringLiteral(KIVREL_FIXTURE_DIR));
    QDir().mkpath(dir.path());
    fixture->video = dir.filePath(QStringLiteral("editor-1080p30.mp4"));
    fixture->package = dir.filePath(QStringLiteral("editor-1080p30.kivrel"));
    fixture->input = fixtureInput();
    if (QFileInfo::exists(fixture->video) && QFileInfo::exists(fixture->package))
        return true;
    // Made in a folder of its own and renamed into place, so test processes
    // starting together never see half a file.
    QTemporaryDir scratch(dir.filePath(QStringLiteral("making-XXXXXX")));
    FixtureVideo spec;
    spec.size = QSize(1920, 1080);
    spec.fps = kFixtureFps;
    spec.frames = kFixtureFrames;
    spec.gop = 60;
    spec.toneFrequencies = { kSystemTone, kMicTone };
    const QString video = scratch.filePath(QStringLiteral("video.mp4"));
    if (!writeFixtureVideo(video, spec, error))
        return false;
    const QString mouse = scratch.filePath(QStringLiteral("mouse.json"));
    const QString key = scratch.filePath(QStringLiteral("key.json"));
    if (!writeAll(mouse, record::serializeMouse(fixture->input))
        || !writeAll(key, record::serializeKey(fixture->input)))
        return false;
    const QString package = scratch.filePath(QStringLiteral("rec.kivrel"));
    if (!record::KivrelPackage::package(video, mouse, key, {}, package, error))
        return false;
    // rename(2) replaces what another process made meanwhile in one step;
    // the package goes last, and its presence vouches for the video.
    return ::rename(QFile::encodeName(video).constData(), QFile::encodeName(fixture->video).constData()) == 0
        && ::rename(QFile::encodeName(package).constData(), QFile::encodeName(fixture->package).constData())
        == 0;
}

} // namespace kivrel::test
