#include "video/VideoExport.h"

#include "config/AtomicFile.h"

#include "InputEvents.h"
#include "MediaFixtures.h"
#include "gif/GifReaders.h"
#include "platform/VideoReader.h"
#include "support/TestEnv.h"
#include "video/AutoZoom.h"
#include "video/ExportPipeline.h"
#include "video/RenderLayers.h"
#include "video/VideoRenderer.h"
#include "video/VideoScene.h"
#include "video/gif/GifExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

#include <sys/resource.h>

using namespace kivrel;
using namespace kivrel::test;

namespace {

QStringList frameHashes(const QString& path)
{
    const ProcessResult result = runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-i"),
            path, QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-fps_mode"),
            QStringLiteral("passthrough"), QStringLiteral("-f"), QStringLiteral("framemd5"),
            QStringLiteral("-") });
    if (!result.finished || result.exitCode != 0)
        return {};
    QStringList hashes;
    for (const QString& line : QString::fromUtf8(result.out).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        hashes.append(line.section(QLatin1Char(','), -1).trimmed());
    }
    return hashes;
}

// The fixture's frame shown at `ms`: its frames are stamped in whole
// milliseconds (frame n at n x 1000 / fps rounded), and the reader takes the
// latest frame not later than the sample time + 0.1 ms.
int fixtureFrameAt(double ms, double fps)
{
    int n = 0;
    while (std::llround((n + 1) * 1000.0 / fps) <= ms + 0.1)
        ++n;
    return n;
}

