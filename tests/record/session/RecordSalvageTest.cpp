// Recordings cut short by a kill, as the recorder leaves them (a fragmented
// MP4 under its temporary name, the input files up to their last batch),
// with the broken and hostile leftovers a records folder may hold. What
// comes out is read back with FFmpeg's libraries, ffprobe and the package
// reader.
#include "MediaFixtures.h"
#include "support/TestEnv.h"

#include "record/InputStore.h"
#include "record/KivrelPackage.h"
#include "record/session/RecordFolders.h"
#include "record/session/RecordSalvage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivrel {
namespace {

using record::SalvageResult;

// A recording as the recorder writes it: H.264 with B-frames and an AAC
// track, fragmented at every key frame and at least every second.
QByteArray fragmentedRecording(const QString& dir, double seconds)
{
    const QString path = QDir(dir).filePath(QStringLiteral("source.mp4"));
    const test::ProcessResult made = test::runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
            QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=30"),
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=440:sample_rate=48000"), QStringLiteral("-t"),
            QString::number(seconds), QStringLiteral("-c:v"), QStringLiteral("libx264"),
            QStringLiteral("-bf"), QStringLiteral("2"), QStringLiteral("-g"), QStringLiteral("60"),
            QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-movflags"),
            QStringLiteral("frag_keyframe+delay_moov+default_base_moof"), QStringLiteral("-frag_duration"),
            QStringLiteral("1000000"), QStringLiteral("-f"), QStringLiteral("mp4"), path });
    EXPECT_TRUE(made.finished && made.exitCode == 0) << made.err.constData();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.remove();
    return bytes;
}

// Where the `nth` (from 1) top-level box of `type` starts, or -1.
qsizetype boxAt(const QByteArray& mp4, const char* type, int nth)
{
    qsizetype at = 0;
    while (at + 8 <= mp4.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(mp4.constData() + at);
        const qsizetype size = qsizetype(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        if (mp4.mid(at + 4, 4) == type && --nth == 0)
            return at;
        if (size < 8)
            return -1;
        at += size;
    }
    return -1;
}

double ffprobeSeconds(const QString& path)
{
    const test::ProcessResult probe = test::runProgram(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path });
    return probe.finished && probe.exitCode == 0 ? probe.out.trimmed().toDouble() : -1;
}

// What FFmpeg says when it decodes every frame and sample: nothing for a
// whole file.
QByteArray decodeErrors(const QString& path)
{
    const test::ProcessResult decoded = test::runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-f"),
            QStringLiteral("null"), QStringLiteral("-") });
    return decoded.finished && decoded.exitCode == 0 ? decoded.err : QByteArrayLiteral("ffmpeg failed");
}

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Input files as a running recording leaves them: a header with the size
// it expected, one click every 250 ms up to 8 s, the last line cut off.
void writeInput(const QString& folder)
{
    record::InputStore store;
    store.rw = 640;
    store.rh = 480;
    store.au = QStringLiteral("sys");
    for (int t = 250; t <= 8000; t += 250) {
        record::InputEvent click;
        click.time = t;
        click.code = QStringLiteral("cd");
        click.x = t / 100.0;
        click.y = 20;
        click.button = 1;
        store.mouse.append(click);
        record::InputEvent key;
        key.time = t + 10;
        key.code = QStringLiteral("kd");
        key.keyCode = 38;
        key.keyName = QStringLiteral("A");
        store.keys.append(key);
    }
    const QByteArray mouse = record::serializeMouse(store);
    write(
        folder + QStringLiteral("/mouse.json"), mouse + QByteArrayLiteral("{\"b\":1,\"e\":\"cd\",\"t\":81"));
    write(folder + QStringLiteral("/key.json"), record::serializeKey(store));
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class RecordSalvageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_records = m_dir.filePath(QStringLiteral("records"));
        ASSERT_TRUE(QDir().mkpath(m_records));
        m_video = fragmentedRecording(m_dir.path(), 6.0);
        ASSERT_GT(m_video.size(), 10000);
    }

    QString folder(const QString& name) const { return m_records + u'/' + name; }

    QTemporaryDir m_dir;
    QString m_records;
    QByteArray m_video;
};

