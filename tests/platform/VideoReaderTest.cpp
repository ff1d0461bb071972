#include "platform/VideoReader.h"

#include "MediaFixtures.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>

using namespace kivrel::platform;
using kivrel::test::colourStripes;
using kivrel::test::colourStripesError;
using kivrel::test::FixtureVideo;
using kivrel::test::frameNumberIn;
using kivrel::test::writeFixtureVideo;

namespace {

class VideoReaderTest : public testing::Test {
protected:
    QString fixture(const QString& name, const FixtureVideo& spec)
    {
        const QString path = m_dir.filePath(name);
        QString error;
        EXPECT_TRUE(writeFixtureVideo(path, spec, &error)) << error.toStdString();
        return path;
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(VideoReaderTest, ProbeValues)
{
    FixtureVideo spec;
    spec.toneFrequencies = { 440, 880 };
    const QString path = fixture(QStringLiteral("clip.mp4"), spec);
    QString error;
    auto reader = createVideoReader(path, &error);
    ASSERT_TRUE(reader) << error.toStdString();
    const VideoInfo info = reader->info();
    EXPECT_TRUE(info.ok);
    EXPECT_EQ(info.size, QSize(320, 180));
    EXPECT_NEAR(info.duration, 3.0, 0.05);
    EXPECT_NEAR(info.fps, 10.0, 0.01);
    EXPECT_EQ(info.audioTracks, 2);
    EXPECT_TRUE(info.hasAudio);
}

// Files made with another matrix or range than swscale's default (BT.601,
// limited) show their colours as they were: an HD camera's or an older
// recording's BT.709, full range, and untagged ones (read as BT.601).
// Made by FFmpeg's ffmpeg tool, losslessly in YUV.
TEST_F(VideoReaderTest, ColoursFollowTheFilesColourTags)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (tool.isEmpty())
        GTEST_SKIP() << "needs FFmpeg's ffmpeg tool";
    const QSize size(320, 176);
    const QString picture = m_dir.filePath(QStringLiteral("stripes.png"));
    ASSERT_TRUE(colourStripes(size).save(picture));
    const struct {
        const char* matrix; // what the frames are made with
        const char* range;
        QStringList tags;
    } cases[] = {
        { "bt709", "tv", { QStringLiteral("-colorspace"), QStringLiteral("bt709") } },
        { "bt709", "pc",
            { QStringLiteral("-colorspace"), QStringLiteral("bt709"), QStringLiteral("-color_range"),
                QStringLiteral("pc") } },
        { "bt601", "tv", { QStringLiteral("-colorspace"), QStringLiteral("smpte170m") } },
        { "bt601", "tv", {} },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.matrix << ' ' << c.range << ' ' << c.tags.join(' ').toStdString());
        const QString path = m_dir.filePath(QStringLiteral("tagged%1.mp4").arg(n++));
        QProcess encoder;
        encoder.start(tool,
            QStringList { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                QStringLiteral("-i"), picture, QStringLiteral("-vf"),
                QStringLiteral("scale=out_color_matrix=%1:out_range=%2,format=yuv420p")
                    .arg(QLatin1String(c.matrix), QLatin1String(c.range)),
                QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-qp"),
                QStringLiteral("0") }
                + c.tags + QStringList { path });
        ASSERT_TRUE(encoder.waitForFinished(kivrel::test::kHangGuardMs) && encoder.exitCode() == 0)
            << encoder.readAllStandardError().toStdString();
        QString error;
        auto reader = createVideoReader(path, &error);
        ASSERT_TRUE(reader) << error.toStdString();
        EXPECT_LE(colourStripesError(reader->frameAt(0, size)), 4);
    }
}

TEST_F(VideoReaderTest, ExactFrameAtATime)
{
    const QString path = fixture(QStringLiteral("clip.mp4"), FixtureVideo {});
    auto reader = createVideoReader(path, nullptr);
    ASSERT_TRUE(reader);
    const struct {
        double seconds;
        int frame;
    } cases[] = { { 0, 0 }, { 0.1, 1 }, { 0.15, 1 }, { 1.0, 10 }, { 1.39, 13 }, { 2.55, 25 }, { -5, 0 },
        { 2.95, 29 }, { 99, 29 } };
    for (const auto& c : cases) {
        const QImage image = reader->frameAt(c.seconds, QSize());
        ASSERT_FALSE(image.isNull()) << c.seconds;
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(image.size(), QSize(320, 180));
        EXPECT_EQ(frameNumberIn(image), c.frame) << c.seconds;
    }
    // Fitted inside a limit: 320x180 in 100x100 keeps the aspect ratio.
    EXPECT_EQ(reader->frameAt(1, QSize(100, 100)).size(), QSize(100, 56));
    EXPECT_EQ(reader->frameAt(1, QSize(0, 0)).size(), QSize(320, 180));
    EXPECT_EQ(reader->frameAt(1, QSize(1000, 1000)).size(), QSize(320, 180));
}

// Scrubbing back and forth, within a key frame's group and across groups,
// with playback in between: every picture is exactly the frame a plain
// decode of the whole clip gives for that time, in clips with and without
// frames stored out of order.
TEST_F(VideoReaderTest, ScrubbingGivesExactlyTheDecodedFrames)
{
    for (const int bFrames : { 0, 3 }) {
        SCOPED_TRACE(bFrames);
        FixtureVideo spec;
        spec.fps = 30;
        spec.frames = 90;
        spec.gop = 30;
        spec.bFrames = bFrames;
        const QString path = fixture(QStringLiteral("scrub-%1.mp4").arg(bFrames), spec);
        auto reader = createVideoReader(path, nullptr);
        ASSERT_TRUE(reader);
        // Every frame of the clip in order, by its number.
        QList<QImage> decoded;
        ASSERT_TRUE(reader->readFrames(
            0, 3, 120, QSize(),
            [&](const QImage& image, double) {
                if (frameNumberIn(image) == decoded.size())
                    decoded.append(image);
                return true;
            },
            nullptr));
        ASSERT_EQ(decoded.size(), 90);

        // Frame n is stored at round(n * 1000 / 30) ms.
        const auto frameFor = [](double seconds) {
            int n = 0;
            while (n + 1 < 90 && std::llround((n + 1) * 1000.0 / 30) <= seconds * 1000 + 0.05)
                ++n;
            return n;
        };
        // Jumps, then every frame forward, then every third frame backward.
        QList<double> steps = { 0, 0.05, 0.034, 0.5, 0.52, 0.52, 0.6, 0.99, 1.0, 1.02, 0.98, 2.5, 2.0, 1.45,
            1.46, 1.5, 1.9, -1, 2.99, 9, 2.97, 0.2, 0.21 };
        for (int n = 0; n < 90; ++n)
            steps << (n + 0.5) / 30;
        for (int n = 89; n >= 0; n -= 3)
            steps << (n + 0.5) / 30;
        for (const double t : std::as_const(steps)) {
            const QImage image = reader->frameAt(t, QSize());
            ASSERT_FALSE(image.isNull()) << t;
            const int n = frameFor(t);
            EXPECT_EQ(frameNumberIn(image), n) << t;
            EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32) == decoded[n]) << t;
            if (t == 1.46) { // playback in between leaves the reader elsewhere
                ASSERT_TRUE(reader->readFrames(
                    2.2, 2.3, 30, QSize(), [](const QImage&, double) { return true; }, nullptr));
            }
        }
    }
}

