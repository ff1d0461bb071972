// The demo recording the previews and the video suite write: 240 painted
// frames at 960 x 600 through the platform's video writer, beside the ffmpeg
// tool encoding the same frames, raw, with the writer's encoder settings in
// the same run. One page of the settings preview (shown, grabbed, encoded
// as PNG), beside ImageMagick's import taking the same shown window from
// the X server (run with QT_QPA_PLATFORM=xcb on a desktop).

#include "config/SettingsStore.h"
#include "devtools/SettingsPreviewDoubles.h"
#include "devtools/render/DemoVideo.h"
#include "platform/Permissions.h"
#include "settings/SettingsWindow.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFrames = 240; // 8 s at 30 fps

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_WriteDemoVideo960x600(benchmark::State& state)
{
    const QString path = workDir().filePath(QStringLiteral("demo.mp4"));
    for (auto _ : state) {
        const kivrel::render::DemoVideoResult result = kivrel::render::writeDemoVideo(
            path, kivrel::render::kEditorDemoVideoSize, kFrames, 30.0, kivrel::render::paintEditorDemoFrame);
        if (!result.ok()) {
            state.SkipWithError(result.error.toUtf8().constData());
            return;
        }
    }
    state.counters["fps"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteDemoVideo960x600)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the frames painted beforehand, then ffmpeg with libx264
// veryfast, high profile, CRF 23 under a 2 Mbit/s ceiling over 2 s and a key
// frame every 60 frames, as the writer sets them for this size and rate.
void BM_FfmpegToolEncodesTheSameFrames(benchmark::State& state)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (tool.isEmpty()) {
        state.SkipWithError("ffmpeg not installed");
        return;
    }
    QByteArray raw;
    QImage frame(kivrel::render::kEditorDemoVideoSize, QImage::Format_RGB32);
    for (int n = 0; n < kFrames; ++n) {
        frame.fill(Qt::black);
        kivrel::render::paintEditorDemoFrame(frame, n);
        raw.append(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
    }
    const QStringList arguments { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
        QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("bgra"),
        QStringLiteral("-s"), QStringLiteral("960x600"), QStringLiteral("-r"), QStringLiteral("30"),
        QStringLiteral("-i"), QStringLiteral("-"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
        QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-profile:v"),
        QStringLiteral("high"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-crf"),
        QStringLiteral("23"), QStringLiteral("-maxrate"), QStringLiteral("2000000"),
        QStringLiteral("-bufsize"), QStringLiteral("4000000"), QStringLiteral("-g"), QStringLiteral("60"),
        workDir().filePath(QStringLiteral("tool.mp4")) };
    for (auto _ : state) {
        QProcess process;
        process.start(tool, arguments);
        process.waitForStarted();
        process.write(raw);
        process.closeWriteChannel();
        process.waitForFinished(120000);
    }
    state.counters["fps"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FfmpegToolEncodesTheSameFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The settings window as the preview shows it in its signed-in dark pass,
// with the machine's permission states, shown and with every page built.
struct PreviewWindow {
    PreviewWindow()
        : store(workDir().filePath(QStringLiteral("settings.ini")))
        , account(true)
        , permissions(kivrel::platform::createPermissions())
    {
        kivrel::SettingsConfig config = store.config();
        config.theme = QStringLiteral("dark");
        store.update(config);
        window = std::make_unique<kivrel::ui::SettingsWindow>(&store, nullptr);
        kivrel::devtools::dressSettingsPreview(window.get(), &cloud, &account, permissions.get());
        window->show();
        const QDeadlineTimer limit(60000);
        while (!window->allPagesBuilt() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    kivrel::SettingsStore store;
    kivrel::devtools::PreviewCloud cloud;
    kivrel::devtools::PreviewAccount account;
    std::unique_ptr<kivrel::platform::IPermissions> permissions;
    std::unique_ptr<kivrel::ui::SettingsWindow> window;
};

constexpr int kAccountPage = 7;

// One page a round, each round the next of the nine as the preview walks
// them, so that every round switches pages.
void BM_SettingsPreviewPage(benchmark::State& state)
{
    PreviewWindow preview;
    qint64 bytes = 0;
    int page = 0;
    for (auto _ : state) {
        preview.window->showPage(page);
        page = (page + 1) % kivrel::ui::SettingsWindow::kPageCount;
        const QImage shot = preview.window->grab().toImage();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(shot)) {
            state.SkipWithError("PNG not written");
            return;
        }
        bytes = buffer.size();
    }
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_SettingsPreviewPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: ImageMagick's import of the same shown window, as PNG on its
// standard output.
void BM_ImportTakesTheSameWindow(benchmark::State& state)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("import"));
    if (tool.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs ImageMagick's import and an X display (QT_QPA_PLATFORM=xcb)");
        return;
    }
    PreviewWindow preview;
    preview.window->showPage(kAccountPage);
    QCoreApplication::processEvents();
    const QStringList arguments { QStringLiteral("-window"), QString::number(preview.window->winId()),
        QStringLiteral("png:-") };
    qint64 bytes = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(tool, arguments);
        process.waitForFinished(60000);
        bytes = process.readAllStandardOutput().size();
        if (process.exitCode() != 0 || bytes == 0) {
            state.SkipWithError("import failed");
            return;
        }
    }
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_ImportTakesTheSameWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
