// What a screen recording costs against FFmpeg's own x11grab with libx264,
// at 1080p30 (the LEFT monitor) and 4K30 (RIGHT) of the test desktop:
//   scripts/test-desktop build/bench/bench_record_cost
// Each recorder records 10 s of the same desktop at work, started afresh for
// each (a page typed into and scrolled by XTest, a window dragged about),
// painted by a child process that stays off the cores this process is
// pinned to (`taskset -c 0,1` keeps the two apart). Counters:
// - kivrel_cpu_per_s / ffmpeg_cpu_per_s: processor seconds per recorded
//   second (this process's own getrusage for Kivrel's recorder, the
//   child's for ffmpeg), and the files' sizes (kivrel_MB, ffmpeg_MB);
// - quality on the same frames: a third pass grabs the desktop losslessly
//   (libx264rgb -qp 0); those frames are encoded by Kivrel's recording
//   writer (its colour conversion, rate control and key frames, a picture
//   like the one before going as a repeat) and by ffmpeg's libx264
//   with everything at its defaults (preset medium, CRF 23, key frames
//   every 250 frames), and each file's SSIM to the grabbed frames (in 4:2:0
//   with its own colour matrix) and size are given (*_same_ssim,
//   *_same_MB).
// KIVREL_BENCH_RECORD_DIR names a folder that keeps the files;
//   build/bench/bench_record_cost --encode <dir>/RIGHT/reference.mkv 3840 2160 out.mp4
// encodes a kept grab again through Kivrel's writer and gives size and SSIM.
// KIVREL_BENCH_SCENE_CORES (e.g. 4-10) keeps the scene child to those cores.
// ffmpeg's x11grab gives BGR0, for which ffmpeg alone would choose 4:4:4
// (High 4:4:4, which few players play): it is asked for 4:2:0, as Kivrel
// writes, and nothing else.

#include "CpuTime.h"
#include "SceneChild.h"
#include "DesktopActivity.h"
#include "RecordingScene.h"
#include "platform/ScreenRecorder.h"
#include "platform/linux/record/RecordConverter.h"
#include "platform/linux/record/RecordingMp4Writer.h"
#include "platform/linux/record/X11ScreenRecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

extern "C" {
#include <libavutil/imgutils.h>
}

#include <benchmark/benchmark.h>

#include <sched.h>

#include <cstdio>
#include <thread>

using namespace kivrel::platform;
using kivrel::bench::cpuSeconds;

