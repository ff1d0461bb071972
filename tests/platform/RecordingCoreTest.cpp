// The writer core and the pure pieces of a screen recording, fed with
// generated frames and samples (no screen, no sound server).
#include "MediaFixtures.h"

#include "platform/HostClock.h"
#include "platform/VideoReader.h"
#include "platform/linux/record/FfmpegCameraRecorder.h"
#include "platform/linux/record/GrabSchedule.h"
#include "platform/linux/record/RecordConverter.h"
#include "platform/linux/record/RecordGeometry.h"
#include "platform/linux/record/RecordingMp4Writer.h"
#include "platform/linux/record/RecordingWriterCore.h"
#include "platform/linux/record/X11ScreenRecorder.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QScopeGuard>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

using namespace kivrel::platform;
using kivrel::test::colourStripe;
using kivrel::test::colourStripes;
using kivrel::test::colourStripesError;
using kivrel::test::firstFrameByFfmpeg;
using kivrel::test::probedAudioTags;
using kivrel::test::probeFile;
using kivrel::test::toneStrength;
using kivrel::test::x264Settings;

namespace {

using Pauses = QList<std::pair<double, double>>;

ffmpeg::FramePtr greyFrame(const QSize& size, int shade)
{
    ffmpeg::FramePtr frame = ffmpeg::makeFrame();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width();
    frame->height = size.height();
    av_frame_get_buffer(frame.get(), 0);
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane == 0 ? size.height() : size.height() / 2;
        for (int y = 0; y < rows; ++y)
            memset(frame->data[plane] + y * frame->linesize[plane], plane == 0 ? shade : 128,
                static_cast<size_t>(frame->linesize[plane]));
    }
    return frame;
}

// A bright 16 x 16 block at (x, 40) on grey: each picture tells by the
// block's place which one it is.
ffmpeg::FramePtr blockFrame(const QSize& size, int x)
{
    ffmpeg::FramePtr frame = greyFrame(size, 90);
    for (int y = 40; y < 56; ++y)
        std::memset(frame->data[0] + y * frame->linesize[0] + x, 230, 16);
    return frame;
}

// A video track's packets as ffprobe reads them from a file (also one still
// being written): the time of each in seconds and whether it is a key frame.
struct VideoPacket {
    double seconds = 0;
    bool key = false;
};
testing::AssertionResult readVideoPackets(const QString& path, std::vector<VideoPacket>* packets)
{
    const kivrel::test::ProcessResult probe = kivrel::test::runProgram(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
            QStringLiteral("v:0"), QStringLiteral("-show_entries"), QStringLiteral("packet=pts_time,flags"),
            QStringLiteral("-of"), QStringLiteral("csv=p=0"), path });
    if (!probe.finished || probe.exitCode != 0)
        return testing::AssertionFailure() << "ffprobe: " << probe.err.toStdString();
    packets->clear();
    for (const QByteArray& line : probe.out.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        if (fields.size() < 2)
            continue;
        packets->push_back({ fields[0].toDouble(), fields[1].contains('K') });
    }
    return testing::AssertionSuccess();
}

// Opens `writer` on `path` as a live recording of `size` at 30 fps would be,
// and writes the header.
testing::AssertionResult beginRecording(RecordingMp4Writer& writer, const QString& path, const QSize& size)
{
    QString error;
    if (!writer.open(path, size, 30, recordingBitRate(size.width(), size.height(), 30), &error)
        || !writer.begin(&error))
        return testing::AssertionFailure() << error.toStdString();
    return testing::AssertionSuccess();
}

std::vector<float> tone(double frequency, int frames, qint64 firstFrame, float amplitude = 0.5f)
{
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = double(firstFrame + i) / 48000.0;
        out[2 * i] = out[2 * i + 1] = amplitude * static_cast<float>(std::sin(2 * M_PI * frequency * t));
    }
    return out;
}

// Runs a core to its end and keeps the outcome.
struct CoreRun {
    RecordingWriterCore core;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<WriterCoreOutcome> outcome;
    int finishCalls = 0;
    int firstFrameCalls = 0;

    bool prepare(const QString& path, bool sys = false, bool mic = false, QSize size = { 160, 96 },
        bool onTheQueue = false)
    {
        core.onFinished = [this](const WriterCoreOutcome& o) {
            std::lock_guard lock(mutex);
            outcome = o;
            ++finishCalls;
            changed.notify_all();
        };
        core.onFirstFrame = [this] { ++firstFrameCalls; };
        WriterCoreConfig config;
        config.outputPath = path;
        config.wantSysAudio = sys;
        config.wantMic = mic;
        config.fps = 30;
        config.outSize = size;
        if (onTheQueue) {
            core.prepareWriterAhead(config);
            return true;
        }
        return core.prepareWriter(config, nullptr);
    }
    // Frames every 1/30 s of host time from `fromMs`, handed in without
    // waiting for real time (the core's queue absorbs them in order).
    void frames(double fromMs, int count)
    {
        for (int i = 0; i < count; ++i) {
            while (!core.appendVideo(greyFrame({ 160, 96 }, 16 + (i * 7) % 200), fromMs + i * 1000.0 / 30))
                std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the encoder is busy
        }
    }
    // Frames in real time, one every 33 ms for `ms`.
    void framesFor(double ms)
    {
        const double until = hostNowMs() + ms;
        while (hostNowMs() < until) {
            frames(hostNowMs(), 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
        }
    }
    WriterCoreOutcome finish()
    {
        core.finishWriting();
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(kivrel::test::kHangGuardMs),
            [this] { return outcome.has_value(); });
        return outcome.value_or(WriterCoreOutcome {});
    }
};

} // namespace