class VideoExportTest : public testing::Test {
protected:
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // A numbered clip (every frame shows its number) with a 440 Hz and a
    // 1 kHz track, made once per test.
    QString source(
        const QString& name, QSize size, double fps, int frames, QList<double> tones = { 440, 1000 })
    {
        const QString path = file(name);
        if (!QFileInfo::exists(path)) {
            FixtureVideo fixture;
            fixture.size = size;
            fixture.fps = fps;
            fixture.frames = frames;
            fixture.gop = int(fps);
            fixture.toneFrequencies = tones;
            QString error;
            EXPECT_TRUE(writeFixtureVideo(path, fixture, &error)) << error.toStdString();
        }
        return path;
    }
    QStringList leftovers() const
    {
        return QDir(m_dir.path()).entryList({ QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST(VideoExportFigures, BurnInBitrateAndEstimates)
{
    constexpr double D = 5000;
    using Change = std::function<void(VideoExportOptions&)>;
    const struct {
        const char* name;
        Change change;
        bool burnIn;
    } cases[] = {
        { "untouched", [](VideoExportOptions&) {}, false },
        { "cursor over recorded moves",
            [](VideoExportOptions& o) {
                o.input.valid = true;
                o.input.mouse = { mouseEvent(0, "m", 1, 1) };
            },
            true },
        { "cursor on but no mouse events",
            [](VideoExportOptions& o) {
                o.input.valid = true;
                o.input.keys = { keyEvent(0, "kd", 38, QStringLiteral("A")) };
            },
            false },
        { "key captions over keys",
            [](VideoExportOptions& o) {
                o.input.valid = true;
                o.input.keys = { keyEvent(0, "kd", 38, QStringLiteral("A")) };
                o.effects.keys.show = true;
            },
            true },
        { "zoom on without segments", [](VideoExportOptions& o) { o.effects.zoom.enabled = true; }, false },
        { "zoom with a segment",
            [](VideoExportOptions& o) {
                o.effects.zoom.enabled = true;
                o.effects.zoom.segments = { { 0, 1000, 0, 0, 160, 90 } };
            },
            true },
        { "colour background", [](VideoExportOptions& o) { o.effects.bg.type = edit::BackgroundType::Color; },
            true },
        { "transparent but square",
            [](VideoExportOptions& o) { o.effects.bg.aspectRatio = QStringLiteral("1:1"); }, true },
        { "camera shown without a file", [](VideoExportOptions& o) { o.effects.camera.show = true; }, false },
        { "camera shown with a file",
            [](VideoExportOptions& o) {
                o.effects.camera.show = true;
                o.cameraPath = QStringLiteral("/c.mp4");
            },
            true },
        { "trim at 0.5 ms is tolerated", [](VideoExportOptions& o) { o.effects.trimStartMs = 0.5; }, false },
        { "trim at 2 ms", [](VideoExportOptions& o) { o.effects.trimStartMs = 2; }, true },
        { "end trimmed", [](VideoExportOptions& o) { o.effects.trimEndMs = D - 10; }, true },
        { "two ranges",
            [](VideoExportOptions& o) {
                o.effects.segments = { { 0, 2000 }, { 3000, 5000 } };
            },
            true },
        { "overlapping ranges cover everything",
            [](VideoExportOptions& o) {
                o.effects.segments = { { 0, 3000 }, { 2000, 5000 } };
            },
            false },
        { "muted microphone block",
            [](VideoExportOptions& o) {
                o.effects.micAudio.segments = { { 100, 200, false } };
            },
            true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VideoExportOptions options;
        c.change(options);
        EXPECT_EQ(exportNeedsBurnIn(options, D), c.burnIn);
    }

    const struct {
        ExportQuality quality;
        int width;
        int height;
        double fps;
        long long bytes;
        double seconds;
        int bitrate;
    } rates[] = {
        { ExportQuality::High, 1920, 1080, 30, 0, 10, 12441600 },
        { ExportQuality::High, 1920, 1080, 30, 100000000, 10, 45000000 },
        { ExportQuality::High, 320, 180, 30, 0, 10, 8000000 },
        { ExportQuality::Medium, 1280, 720, 30, 0, 10, 2764800 },
        { ExportQuality::Low, 640, 360, 0, 0, 0, 1000000 },
        { ExportQuality::Low, 7680, 4320, 60, 0, 0, 60000000 },
    };
    for (const auto& r : rates) {
        EXPECT_EQ(exportBitrate(r.quality, r.width, r.height, r.fps, r.bytes, r.seconds), r.bitrate)
            << r.width << "x" << r.height;
    }

    // 1920 x 1080 at 60 frames a second for 10 s of a 50 MB source.
    const QList<ExportLevel> copy = estimateExportLevels(0, 0, 0, 10, 50000000, false);
    ASSERT_EQ(copy.size(), 3);
    EXPECT_NEAR(copy[0].mbps, 0.05 * 1920 * 1080 * 60 / 1e6, 1e-9);
    EXPECT_NEAR(copy[0].sizeMb, (copy[0].mbps + 0.2) * 10 * 0.125, 1e-9);
    EXPECT_NEAR(copy[1].seconds, 60 * 10 * (1920 * 1080 / 1e6 * 1.1 + 2.0 + copy[1].mbps) / 1000, 1e-9);
    EXPECT_TRUE(copy[2].copy);
    EXPECT_DOUBLE_EQ(copy[2].seconds, 1.0);
    EXPECT_DOUBLE_EQ(copy[2].mbps, 40.0);
    EXPECT_NEAR(copy[2].sizeMb, 50000000 / 1048576.0, 1e-9);
    const QList<ExportLevel> burned = estimateExportLevels(1280, 720, 30, 10, 200000000, true);
    EXPECT_FALSE(burned[2].copy);
    EXPECT_DOUBLE_EQ(burned[2].mbps, 45.0);

    // No exported side above 4096, aspect kept, even.
    EXPECT_EQ(exportCanvasSize({ 3840, 6826 }), QSize(2304, 4096));
    EXPECT_EQ(exportCanvasSize({ 1920, 1080 }), QSize(1920, 1080));
}

TEST_F(VideoExportTest, PassThroughCopiesTheFramesUnchanged)
{
    VideoExportOptions options;
    options.sourcePath = source(QStringLiteral("source.mp4"), { 320, 180 }, 30, 90);
    options.outputPath = file(QStringLiteral("copy.mp4"));
    options.effects.trimStartMs = 0.5; // within the tolerance
    QList<double> reports;
    QString error;
    const auto record = [&](double fraction) {
        reports.append(fraction);
        return true;
    };
    ASSERT_TRUE(exportVideo(options, record, &error)) << error.toStdString();
    EXPECT_EQ(reports, QList<double> { 1.0 });
    const QStringList original = frameHashes(options.sourcePath);
    ASSERT_EQ(original.size(), 90);
    const QStringList copied = frameHashes(options.outputPath);
    EXPECT_TRUE(copied == original) << copied.size() << " frames";
    EXPECT_EQ(probeFile(options.outputPath, 0).audioStreams, 2); // both tracks chosen
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(VideoExportTest, CutsAudioBlocksAndGifFollowTheKeptTime)
{
    VideoExportOptions options;
    options.sourcePath = source(QStringLiteral("numbered.mp4"), { 320, 180 }, 30, 180);
    options.outputPath = file(QStringLiteral("cut.mp4"));
    options.effects.segments = { { 3000, 5000 }, { 0, 2000 }, { 500, 1500 } }; // unsorted, overlapping
    options.effects.micAudio.segments = { { 500, 1500, false } };
    options.paintThreads = 3;
    double last = 0;
    bool ordered = true;
    QString error;
    const auto follow = [&](double fraction) {
        ordered = ordered && fraction >= last;
        last = fraction;
        return true;
    };
    ASSERT_TRUE(exportVideo(options, follow, &error)) << error.toStdString();
    EXPECT_TRUE(ordered);
    EXPECT_DOUBLE_EQ(last, 1.0);

    // Each output frame shows the source frame of its time: the first range
    // ends with frame 59 (1966.7 ms), the second starts with frame 90.
    const ProbedFile probed = probeFile(options.outputPath, 200);
    ASSERT_TRUE(probed.ok);
    ASSERT_EQ(probed.videoFrames, 121);
    for (int k = 0; k < probed.firstFrames.size(); ++k) {
        const double sourceMs = k < 60 ? k * 1000.0 / 30 : 3000 + (k - 60) * 1000.0 / 30;
        ASSERT_EQ(frameNumberIn(probed.firstFrames[k]), fixtureFrameAt(sourceMs, 30)) << "output frame " << k;
    }
    EXPECT_EQ(frameNumberIn(probed.firstFrames[60]), 90);
    EXPECT_NEAR(probed.lastFrameSeconds, 4.0, 1e-3);

    // The 440 Hz system sound plays throughout; the 1 kHz microphone is
    // silent where its lane is muted (source 0.5..1.5 s, also output 0.5..1.5 s).
    ASSERT_EQ(probed.audioStreams, 1);
    EXPECT_NEAR(probed.audioSeconds, probed.videoSeconds, 1.0 / 30 + 0.025);
    for (double from = 0.1; from < 3.8; from += 0.1) {
        if (std::abs(from - 0.45) < 0.1 || std::abs(from - 1.45) < 0.1 || std::abs(from - 1.95) < 0.1)
            continue; // a window across a switch or the cut
        SCOPED_TRACE(from);
        const bool muted = from > 0.5 && from < 1.4;
        EXPECT_GT(toneStrength(options.outputPath, 0, 440, from, from + 0.1), 0.2);
        const double mic = toneStrength(options.outputPath, 0, 1000, from, from + 0.1);
        if (muted) {
            EXPECT_LT(mic, 0.05);
        } else {
            EXPECT_GT(mic, 0.2);
        }
    }

    // Leaving the microphone out removes it everywhere.
    options.includeMicrophone = false;
    options.outputPath = file(QStringLiteral("no-mic.mp4"));
    ASSERT_TRUE(exportVideo(options, {}, &error)) << error.toStdString();
    EXPECT_LT(toneStrength(options.outputPath, 0, 1000, 2.2, 2.6), 0.05);
    EXPECT_GT(toneStrength(options.outputPath, 0, 440, 2.2, 2.6), 0.5);

    // The same cut as a GIF plays as long as the kept time, within a frame.
    options.gif = true;
    options.gifMaxWidth = 200;
    options.outputPath = file(QStringLiteral("cut.gif"));
    ASSERT_TRUE(exportVideo(options, {}, &error)) << error.toStdString();
    const QStringList frames = identifyFrames(options.outputPath);
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_TRUE(frames.front().contains(QStringLiteral("200x113"))) << frames.front().toStdString();
    const double gifFps = autoGifFps(4.0, 200, 113);
    EXPECT_NEAR(ffprobeSeconds(options.outputPath), 4.0, 1.0 / gifFps + 0.011);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(VideoExportTest, CameraFollowsItsOffsetAndFramesMatchADirectPaint)
{
    VideoExportOptions options;
    options.sourcePath = source(QStringLiteral("screen.mp4"), { 320, 180 }, 30, 60);
    options.cameraPath = source(QStringLiteral("camera.mp4"), { 320, 180 }, 10, 40, {});
    options.cameraOffsetMs = 500;
    options.outputPath = file(QStringLiteral("camera.mp4"));
    options.effects.cursor.show = false;
    options.effects.camera.show = true;
    options.effects.camera.shape = QStringLiteral("rect");
    options.effects.camera.mirror = false;
    options.effects.camera.size = 0.9;
    options.effects.camera.fx = 0.5;
    options.effects.camera.fy = 0.5;
    QString error;
    ASSERT_TRUE(exportVideo(options, {}, &error)) << error.toStdString();
    // Two seconds at 30 frames a second, both ends included.
    const ProbedFile probed = probeFile(options.outputPath, 61);
    ASSERT_EQ(probed.videoFrames, 61);
    const QRectF r = video::cameraPipRect(QSizeF(320, 180), options.effects.camera, 16.0 / 9.0);
    const QRect inside = r.toAlignedRect().adjusted(2, 2, -2, -2);
    for (int k = 0; k < probed.firstFrames.size(); ++k) {
        const double cameraSec = std::max(k / 30.0 - 0.5, 0.0);
        const int expected = std::min(fixtureFrameAt(cameraSec * 1000, 10), 39);
        const QImage picture = probed.firstFrames[k].copy(inside).scaled(320, 180);
        ASSERT_EQ(frameNumberIn(picture), expected) << "output frame " << k;
    }

    // Every effect on: each exported frame is the renderer's own picture of
    // the source frame, within what the encoder loses.
    options.cameraPath.clear();
    options.outputPath = file(QStringLiteral("effects.mp4"));
    options.effects.bg.type = edit::BackgroundType::Color;
    options.effects.bg.color = QStringLiteral("#3366CC");
    options.effects.cursor.show = true;
    options.effects.cursor.trail = true;
    options.effects.keys.show = true;
    options.effects.zoom.enabled = true;
    options.effects.zoom.segments = { { 600, 1800, 80, 45, 160, 90 } };
    options.input.valid = true;
    options.input.rw = 320;
    options.input.rh = 180;
    for (int k = 0; k < 40; ++k)
        options.input.mouse.append(mouseEvent(k * 50, "m", 40 + k * 6, 60 + k * 2));
    options.input.mouse.append(mouseEvent(900, "cd", 150, 90));
    options.input.keys = { keyEvent(300, "kd", 38, QStringLiteral("A")) };
    ASSERT_TRUE(exportVideo(options, {}, &error)) << error.toStdString();
    const QSize canvas = video::VideoRenderer::canvasSize({ 320, 180 }, options.effects);
    const QList<QImage> written = probeFile(options.outputPath, 61).firstFrames;
    ASSERT_EQ(written.size(), 61);
    ASSERT_EQ(written.front().size(), canvas);

    auto reader = platform::createVideoReader(options.sourcePath, nullptr);
    ASSERT_TRUE(reader);
    video::VideoScene scene;
    scene.videoSize = { 320, 180 };
    scene.input = &options.input;
    // The export's zoom track spans the kept time: the whole recording.
    const double durationMs = reader->info().duration * 1000;
    scene.zoomTrack = video::AutoZoom::buildTrack(options.effects.zoom.segments, &options.input, 320, 180, 0,
        durationMs, video::AutoZoom::kInMs, video::AutoZoom::kOutMs, options.effects.zoom.smoothness,
        video::AutoZoom::kStepMs);
    video::ExportJob job { &options.effects, &scene, canvas, canvas, canvas, false };
    for (const int k : { 5, 20, 30, 45, 60 }) {
        SCOPED_TRACE(k);
        const QImage frame = reader->frameAt(k / 30.0, QSize(-1, -1));
        const QImage direct = video::composeFrame(job, frame, {}, k * 1000.0 / 30);
        EXPECT_GE(psnr(direct, written[k]), 35.0);
    }
}

TEST_F(VideoExportTest, FailuresKeepTheOldFileAndLeaveNoTemporary)
{
    const QString numbered = source(QStringLiteral("numbered.mp4"), { 320, 180 }, 30, 60);
    const QString garbage = file(QStringLiteral("garbage.mp4"));
    {
        QFile out(garbage);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(4096, 'x'));
    }
    const QString truncated = file(QStringLiteral("truncated.mp4"));
    {
        QFile in(numbered);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(truncated);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(in.readAll().left(int(in.size() / 2)));
    }
    // A playlist that would pull in another local file.
    const QString playlist = file(QStringLiteral("playlist.mp4"));
    {
        QFile out(playlist);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n" + QFile::encodeName(numbered)
            + "\n#EXT-X-ENDLIST\n");
    }
    const QString concat = file(QStringLiteral("concat.mp4"));
    {
        QFile out(concat);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("ffconcat version 1.0\nfile '" + QFile::encodeName(numbered) + "'\n");
    }

    using Change = std::function<void(VideoExportOptions&)>;
    const struct {
        const char* name;
        Change change;
        int cancelAfter; // progress calls before cancelling; -1 never
        rlim_t fileLimit; // 0: none
        QString error; // empty: any
    } cases[] = {
        { "cancel mp4", [](VideoExportOptions&) {}, 5, 0, QStringLiteral("cancelled") },
        { "cancel gif", [](VideoExportOptions& o) { o.gif = true; }, 3, 0, QStringLiteral("cancelled") },
        { "disk full mp4", [](VideoExportOptions&) {}, -1, 20000, {} },
        { "disk full gif", [](VideoExportOptions& o) { o.gif = true; }, -1, 20000, {} },
        { "disk full copy",
            [](VideoExportOptions& o) { o.effects.bg.type = edit::BackgroundType::Transparent; }, -1, 20000,
            {} },
        { "no such source", [](VideoExportOptions& o) { o.sourcePath = QStringLiteral("/nowhere/x.mp4"); },
            -1, 0, {} },
        { "garbage source", [&](VideoExportOptions& o) { o.sourcePath = garbage; }, -1, 0, {} },
        { "truncated source", [&](VideoExportOptions& o) { o.sourcePath = truncated; }, -1, 0, {} },
        { "playlist source", [&](VideoExportOptions& o) { o.sourcePath = playlist; }, -1, 0, {} },
        { "concat list source", [&](VideoExportOptions& o) { o.sourcePath = concat; }, -1, 0, {} },
        { "only slivers kept",
            [](VideoExportOptions& o) {
                o.effects.segments = { { 0, 40 }, { 100, 149 } };
            },
            -1, 0, QStringLiteral("empty range") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VideoExportOptions options;
        options.sourcePath = numbered;
        options.effects.bg.type = edit::BackgroundType::Color; // re-encoded
        c.change(options);
        options.outputPath = file(options.gif ? QStringLiteral("old.gif") : QStringLiteral("old.mp4"));
        {
            QFile old(options.outputPath);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the old export");
        }
        int calls = 0;
        const auto progress = [&](double) { return c.cancelAfter < 0 || ++calls <= c.cancelAfter; };
        rlimit saved {};
        if (c.fileLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &saved);
            rlimit small = saved;
            small.rlim_cur = c.fileLimit;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        QString error;
        const bool ok = exportVideo(options, progress, &error);
        if (c.fileLimit > 0)
            setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.isEmpty());
        if (c.fileLimit > 0) { // named, not "encoder rejected frame"
            EXPECT_TRUE(error.contains(QString::fromUtf8("磁盘已满"))) << error.toStdString();
        }
        if (!c.error.isEmpty()) {
            EXPECT_EQ(error, c.error);
        }
        EXPECT_EQ(fileBytes(options.outputPath), QByteArray("the old export"));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
    }

    // A camera file that cannot be read leaves the camera out.
    VideoExportOptions options;
    options.sourcePath = numbered;
    options.cameraPath = garbage;
    options.effects.camera.show = true;
    options.outputPath = file(QStringLiteral("no-camera.mp4"));
    QString error;
    EXPECT_TRUE(exportVideo(options, {}, &error)) << error.toStdString();
}

// What exports killed before they finished left beside their targets is
// swept at the next export to that folder, MP4 or GIF: only files named as
// the exporter names its temporaries, by processes that are gone. The
// user's own files, a running export's file and links stay.
TEST_F(VideoExportTest, NextExportSweepsWhatKilledExportsLeft)
{
    const QString numbered = source(QStringLiteral("numbered.mp4"), { 320, 180 }, 30, 30);
    // A process that has ended: its number names no running process.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted(kivrel::test::kHangGuardMs));
    const qint64 gone = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(kivrel::test::kHangGuardMs));
    ASSERT_GT(gone, 0);
    QProcess running;
    running.start(QStringLiteral("sleep"), { QStringLiteral("600") });
    ASSERT_TRUE(running.waitForStarted(kivrel::test::kHangGuardMs));
    for (const bool gif : { false, true }) {
        SCOPED_TRACE(gif ? "gif" : "mp4");
        const QString target = file(gif ? QStringLiteral("clip.gif") : QStringLiteral("clip.mp4"));
        const QString name = QFileInfo(target).fileName();
        const QString killed = exportTemporaryPathFor(target);
        ASSERT_TRUE(
            killed.contains(QStringLiteral(".kivrel-%1.tmp").arg(QCoreApplication::applicationPid())));
        const QString killedElsewhere = file(QStringLiteral(".%1.kivrel-%2.tmp").arg(name).arg(gone));
        const QString stillRunning
            = file(QStringLiteral(".%1.kivrel-%2.tmp").arg(name).arg(running.processId()));
        const QString users = target + QStringLiteral(".tmp");
        const QString usersHidden = file(QStringLiteral(".%1.kivrel-draft.tmp").arg(name));
        const QString link = file(QStringLiteral(".link.kivrel-%1.tmp").arg(gone));
        const QString folder = file(QStringLiteral(".folder.kivrel-%1.tmp").arg(gone));
        for (const QString& path : { killedElsewhere, stillRunning, users, usersHidden }) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QByteArray(4 << 20, 'v'));
        }
        ASSERT_TRUE(QFile::link(users, link));
        ASSERT_TRUE(QDir().mkpath(folder));

        VideoExportOptions options;
        options.sourcePath = numbered;
        options.effects.bg.type = edit::BackgroundType::Color; // re-encoded
        options.gif = gif;
        options.outputPath = target;
        QString error;
        ASSERT_TRUE(exportVideo(options, {}, &error)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(killedElsewhere));
        EXPECT_FALSE(QFileInfo::exists(killed)) << "its own temporary became the export";
        for (const QString& kept : { stillRunning, users, usersHidden, folder })
            EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo::exists(users));
        for (const QString& path : { stillRunning, users, usersHidden, link })
            QFile::remove(path);
        QDir().rmdir(folder);
    }
    running.kill();
    running.waitForFinished(kivrel::test::kHangGuardMs);
}

TEST_F(VideoExportTest, OversizeCanvasIsCapped)
{
    VideoExportOptions options;
    options.sourcePath = source(QStringLiteral("wide.mp4"), { 2400, 1350 }, 10, 3, {});
    options.outputPath = file(QStringLiteral("tall.mp4"));
    options.effects.bg.aspectRatio = QStringLiteral("9:16");
    QString error;
    ASSERT_TRUE(exportVideo(options, {}, &error)) << error.toStdString();
    const ProbedFile probed = probeFile(options.outputPath, 1);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.codedSize, QSize(2304, 4096));
}