namespace {

constexpr int kSeconds = 10;
constexpr int kFps = 30;

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The desktop at work on one monitor, in this program started as a child;
// it prints "ready" once its page has the keyboard focus.
class Scene {
public:
    explicit Scene(const QString& monitor)
    {
        m_process.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--scene"), monitor });
        m_process.waitForStarted(10000);
        QElapsedTimer clock;
        clock.start();
        while (m_process.state() == QProcess::Running && !m_output.contains("ready")
            && clock.elapsed() < 60000) {
            m_process.waitForReadyRead(500);
            m_output += m_process.readAllStandardOutput();
        }
        if (m_output.contains("ready"))
            spin(1000); // the activity under way
    }
    ~Scene()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool ready() const { return m_output.contains("ready"); }

private:
    QProcess m_process;
    QByteArray m_output;
};

QString ffmpegTool()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

// Runs ffmpeg to its end; false when it failed. Its processor time is
// added to `cpu` when given.
bool runFfmpeg(const QStringList& arguments, double* cpu = nullptr, QByteArray* errors = nullptr)
{
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    QProcess tool;
    tool.start(ffmpegTool(),
        QStringList { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y") } + arguments);
    const bool ok = tool.waitForFinished(600000) && tool.exitCode() == 0;
    if (cpu)
        *cpu += cpuSeconds(RUSAGE_CHILDREN) - before;
    if (errors)
        *errors = tool.readAllStandardError();
    return ok;
}

// ffmpeg's x11grab input of `pixels` on this display.
QStringList grabInput(const QRect& pixels)
{
    return { QStringLiteral("-f"), QStringLiteral("x11grab"), QStringLiteral("-framerate"),
        QString::number(kFps), QStringLiteral("-video_size"),
        QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()), QStringLiteral("-i"),
        QStringLiteral("%1+%2,%3").arg(qEnvironmentVariable("DISPLAY")).arg(pixels.x()).arg(pixels.y()),
        QStringLiteral("-t"), QString::number(kSeconds) };
}

// The number of video frames in `file`, as ffprobe counts them.
int framesIn(const QString& file)
{
    QProcess probe;
    probe.start(QStandardPaths::findExecutable(QStringLiteral("ffprobe")),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
            QStringLiteral("v:0"), QStringLiteral("-count_packets"), QStringLiteral("-show_entries"),
            QStringLiteral("stream=nb_read_packets"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
            file });
    probe.waitForFinished(60000);
    return probe.readAllStandardOutput().trimmed().toInt();
}

// The SSIM (all planes) of `encoded` to the lossless `reference`, frame by
// frame, the reference brought to `format` by `prepare` (a filter, or none).
double ssimTo(const QString& encoded, const QString& reference, const QString& format, const QString& prepare)
{
    QByteArray log;
    // Both on a time base of one frame: frame n meets frame n. (Frame
    // times of N/30 s in the files' own time bases, 1/90000 and 1/1000, do
    // not always meet, and a frame was then held against its neighbour.)
    // Kivrel's file leaves out the frames that repeat the one before, whose
    // picture the frame before shows for their time: they are put back
    // first.
    const QString graph
        = QStringLiteral("[0:v]fps=%3,settb=1/%3,setpts=N,format=%1[a];[1:v]settb=1/%3,setpts=N,"
                         "%2format=%1[b];[a][b]ssim")
              .arg(format, prepare)
              .arg(kFps);
    runFfmpeg({ QStringLiteral("-v"), QStringLiteral("info"), QStringLiteral("-i"), encoded,
                  QStringLiteral("-i"), reference, QStringLiteral("-lavfi"), graph, QStringLiteral("-f"),
                  QStringLiteral("null"), QStringLiteral("-") },
        nullptr, &log);
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("All:([0-9.]+)")).match(QString::fromLatin1(log));
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// In 4:2:0, the reference made with `matrix` (how the encoded file's colours
// were made from the screen's) by FFmpeg's swscale. Its rounding is part of
// the reference: a file made by another converter, as exact, loses SSIM on
// flat areas where the two round a level apart.
double ssimYuv(const QString& encoded, const QString& reference, const QString& matrix)
{
    return ssimTo(encoded, reference, QStringLiteral("yuv420p"),
        QStringLiteral("scale=out_color_matrix=%1:flags=bilinear,").arg(matrix));
}

// In RGB, against the grabbed pixels themselves: each file decoded with the
// colour matrix it is tagged with (or FFmpeg's BT.601 for an untagged one).
double ssimRgb(const QString& encoded, const QString& reference)
{
    return ssimTo(encoded, reference, QStringLiteral("gbrp"), QString());
}

// The lossless frames through Kivrel's recording path: the recorder's
// colour conversion and its writer with the rate control of a live
// recording of that size.
bool kivrelEncode(const QString& reference, const QSize& size, const QString& output)
{
    QProcess decoder;
    decoder.start(ffmpegTool(),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), reference,
            QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
            QStringLiteral("bgr0"), QStringLiteral("-") });
    if (!decoder.waitForStarted(10000))
        return false;
    RecordingMp4Writer writer;
    QString error;
    if (!writer.open(output, size, kFps, recordingBitRate(size.width(), size.height(), kFps), &error)
        || !writer.begin(&error))
        return false;
    const RecordConverter converter(size, AV_PIX_FMT_BGR0, size);
    const qsizetype frameBytes = qsizetype(size.width()) * size.height() * 4;
    QByteArray picture(frameBytes + 64, Qt::Uninitialized);
    QByteArray before; // the picture before, for the recorder's own repeats
    ffmpeg::FramePtr frame = ffmpeg::makeFrame();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width();
    frame->height = size.height();
    if (!converter.isValid() || av_frame_get_buffer(frame.get(), 0) < 0)
        return false;
    int n = 0;
    for (;;) {
        qsizetype filled = 0;
        while (filled < frameBytes && (decoder.bytesAvailable() > 0 || decoder.waitForReadyRead(30000))) {
            filled += decoder.read(picture.data() + filled, frameBytes - filled);
        }
        if (filled < frameBytes)
            break;
        // A picture like the one before goes again as a repeat, the frame
        // before itself, as the recorder sends it.
        const bool repeat = n > 0 && before.size() == picture.size() && before == picture;
        before = picture;
        if (!repeat
            && (av_frame_make_writable(frame.get()) < 0
                || !converter.convert(
                    reinterpret_cast<const uchar*>(picture.constData()), size.width() * 4, frame.get())))
            return false;
        if (!writer.writeVideo(frame.get(), n * 1000.0 / kFps, &error, repeat))
            return false;
        ++n;
    }
    decoder.waitForFinished(60000);
    return n > 0 && writer.finish(&error);
}