TEST(RecordingCore, RetimingCutsPausesOut)
{
    struct Case {
        const char* name;
        double t;
        double openSince;
        Pauses pauses;
        std::optional<double> expected;
    };
    const Case cases[] = {
        { "no pause", 5000, -1, {}, 5000 },
        { "frame at the end of a pause moves back by all of it", 12500, -1, { { 10000, 12500 } }, 10000 },
        { "frame inside a pause is dropped", 11000, -1, { { 10000, 12500 } }, std::nullopt },
        { "frame at a pause's start is dropped", 10000, -1, { { 10000, 12500 } }, std::nullopt },
        { "frame before a pause stays", 9999, -1, { { 10000, 12500 } }, 9999 },
        { "two pauses of a second shift by two", 20000, -1, { { 10000, 11000 }, { 15000, 16000 } }, 18000 },
        { "an open pause drops later frames", 13000, 12000, {}, std::nullopt },
        { "an open pause keeps earlier frames", 11000, 12000, { { 1000, 2000 } }, 10000 },
    };
    for (const Case& c : cases) {
        double out = -1;
        const bool kept = RecordingWriterCore::retime(c.t, c.openSince, c.pauses, &out);
        EXPECT_EQ(kept, c.expected.has_value()) << c.name;
        if (kept && c.expected) {
            EXPECT_DOUBLE_EQ(out, *c.expected) << c.name;
        }
    }
}

TEST(RecordingCore, MicrophoneLevelFormula)
{
    std::vector<float> full(960, 1.0f);
    std::vector<float> silence(960, 0.0f);
    std::vector<float> sine(4800);
    for (size_t i = 0; i < sine.size(); ++i) // RMS 0.1, -20 dB
        sine[i] = static_cast<float>(0.1 * std::sqrt(2.0) * std::sin(2 * M_PI * double(i) / 48.0));
    EXPECT_DOUBLE_EQ(RecordingWriterCore::micLevel(full.data(), full.size()), 1.0);
    EXPECT_DOUBLE_EQ(RecordingWriterCore::micLevel(silence.data(), silence.size()), 0.0);
    EXPECT_NEAR(RecordingWriterCore::micLevel(sine.data(), sine.size()), 30.0 / 44.0, 0.01);
    EXPECT_DOUBLE_EQ(RecordingWriterCore::micLevel(nullptr, 0), 0.0);
}

TEST(RecordingCore, FrameRateIsClamped)
{
    const std::pair<int, int> cases[]
        = { { 0, 5 }, { 3, 5 }, { 5, 5 }, { 6, 6 }, { 30, 30 }, { 59, 59 }, { 60, 60 }, { 120, 60 } };
    for (const auto& [asked, used] : cases)
        EXPECT_EQ(X11ScreenRecorder::clampedFps(asked), used) << asked;
}

TEST(RecordingCore, BitRateRule)
{
    EXPECT_EQ(recordingBitRate(1920, 1080, 30), 5598720);
    EXPECT_EQ(recordingBitRate(640, 360, 5), 2000000);
    EXPECT_EQ(recordingBitRate(5120, 2880, 60), 40000000);
}

// The encoder spends what the picture needs (x264's constant quality) and
// holds the bit rate rule as its ceiling over two seconds (its VBV): read
// back from the settings x264 notes in the file.
// Grabbed pictures become YUV 4:2:0 with the BT.601 matrix in limited
// range, at every size: ones of the output's size (libyuv) and ones the
// scaler brings to it, widths that are no multiple of a vector step, and
// pictures whose last row ends where their memory does (held in a block of
// exactly their size, so a read past it is a fault under AddressSanitizer).
TEST(RecordingCore, ColourConversionGivesBt601ColoursAtEverySize)
{
    const struct {
        QSize from;
        QSize to;
        AVPixelFormat format;
        int stridePadding; // bytes after each row
    } cases[] = {
        { QSize(16, 16), QSize(16, 16), AV_PIX_FMT_BGR0, 0 },
        { QSize(202, 102), QSize(202, 102), AV_PIX_FMT_BGR0, 0 },
        { QSize(1000, 562), QSize(1000, 562), AV_PIX_FMT_BGRA, 12 },
        { QSize(1922, 1082), QSize(1922, 1082), AV_PIX_FMT_BGR0, 0 },
        { QSize(201, 101), QSize(202, 102), AV_PIX_FMT_BGR0, 64 - (201 * 4) % 64 },
        { QSize(640, 360), QSize(320, 180), AV_PIX_FMT_BGRA, 0 },
    };
    const auto limited = [](double value) { return std::clamp(value, 0.0, 255.0); };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.from.width() << 'x' << c.from.height() << " into " << c.to.width() << 'x' << c.to.height());
        const RecordConverter converter(c.from, c.format, c.to);
        ASSERT_TRUE(converter.isValid());
        EXPECT_EQ(converter.readsWholeRowSteps(), c.from != c.to);
        const QImage stripes = colourStripes(c.from);
        const int stride = c.from.width() * 4 + c.stridePadding;
        std::vector<uchar> pixels(static_cast<size_t>(stride) * c.from.height());
        for (int y = 0; y < c.from.height(); ++y)
            std::memcpy(pixels.data() + static_cast<size_t>(y) * stride, stripes.constScanLine(y),
                static_cast<size_t>(c.from.width()) * 4);
        ffmpeg::FramePtr frame = ffmpeg::makeFrame();
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = c.to.width();
        frame->height = c.to.height();
        ASSERT_GE(av_frame_get_buffer(frame.get(), 0), 0);
        ASSERT_TRUE(converter.convert(pixels.data(), stride, frame.get()));
        EXPECT_EQ(frame->colorspace, AVCOL_SPC_SMPTE170M);
        EXPECT_EQ(frame->color_range, AVCOL_RANGE_MPEG);

        // Every row: pictures are converted in bands, which must meet.
        const int stripe = c.from.width() / 8;
        for (int y = 0; y < c.to.height(); ++y) {
            for (int i = 0; i < 8; ++i) {
                const int x = (i * stripe + stripe / 2) * c.to.width() / c.from.width();
                const QRgb rgb = colourStripe(i);
                const double r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
                const double wantY = limited(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255);
                const double wantU = limited(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255);
                const double wantV = limited(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255);
                const int gotY = frame->data[0][y * frame->linesize[0] + x];
                const int gotU = frame->data[1][y / 2 * frame->linesize[1] + x / 2];
                const int gotV = frame->data[2][y / 2 * frame->linesize[2] + x / 2];
                if (std::abs(gotY - wantY) > 2 || std::abs(gotU - wantU) > 2 || std::abs(gotV - wantV) > 2) {
                    ADD_FAILURE() << "row " << y << ", stripe " << i << ": Y " << gotY << " U " << gotU
                                  << " V " << gotV << ", want " << wantY << ' ' << wantU << ' ' << wantV;
                    return;
                }
            }
        }
    }
}