TEST_F(RecordSalvageTest, WhatPlaysBecomesARecordingAndUnreadableLeftoversAreSwept)
{
    // Killed while the fifth fragment's index was being written (a file
    // FFmpeg refuses whole), with the camera's and a GIF's files beside.
    const qsizetype fifthIndex = boxAt(m_video, "moof", 5);
    ASSERT_GT(fifthIndex, 0);
    const QString cut = folder(QStringLiteral("20260101_100000"));
    write(cut + QStringLiteral("/video.mp4.tmp"), m_video.left(fifthIndex + 60));
    writeInput(cut);
    write(cut + QStringLiteral("/camera.mp4.tmp"), m_video.left(5000));
    write(cut + QStringLiteral("/clip.gif.tmp"), "GIF89a");
    // A resumed quick recording killed in its second part: the parts join.
    const QString resumed = folder(QStringLiteral("20260101_110000"));
    write(resumed + QStringLiteral("/video.mp4"), m_video);
    write(resumed + QStringLiteral("/segment_2.mp4.tmp"), m_video.left(m_video.size() / 2));
    // Killed at once, before a frame; killed before the first fragment; a
    // file that is no video; a link to a video elsewhere.
    const QString outside = m_dir.filePath(QStringLiteral("elsewhere.mp4"));
    write(outside, m_video);
    const struct {
        const char* name;
        QByteArray bytes;
    } unreadable[] = {
        { "20260101_120000", {} }, { "20260101_120001", m_video.left(1500) },
        { "20260101_120002", QByteArray(4096, 'x') }, { "20260101_120003", {} }, // becomes the link below
    };
    for (const auto& u : unreadable) {
        write(folder(QLatin1String(u.name)) + QStringLiteral("/mouse.json"), "{\"h\":1}\n");
        if (QLatin1String(u.name) != QLatin1String("20260101_120003"))
            write(folder(QLatin1String(u.name)) + QStringLiteral("/video.mp4.tmp"), u.bytes);
    }
    ASSERT_TRUE(QFile::link(outside, folder(QStringLiteral("20260101_120003/video.mp4.tmp"))));
    // A link in the records folder to a folder with a cut recording, a
    // finished recording, and one a running recording holds.
    const QString away = m_dir.filePath(QStringLiteral("away"));
    write(away + QStringLiteral("/video.mp4.tmp"), m_video.left(m_video.size() / 2));
    ASSERT_TRUE(QFile::link(away, folder(QStringLiteral("20260101_130000"))));
    const QString finished = folder(QStringLiteral("20260101_140000"));
    write(finished + QStringLiteral("/video.mp4"), m_video);
    write(finished + QStringLiteral("/mouse.json"), "{\"h\":1}\n");
    // Its file ends inside a fragment's samples: those written whole play.
    const qsizetype thirdSamples = boxAt(m_video, "mdat", 3);
    ASSERT_GT(thirdSamples, 0);
    const QString running = folder(QStringLiteral("20260101_150000"));
    write(running + QStringLiteral("/video.mp4.tmp"), m_video.left(thirdSamples + 6000));
    record::RecordingFolderLock held;
    ASSERT_TRUE(held.lock(running));

    const SalvageResult result = record::salvageCutRecordings(m_records);

    ASSERT_EQ(result.recovered.size(), 2);
    EXPECT_EQ(result.busy, 1);
    EXPECT_EQ(result.later, 0);

    // The cut recording: a finished video of what played, the input fitted
    // to it, packed.
    const record::SalvagedRecording& first = result.recovered.at(0);
    EXPECT_EQ(first.folder, cut);
    EXPECT_EQ(first.videoPath, cut + QStringLiteral("/video.mp4"));
    EXPECT_EQ(first.size, QSize(320, 240));
    const double seconds = ffprobeSeconds(first.videoPath);
    EXPECT_GT(seconds, 3.5); // four whole fragments of about a second
    EXPECT_LT(seconds, 4.5);
    EXPECT_NEAR(first.seconds, seconds, 0.2);
    const test::ProbedFile probed = test::probeFile(first.videoPath);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.audioStreams, 1);
    EXPECT_GT(probed.videoFrames, 60);
    EXPECT_EQ(decodeErrors(first.videoPath), QByteArray());
    // The folder is the recording: no package keeps its video twice.
    EXPECT_EQ(entries(cut),
        (QStringList {
            QStringLiteral("key.json"), QStringLiteral("mouse.json"), QStringLiteral("video.mp4") }));
    record::InputStore input;
    ASSERT_TRUE(record::readInputStore(
        cut + QStringLiteral("/mouse.json"), cut + QStringLiteral("/key.json"), &input));
    EXPECT_EQ(QSize(input.rw, input.rh), QSize(320, 240));
    EXPECT_EQ(input.au, QStringLiteral("sys"));
    ASSERT_FALSE(input.mouse.isEmpty());
    EXPECT_LE(input.mouse.last().time, seconds * 1000.0 + 1);
    EXPECT_GE(input.mouse.last().time, seconds * 1000.0 - 300);
    EXPECT_EQ(first.inputEvents, input.mouse.size() + input.keys.size());
    const record::FilesBeside beside = record::recordingFilesBeside(first.videoPath);
    EXPECT_EQ(beside.mousePath, cut + QStringLiteral("/mouse.json"));
    EXPECT_EQ(beside.keyPath, cut + QStringLiteral("/key.json"));
    EXPECT_TRUE(first.cutAt.isValid());

    // The resumed one: both parts in one file, no input.
    const record::SalvagedRecording& second = result.recovered.at(1);
    EXPECT_EQ(second.videoPath, resumed + QStringLiteral("/merged.mp4"));
    EXPECT_TRUE(record::recordingFilesBeside(second.videoPath).mousePath.isEmpty());
    EXPECT_GT(ffprobeSeconds(second.videoPath), 7.0);
    EXPECT_EQ(entries(resumed), QStringList { QStringLiteral("merged.mp4") });

    // Nothing readable: the folders go; the link goes, not what it points to.
    for (const auto& u : unreadable) {
        EXPECT_FALSE(QFileInfo::exists(folder(QLatin1String(u.name)))) << u.name;
        EXPECT_TRUE(result.swept.contains(folder(QLatin1String(u.name)))) << u.name;
    }
    EXPECT_EQ(QFileInfo(outside).size(), m_video.size());
    // Left alone: the linked folder, the finished and the running recording.
    EXPECT_EQ(QFileInfo(away + QStringLiteral("/video.mp4.tmp")).size(), m_video.size() / 2);
    EXPECT_EQ(entries(finished), (QStringList { QStringLiteral("mouse.json"), QStringLiteral("video.mp4") }));
    EXPECT_EQ(entries(running), QStringList { QStringLiteral("video.mp4.tmp") });

    // Once the running recording is gone, the next start takes it up; the
    // rest is done.
    held.unlock();
    const SalvageResult next = record::salvageCutRecordings(m_records);
    ASSERT_EQ(next.recovered.size(), 1);
    EXPECT_EQ(next.recovered.first().folder, running);
    EXPECT_GT(next.recovered.first().seconds, 2.0);
    EXPECT_LT(next.recovered.first().seconds, 3.0);
    EXPECT_TRUE(test::probeFile(next.recovered.first().videoPath).ok);
    EXPECT_EQ(decodeErrors(next.recovered.first().videoPath), QByteArray());
    EXPECT_TRUE(next.swept.isEmpty());
    EXPECT_TRUE(record::salvageCutRecordings(m_records).recovered.isEmpty());
}

