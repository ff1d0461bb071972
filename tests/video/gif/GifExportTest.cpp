#include "video/gif/GifExport.h"

#include "config/AtomicFile.h"

#include "GifReaders.h"
#include "video/gif/GifEncoder.h"
#include "platform/VideoReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMovie>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <csignal>
#include <limits>

#include <sys/resource.h>

using namespace kivrel;
using namespace kivrel::test;

namespace {

struct GifFacts {
    int width = 0;
    int height = 0;
    int firstDelay = 0;
};

GifFacts factsOf(const QString& path)
{
    const QByteArray bytes = fileBytes(path);
    GifFacts facts;
    if (bytes.size() < 40 || !bytes.startsWith("GIF89a"))
        return facts;
    const auto le16 = [&](int at) { return std::uint8_t(bytes[at]) | (std::uint8_t(bytes[at + 1]) << 8); };
    facts.width = le16(6);
    facts.height = le16(8);
    facts.firstDelay = le16(36);
    return facts;
}

class GifExportTest : public testing::Test {
protected:
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // A clip made once per test case.
    QString clip(const QString& name, int width, int height, double seconds, int fps)
    {
        const QString path = file(name);
        if (!QFileInfo::exists(path)) {
            EXPECT_TRUE(makeTestClip(path, width, height, seconds, fps)) << name.toStdString();
        }
        return path;
    }
    // Leaves an older GIF at `path` and returns its bytes.
    QByteArray existingGif(const QString& path)
    {
        QFile old(path);
        EXPECT_TRUE(old.open(QIODevice::WriteOnly));
        const QByteArray bytes("GIF89a: an older export the user keeps");
        old.write(bytes);
        return bytes;
    }
    // Nothing but the old file: no temporary file, no partial GIF.
    void expectOnlyTheOldFile(const QString& output, const QByteArray& old)
    {
        EXPECT_EQ(fileBytes(output), old);
        EXPECT_FALSE(QFileInfo::exists(exportTemporaryPathFor(output)));
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST(GifExportRules, FrameRateAndDelay)
{
    const struct {
        double seconds;
        int width;
        int height;
        double fps;
    } rates[] = { { 10, 640, 360, 15 }, { 60, 640, 360, 6 }, { 1, 3840, 2160, 15 }, { 3, 3840, 2160, 6 },
        { 0, 640, 360, 15 }, { -4, 0, 0, 15 }, { std::nan(""), 640, 360, 6 }, { 1e9, 640, 360, 6 } };
    for (const auto& r : rates)
        EXPECT_EQ(autoGifFps(r.seconds, r.width, r.height), r.fps) << r.seconds << " s " << r.width;

    const struct {
        double fps;
        int delay;
    } delays[] = { { 7, 14 }, { 15, 7 }, { 10, 10 }, { 300, 2 }, { 50, 2 }, { 1e9, 2 }, { 0.001, 65535 },
        { 40, 3 } };
    for (const auto& d : delays)
        EXPECT_EQ(gifDelayFor(d.fps), d.delay) << d.fps;
}

// Output size, range and frame rate as the options ask, read back by Qt,
// ffprobe and identify.
TEST_F(GifExportTest, SizeRangeAndRate)
{
    const struct {
        const char* name;
        QSize source;
        double startSec;
        double endSec;
        int maxWidth;
        double fps;
        QSize gif;
        int delay;
        double playSeconds; // the range
    } cases[] = {
        { "small width", { 1920, 1080 }, 0, -1, 100, 5, { 320, 180 }, 20, 1.0 },
        { "never upscaled", { 400, 300 }, 0, -1, 800, 10, { 400, 300 }, 10, 1.0 },
        { "two rows", { 1000, 2 }, 0, -1, 320, 10, { 320, 2 }, 10, 1.0 },
        { "end beyond", { 320, 240 }, 0.5, 99, 0, 7, { 320, 240 }, 14, 0.5 },
        { "part", { 320, 240 }, -3, 0.6, 320, 1e9, { 320, 240 }, 2, 0.6 },
        { "automatic", { 320, 240 }, 0, -1, 320, 0, { 320, 240 }, 7, 1.0 },
        { "slow", { 320, 240 }, 0, -1, 320, 0.5, { 320, 240 }, 200, 1.0 },
    };
    for (const auto& c : cases) {
        for (const bool difference : { false, true }) {
            SCOPED_TRACE(
                testing::Message() << c.name << (difference ? ", frame difference" : ", whole frames"));
            GifExportOptions options;
            options.frameDifference = difference;
            options.sourcePath
                = clip(QStringLiteral("%1x%2.mp4").arg(c.source.width()).arg(c.source.height()),
                    c.source.width(), c.source.height(), 1.0, 20);
            options.outputPath = file(QStringLiteral("out.gif"));
            options.startSec = c.startSec;
            options.endSec = c.endSec;
            options.maxWidth = c.maxWidth;
            options.fps = c.fps;
            QString error;
            double lastProgress = -1;
            ASSERT_TRUE(exportGif(
                options,
                [&](double p) {
                    EXPECT_GE(p, lastProgress);
                    lastProgress = p;
                    return true;
                },
                &error))
                << error.toStdString();
            EXPECT_LE(lastProgress, 1.0);
            EXPECT_FALSE(QFileInfo::exists(exportTemporaryPathFor(options.outputPath)));
            const GifFacts facts = factsOf(options.outputPath);
            EXPECT_EQ(QSize(facts.width, facts.height), c.gif);
            if (!difference) { // frames that change nothing lengthen the one before
                EXPECT_EQ(facts.firstDelay, c.delay);
            }
            // Plays as long as the range, within one frame (a 1 s clip of a
            // 2 s frame plays one frame).
            const double frame = c.delay / 100.0;
            EXPECT_NEAR(ffprobeSeconds(options.outputPath), std::max(c.playSeconds, frame), frame + 1e-6);
            const QList<QImage> frames = qtFrames(options.outputPath);
            ASSERT_FALSE(frames.isEmpty());
            EXPECT_EQ(frames[0].size(), c.gif);
            const QStringList identified = identifyFrames(options.outputPath);
            ASSERT_FALSE(identified.isEmpty());
        }
    }
}

// Sources that cannot be read and options that make no GIF: a clear error,
// and whatever was at the output path survives.
TEST_F(GifExportTest, BadSourcesAndOptions)
{
    const QString good = clip(QStringLiteral("good.mp4"), 320, 240, 1.0, 10);
    const QString truncated = file(QStringLiteral("truncated.mp4"));
    {
        QFile whole(good);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile cut(truncated);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(whole.size() / 3));
    }
    const QString garbage = file(QStringLiteral("garbage.mp4"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QString sound = file(QStringLiteral("sound.m4a"));
    ASSERT_TRUE(runFfmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("sine=d=1"), sound }));

    const QString output = file(QStringLiteral("kept.gif"));
    const struct {
        const char* name;
        QString source;
        double startSec;
        double endSec;
        int maxWidth;
        QString error; // empty: any text
    } cases[] = {
        { "missing", file(QStringLiteral("none.mp4")), 0, -1, 320, {} },
        { "garbage", garbage, 0, -1, 320, {} },
        { "truncated", truncated, 0, -1, 320, {} },
        { "no video", sound, 0, -1, 320, QStringLiteral("no video track") },
        { "start at the end", good, 1.0, -1, 320, QStringLiteral("empty range") },
        { "start after end", good, 0.8, 0.2, 320, QStringLiteral("empty range") },
        { "huge start", good, 1e12, -1, 320, QStringLiteral("empty range") },
        { "not a number", good, std::numeric_limits<double>::quiet_NaN(), 0.0, 320,
            QStringLiteral("empty range") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray old = existingGif(output);
        GifExportOptions options;
        options.sourcePath = c.source;
        options.outputPath = output;
        options.startSec = c.startSec;
        options.endSec = c.endSec;
        options.maxWidth = c.maxWidth;
        QString error;
        const bool ok = exportGif(options, {}, &error);
        if (QStringLiteral("truncated") == QLatin1String(c.name) && ok) {
            // What survives of a cut file may still be a short video.
            EXPECT_FALSE(qtFrames(output).isEmpty());
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.isEmpty());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(error, c.error);
        }
        expectOnlyTheOldFile(output, old);
    }

    // Extreme sizes: a 1x1 video and an 8K one.
    const QString tiny = file(QStringLiteral("tiny.avi"));
    ASSERT_TRUE(runFfmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc2=s=16x16:r=10:d=0.5,scale=1:1"), QStringLiteral("-c:v"),
        QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"), tiny }));
    const QString huge = file(QStringLiteral("8k.mp4"));
    ASSERT_TRUE(makeTestClip(huge, 7680, 4320, 0.2, 10));
    const struct {
        QString source;
        QSize gif;
    } sizes[] = { { tiny, { 1, 2 } }, { huge, { 1280, 720 } } };
    for (const auto& s : sizes) {
        GifExportOptions options;
        options.sourcePath = s.source;
        options.outputPath = file(QStringLiteral("size.gif"));
        options.maxWidth = 1280;
        QString error;
        ASSERT_TRUE(exportGif(options, {}, &error)) << error.toStdString();
        const GifFacts facts = factsOf(options.outputPath);
        EXPECT_EQ(QSize(facts.width, facts.height), s.gif);
        EXPECT_FALSE(qtFrames(options.outputPath).isEmpty());
    }
}

// Cancelling, a folder that cannot be written and a full disk: an error,
// no temporary file, and the old GIF as it was.
TEST_F(GifExportTest, FailuresKeepTheOldFile)
{
    const QString source = clip(QStringLiteral("source.mp4"), 640, 360, 2.0, 15);
    const QString output = file(QStringLiteral("kept.gif"));
    GifExportOptions options;
    options.sourcePath = source;
    options.outputPath = output;
    options.maxWidth = 640;
    options.fps = 15;

    QByteArray old = existingGif(output);
    QString error;
    int calls = 0;
    EXPECT_FALSE(exportGif(
        options, [&](double) { return ++calls > 1; }, &error));
    EXPECT_EQ(error, QStringLiteral("cancelled"));
    EXPECT_EQ(calls, 1);
    expectOnlyTheOldFile(output, old);

    // The output's folder does not exist.
    GifExportOptions nowhere = options;
    nowhere.outputPath = file(QStringLiteral("gone/out.gif"));
    EXPECT_FALSE(exportGif(nowhere, {}, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("GifEncoder: 打开输出文件失败 "))) << error.toStdString();

    // The output is a folder: the finished GIF cannot take its name.
    GifExportOptions folder = options;
    folder.outputPath = file(QStringLiteral("folder.gif"));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("folder.gif/inside")));
    EXPECT_FALSE(exportGif(folder, {}, &error));
    EXPECT_EQ(error, QStringLiteral("cannot write ") + folder.outputPath);
    EXPECT_FALSE(QFileInfo::exists(exportTemporaryPathFor(folder.outputPath)));
    EXPECT_TRUE(QFileInfo(folder.outputPath + QStringLiteral("/inside")).isDir());