TEST(RecordingCore, ColourConversionRefusesWhatDoesNotFit)
{
    EXPECT_FALSE(RecordConverter(QSize(0, 16), AV_PIX_FMT_BGR0, QSize(16, 16)).isValid());
    EXPECT_FALSE(RecordConverter(QSize(16, 16), AV_PIX_FMT_RGB24, QSize(16, 16)).isValid());
    const RecordConverter converter(QSize(32, 16), AV_PIX_FMT_BGR0, QSize(32, 16));
    std::vector<uchar> pixels(32 * 16 * 4, 0);
    const auto frameOf = [](const QSize& size) {
        ffmpeg::FramePtr frame = ffmpeg::makeFrame();
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = size.width();
        frame->height = size.height();
        av_frame_get_buffer(frame.get(), 0);
        return frame;
    };
    EXPECT_TRUE(converter.convert(pixels.data(), 32 * 4, frameOf(QSize(32, 16)).get()));
    EXPECT_FALSE(converter.convert(pixels.data(), 32 * 4, frameOf(QSize(64, 16)).get())); // too large
    EXPECT_FALSE(converter.convert(pixels.data(), 31 * 4, frameOf(QSize(32, 16)).get())); // rows overlap
    EXPECT_FALSE(converter.convert(nullptr, 32 * 4, frameOf(QSize(32, 16)).get()));
}

// A recording's colours read back as they were on the screen, by players
// (FFmpeg's, which follows the file's colour tags) and by Kivrel's own
// reader: the matrix the frames are made with is the one the file names.
TEST(RecordingCore, RecordedColoursReadBackAsGrabbed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colours.mp4"));
    const QSize size(320, 176);
    const RecordConverter converter(size, AV_PIX_FMT_BGR0, size);
    const QImage stripes = colourStripes(size);
    RecordingMp4Writer writer;
    QString error;
    ASSERT_TRUE(beginRecording(writer, path, size));
    for (int i = 0; i < 10; ++i) {
        ffmpeg::FramePtr frame = greyFrame(size, 0);
        ASSERT_TRUE(
            converter.convert(stripes.constBits(), static_cast<int>(stripes.bytesPerLine()), frame.get()));
        ASSERT_TRUE(writer.writeVideo(frame.get(), i * 1000.0 / 30, &error, i > 0)) << error.toStdString();
    }
    ASSERT_TRUE(writer.finish(&error)) << error.toStdString();

    const QImage played = firstFrameByFfmpeg(path);
    ASSERT_FALSE(played.isNull()) << "needs FFmpeg's ffmpeg tool";
    EXPECT_LE(colourStripesError(played), 6);
    auto reader = createRecordingVideoReader(path, &error);
    ASSERT_TRUE(reader) << error.toStdString();
    EXPECT_LE(colourStripesError(reader->frameAt(0, size)), 6);
}

TEST(RecordingCore, RateControlIsConstantQualityBelowTheBitRateCeiling)
{
    const struct {
        QSize size;
        const char* crf;
        const char* maxKbit;
        const char* bufferKbit;
        // x264's motion search: sub-pixel refinement, pattern, trellis.
        const char* subme;
        const char* me;
        const char* trellis;
        // Threads in slices, or a frame a thread (at most six of them);
        // null: either (a picture of a few rows has one thread).
        const char* sliced;
    } cases[] = {
        // "veryfast" with the finer sub-pixel search of "faster".
        { QSize(160, 96), "22.0", "2000", "4000", "4", "hex", "0", nullptr }, // the 2 Mbit/s floor
        { QSize(1920, 1080), "22.0", "5598", "11197", "4", "hex", "0", "1" },
        // A 4K screen: "superfast" at CRF 23, for its longer motions the
        // multi-hexagon search and trellis.
        { QSize(3840, 2160), "23.0", "22394", "44789", "1", "umh", "1", "0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rate.mp4"));
        RecordingMp4Writer writer;
        QString error;
        ASSERT_TRUE(beginRecording(writer, path, c.size));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(writer.writeVideo(greyFrame(c.size, 40 + 60 * i).get(), i * 1000.0 / 30, &error));
        ASSERT_TRUE(writer.finish(&error)) << error.toStdString();
        const auto settings = x264Settings(path);
        EXPECT_EQ(settings.value(QStringLiteral("rc")), QStringLiteral("crf"));
        EXPECT_EQ(settings.value(QStringLiteral("crf")), QLatin1String(c.crf));
        EXPECT_EQ(settings.value(QStringLiteral("vbv_maxrate")), QLatin1String(c.maxKbit));
        EXPECT_EQ(settings.value(QStringLiteral("vbv_bufsize")), QLatin1String(c.bufferKbit));
        // The writer forces the key frames a changing screen needs; the
        // encoder's own bound is for a screen at rest.
        EXPECT_EQ(settings.value(QStringLiteral("keyint")), QStringLiteral("300"));
        EXPECT_EQ(settings.value(QStringLiteral("ref")), QStringLiteral("3"));
        // No B frames: the frames left out of a still screen would put
        // their decoding times seconds apart from their pictures.
        EXPECT_EQ(settings.value(QStringLiteral("bframes")), QStringLiteral("0"));
        EXPECT_EQ(settings.value(QStringLiteral("subme")), QLatin1String(c.subme));
        EXPECT_EQ(settings.value(QStringLiteral("me")), QLatin1String(c.me));
        EXPECT_EQ(settings.value(QStringLiteral("trellis")), QLatin1String(c.trellis));
        // Few frames held back: no look-ahead (so no macroblock tree), and
        // a frame a thread for few threads only.
        EXPECT_EQ(settings.value(QStringLiteral("rc_lookahead")), QStringLiteral("0"));
        EXPECT_EQ(settings.value(QStringLiteral("mbtree")), QStringLiteral("0"));
        if (c.sliced) {
            EXPECT_EQ(settings.value(QStringLiteral("sliced_threads")), QLatin1String(c.sliced));
            if (QLatin1String(c.sliced) == QLatin1String("0")) {
                EXPECT_LE(settings.value(QStringLiteral("threads")).toInt(), 6);
            }
        }
    }
}