TEST_F(RecordSalvageTest, EachStartSalvagesABoundedNumber)
{
    for (int i = 0; i < 3; ++i)
        write(folder(QStringLiteral("2026010%1_100000").arg(i + 1)) + QStringLiteral("/video.mp4.tmp"),
            m_video.left(m_video.size() / 2));
    const SalvageResult first = record::salvageCutRecordings(m_records, 2);
    EXPECT_EQ(first.recovered.size(), 2);
    EXPECT_EQ(first.later, 1);
    const SalvageResult second = record::salvageCutRecordings(m_records, 2);
    ASSERT_EQ(second.recovered.size(), 1);
    EXPECT_EQ(second.recovered.first().folder, folder(QStringLiteral("20260103_100000")));
    EXPECT_EQ(second.later, 0);
}

// Finished recordings of older versions kept their video twice: beside it
// and in "recording.kivrel". A package that holds only copies of the files
// beside it goes; one holding anything else (an edit, another video) was
// saved there on purpose and stays, as does a folder a recording holds.
TEST_F(RecordSalvageTest, APackageThatOnlyCopiesItsFolderGoes)
{
    const struct {
        const char* name;
        bool withEdit;
        bool otherVideo;
        bool busy;
        bool dropped;
    } cases[] = {
        { "copy", false, false, false, true },
        { "with-edit", true, false, false, false },
        { "other-video", false, true, false, false },
        { "held-by-a-recording", false, false, true, false },
    };
    int expectedDrops = 0;
    for (const auto& c : cases) {
        const QString dir = folder(QString::fromLatin1(c.name));
        write(dir + QStringLiteral("/video.mp4"), m_video);
        write(dir + QStringLiteral("/mouse.json"), "{\"v\":1}");
        write(dir + QStringLiteral("/key.json"), "{\"v\":1}");
        record::PackageFiles files;
        files.videoPath = dir + QStringLiteral("/video.mp4");
        files.mousePath = dir + QStringLiteral("/mouse.json");
        files.keyPath = dir + QStringLiteral("/key.json");
        if (c.withEdit) {
            files.statePath = m_dir.filePath(QStringLiteral("edit.json"));
            write(files.statePath, "{}");
        }
        if (c.otherVideo) {
            files.videoPath = m_dir.filePath(QStringLiteral("other.mp4"));
            write(files.videoPath, m_video.left(m_video.size() - 1));
        }
        QString error;
        ASSERT_TRUE(record::KivrelPackage::package(files, dir + QStringLiteral("/recording.kivrel"), &error))
            << error.toStdString();
        expectedDrops += c.dropped ? 1 : 0;
    }
    record::RecordingFolderLock running;
    ASSERT_TRUE(running.lock(folder(QStringLiteral("held-by-a-recording"))));
    const SalvageResult result = record::salvageCutRecordings(m_records);
    EXPECT_EQ(result.copiesDropped, expectedDrops);
    EXPECT_TRUE(result.recovered.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = folder(QString::fromLatin1(c.name));
        EXPECT_EQ(QFileInfo::exists(dir + QStringLiteral("/recording.kivrel")), !c.dropped);
        QFile video(dir + QStringLiteral("/video.mp4"));
        ASSERT_TRUE(video.open(QIODevice::ReadOnly));
        EXPECT_EQ(video.readAll(), m_video);
        EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/mouse.json")));
    }
}

} // namespace
} // namespace kivrel