// Frames are marked zoomed, for the GIF encoder to code them exactly, from
// the moment a zoom starts to move the picture (it eases in before its
// segment begins) until it has let go of it: not before, not once the
// whole frame is back.
TEST(VideoExportFigures, ZoomedFramesAreThoseAZoomMoves)
{
    video::VideoEffects effects;
    effects.zoom.enabled = true;
    effects.zoom.segments.append({ 1000, 3000, 40, 30, 160, 90 });
    video::VideoScene scene;
    scene.videoSize = { 320, 180 };
    scene.zoomTrack = video::AutoZoom::buildTrack(effects.zoom.segments, nullptr, 320, 180, 0, 8000,
        video::AutoZoom::kInMs, video::AutoZoom::kOutMs, effects.zoom.smoothness, video::AutoZoom::kStepMs);
    const QSize canvas = video::VideoRenderer::canvasSize({ 320, 180 }, effects);
    const video::ExportJob job { &effects, &scene, canvas, canvas, canvas, true };
    const struct {
        double timeMs;
        bool zoomed;
    } cases[]
        = { { 0, false }, { 100, false }, { 400, true }, { 2000, true }, { 3300, true }, { 7900, false } };
    for (const auto& c : cases)
        EXPECT_EQ(video::shownZoomed(job, { 320, 180 }, c.timeMs), c.zoomed) << c.timeMs;
    video::VideoScene still = scene;
    still.zoomTrack = {};
    EXPECT_FALSE(video::shownZoomed({ &effects, &still, canvas, canvas, canvas, true }, { 320, 180 }, 2000));
}