// Key frames come every 2 * fps frames that show something new; frames that
// repeat the picture before (a screen at rest) do not count, so a still
// screen is not coded whole again every two seconds. Read back by ffprobe.
TEST(RecordingCore, KeyFramesCountOnlyFramesThatChanged)
{
    const QSize size(160, 96);
    // A small block moving across grey: a change, but no new scene.
    const auto movingBlock = [&](int step) {
        ffmpeg::FramePtr frame = greyFrame(size, 90);
        for (int y = 40; y < 56; ++y)
            std::memset(frame->data[0] + y * frame->linesize[0] + step % 140, 200, 16);
        return frame;
    };
    struct Run {
        int first;
        int count;
        bool repeat;
    };
    const Run runs[] = { { 0, 150, false }, { 150, 150, true }, { 300, 100, false } };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.mp4"));
    RecordingMp4Writer writer;
    QString error;
    ASSERT_TRUE(beginRecording(writer, path, size));
    ffmpeg::FramePtr last;
    for (const Run& run : runs) {
        for (int i = run.first; i < run.first + run.count; ++i) {
            // A repeat is the last changed picture again, as the recorder
            // sends it.
            const ffmpeg::FramePtr frame(run.repeat ? av_frame_clone(last.get()) : movingBlock(i).release());
            ASSERT_TRUE(writer.writeVideo(frame.get(), i * 1000.0 / 30, &error, run.repeat))
                << error.toStdString();
            if (!run.repeat)
                last.reset(av_frame_clone(frame.get()));
        }
    }
    ASSERT_TRUE(writer.finish(&error)) << error.toStdString();

    std::vector<VideoPacket> packets;
    ASSERT_TRUE(readVideoPackets(path, &packets));
    std::set<int> keys;
    for (const VideoPacket& packet : packets) {
        if (packet.key)
            keys.insert(int(std::lround(packet.seconds * 30)));
    }
    // The repeats are coded once a second only (see below).
    EXPECT_EQ(int(packets.size()), 255);
    // 0, 60 and 120 changed frames in; 30 more changed after 120 before the
    // screen came to rest, so the next is 30 changed frames after it.
    for (const int frame : { 0, 60, 120, 330, 390 })
        EXPECT_EQ(keys.count(frame), 1u) << frame;
    EXPECT_EQ(
        std::count_if(keys.begin(), keys.end(), [](int frame) { return frame >= 150 && frame < 300; }), 0);
}

// While the encoder is held up, the queue takes as many new pictures as its
// memory allows (half a second of them at this size) and, beside them,
// repeats of the last one up to two seconds of frames in all: a repeat
// shares its picture. What it took is written once the encoder goes on.
TEST(RecordingCore, RepeatsWaitForTheEncoderBesideAsManyPicturesAsFit)
{
    const QSize size(160, 96);
    QTemporaryDir dir;
    CoreRun run;
    ASSERT_TRUE(run.prepare(dir.filePath(QStringLiteral("queue.mp4"))));
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    bool let = false;
    const auto letGo = [&] {
        if (!std::exchange(let, true))
            release.set_value();
    };
    // A failed assertion still lets the encoder's thread go.
    const auto guard = qScopeGuard(letGo);
    std::atomic<bool> holding = false;
    // The first frame written calls back on the encoder's thread: it waits
    // there until the queue has been filled.
    run.core.onFirstFrame = [&] {
        holding = true;
        released.wait();
    };
    ASSERT_TRUE(run.core.appendVideo(greyFrame(size, 20), 0));
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return holding.load(); }));
    int slot = 1;
    const auto next = [&](int shade, bool repeat) {
        const double ms = slot++ * 1000.0 / 30;
        return run.core.appendVideo(greyFrame(size, shade), ms, repeat);
    };
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(next(30 + i, false)) << "picture " << i;
    EXPECT_TRUE(run.core.picturesBusy());
    EXPECT_FALSE(run.core.videoBusy());
    EXPECT_FALSE(next(100, false)) << "a sixteenth picture";
    for (int i = 0; i < 45; ++i)
        ASSERT_TRUE(next(44, true)) << "repeat " << i;
    EXPECT_TRUE(run.core.videoBusy());
    EXPECT_FALSE(next(44, true)) << "beyond two seconds of frames";

    letGo();
    const WriterCoreOutcome outcome = run.finish();
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(run.core.framesWritten(), 61);
    EXPECT_EQ(run.core.framesDropped(), 2);
}