// The machine's load over the last minute, beside the figures.
void countLoad(benchmark::State& state)
{
    double load[3] = {};
    if (getloadavg(load, 3) > 0)
        state.counters["load_1min"] = load[0];
}

// The monitor's area in the X server's pixels; false (the benchmark
// skipped) off the test desktop or without the ffmpeg tool.
bool monitorPixels(benchmark::State& state, const QString& monitor, QRect* pixels)
{
    QScreen* screen = kivrel::bench::screenNamed(monitor);
    if (!screen || ffmpegTool().isEmpty()) {
        state.SkipWithError("needs the test desktop and the ffmpeg tool");
        return false;
    }
    *pixels = QRect(screen->geometry().topLeft(), screen->geometry().size() * screen->devicePixelRatio());
    return true;
}

// Kivrel's recorder for kSeconds: the process's processor time meanwhile
// (to the finished file), its statistics and result. False when it did not
// start.
bool recordWithKivrel(const CapturedDisplay& display, const QString& path, double* cpu, RecordingStats* stats,
    RecordResult* result, QString* error)
{
    X11ScreenRecorder recorder;
    QSignalSpy started(&recorder, &IScreenRecorder::started);
    QSignalSpy finished(&recorder, &IScreenRecorder::finished);
    RecordOptions options;
    options.outputPath = path;
    options.fps = kFps;
    options.displayId = display.displayId;
    const double before = cpuSeconds();
    if (!recorder.start(options, error) || !started.wait(60000))
        return false;
    spin(kSeconds * 1000);
    *stats = recorder.stats();
    recorder.stop();
    if (finished.isEmpty())
        finished.wait(120000);
    *cpu = cpuSeconds() - before;
    if (!finished.isEmpty())
        *result = finished.first().first().value<RecordResult>();
    return true;
}