// The level the dialog chooses first, by clip size: the untouched copy
// when it is offered, otherwise medium, never high's 8 Mbit/s floor that
// small clips would pay for nothing.
TEST(VideoExportFigures, RecommendedLevelByClipSize)
{
    const struct {
        int width;
        int height;
        bool burnIn;
        long long sourceBytes;
        ExportQuality recommended;
        double mbps; // of the recommended row
    } cases[] = {
        { 320, 240, true, 2000000, ExportQuality::Medium, 0.1 * 320 * 240 * 60 / 1e6 },
        { 800, 560, true, 2000000, ExportQuality::Medium, 0.1 * 800 * 560 * 60 / 1e6 },
        { 1920, 1080, true, 20000000, ExportQuality::Medium, 0.1 * 1920 * 1080 * 60 / 1e6 },
        { 3840, 2160, true, 80000000, ExportQuality::Medium, 0.1 * 3840 * 2160 * 60 / 1e6 },
        // Nothing to burn in: the copy, as large as the source, in seconds.
        { 800, 560, false, 2000000, ExportQuality::High, 1.6 },
        { 3840, 2160, false, 80000000, ExportQuality::High, 64 },
        // Nothing to burn in but no source size known: no copy is offered.
        { 800, 560, false, 0, ExportQuality::Medium, 0.1 * 800 * 560 * 60 / 1e6 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " burn-in " << c.burnIn);
        const QList<ExportLevel> levels
            = estimateExportLevels(c.width, c.height, 0, 10, c.sourceBytes, c.burnIn);
        ASSERT_EQ(levels.size(), 3);
        const ExportQuality chosen = recommendedExportQuality(levels);
        EXPECT_EQ(chosen, c.recommended);
        EXPECT_NEAR(levels[int(chosen)].mbps, c.mbps, 1e-9);
    }
    // Why not high for an 800 x 560 clip: it costs six times medium.
    const QList<ExportLevel> small = estimateExportLevels(800, 560, 30, 10, 2000000, true);
    EXPECT_DOUBLE_EQ(small[2].mbps, 8.0);
    EXPECT_GT(small[2].sizeMb, 5 * small[1].sizeMb);
}