// A repeat of the picture before is not coded again but lengthens the frame
// before it: once a second one is coded all the same, the last is coded at
// the end so the video lasts as long as the recording, a still stretch gets
// a key frame every kMaxStillKeySeconds, and a reader shows the repeated
// picture all through the stretch. Read back by ffprobe and the reader.
TEST(RecordingCore, RepeatsLengthenTheFrameBeforeThem)
{
    const QSize size(320, 96);
    // A block two pixels on for each change (no jump the encoder would take
    // for a new scene): each picture tells which change it shows.
    const auto blockAt = [&](int change) { return blockFrame(size, 2 * change); };
    struct Run {
        int frames;
        bool repeat;
        bool dropped = false; // changed frames that never reach the writer
    };
    struct Case {
        const char* name;
        std::vector<Run> runs;
        int codedFrames; // packets in the file
        std::vector<int> keyFrames; // frame numbers, at 30 per second
    };
    const Case cases[] = {
        // 2 s of repeats, coded at 1 s and 2 s after the last change; the
        // change after them is the 61st, a key frame, whose decoding time
        // lies in the still stretch: a reader that seeks by it shows it too
        // early.
        { "still between changes", { { 60, false }, { 60, true }, { 30, false } }, 60 + 2 + 30, { 0, 120 } },
        // The last repeat is coded at the end, 0.5 s after the one before.
        { "still at the end", { { 30, false }, { 45, true } }, 30 + 2, { 0 } },
        // 12 s still after a key frame at 0: the first repeat coded 10 s
        // or more after it is one (coded at 39, 69, .. 309, .. 369).
        { "long still", { { 10, false }, { 360, true } }, 10 + 12, { 0, 309 } },
        // The recorder's queue was full for a change: the frames after it
        // repeat a picture the file never showed. The first is coded as the
        // change it is, the last at the end.
        { "repeats of a change that never came", { { 30, false }, { 1, false, true }, { 29, true } }, 30 + 2,
            { 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("repeats.mp4"));
        RecordingMp4Writer writer;
        QString error;
        ASSERT_TRUE(beginRecording(writer, path, size));
        int n = 0;
        int changes = -1;
        int written = 0;
        std::vector<int> shown; // the change each frame shows
        ffmpeg::FramePtr last; // the last changed picture
        for (const Run& run : c.runs) {
            for (int i = 0; i < run.frames; ++i, ++n) {
                if (!run.repeat) {
                    ++changes;
                    last = blockAt(changes);
                }
                if (run.dropped) {
                    shown.push_back(shown.empty() ? -1 : shown.back());
                    continue;
                }
                // A repeat shares the picture it repeats, as the recorder
                // sends it.
                const ffmpeg::FramePtr frame(av_frame_clone(last.get()));
                ASSERT_TRUE(writer.writeVideo(frame.get(), n * 1000.0 / 30, &error, run.repeat))
                    << error.toStdString();
                shown.push_back(changes);
                ++written;
            }
        }
        EXPECT_EQ(writer.framesShown(), written);
        ASSERT_TRUE(writer.finish(&error)) << error.toStdString();
        EXPECT_EQ(writer.framesCoded(), c.codedFrames);

        std::vector<VideoPacket> probed;
        ASSERT_TRUE(readVideoPackets(path, &probed));
        std::vector<int> packets;
        std::vector<int> keys;
        for (const VideoPacket& packet : probed) {
            const int frame = int(std::lround(packet.seconds * 30));
            packets.push_back(frame);
            if (packet.key)
                keys.push_back(frame);
        }
        std::sort(packets.begin(), packets.end());
        EXPECT_EQ(int(packets.size()), c.codedFrames);
        ASSERT_FALSE(packets.empty());
        EXPECT_EQ(packets.back(), n - 1) << "the video ends before its last frame";
        for (size_t i = 1; i < packets.size(); ++i)
            EXPECT_LE(packets[i] - packets[i - 1], 30) << "frames more than a second apart at " << packets[i];
        EXPECT_EQ(keys, c.keyFrames);

        // Every frame's time shows its picture, in the still stretch too.
        const auto reader = createVideoReader(path, &error);
        ASSERT_TRUE(reader) << error.toStdString();
        for (int f = 0; f < n; f += 7) {
            SCOPED_TRACE(f);
            const QImage picture = reader->frameAt((f + 0.5) / 30.0, size);
            ASSERT_FALSE(picture.isNull());
            // The block's left edge: the first bright pixel of its row.
            int x = 0;
            while (x < picture.width() && qGray(picture.pixel(x, 48)) < 160)
                ++x;
            EXPECT_NEAR(x, 2 * shown[size_t(f)], 0.5); // the pictures are 2 pixels apart
        }
    }
}

// The encoder holds frames back by count, and the frames of a still screen
// are left out: without a bound, the last change and the still stretch after
// it would stay in the encoder for as many seconds as it holds frames, and a
// kill would lose them. Read from the unfinished file on disk, as a salvage
// reads it, while a still screen is recorded.
TEST(RecordingCore, AStillScreenReachesTheDiskWithinAboutASecond)
{
    const struct {
        const char* name;
        QSize size;
    } cases[] = {
        { "threads in slices", QSize(320, 96) },
        { "a frame a thread", QSize(2608, 1600) }, // above 2560 x 1600
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("still.mp4"));
        RecordingMp4Writer writer;
        QString error;
        ASSERT_TRUE(beginRecording(writer, path, c.size));
        // A second of changes (a block moving on), then the last picture
        // again and again.
        ffmpeg::FramePtr last;
        int n = 0;
        for (; n < 30; ++n) {
            last = blockFrame(c.size, 2 * n);
            ASSERT_TRUE(writer.writeVideo(last.get(), n * 1000.0 / 30, &error)) << error.toStdString();
        }
        for (const int stillSeconds : { 2, 4, 6, 8 }) {
            SCOPED_TRACE(stillSeconds);
            for (; n < 30 + 30 * stillSeconds; ++n) {
                const ffmpeg::FramePtr repeat(av_frame_clone(last.get()));
                ASSERT_TRUE(writer.writeVideo(repeat.get(), n * 1000.0 / 30, &error, true))
                    << error.toStdString();
            }
            const double now = (n - 1) / 30.0;
            std::vector<VideoPacket> packets;
            ASSERT_TRUE(readVideoPackets(writer.temporaryPath(), &packets));
            int changes = 0;
            double end = -1;
            for (const VideoPacket& packet : packets) {
                changes += packet.seconds < 1.0 ? 1 : 0;
                end = std::max(end, packet.seconds);
            }
            EXPECT_EQ(changes, 30) << "the changes are not all on disk";
            // A frame held up to a second, and the fragment being filled
            // (a second of the file).
            EXPECT_GE(end, now - 2.1) << "the file ends " << now - end << " s before the recording";
        }
        ASSERT_TRUE(writer.finish(&error)) << error.toStdString();
    }
}

