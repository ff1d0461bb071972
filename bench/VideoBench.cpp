// Reading every frame of a 1080p clip and writing a 1080p clip from frames,
// beside the ffmpeg tool doing the same work in the same run.

#include "platform/VideoReader.h"
#include "platform/VideoWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFrames = 120; // 4 s at 30 fps

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QImage frame(int n)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(QColor(30 + n % 200, 60, 90));
    QPainter painter(&image);
    painter.fillRect((n * 13) % 1600, 200, 320, 240, Qt::white);
    painter.fillRect(100, (n * 7) % 800, 600, 80, QColor(240, 120, 20));
    return image;
}

void writeClip(const QString& path, const std::vector<QImage>& frames)
{
    auto writer = kivrel::platform::createVideoWriter();
    kivrel::platform::VideoWriterOptions options;
    options.path = path;
    options.size = QSize(1920, 1080);
    options.fps = 30;
    writer->open(options, nullptr);
    for (size_t n = 0; n < frames.size(); ++n)
        writer->appendFrame(frames[n], double(n) / 30.0);
    writer->finish(nullptr);
}

std::vector<QImage> frames()
{
    std::vector<QImage> all;
    for (int n = 0; n < kFrames; ++n)
        all.push_back(frame(n));
    return all;
}

QString clip()
{
    const QString path = workDir().filePath(QStringLiteral("clip1080.mp4"));
    if (!QFile::exists(path))
        writeClip(path, frames());
    return path;
}

void BM_ReadEveryFrame1080p(benchmark::State& state)
{
    const QString path = clip();
    for (auto _ : state) {
        auto reader = kivrel::platform::createVideoReader(path, nullptr);
        int frames = 0;
        reader->readFrames(
            0, reader->info().duration, 30, QSize(),
            [&](const QImage& image, double) {
                benchmark::DoNotOptimize(image.constBits());
                ++frames;
                return true;
            },
            nullptr);
        state.counters["frames"] = frames;
    }
    state.counters["fps"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadEveryFrame1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteClip1080p(benchmark::State& state)
{
    const std::vector<QImage> all = frames();
    const QString path = workDir().filePath(QStringLiteral("written.mp4"));
    for (auto _ : state)
        writeClip(path, all);
    state.counters["fps"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteClip1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ffmpeg tool: decode to RGB (like the reader) and encode RGB frames
// with the same encoder settings (like the writer).
void runTool(benchmark::State& state, const QStringList& arguments, const QByteArray& input = {})
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (tool.isEmpty()) {
        state.SkipWithError("ffmpeg not installed");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.start(tool, arguments);
        process.waitForStarted();
        if (!input.isEmpty()) {
            process.write(input);
            process.closeWriteChannel();
        }
        process.waitForFinished(120000);
    }
    state.counters["fps"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FfmpegToolRead1080p(benchmark::State& state)
{
    runTool(state,
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), clip(),
            QStringLiteral("-pix_fmt"), QStringLiteral("bgra"), QStringLiteral("-f"), QStringLiteral("null"),
            QStringLiteral("-") });
}
BENCHMARK(BM_FfmpegToolRead1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FfmpegToolWrite1080p(benchmark::State& state)
{
    QByteArray raw;
    for (int n = 0; n < kFrames; ++n) {
        const QImage image = frame(n);
        raw.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    }
    runTool(state,
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
            QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("bgra"),
            QStringLiteral("-s"), QStringLiteral("1920x1080"), QStringLiteral("-r"), QStringLiteral("30"),
            QStringLiteral("-i"), QStringLiteral("-"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
            QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-profile:v"),
            QStringLiteral("high"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
            QStringLiteral("-b:v"), QStringLiteral("6220800"),
            workDir().filePath(QStringLiteral("tool.mp4")) },
        raw);
}
BENCHMARK(BM_FfmpegToolWrite1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