    // A disk that fills up part-way: files of this process may not grow
    // beyond 20 KB (the kernel refuses the writes, as on a full disk).
    old = existingGif(output);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    for (const bool difference : { true, false }) {
        options.frameDifference = difference;
        const bool ok = exportGif(options, {}, &error);
        EXPECT_FALSE(ok) << "difference " << difference;
        // Named as a full disk, not the encoder's "写入输出文件失败".
        EXPECT_TRUE(error.contains(QString::fromUtf8("磁盘已满"))) << error.toStdString();
        expectOnlyTheOldFile(output, old);
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);

    // And with room again the export replaces the old file.
    options.frameDifference = true;
    ASSERT_TRUE(exportGif(options, {}, &error)) << error.toStdString();
    EXPECT_EQ(factsOf(output).width, 640);
}

// The frame-difference GIF shows what the whole-frame GIF shows, in a
// fraction of the bytes; every reader reads it.
TEST_F(GifExportTest, FrameDifferenceMatchesWholeFrames)
{
    const QString source = file(QStringLiteral("screen.mp4"));
    ASSERT_TRUE(makeScreenClip(source, 640, 360, 3.0, 15));
    GifExportOptions options;
    options.sourcePath = source;
    options.maxWidth = 640;
    options.fps = 15;
    options.outputPath = file(QStringLiteral("whole.gif"));
    options.frameDifference = false;
    QString error;
    ASSERT_TRUE(exportGif(options, {}, &error)) << error.toStdString();
    options.outputPath = file(QStringLiteral("difference.gif"));
    options.frameDifference = true;
    ASSERT_TRUE(exportGif(options, {}, &error)) << error.toStdString();

    const qint64 wholeBytes = QFileInfo(file(QStringLiteral("whole.gif"))).size();
    const qint64 differenceBytes = QFileInfo(file(QStringLiteral("difference.gif"))).size();
    EXPECT_LT(differenceBytes * 2, wholeBytes) << differenceBytes << " vs " << wholeBytes;

    const double rate = 100.0 / 7;
    const QList<QImage> whole = ffmpegFrames(file(QStringLiteral("whole.gif")), 640, 360, rate);
    const QList<QImage> difference = ffmpegFrames(file(QStringLiteral("difference.gif")), 640, 360, rate);
    ASSERT_GE(whole.size(), 42); // 3 s at 100/7 per second
    ASSERT_EQ(difference.size(), whole.size());
    // The source frames the export was given, at the same times.
    QList<QImage> sources;
    auto reader = platform::createVideoReader(source, nullptr);
    ASSERT_TRUE(reader);
    reader->readFrames(
        0, 3.0 - 1e-3, rate, QSize(640, 360),
        [&](const QImage& frame, double) {
            sources.append(frame.convertToFormat(QImage::Format_RGB32));
            return true;
        },
        nullptr);
    ASSERT_GE(sources.size(), whole.size());
    // Each frame as close to its source as the whole frame is (it is
    // dithered more gently), and close to the whole frame itself.
    for (qsizetype i = 0; i < whole.size(); ++i) {
        EXPECT_GE(psnr(difference[i], sources[i]), psnr(whole[i], sources[i]) - 1.0) << "frame " << i;
        EXPECT_GE(psnr(difference[i], whole[i]), 27.0) << "frame " << i;
    }

    EXPECT_NEAR(ffprobeSeconds(file(QStringLiteral("difference.gif"))), 3.0, 0.07 + 1e-6);
    QMovie movie(file(QStringLiteral("difference.gif")));
    ASSERT_TRUE(movie.isValid());
    // The movie loops forever: read one round of frames.
    const int count = movie.frameCount();
    EXPECT_GE(count, 2);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(movie.jumpToFrame(i)) << i;
        EXPECT_EQ(movie.currentImage().size(), QSize(640, 360)) << i;
    }
    EXPECT_GE(identifyFrames(file(QStringLiteral("difference.gif"))).size(), 2);
}