// Two grab threads share the frame slots (40 ms apart here): each slot is
// taken once, by whichever thread comes first, and slots that pass while
// neither can grab are lost.
TEST(RecordingCore, GrabThreadsShareTheFrameSlots)
{
    struct Step {
        double nowMs;
        bool claimed;
        qint64 slot;
        int missed;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases {
        { "on time: the thread looking later finds nothing",
            { { 0, true, 0, 0 }, { 13, false, -1, 0 }, { 40, true, 1, 0 }, { 53, false, -1, 0 } } },
        { "first thread held up: the other takes each slot in time",
            { { 0, true, 0, 0 }, { 53, true, 1, 0 }, { 93, true, 2, 0 }, { 101, false, -1, 0 },
                { 120, true, 3, 0 } } },
        { "late by less than a period: still that slot's frame",
            { { 39.9, true, 0, 0 }, { 40, true, 1, 0 } } },
        { "both held up: the newest due slot, the older ones lost",
            { { 0, true, 0, 0 }, { 130, true, 3, 2 }, { 140, false, -1, 0 }, { 160, true, 4, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrabSchedule schedule(0, 40);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.nowMs);
            const GrabSchedule::Claim claim = schedule.claim(step.nowMs);
            EXPECT_EQ(claim.claimed, step.claimed);
            if (step.claimed) {
                EXPECT_EQ(claim.slot, step.slot);
                EXPECT_EQ(claim.missed, step.missed);
                EXPECT_DOUBLE_EQ(schedule.nextDueMs(), double(step.slot + 1) * 40);
            }
        }
    }
    GrabSchedule later(1000, 40);
    EXPECT_FALSE(later.claim(999).claimed);
    EXPECT_DOUBLE_EQ(later.nextDueMs(), 1000);

    // Racing threads never take a slot twice, and every slot is either
    // taken or counted lost.
    GrabSchedule raced(0, 1);
    std::vector<qint64> taken[2];
    int missed[2] = { 0, 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&raced, &mine = taken[t], &lost = missed[t]] {
            for (int i = 0; i < 20000; ++i) {
                const GrabSchedule::Claim claim = raced.claim(i);
                if (claim.claimed) {
                    mine.push_back(claim.slot);
                    lost += claim.missed;
                }
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    std::set<qint64> all(taken[0].begin(), taken[0].end());
    all.insert(taken[1].begin(), taken[1].end());
    EXPECT_EQ(all.size(), taken[0].size() + taken[1].size());
    EXPECT_EQ(all.size() + size_t(missed[0] + missed[1]), 20000u);
}

TEST(RecordingCore, GeometryOfRegionsAndScales)
{
    struct Case {
        const char* name;
        QSize display;
        QRect monitor;
        double scale;
        QRect region;
        QRect source;
        QRect grab;
        QSize out;
    };
    const Case cases[] = {
        { "whole display", { 1920, 1080 }, { 0, 0, 1920, 1080 }, 1, QRect(), { 0, 0, 1920, 1080 },
            { 0, 0, 1920, 1080 }, { 1920, 1080 } },
        { "odd region at scale 2", { 1920, 1080 }, { 1920, 0, 3840, 2160 }, 2, { 10, 20, 101, 51 },
            { 10, 20, 101, 51 }, { 1940, 40, 202, 102 }, { 202, 102 } },
        { "odd region at scale 1 loses a column and a row", { 1920, 1080 }, { 0, 0, 1920, 1080 }, 1,
            { 10, 20, 101, 51 }, { 10, 20, 101, 51 }, { 10, 20, 100, 50 }, { 100, 50 } },
        { "tiny region still 16 pixels", { 1920, 1080 }, { 1920, 0, 3840, 2160 }, 2, { 0, 0, 7, 5 },
            { 0, 0, 7, 5 }, { 1920, 0, 14, 10 }, { 16, 16 } },
        { "region past the display is clipped", { 1920, 1080 }, { 0, 0, 1920, 1080 }, 1,
            { 1800, 1000, 400, 400 }, { 1800, 1000, 120, 80 }, { 1800, 1000, 120, 80 }, { 120, 80 } },
        { "zero-width region means the whole display", { 800, 600 }, { 0, 0, 800, 600 }, 1, { 5, 5, 0, 10 },
            { 0, 0, 800, 600 }, { 0, 0, 800, 600 }, { 800, 600 } },
    };
    for (const Case& c : cases) {
        const RecordGeometry g = recordGeometry(c.display, c.monitor, c.scale, c.region);
        EXPECT_EQ(g.sourcePoints, c.source) << c.name;
        EXPECT_EQ(g.grabPixels, c.grab) << c.name;
        EXPECT_EQ(g.outSize, c.out) << c.name;
    }
    EXPECT_TRUE(
        recordGeometry({ 800, 600 }, { 0, 0, 800, 600 }, 1, { 900, 900, 50, 50 }).grabPixels.isEmpty());
}

TEST(RecordingCore, CameraPreviewSize)
{
    EXPECT_EQ(FfmpegCameraRecorder::previewSize({ 1920, 1080 }), QSize(480, 270));
    EXPECT_EQ(FfmpegCameraRecorder::previewSize({ 320, 240 }), QSize(320, 240));
    EXPECT_EQ(FfmpegCameraRecorder::previewSize({ 1280, 720 }), QSize(480, 270));
}

TEST(RecordingCore, PausesAreCutFromTheFileAndReportedOnFinish)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("paused.mp4"));
    CoreRun run;
    ASSERT_TRUE(run.prepare(path));
    const double t0 = hostNowMs();
    run.frames(t0, 30); // one second
    // A pause opened now lasts to the resume below; frames stamped inside it
    // are dropped, later ones move back by its length. The times asked are
    // bracketed: a busy machine may put this thread aside between any two
    // lines.
    const double beforePause = hostNowMs();
    run.core.pauseNow();
    const double pausedAt = hostNowMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Pauses open = run.core.pauseIntervalsMs();
    ASSERT_EQ(open.size(), 1);
    EXPECT_GE(open.first().first, beforePause);
    EXPECT_LE(open.first().first, pausedAt);
    EXPECT_GE(open.first().second, open.first().first + 250); // an open pause runs to now
    run.core.pauseNow(); // a second pause request changes nothing
    const double beforeResume = hostNowMs();
    run.core.resumeNow();
    run.core.resumeNow(); // nor does a resume without a pause
    const double resumedAt = hostNowMs();
    run.frames(resumedAt, 30);
    const WriterCoreOutcome outcome = run.finish();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    ASSERT_EQ(outcome.pauses.size(), 1);
    const double pauseMs = outcome.pauses.first().second - outcome.pauses.first().first;
    EXPECT_GE(pauseMs, beforeResume - pausedAt);
    EXPECT_LE(pauseMs, resumedAt - beforePause);
    EXPECT_EQ(run.firstFrameCalls, 1);
    EXPECT_DOUBLE_EQ(outcome.firstVideoMs, t0);
    EXPECT_NEAR(outcome.lastVideoMs - outcome.firstVideoMs, resumedAt - pauseMs + 29000.0 / 30 - t0, 2);

    const auto probed = probeFile(path);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.codedSize, QSize(160, 96));
    EXPECT_EQ(probed.h264Profile, 100); // High
    // The written time line has no gap for the pause.
    EXPECT_NEAR(probed.videoSeconds, (outcome.lastVideoMs - outcome.firstVideoMs) / 1000.0 + 1.0 / 30, 0.07);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

TEST(RecordingCore, NothingWrittenKeepsTheOldFileAndFinishesOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.mp4"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier recording");
    }
    CoreRun run;
    ASSERT_TRUE(run.prepare(path));
    run.core.finishWriting(); // a second request is absorbed
    const WriterCoreOutcome outcome = run.finish();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, QStringLiteral("no frames were captured"));
    EXPECT_FALSE(outcome.haveVideo);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(run.finishCalls, 1);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("an earlier recording"));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));

    // A stream that fails after the finish began does not change the outcome.
    run.core.streamFailed(QStringLiteral("late failure"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(run.finishCalls, 1);
}

// The output and the encoder open on the core's queue: frames handed in at
// once wait behind the opening and start the file; an output that cannot
// be created fails the recording like a failed write, with its reason.
TEST(RecordingCore, WriterOpenedOnTheQueue)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QString path;
        bool opens;
    } cases[] = {
        { "writable", dir.filePath(QStringLiteral("ahead.mp4")), true },
        { "missing folder", dir.filePath(QStringLiteral("missing/ahead.mp4")), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreRun run;
        ASSERT_TRUE(run.prepare(c.path, false, false, { 160, 96 }, true));
        run.frames(hostNowMs(), 10);
        if (!c.opens) {
            EXPECT_TRUE(kivrel::test::waitUntil([&] { return run.core.writeFailed(); }));
        } else {
            ASSERT_TRUE(kivrel::test::waitUntil([&] { return run.core.framesWritten() == 10; }));
        }
        const WriterCoreOutcome outcome = run.finish();
        EXPECT_EQ(outcome.ok, c.opens) << outcome.error.toStdString();
        EXPECT_EQ(outcome.error.isEmpty(), c.opens);
        EXPECT_FALSE(outcome.kept);
        EXPECT_EQ(run.firstFrameCalls, c.opens ? 1 : 0);
        EXPECT_EQ(QFile::exists(c.path), c.opens);
        EXPECT_FALSE(QFile::exists(c.path + QStringLiteral(".tmp")));
        if (c.opens) {
            const auto probed = probeFile(c.path);
            ASSERT_TRUE(probed.ok);
            EXPECT_EQ(probed.videoFrames, 10);
        }
    }
}