// A file whose frames are far apart in places (a recorder that leaves out
// what did not change, as many do): the frame before a gap shows all through
// it. With frames stored out of order the key frame after the gap is decoded
// early in it, where a seek by decoding time lands; the reader must still
// give the frame before for those times, for a single picture and for a run
// of frames, by way of the file's own frames.
TEST_F(VideoReaderTest, AFrameBeforeAGapShowsThroughIt)
{
    FixtureVideo spec;
    spec.fps = 30;
    spec.frames = 30;
    const QString source = fixture(QStringLiteral("even.mp4"), spec);
    // Frames 10 and on one second later: frame 9 shows from 0.3 to 1.333 s.
    // Frame 10 is a key frame, with B frames around it.
    const QString gapped = m_dir.filePath(QStringLiteral("gap.mp4"));
    const kivrel::test::ProcessResult made = kivrel::test::runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), source, QStringLiteral("-vf"),
            QStringLiteral("setpts='(N+30*gte(N,10))/30/TB'"), QStringLiteral("-fps_mode"),
            QStringLiteral("passthrough"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
            QStringLiteral("-bf"), QStringLiteral("3"), QStringLiteral("-force_key_frames"),
            QStringLiteral("expr:eq(n,10)"), QStringLiteral("-an"), gapped });
    ASSERT_TRUE(made.finished && made.exitCode == 0)
        << "needs FFmpeg's ffmpeg tool: " << made.err.toStdString();

    const struct {
        double seconds;
        int frame;
    } cases[] = { { 0.25, 7 }, { 0.31, 9 }, { 0.5, 9 }, { 0.8, 9 }, { 1.2, 9 }, { 1.33, 9 }, { 1.34, 10 },
        { 1.51, 15 }, { 0.7, 9 }, { 1.91, 27 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // A fresh reader seeks; the first one reads on from where it is.
        auto reader = createVideoReader(gapped, nullptr);
        ASSERT_TRUE(reader);
        EXPECT_EQ(frameNumberIn(reader->frameAt(c.seconds, QSize())), c.frame);
        int first = -1;
        ASSERT_TRUE(reader->readFrames(
            c.seconds, c.seconds + 0.01, 30, QSize(),
            [&](const QImage& image, double) {
                first = frameNumberIn(image);
                return false;
            },
            nullptr));
        EXPECT_EQ(first, c.frame) << "a run of frames from there";
    }
}