void recordCost(benchmark::State& state, const QString& monitor)
{
    QRect pixels;
    if (!monitorPixels(state, monitor, &pixels))
        return;
    const CapturedDisplay display = kivrel::test::capturedDisplayNamed(monitor);
    QTemporaryDir temporary;
    // KIVREL_BENCH_RECORD_DIR keeps the files (one folder per monitor), the
    // lossless grab among them, for trying encoder settings on it.
    const QString kept = qEnvironmentVariable("KIVREL_BENCH_RECORD_DIR");
    const QDir dir(kept.isEmpty() ? temporary.path() : QDir(kept).filePath(monitor));
    if (!kept.isEmpty())
        QDir().mkpath(dir.path());
    for (auto _ : state) {
        // Kivrel's recorder.
        double kivrelCpu = 0;
        RecordResult result;
        RecordingStats stats;
        {
            Scene scene(monitor);
            if (!scene.ready()) {
                state.SkipWithError("the desktop scene did not start");
                return;
            }
            QString error;
            if (!recordWithKivrel(display, dir.filePath(QStringLiteral("kivrel.mp4")), &kivrelCpu, &stats,
                    &result, &error)) {
                state.SkipWithError(qPrintable(QStringLiteral("recorder: ") + error));
                return;
            }
        }
        // ffmpeg's x11grab with libx264 at its defaults.
        double ffmpegCpu = 0;
        const QString ffmpegFile = dir.filePath(QStringLiteral("ffmpeg.mp4"));
        {
            Scene scene(monitor);
            runFfmpeg(grabInput(pixels)
                    + QStringList { QStringLiteral("-c:v"), QStringLiteral("libx264"),
                        QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), ffmpegFile },
                &ffmpegCpu);
        }
        // The lossless grab, renumbered frame by frame.
        const QString grabbed = dir.filePath(QStringLiteral("grabbed.mkv"));
        const QString reference = dir.filePath(QStringLiteral("reference.mkv"));
        {
            Scene scene(monitor);
            runFfmpeg(grabInput(pixels)
                + QStringList { QStringLiteral("-c:v"), QStringLiteral("libx264rgb"), QStringLiteral("-qp"),
                    QStringLiteral("0"), QStringLiteral("-preset"), QStringLiteral("ultrafast"), grabbed });
        }
        runFfmpeg({ QStringLiteral("-i"), grabbed, QStringLiteral("-vf"), QStringLiteral("setpts=N/30/TB"),
            QStringLiteral("-fps_mode"), QStringLiteral("passthrough"), QStringLiteral("-c:v"),
            QStringLiteral("libx264rgb"), QStringLiteral("-qp"), QStringLiteral("0"),
            QStringLiteral("-preset"), QStringLiteral("ultrafast"), reference });
        const QString kivrelSame = dir.filePath(QStringLiteral("kivrel-same.mp4"));
        const QString ffmpegSame = dir.filePath(QStringLiteral("ffmpeg-same.mp4"));
        const bool kivrelOk = kivrelEncode(reference, pixels.size(), kivrelSame);
        const bool ffmpegOk = runFfmpeg({ QStringLiteral("-i"), reference, QStringLiteral("-fps_mode"),
            QStringLiteral("passthrough"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), ffmpegSame });

        const double mb = 1e6;
        const double ffmpegSeconds = kSeconds;
        state.counters["kivrel_cpu_per_s"] = result.seconds > 0 ? kivrelCpu / result.seconds : 0;
        state.counters["ffmpeg_cpu_per_s"] = ffmpegCpu / ffmpegSeconds;
        state.counters["kivrel_MB"] = QFileInfo(result.path).size() / mb;
        state.counters["ffmpeg_MB"] = QFileInfo(ffmpegFile).size() / mb;
        state.counters["kivrel_seconds"] = result.seconds;
        state.counters["ffmpeg_frames"] = framesIn(ffmpegFile);
        state.counters["kivrel_frames"] = stats.framesWritten;
        state.counters["kivrel_encoded"] = stats.framesEncoded;
        state.counters["kivrel_dropped"] = stats.framesDropped;
        // Where the dropped frames went: a grab that woke too late, a
        // converter or an encoder still busy with the frames before.
        state.counters["kivrel_missed_ticks"] = stats.ticksMissed;
        state.counters["kivrel_converter_busy"] = stats.converterBusy;
        state.counters["kivrel_encoder_busy"] = stats.encoderBusy;
        state.counters["kivrel_unchanged"] = stats.framesUnchanged;
        state.counters["grab_ms"] = stats.grabMs;
        state.counters["convert_ms"] = stats.convertMs;
        state.counters["kivrel_same_MB"] = kivrelOk ? QFileInfo(kivrelSame).size() / mb : 0;
        state.counters["ffmpeg_same_MB"] = ffmpegOk ? QFileInfo(ffmpegSame).size() / mb : 0;
        state.counters["kivrel_same_ssim"]
            = kivrelOk ? ssimYuv(kivrelSame, reference, QStringLiteral("bt601")) : 0;
        state.counters["ffmpeg_same_ssim"]
            = ffmpegOk ? ssimYuv(ffmpegSame, reference, QStringLiteral("bt601")) : 0;
        state.counters["kivrel_same_ssim_rgb"] = kivrelOk ? ssimRgb(kivrelSame, reference) : 0;
        state.counters["ffmpeg_same_ssim_rgb"] = ffmpegOk ? ssimRgb(ffmpegSame, reference) : 0;
        countLoad(state);
    }
}