TEST(RecordingCore, StreamFailureEndsWithItsReasonAndKeepsWhatCameBefore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("failed.mp4"));
    CoreRun run;
    ASSERT_TRUE(run.prepare(path));
    run.frames(hostNowMs(), 10);
    run.core.streamFailed(QString());
    {
        std::unique_lock lock(run.mutex);
        run.changed.wait_for(lock, std::chrono::milliseconds(kivrel::test::kHangGuardMs),
            [&] { return run.outcome.has_value(); });
    }
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_FALSE(run.outcome->ok);
    EXPECT_TRUE(run.outcome->kept);
    EXPECT_EQ(run.outcome->error, QStringLiteral("stream stopped"));
    const auto probed = probeFile(path);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.videoFrames, 10);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

// The disk fills up mid-recording (a file-size limit stands in for it): the
// core says so at once, and the fragments that reached the file before are
// kept and play.
TEST(RecordingCore, WriteFailureEndsTheRecordingAndKeepsTheWrittenFragments)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.mp4"));
    CoreRun run;
    ASSERT_TRUE(run.prepare(path));
    const QString temporary = path + QStringLiteral(".tmp");
    const double t0 = hostNowMs();
    run.frames(t0, 90);
    // At least one complete fragment (a second of frames) is on disk.
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return run.core.framesWritten() >= 90; }));
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return QFileInfo(temporary).size() > 1000; }));
    kivrel::test::FileSizeLimit full(QFileInfo(temporary).size());
    EXPECT_FALSE(run.core.writeFailed());
    for (int i = 0; i < 10 && !run.core.writeFailed(); ++i)
        run.frames(t0 + (90 + i * 30) * 1000.0 / 30, 30);
    const bool failed = kivrel::test::waitUntil([&] { return run.core.writeFailed(); });
    full.lift();
    ASSERT_TRUE(failed) << "writing past the limit did not fail";
    const WriterCoreOutcome outcome = run.finish();
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.kept);
    EXPECT_FALSE(outcome.error.isEmpty());
    const auto probed = probeFile(path);
    ASSERT_TRUE(probed.ok);
    EXPECT_GE(probed.videoFrames, 30);
    EXPECT_LT(probed.videoFrames, 90 + 300);
    EXPECT_FALSE(QFile::exists(temporary));
}

TEST(RecordingCore, AudioTracksStartAtTheFirstFrameAndSilentSourcesArePadded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("audio.mp4"));
    CoreRun run;
    ASSERT_TRUE(run.prepare(path, true, true));
    const double t0 = hostNowMs();
    // The system-audio source is ready but idle; the microphone delivers
    // half a second of another note before the first frame, then the tone.
    run.core.audioSourceReady(SampleKind::SystemAudio);
    const int chunk = 960; // 20 ms
    for (int i = 0; i < 25; ++i)
        run.core.appendAudio(
            SampleKind::Microphone, tone(880, chunk, qint64(i) * chunk), t0 - 500 + i * 20.0);
    run.frames(t0, 1);
    for (int i = 25; i < 25 + 100; ++i)
        run.core.appendAudio(
            SampleKind::Microphone, tone(440, chunk, qint64(i) * chunk), t0 - 500 + i * 20.0);
    run.frames(t0 + 1000.0 / 30, 59); // two seconds of frames
    const WriterCoreOutcome outcome = run.finish();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.hasSystemAudio);
    EXPECT_TRUE(outcome.hasMicrophone);

    const auto probed = probeFile(path);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.audioStreams, 2);
    EXPECT_NEAR(probed.audioSeconds, probed.videoSeconds, 0.1); // the idle track runs to the end
    EXPECT_GT(toneStrength(path, 1, 440, 0.1, 1.9), 0.8);
    EXPECT_LT(toneStrength(path, 0, 440, 0.1, 1.9), 0.1);
    // What came before the first frame is not in the file, not even the
    // last tenth of a second of it: the tone starts with the picture.
    EXPECT_GT(toneStrength(path, 1, 440, 0.03, 0.09), 0.8);
    EXPECT_LT(toneStrength(path, 1, 880, 0.03, 0.09), 0.1);

    // Players list the two tracks by their names.
    const auto tags = probedAudioTags(path);
    ASSERT_EQ(tags.size(), 2) << "needs FFmpeg's ffprobe tool";
    EXPECT_EQ(tags[0].value(QStringLiteral("handler_name")), QStringLiteral("System audio"));
    EXPECT_EQ(tags[1].value(QStringLiteral("handler_name")), QStringLiteral("Microphone"));
}