TEST_F(VideoReaderTest, ReadFramesSelection)
{
    const QString path = fixture(QStringLiteral("clip.mp4"), FixtureVideo {});
    auto reader = createVideoReader(path, nullptr);
    ASSERT_TRUE(reader);
    const struct {
        double start, end, fps;
        QList<int> frames;
    } cases[] = {
        { 0, 1, 10, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 } },
        { 0, 1, 5, { 0, 2, 4, 6, 8, 10 } },
        { 2, 1, 10, { 20 } }, // end before start: one frame
        { 0, 2, 0.5, { 0, 10, 20 } }, // below 1 fps counts as 1 fps
        { 2.5, 2.9, 240, {} }, // 240 fps reads as 120: filled below
        { 1.23, 1.5, 10, { 12, 13, 14 } },
    };
    for (const auto& c : cases) {
        QList<int> seen;
        QList<double> times;
        QString error;
        ASSERT_TRUE(reader->readFrames(
            c.start, c.end, c.fps, QSize(),
            [&](const QImage& image, double t) {
                EXPECT_EQ(image.format(), QImage::Format_RGB32);
                seen.append(frameNumberIn(image));
                times.append(t);
                return true;
            },
            &error))
            << error.toStdString();
        if (c.fps == 240) {
            EXPECT_EQ(seen.size(), 49); // 0.4 s at 120 per second, both ends
            EXPECT_EQ(seen.first(), 25);
            EXPECT_EQ(seen.last(), 29);
            continue;
        }
        EXPECT_EQ(seen, c.frames) << c.start << "-" << c.end << " @" << c.fps;
        EXPECT_DOUBLE_EQ(times.first(), std::max(0.0, std::min(c.start, 3.0)));
    }
    int calls = 0;
    reader->readFrames(
        0, 3, 10, QSize(64, 64),
        [&](const QImage& image, double) {
            EXPECT_EQ(image.size(), QSize(64, 36));
            return ++calls < 3;
        },
        nullptr);
    EXPECT_EQ(calls, 3);
}