namespace {

// Writes `frames` (RGBA of `size`, 10 hundredths each) through a difference
// stream with `tolerance`, each frame `exact` or not; the composed frames as
// Qt's reader shows them.
QList<QImage> throughDiffStream(const QString& gif, QSize size, int tolerance,
    const std::vector<std::vector<std::uint8_t>>& frames, bool exact = false)
{
    std::string error;
    GifEncoder::GifDiffStream* stream = GifEncoder::GifDiffStreamBegin(
        size.width(), size.height(), gif.toStdString(), 2, &error, tolerance);
    EXPECT_NE(stream, nullptr) << error;
    if (!stream)
        return {};
    for (const auto& frame : frames) {
        EXPECT_EQ(GifEncoder::GifDiffStreamAddFrame(
                      stream, frame.data(), 2, size.width(), size.height(), 10, &error, exact),
            0)
            << error;
    }
    EXPECT_EQ(GifEncoder::GifDiffStreamEnd(stream, &error), 0) << error;
    return qtFrames(gif);
}

} // namespace

// A pixel within the tolerance of the colour last written stays as shown,
// one level beyond is written; what is shown is the reference, so slow
// drift within the tolerance never creeps: it is written once it adds up.
// A lossy stream keeps at most one level in flat areas, where a step shows,
// and its whole tolerance where the picture has detail (here columns
// alternating between two greys far apart). Frames added as exact (a zoomed
// video's) write every change of a lossy stream too.
TEST_F(GifExportTest, ToleranceDecidesWhatCountsAsUnchanged)
{
    const QSize size(64, 32);
    const QRect left(0, 0, 32, 32);
    const int lossy = GifEncoder::kLossyTolerance;
    struct Case {
        const char* name;
        bool striped;
        int tolerance;
        int step; // the left half moves by `step`, then by `step` again; the right half by step + 1
        int keptStep; // what the left half shows after the first move
        bool exactFrames = false;
    };
    const Case cases[] = {
        { "exact", false, 0, 1, 1 },
        { "flat", false, lossy, 1, 0 },
        { "detail", true, lossy, lossy, 0 },
        { "detail exact", true, 0, lossy, lossy },
        { "flat, zoomed frames", false, lossy, 1, 1, true },
        { "detail, zoomed frames", true, lossy, lossy, lossy, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // base + step and base + step + 1, the greys of the second frame, lie
        // in different cells of the palette's histogram (4 levels each), so
        // both are kept exactly; odd columns of a striped frame are lighter.
        const auto baseAt = [&](int x) { return 103 - c.step + (c.striped && x % 2 ? 64 : 0); };
        const auto frame = [&](int leftStep, int rightStep) {
            QImage image(size, QImage::Format_RGBA8888);
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    const int grey = baseAt(x) + (left.contains(x, y) ? leftStep : rightStep);
                    image.setPixelColor(x, y, QColor(grey, grey, grey));
                }
            }
            return std::vector<std::uint8_t>(image.constBits(), image.constBits() + image.sizeInBytes());
        };
        const QList<QImage> shown
            = throughDiffStream(file(QString::fromLatin1(c.name) + QStringLiteral(".gif")), size, c.tolerance,
                { frame(0, 0), frame(c.step, c.step + 1), frame(2 * c.step, c.step + 1) }, c.exactFrames);
        ASSERT_EQ(shown.size(), 3);
        const auto stepAt
            = [&](int index, QPoint at) { return qRed(shown[index].pixel(at)) - baseAt(at.x()); };
        for (const QPoint at : { QPoint(4, 5), QPoint(5, 5) }) {
            EXPECT_EQ(stepAt(1, at), c.keptStep) << at.x();
            EXPECT_EQ(stepAt(2, at), 2 * c.step) << at.x();
        }
        for (const QPoint at : { QPoint(50, 20), QPoint(51, 20) }) {
            EXPECT_EQ(stepAt(1, at), c.step + 1) << at.x();
            EXPECT_EQ(stepAt(2, at), c.step + 1) << at.x();
        }
    }
}