TEST(RecordingCore, AnAudioSourceThatNeverComesIsLeftOutAfterTheWait)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("late.mp4"));
    CoreRun run;
    ASSERT_TRUE(run.prepare(path, false, true));
    const double t0 = hostNowMs();
    for (int i = 0; i < 30; ++i) { // a second of frames in real time
        run.frames(t0 + i * 1000.0 / 30, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    EXPECT_EQ(run.firstFrameCalls, 1); // writing began after the wait
    const WriterCoreOutcome outcome = run.finish();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_FALSE(outcome.hasMicrophone);
    const auto probed = probeFile(path);
    EXPECT_EQ(probed.audioStreams, 0);
    EXPECT_NEAR(probed.videoSeconds, 1.0, 0.1); // frames held during the wait are kept
}

TEST(RecordingCore, AudioAheadOfTheClockIsPlacedByThePausesAndTheLastFrame)
{
    // A virtual source hands over seconds of samples at once, stamped ahead
    // of the clock. Whether they fall in a pause, or after the last frame,
    // is known only once their time has come.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ahead.mp4"));
    CoreRun run;
    ASSERT_TRUE(run.prepare(path, false, true));
    const double t0 = hostNowMs();
    const int chunk = 960; // 20 ms
    for (int i = 0; i < 300; ++i) // six seconds
        run.core.appendAudio(SampleKind::Microphone, tone(440, chunk, qint64(i) * chunk), t0 + i * 20.0);
    run.framesFor(500);
    run.core.pauseNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    run.core.resumeNow();
    run.framesFor(500);
    const WriterCoreOutcome outcome = run.finish();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    ASSERT_EQ(outcome.pauses.size(), 1);

    const auto probed = probeFile(path);
    ASSERT_TRUE(probed.ok);
    ASSERT_EQ(probed.audioStreams, 1);
    // The audio ends with the last frame (which lasts 1/30 s), and has the
    // tone before the pause and after it.
    EXPECT_NEAR(probed.audioSeconds, probed.lastFrameSeconds + 1.0 / 30, 0.05);
    const double pausedInFile = (outcome.pauses.first().first - outcome.firstVideoMs) / 1000.0;
    EXPECT_GT(toneStrength(path, 0, 440, 0.05, pausedInFile - 0.05), 0.8);
    EXPECT_GT(toneStrength(path, 0, 440, pausedInFile + 0.05, probed.lastFrameSeconds - 0.05), 0.8);
}

// A mute cuts what the microphone took while it lasted, by the samples'
// own times: samples taken before it that reach the core after it (a busy
// machine, a source that hands over late) are kept, samples handed over
// ahead that fall inside it are dropped, and the file keeps its time line.
TEST(RecordingCore, AMuteCutsTheSamplesTakenWhileItLasted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("muted.mp4"));
    CoreRun run;
    ASSERT_TRUE(run.prepare(path, false, true));
    const double t0 = hostNowMs();
    const int chunk = 960; // 20 ms
    const auto sine = [&](int from, int to) { // chunks stamped t0 + 20 ms * i
        for (int i = from; i < to; ++i)
            run.core.appendAudio(SampleKind::Microphone, tone(440, chunk, qint64(i) * chunk), t0 + i * 20.0);
    };
    sine(0, 5); // the source's format is known before the first frame
    run.framesFor(600);
    const double beforeMute = hostNowMs();
    run.core.setMicMuted(true);
    const double mutedAt = hostNowMs();
    // Taken before the mute, handed over after it.
    sine(5, int(std::floor((beforeMute - t0) / 20.0)) - 1);
    // Handed over ahead, all inside the mute.
    const int muteFrom = int(std::ceil((mutedAt - t0) / 20.0)) + 1;
    sine(muteFrom, muteFrom + 20);
    run.framesFor(500);
    const double beforeUnmute = hostNowMs();
    run.core.setMicMuted(true); // a second mute changes nothing
    run.core.setMicMuted(false);
    const double unmutedAt = hostNowMs();
    const int afterFrom = int(std::ceil((unmutedAt - t0) / 20.0)) + 1;
    sine(afterFrom, afterFrom + 40);
    run.framesFor(600);
    const WriterCoreOutcome outcome = run.finish();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.pauses.isEmpty());

    const auto probed = probeFile(path);
    ASSERT_TRUE(probed.ok);
    ASSERT_EQ(probed.audioStreams, 1);
    EXPECT_NEAR(probed.audioSeconds, probed.lastFrameSeconds + 1.0 / 30, 0.05);
    const auto inFile = [&](double hostMs) { return (hostMs - outcome.firstVideoMs) / 1000.0; };
    EXPECT_GT(toneStrength(path, 0, 440, 0.15, inFile(beforeMute) - 0.08), 0.8);
    EXPECT_LT(toneStrength(path, 0, 440, inFile(mutedAt) + 0.05, inFile(beforeUnmute) - 0.05), 0.1);
    EXPECT_GT(toneStrength(path, 0, 440, inFile(unmutedAt) + 0.08, probed.lastFrameSeconds - 0.05), 0.8);
}