// The same desktop with nothing moving on it: what a still screen costs
// Kivrel and ffmpeg per recorded second, and their files.
void recordStillCost(benchmark::State& state, const QString& monitor)
{
    QRect pixels;
    if (!monitorPixels(state, monitor, &pixels))
        return;
    const CapturedDisplay display = kivrel::test::capturedDisplayNamed(monitor);
    QTemporaryDir dir;
    for (auto _ : state) {
        double kivrelCpu = 0;
        RecordResult result;
        RecordingStats stats;
        QString error;
        if (!recordWithKivrel(
                display, dir.filePath(QStringLiteral("kivrel.mp4")), &kivrelCpu, &stats, &result, &error)) {
            state.SkipWithError(qPrintable(QStringLiteral("recorder: ") + error));
            return;
        }
        double ffmpegCpu = 0;
        const QString ffmpegFile = dir.filePath(QStringLiteral("ffmpeg.mp4"));
        runFfmpeg(grabInput(pixels)
                + QStringList { QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
                    QStringLiteral("yuv420p"), ffmpegFile },
            &ffmpegCpu);
        const double mb = 1e6;
        state.counters["kivrel_cpu_per_s"] = result.seconds > 0 ? kivrelCpu / result.seconds : 0;
        state.counters["ffmpeg_cpu_per_s"] = ffmpegCpu / kSeconds;
        state.counters["kivrel_MB"] = QFileInfo(result.path).size() / mb;
        state.counters["ffmpeg_MB"] = QFileInfo(ffmpegFile).size() / mb;
        state.counters["kivrel_frames"] = stats.framesWritten;
        state.counters["kivrel_unchanged"] = stats.framesUnchanged;
        state.counters["kivrel_dropped"] = stats.framesDropped;
        countLoad(state);
    }
}

} // namespace

BENCHMARK_CAPTURE(recordCost, 1080p30, QStringLiteral("LEFT"))
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(recordCost, 4K30, QStringLiteral("RIGHT"))
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(recordStillCost, 1080p30, QStringLiteral("LEFT"))
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(recordStillCost, 4K30, QStringLiteral("RIGHT"))
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

int main(int argc, char** argv)
{
    // --encode <reference.mkv> <width> <height> <out.mp4>: a kept lossless
    // grab through Kivrel's writer alone, with its size and SSIM (for
    // trying encoder settings without recording again).
    if (argc == 6 && QByteArray(argv[1]) == "--encode") {
        QCoreApplication app(argc, argv);
        const QString reference = QString::fromLocal8Bit(argv[2]);
        const QSize size(QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt());
        const QString out = QString::fromLocal8Bit(argv[5]);
        const double before = cpuSeconds();
        const bool ok = !size.isEmpty() && kivrelEncode(reference, size, out);
        std::printf("ok=%d cpu_s=%.2f MB=%.4f ssim=%.6f ssim_rgb=%.6f\n", ok ? 1 : 0, cpuSeconds() - before,
            QFileInfo(out).size() / 1e6, ok ? ssimYuv(out, reference, QStringLiteral("bt601")) : 0.0,
            ok ? ssimRgb(out, reference) : 0.0);
        return ok ? 0 : 1;
    }
    return kivrel::bench::sceneChildOrBenchmarks(argc, argv, [](QApplication& app, QScreen& screen) {
        kivrel::test::DesktopActivity desktop(screen.geometry());
        if (!desktop.ready())
            return 1;
        desktop.start();
        std::printf("ready\n");
        std::fflush(stdout);
        return app.exec();
    });
}
