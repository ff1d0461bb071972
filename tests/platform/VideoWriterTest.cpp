#include "platform/VideoWriter.h"
#include "platform/VideoReader.h"

#include "MediaFixtures.h"
#include "platform/linux/media/FfmpegCommon.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <gtest/gtest.h>

using namespace kivrel::platform;
using namespace kivrel::test;

namespace {

QImage numbered(const QSize& size, int n)
{
    // The same bars as the fixtures, drawn through the fixture writer's rule.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    const int bar = size.width() / 8;
    for (int bit = 0; bit < 8; ++bit) {
        if (n & (1 << (7 - bit))) {
            for (int y = 0; y < size.height() * 3 / 4; ++y)
                for (int x = bit * bar; x < (bit + 1) * bar; ++x)
                    image.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    return image;
}

bool writeFrames(IVideoWriter& writer, const QSize& size, int count, double fps)
{
    for (int n = 0; n < count; ++n) {
        if (!writer.appendFrame(numbered(size, n), n / fps))
            return false;
    }
    return true;
}

// Writes `frames` small frames at 10 fps with the given options.
bool writeSmall(VideoWriterOptions options, int frames)
{
    options.size = QSize(64, 64);
    options.fps = 10;
    auto writer = createVideoWriter();
    return writer->open(options, nullptr) && writeFrames(*writer, QSize(64, 64), frames, 10)
        && writer->finish(nullptr);
}

class VideoWriterTest : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(VideoWriterTest, WritesH264HighWithAllFrames)
{
    auto writer = createVideoWriter();
    VideoWriterOptions options;
    options.path = path(QStringLiteral("out.mp4"));
    options.size = QSize(101, 57); // rounded down to even
    options.fps = 20;
    QString error;
    ASSERT_TRUE(writer->open(options, &error)) << error.toStdString();
    ASSERT_TRUE(writeFrames(*writer, QSize(320, 180), 40, 20)); // scaled to the output size
    EXPECT_FALSE(writer->appendFrame(QImage(), 2.0)); // a null frame is refused
    ASSERT_TRUE(writer->finish(&error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(options.path + QStringLiteral(".tmp")));

    const ProbedFile probe = probeFile(options.path, 40);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.codedSize, QSize(100, 56));
    EXPECT_EQ(probe.h264Profile, FF_PROFILE_H264_HIGH);
    EXPECT_EQ(probe.videoFrames, 40);
    EXPECT_NEAR(probe.videoSeconds, 2.0, 0.06);
    EXPECT_EQ(probe.audioStreams, 0);
}

// An export's colours read back as they were painted, by FFmpeg (which
// follows the file's colour tags) and by Kivrel's own reader: the file
// names the matrix its frames were made with.
TEST_F(VideoWriterTest, ExportedColoursReadBackAsPainted)
{
    auto writer = createVideoWriter();
    VideoWriterOptions options;
    options.path = path(QStringLiteral("colours.mp4"));
    options.size = QSize(320, 176);
    options.fps = 10;
    QString error;
    ASSERT_TRUE(writer->open(options, &error)) << error.toStdString();
    for (int n = 0; n < 5; ++n)
        ASSERT_TRUE(writer->appendFrame(colourStripes(options.size), n / 10.0));
    ASSERT_TRUE(writer->finish(&error)) << error.toStdString();
    const QImage played = firstFrameByFfmpeg(options.path);
    ASSERT_FALSE(played.isNull()) << "needs FFmpeg's ffmpeg tool";
    EXPECT_LE(colourStripesError(played), 6);
    auto reader = createVideoReader(options.path, &error);
    ASSERT_TRUE(reader) << error.toStdString();
    EXPECT_LE(colourStripesError(reader->frameAt(0, options.size)), 6);
}

TEST_F(VideoWriterTest, RefusesBadSizesAndKeepsExistingFiles)
{
    const QString target = path(QStringLiteral("keep.mp4"));
    {
        QFile existing(target);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("precious");
    }
    const auto content = [&] {
        QFile f(target);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    for (const QSize& size : { QSize(15, 200), QSize(0, 0), QSize(200, 15), QSize(-4, 100) }) {
        auto writer = createVideoWriter();
        VideoWriterOptions options;
        options.path = target;
        options.size = size;
        QString error;
        EXPECT_FALSE(writer->open(options, &error));
        EXPECT_EQ(error, QStringLiteral("invalid output size"));
        EXPECT_FALSE(writer->finish(&error));
    }
    EXPECT_EQ(content(), QByteArray("precious"));

    // A cancelled or abandoned write leaves the old file too.
    {
        auto writer = createVideoWriter();
        VideoWriterOptions options;
        options.path = target;
        options.size = QSize(64, 64);
        ASSERT_TRUE(writer->open(options, nullptr));
        ASSERT_TRUE(writeFrames(*writer, QSize(64, 64), 5, 30));
        writer->cancel();
        auto dropped = createVideoWriter();
        ASSERT_TRUE(dropped->open(options, nullptr));
        ASSERT_TRUE(writeFrames(*dropped, QSize(64, 64), 5, 30));
    } // destroyed without finish
    EXPECT_EQ(content(), QByteArray("precious"));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".tmp")));

    // A finished write replaces it.
    auto writer = createVideoWriter();
    VideoWriterOptions options;
    options.path = target;
    options.size = QSize(64, 64);
    ASSERT_TRUE(writer->open(options, nullptr));
    ASSERT_TRUE(writeFrames(*writer, QSize(64, 64), 5, 30));
    ASSERT_TRUE(writer->finish(nullptr));
    EXPECT_TRUE(probeFile(target).ok);
}

TEST_F(VideoWriterTest, AutomaticBitRate)
{
    const struct {
        QSize size;
        double fps;
        qint64 bitsPerSecond;
    } cases[] = {
        { QSize(1920, 1080), 30, 6220800 },
        { QSize(320, 240), 10, 2000000 },
        { QSize(7680, 4320), 30, 60000000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kivrel::platform::ffmpeg::automaticBitRate(c.size.width(), c.size.height(), c.fps),
            c.bitsPerSecond);
}

// An export's bit rate is the ceiling of x264's constant quality, and a
// level with more bits a pixel asks for a better quality: read back from
// the settings x264 notes in the file.
TEST_F(VideoWriterTest, ExportLevelsAreConstantQualityBelowTheirBitRate)
{
    const struct {
        qint32 bitRate;
        const char* crf;
        const char* maxKbit;
    } cases[] = {
        { 0, "20.0", "2000" }, // automatic: the 2 Mbit/s floor, many bits for 64 x 64 at 10 fps
        { 2048, "26.0", "2" }, // 0.05 bits a pixel
        { 4096, "23.0", "4" }, // 0.1
        { 8000000, "20.0", "8000" }, // the high level's floor
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bitRate);
        const QString target = path(QStringLiteral("level%1.mp4").arg(c.bitRate));
        VideoWriterOptions options;
        options.path = target;
        options.bitRate = c.bitRate;
        ASSERT_TRUE(writeSmall(options, 5));
        const auto settings = x264Settings(target);
        EXPECT_EQ(settings.value(QStringLiteral("rc")), QStringLiteral("crf"));
        EXPECT_EQ(settings.value(QStringLiteral("crf")), QLatin1String(c.crf));
        EXPECT_EQ(settings.value(QStringLiteral("vbv_maxrate")), QLatin1String(c.maxKbit));
    }
}

TEST_F(VideoWriterTest, AudioRangesAndTracks)
{
    FixtureVideo source;
    source.frames = 100; // 10 s
    source.toneFrequencies = { 440, 1000 };
    const QString sourcePath = path(QStringLiteral("source.mp4"));
    ASSERT_TRUE(writeFixtureVideo(sourcePath, source));

    // Ranges laid end to end, the empty one skipped: 3 s of audio.
    {
        VideoWriterOptions options;
        options.path = path(QStringLiteral("ranges.mp4"));
        options.audioSource = sourcePath;
        options.audioRanges = { { 0, 2 }, { 5, 5 }, { 7, 8 } };
        options.audioTracks = { 0 };
        ASSERT_TRUE(writeSmall(options, 30));
        const ProbedFile probe = probeFile(options.path);
        EXPECT_EQ(probe.audioStreams, 1);
        EXPECT_NEAR(probe.audioSeconds, 3.0, 0.05);
        EXPECT_GT(toneStrength(options.path, 0, 440, 0.2, 2.8), 0.5);
        EXPECT_LT(toneStrength(options.path, 0, 1000, 0.2, 2.8), 0.05);
    }
    // Per-range tracks: 1 kHz is silent in the first range, audible in the second.
    {
        VideoWriterOptions options;
        options.path = path(QStringLiteral("per-range.mp4"));
        options.audioSource = sourcePath;
        options.audioRanges = { { 1, 3 }, { 4, 6 } };
        options.rangeTracks = { { 0 }, { 0, 1 } };
        ASSERT_TRUE(writeSmall(options, 40));
        EXPECT_LT(toneStrength(options.path, 0, 1000, 0.2, 1.8), 0.05);
        EXPECT_GT(toneStrength(options.path, 0, 1000, 2.2, 3.8), 0.2);
        EXPECT_GT(toneStrength(options.path, 0, 440, 2.2, 3.8), 0.2);
    }
    // A source without audio leaves the file without audio.
    {
        FixtureVideo silent;
        const QString silentPath = path(QStringLiteral("silent.mp4"));
        ASSERT_TRUE(writeFixtureVideo(silentPath, silent));
        VideoWriterOptions options;
        options.path = path(QStringLiteral("no-audio.mp4"));
        options.audioSource = silentPath;
        options.audioRanges = { { 0, 1 } };
        ASSERT_TRUE(writeSmall(options, 10));
        EXPECT_EQ(probeFile(options.path).audioStreams, 0);
    }
}