// An export at another aspect ratio keeps the recording's pixels: the output
// grows until the video is at 100 %, placed on whole pixels; without the
// option the canvas keeps the recording's width and shrinks the picture.
TEST_F(VideoExportTest, AnotherAspectRatioKeepsTheRecordingAt100Percent)
{
    VideoExportOptions options;
    options.sourcePath = source(QStringLiteral("narrow.mp4"), { 400, 280 }, 30, 30, {});
    options.effects.bg.aspectRatio = QStringLiteral("16:9");
    const QSize videoSize(400, 280);
    const FullScaleExport full = fullScaleExport(videoSize, options.effects);
    ASSERT_TRUE(full.valid);
    // The 16:9 canvas at the recording's width is 400 x 225 (written
    // 400 x 224) with the video at 321 x 225, 80 %; at 100 % the canvas is
    // 497.8 x 280, written 496 x 280 with the video at x 48.
    EXPECT_EQ(full.size, QSize(496, 280));
    EXPECT_EQ(canvasVideoPercent(videoSize, options.effects), 80);
    const QRectF videoRect = video::VideoRenderer::layout(videoSize, options.effects).videoRect;
    EXPECT_EQ(full.place.mapRect(videoRect), QRectF(48, 0, 400, 280));

    const struct {
        bool keep;
        QSize size;
    } cases[] = { { true, QSize(496, 280) }, { false, QSize(400, 224) } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keep);
        options.keepVideoScale = c.keep;
        options.outputPath = file(c.keep ? QStringLiteral("full.mp4") : QStringLiteral("canvas.mp4"));
        QString error;
        ASSERT_TRUE(exportVideo(options, {}, &error)) << error.toStdString();
        const ProbedFile probed = probeFile(options.outputPath, 16);
        ASSERT_TRUE(probed.ok);
        EXPECT_EQ(probed.codedSize, c.size);
        if (!c.keep)
            continue;
        ASSERT_GE(probed.firstFrames.size(), 16);
        auto reader = platform::createVideoReader(options.sourcePath, nullptr);
        ASSERT_TRUE(reader);
        for (const int k : { 0, 15 }) {
            SCOPED_TRACE(k);
            const QImage in = reader->frameAt(k / 30.0, QSize(-1, -1)).convertToFormat(QImage::Format_RGB32);
            const QImage out = probed.firstFrames[k].convertToFormat(QImage::Format_RGB32);
            const double placed = psnr(out.copy(48, 0, 400, 280), in);
            EXPECT_GE(placed, 35.0);
            EXPECT_GE(placed, psnr(out.copy(49, 0, 400, 280), in) + 6.0) << "whole pixels, not shifted";
            // Beside the video the canvas is black.
            EXPECT_LT(qGray(out.pixel(20, 140)), 24);
            EXPECT_LT(qGray(out.pixel(476, 140)), 24);
        }
    }
}
