// The recording probe of the real kivrel on a 1080p monitor (LEFT of the
// test desktop), beside FFmpeg's x11grab opening the same region:
//   scripts/test-desktop build/bench/bench_record_probe
// BM_RecordProbe runs `kivrel --record-probe out.mp4 2 --events --cursor`,
// moves the pointer into the region through XTest once the first frame is
// in, and reads back the video: first_frame_ms is the probe's "首帧就绪",
// frame_after_move_ms how long after the move's host time (the input
// monitor's stamp) the first frame showing the pointer there was taken, and
// frame_before_move_ms the same for the frame before it (negative: the
// move lies between the two). BM_FfmpegX11grabFirstPacket opens x11grab on
// the same region in this process and times its first packet.

#include "BenchMain.h"
#include "devtools/dev/SyntheticInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

#include <cstdlib>

namespace {

constexpr int kRegionX = 100;
constexpr int kRegionY = 100;
constexpr int kRegionWidth = 800;
constexpr int kRegionHeight = 500;
const QPoint kMoveTarget(500, 350);

QString kivrelProgram()
{
    return QStringLiteral(KIVREL_BINARY_DIR "/bin/kivrel");
}

// Output of a finished helper program; empty when it failed.
QByteArray runToEnd(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// Presentation times of the video's frames, in seconds.
QList<double> frameTimes(const QString& path)
{
    const QByteArray json = runToEnd(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
            QStringLiteral("v"), QStringLiteral("-show_entries"),
            QStringLiteral("frame=best_effort_timestamp_time"), QStringLiteral("-of"), QStringLiteral("json"),
            path });
    QList<double> times;
    for (const QJsonValue& frame :
        QJsonDocument::fromJson(json).object().value(QStringLiteral("frames")).toArray())
        times.append(
            frame.toObject().value(QStringLiteral("best_effort_timestamp_time")).toString().toDouble());
    return times;
}

// The first frame whose pixels around the move target differ from the
// first frame's; -1 for none.
int firstFrameShowingMove(const QString& path, int frames)
{
    const QByteArray grey = runToEnd(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-f"),
            QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("gray"),
            QStringLiteral("-") });
    const qsizetype frameBytes = qsizetype(kRegionWidth) * kRegionHeight;
    if (grey.size() < frameBytes * frames)
        return -1;
    const QPoint at = kMoveTarget - QPoint(kRegionX, kRegionY);
    const auto* first = reinterpret_cast<const uchar*>(grey.constData());
    for (int index = 1; index < frames; ++index) {
        const uchar* frame = first + index * frameBytes;
        for (int y = at.y() - 4; y < at.y() + 24; ++y) {
            for (int x = at.x() - 4; x < at.x() + 24; ++x) {
                const qsizetype offset = qsizetype(y) * kRegionWidth + x;
                if (std::abs(int(frame[offset]) - int(first[offset])) > 60)
                    return index;
            }
        }
    }
    return -1;
}

double capturedNumber(const QString& text, const QString& pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : qQNaN();
}

void BM_RecordProbe(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("probe.mp4"));
        kivrel::dev::warpCursor(QPointF(40, 40));
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(kivrelProgram(),
            { QStringLiteral("--record-probe"), path, QStringLiteral("2"), QStringLiteral("--events"),
                QStringLiteral("--cursor") });
        QByteArray out;
        while (!out.contains("首帧就绪") && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(5);
            out += process.readAllStandardOutput();
        }
        QThread::msleep(700);
        kivrel::dev::postGlobalMouseMove(QPointF(kMoveTarget));
        process.waitForFinished(60000);
        out += process.readAllStandardOutput();
        const QString text = QString::fromUtf8(out);
        const double firstFrameMs = capturedNumber(text, QStringLiteral(R"(首帧就绪 (\d+) ms)"));
        const double firstFrameHostMs = capturedNumber(text, QStringLiteral(R"(首帧主机时钟ms=([\d.]+))"));
        const double moveHostMs = capturedNumber(text, QStringLiteral(R"(首条 hostMs=([\d.]+))"));
        const QList<double> times = frameTimes(path);
        const int shown = firstFrameShowingMove(path, int(times.size()));
        if (process.exitCode() != 0 || shown < 1 || qIsNaN(moveHostMs)) {
            state.SkipWithError("the probe's recording or its input event is missing");
            return;
        }
        state.counters["first_frame_ms"] = firstFrameMs;
        state.counters["frame_after_move_ms"]
            = firstFrameHostMs + (times[shown] - times[0]) * 1000 - moveHostMs;
        state.counters["frame_before_move_ms"]
            = firstFrameHostMs + (times[shown - 1] - times[0]) * 1000 - moveHostMs;
    }
}
BENCHMARK(BM_RecordProbe)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

void BM_FfmpegX11grabFirstPacket(benchmark::State& state)
{
    avdevice_register_all();
    const AVInputFormat* x11grab = av_find_input_format("x11grab");
    const QByteArray url
        = qgetenv("DISPLAY") + "+" + QByteArray::number(kRegionX) + "," + QByteArray::number(kRegionY);
    for (auto _ : state) {
        AVDictionary* options = nullptr;
        av_dict_set(&options, "framerate", "30", 0);
        av_dict_set(&options, "video_size", "800x500", 0);
        QElapsedTimer timer;
        timer.start();
        AVFormatContext* context = nullptr;
        const int opened = avformat_open_input(&context, url.constData(), x11grab, &options);
        av_dict_free(&options);
        AVPacket* packet = av_packet_alloc();
        const bool read = opened == 0 && av_read_frame(context, packet) == 0;
        const double elapsedMs = timer.nsecsElapsed() / 1.0e6;
        av_packet_free(&packet);
        avformat_close_input(&context);
        if (!read) {
            state.SkipWithError("x11grab gave no packet");
            return;
        }
        state.counters["first_packet_ms"] = elapsedMs;
    }
}
BENCHMARK(BM_FfmpegX11grabFirstPacket)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