// A frame whose palette is crowded (a ramp of reds beside thousands of
// other colours) shows the ramp coarsely. A lossy stream reads back the
// colours it showed and, once the ramp has stayed still for a while, codes
// it again in a calm frame, so the coarse colours do not stay for good; an
// exact stream keeps them (the ramp never changed).
TEST_F(GifExportTest, CoarseColoursOfACrowdedFrameAreCodedAgain)
{
    const QSize size(200, 32);
    // A step of 4 levels every 4 pixels: each red at the centre of a cell of
    // its own in the palette's histogram, neighbours close enough to count
    // as flat.
    const auto rampAt = [](int x) { return QColor(30 + 4 * (x / 4), 102, 62); };
    const auto frame = [&](bool crowded) {
        QImage image(size, QImage::Format_RGBA8888);
        std::uint32_t seed = 12345;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (y < 16) {
                    image.setPixelColor(x, y, rampAt(x));
                } else if (crowded) {
                    seed = seed * 1664525u + 1013904223u;
                    image.setPixelColor(
                        x, y, QColor(int(seed >> 24), int((seed >> 16) & 0xFF), int((seed >> 8) & 0xFF)));
                } else {
                    image.setPixelColor(x, y, Qt::black);
                }
            }
        }
        return std::vector<std::uint8_t>(image.constBits(), image.constBits() + image.sizeInBytes());
    };
    // The largest miss on the ramp (channel differences in sum).
    const auto rampMiss = [&](const QImage& shown) {
        int worst = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QColor got = shown.pixelColor(x, y);
                const QColor want = rampAt(x);
                worst = std::max(worst,
                    std::abs(got.red() - want.red()) + std::abs(got.green() - want.green())
                        + std::abs(got.blue() - want.blue()));
            }
        }
        return worst;
    };
    std::vector<std::vector<std::uint8_t>> frames { frame(true) };
    frames.resize(30, frame(false));
    for (const int tolerance : { 0, GifEncoder::kLossyTolerance }) {
        SCOPED_TRACE(tolerance);
        const QList<QImage> shown = throughDiffStream(
            file(QStringLiteral("crowded-%1.gif").arg(tolerance)), size, tolerance, frames);
        ASSERT_GE(shown.size(), 2);
        EXPECT_GT(rampMiss(shown.first()), 6);
        if (tolerance == 0)
            EXPECT_EQ(rampMiss(shown.last()), rampMiss(shown.first()));
        else
            EXPECT_LE(rampMiss(shown.last()), 2);
    }
}