// A video stored sideways with a quarter-turn display matrix reports and
// delivers upright pictures, every one of them.
TEST_F(VideoReaderTest, RotatedVideoIsUpright)
{
    FixtureVideo spec;
    spec.size = QSize(320, 160);
    spec.rotation = 90;
    const QString path = fixture(QStringLiteral("portrait.mp4"), spec);
    auto reader = createVideoReader(path, nullptr);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->info().size, QSize(160, 320));
    const auto storedNumber
        = [](const QImage& upright) { return frameNumberIn(upright.transformed(QTransform().rotate(-90))); };
    const QImage first = reader->frameAt(0.5, QSize());
    EXPECT_EQ(first.size(), QSize(160, 320));
    EXPECT_EQ(storedNumber(first), 5);
    // The stored bottom-left red marker is at the top-left once turned clockwise.
    EXPECT_GT(qRed(first.pixel(10, 10)), 150);
    QList<int> seen;
    reader->readFrames(
        0, 0.3, 10, QSize(),
        [&](const QImage& image, double) {
            EXPECT_EQ(image.size(), QSize(160, 320));
            EXPECT_GT(qRed(image.pixel(10, 10)), 150);
            seen.append(storedNumber(image));
            return true;
        },
        nullptr);
    EXPECT_EQ(seen, (QList<int> { 0, 1, 2, 3 }));
}

TEST_F(VideoReaderTest, FramesOfTooManyPixelsAreRefusedBeforeTheyAreAllocated)
{
    // Each side within the side limit, the area beyond the pixel limit: a
    // small file (one flat picture) that would cost a huge frame.
    QImage flat(9000, 8000, QImage::Format_Grayscale8);
    flat.fill(128);
    const QString path = m_dir.filePath(QStringLiteral("huge.jpg"));
    ASSERT_TRUE(flat.save(path, "JPEG", 50));
    flat = QImage();
    QString error;
    EXPECT_FALSE(createVideoReader(path, &error));
    EXPECT_EQ(error, QStringLiteral("video too large"));
}

TEST_F(VideoReaderTest, BrokenFilesGiveErrorsQuickly)
{
    const QString good = fixture(QStringLiteral("clip.mp4"), FixtureVideo {});
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();

    const auto write = [&](const QString& name, const QByteArray& content) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    };
    QByteArray noise(200000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    FixtureVideo audioOnly;
    audioOnly.withVideo = false;
    audioOnly.toneFrequencies = { 440 };
    audioOnly.audioSeconds = 1;
    const QString sound = fixture(QStringLiteral("sound.m4a.mp4"), audioOnly);
    QString why;
    EXPECT_FALSE(createVideoReader(sound, &why));
    EXPECT_EQ(why, QStringLiteral("no video track"));

    const struct {
        QString path;
        bool opens;
    } cases[] = {
        { write(QStringLiteral("empty.mp4"), {}), false },
        { write(QStringLiteral("noise.mp4"), noise), false },
        { write(QStringLiteral("head.mp4"), bytes.left(600)), false },
        { m_dir.filePath(QStringLiteral("missing.mp4")), false },
        { write(QStringLiteral("half.mp4"), bytes.left(bytes.size() / 2)), true },
    };
    for (const auto& c : cases) {
        QString error;
        auto reader = createVideoReader(c.path, &error);
        if (!c.opens) {
            EXPECT_FALSE(reader) << c.path.toStdString();
            EXPECT_FALSE(error.isEmpty()) << c.path.toStdString();
        } else if (reader) {
            // Whatever can be read is read; the rest ends the stream.
            int frames = 0;
            EXPECT_TRUE(reader->readFrames(
                0, 10, 10, QSize(),
                [&](const QImage&, double) {
                    ++frames;
                    return true;
                },
                nullptr));
            reader->frameAt(2.9, QSize());
        }
    }
}
