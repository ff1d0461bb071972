// GIF of a 10 s 1280x720 15 fps screen-like clip (text, a Mandelbrot still,
// a moving test pattern; H.264 at crf 12, made in the run with ffmpeg):
// Kivrel's export with frame differences and with whole frames, beside
// ffmpeg's two-pass palettes (default and tuned) and gifski on PNG frames.
// Each run reports wall time (the benchmark's time), CPU time, file size,
// SSIM and PSNR against the source at the GIF's frame times (ffmpeg's
// filters) and the playing time. gifski is run only when
// bench/fetch-gifski has put it at build/bench/gifski (or KIVREL_GIFSKI
// names it). One iteration each: the figures are for one export.

#include "CpuTime.h"
#include "video/gif/GifExport.h"

#include "../tests/video/gif/GifReaders.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kivrel::test;
using kivrel::bench::cpuSeconds;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFps = 15;
constexpr double kSeconds = 10;

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString clip()
{
    const QString path = workDir().filePath(QStringLiteral("screen.mp4"));
    if (!QFileInfo::exists(path))
        makeScreenClip(path, kWidth, kHeight, kSeconds, kFps);
    return path;
}

// SSIM and PSNR (ffmpeg's filters, RGB planes) of each GIF frame against
// the source frame shown at its time.
double compare(const QString& gif, const char* filter)
{
    const QString graph = QStringLiteral("[0:v]format=gbrp,setpts=PTS-STARTPTS[a];[1:v]scale=%1:%2:flags="
                                         "bicubic,format=gbrp,setpts=PTS-STARTPTS[b];"
                                         "[a][b]%3")
                              .arg(kWidth)
                              .arg(kHeight)
                              .arg(QString::fromLatin1(filter));
    const ProcessResult result = runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-nostdin"), QStringLiteral("-i"), gif, QStringLiteral("-i"), clip(),
            QStringLiteral("-lavfi"), graph, QStringLiteral("-f"), QStringLiteral("null"),
            QStringLiteral("-") },
        std::chrono::minutes(5));
    const QString text = QString::fromUtf8(result.err);
    const QRegularExpression pattern(QString::fromLatin1(filter) == QLatin1String("ssim")
            ? QStringLiteral("SSIM .* All:([0-9.]+)")
            : QStringLiteral("PSNR .* average:([0-9.inf]+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

// Runs `make` once as the timed work, then reports the figures of `gif`.
template <class Make> void measure(benchmark::State& state, const QString& gif, int who, Make&& make)
{
    if (!QFileInfo::exists(clip())) {
        state.SkipWithError("ffmpeg could not make the clip");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const double before = cpuSeconds(who);
        if (!make()) {
            state.SkipWithError("the export failed");
            return;
        }
        cpu = cpuSeconds(who) - before;
    }
    state.counters["cpu_s"] = cpu;
    state.counters["MB"] = double(QFileInfo(gif).size()) / 1e6;
    state.counters["ssim"] = compare(gif, "ssim");
    state.counters["psnr_dB"] = compare(gif, "psnr");
    state.counters["play_s"] = ffprobeSeconds(gif);
}

void exportWith(benchmark::State& state, bool difference)
{
    const QString gif
        = workDir().filePath(difference ? QStringLiteral("kivrel.gif") : QStringLiteral("whole.gif"));
    measure(state, gif, RUSAGE_SELF, [&] {
        kivrel::GifExportOptions options;
        options.sourcePath = clip();
        options.outputPath = gif;
        options.maxWidth = kWidth;
        options.fps = kFps;
        options.frameDifference = difference;
        QString error;
        return kivrel::exportGif(options, {}, &error);
    });
}

void BM_KivrelFrameDifference(benchmark::State& state)
{
    exportWith(state, true);
}
BENCHMARK(BM_KivrelFrameDifference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_KivrelWholeFrames(benchmark::State& state)
{
    exportWith(state, false);
}
BENCHMARK(BM_KivrelWholeFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// ffmpeg's palettegen / paletteuse in one command (both passes).
void ffmpegTwoPass(benchmark::State& state, const QString& name, const QString& gen, const QString& use)
{
    const QString gif = workDir().filePath(name);
    measure(state, gif, RUSAGE_CHILDREN, [&] {
        return runFfmpeg({ QStringLiteral("-i"), clip(), QStringLiteral("-filter_complex"),
            QStringLiteral("[0:v]split[a][b];[a]palettegen%1[p];[b][p]paletteuse%2").arg(gen, use), gif });
    });
}

void BM_FfmpegTwoPassDefault(benchmark::State& state)
{
    ffmpegTwoPass(state, QStringLiteral("ffmpeg-default.gif"), {}, {});
}
BENCHMARK(BM_FfmpegTwoPassDefault)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_FfmpegTwoPassTuned(benchmark::State& state)
{
    ffmpegTwoPass(state, QStringLiteral("ffmpeg-tuned.gif"), QStringLiteral("=stats_mode=diff"),
        QStringLiteral("=dither=bayer:bayer_scale=5:diff_mode=rectangle"));
}
BENCHMARK(BM_FfmpegTwoPassTuned)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// gifski on the clip's frames as PNG files (their extraction is not timed).
void BM_Gifski(benchmark::State& state)
{
    QString gifski = qEnvironmentVariable("KIVREL_GIFSKI");
    if (gifski.isEmpty())
        gifski = QStringLiteral(KIVREL_BINARY_DIR "/bench/gifski/gifski");
    if (!QFileInfo(gifski).isExecutable()) {
        state.SkipWithError("gifski not fetched (bench/fetch-gifski)");
        return;
    }
    const QString frames = workDir().filePath(QStringLiteral("frames"));
    if (!QFileInfo::exists(frames)) {
        QDir().mkpath(frames);
        runFfmpeg({ QStringLiteral("-i"), clip(), frames + QStringLiteral("/f%04d.png") });
    }
    QStringList pngs;
    for (const QString& name : QDir(frames).entryList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name))
        pngs.append(frames + QLatin1Char('/') + name);
    const QString gif = workDir().filePath(QStringLiteral("gifski.gif"));
    measure(state, gif, RUSAGE_CHILDREN, [&] {
        const ProcessResult result = runProgram(gifski,
            QStringList { QStringLiteral("-q"), QStringLiteral("-r"), QString::number(kFps),
                QStringLiteral("-W"), QString::number(kWidth), QStringLiteral("-o"), gif }
                + pngs,
            std::chrono::minutes(5));
        return result.finished && result.exitCode == 0;
    });
}
BENCHMARK(BM_Gifski)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