// On a lossy clip (H.264 at CRF 30, whose noise hardly repeats a pixel) the
// tolerance makes the file smaller while its SSIM to the source frames
// stays within 0.005 of writing every frame whole, and of the exact
// difference, as ffmpeg decodes and measures the written files.
TEST_F(GifExportTest, LossyClipToleranceKeepsTheWholeFramesSsim)
{
    const QString source = file(QStringLiteral("lossy.mp4"));
    const QSize size(640, 360);
    ASSERT_TRUE(makeScreenClip(source, size.width(), size.height(), 3.0, 15, 30));
    const double rate = 100.0 / 7;
    QList<QImage> frames;
    auto reader = platform::createVideoReader(source, nullptr);
    ASSERT_TRUE(reader);
    reader->readFrames(
        0, 3.0 - 1e-3, rate, size,
        [&](const QImage& frame, double) {
            frames.append(frame.convertToFormat(QImage::Format_RGBA8888));
            return true;
        },
        nullptr);
    reader.reset();
    ASSERT_GE(frames.size(), 40);
    const QString pattern = saveFramesForFfmpeg(frames, file(QStringLiteral("frames")));
    ASSERT_FALSE(pattern.isEmpty());

    std::string error;
    const QString whole = file(QStringLiteral("whole.gif"));
    GifEncoder::GifStream* stream
        = GifEncoder::GifStreamBegin(size.width(), size.height(), 7, whole.toStdString(), &error);
    ASSERT_NE(stream, nullptr) << error;
    for (const QImage& frame : frames)
        ASSERT_EQ(
            GifEncoder::GifStreamAddFrame(stream, frame.constBits(), 2, size.width(), size.height(), &error),
            0)
            << error;
    ASSERT_EQ(GifEncoder::GifStreamEnd(stream, &error), 0) << error;
    const auto differenceGif = [&](int tolerance) {
        const QString gif = file(QStringLiteral("difference-%1.gif").arg(tolerance));
        GifEncoder::GifDiffStream* diff = GifEncoder::GifDiffStreamBegin(
            size.width(), size.height(), gif.toStdString(), 2, &error, tolerance);
        EXPECT_NE(diff, nullptr) << error;
        for (const QImage& frame : frames)
            EXPECT_EQ(GifEncoder::GifDiffStreamAddFrame(
                          diff, frame.constBits(), 2, size.width(), size.height(), 7, &error),
                0)
                << error;
        EXPECT_EQ(GifEncoder::GifDiffStreamEnd(diff, &error), 0) << error;
        return gif;
    };
    const QString exact = differenceGif(0);
    const QString tolerant = differenceGif(GifEncoder::kLossyTolerance);

    const double wholeSsim = gifAgainstFrames(whole, pattern, rate, "ssim");
    const double exactSsim = gifAgainstFrames(exact, pattern, rate, "ssim");
    const double tolerantSsim = gifAgainstFrames(tolerant, pattern, rate, "ssim");
    ASSERT_GT(wholeSsim, 0);
    ASSERT_GT(exactSsim, 0);
    EXPECT_GE(tolerantSsim, wholeSsim - 0.005) << tolerantSsim << " vs " << wholeSsim;
    EXPECT_GE(tolerantSsim, exactSsim - 0.005) << tolerantSsim << " vs " << exactSsim;
    const qint64 exactBytes = QFileInfo(exact).size();
    const qint64 tolerantBytes = QFileInfo(tolerant).size();
    // The still fractal, first coded beside the moving picture, is coded
    // again when it is shown too far off: what the tolerance saves goes
    // there, so the file is about the exact difference's size, and far
    // below the whole frames'.
    EXPECT_LT(tolerantBytes, QFileInfo(whole).size() / 2);
    std::printf("SSIM whole %.4f, exact difference %.4f, tolerance %.4f; bytes %lld, %lld\n", wholeSsim,
        exactSsim, tolerantSsim, static_cast<long long>(exactBytes), static_cast<long long>(tolerantBytes));
    EXPECT_NEAR(ffprobeSeconds(tolerant), frames.size() * 0.07, 0.07 + 1e-6);
}
