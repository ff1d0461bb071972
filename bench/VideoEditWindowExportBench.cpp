// An MP4 export through the video editor window (job on the global thread
// pool, progress card fed by queued calls, result back on the GUI thread)
// against kivrel::exportVideo alone on the calling thread, with the same
// options, on the same 12.3 s 1080p30 recording with an edit that must be
// burnt in (two kept clips, a 1:1 canvas). The two runs alternate so that
// both see the same load; the counters are the medians and their ratio.
//
// Run on the test desktop:
//   scripts/test-desktop build/bin/bench_video_edit_window_export

#include "config/SettingsConfig.h"
#include "EventWait.h"
#include "MovingClips.h"
#include "video/VideoExport.h"
#include "video/window/VideoEditWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using kivrel::ui::VideoEditWindow;

namespace {

constexpr int kFrames = 369; // 12.3 s at 30 fps
constexpr int kRounds = 3;

QString recording()
{
    return kivrel::bench::movingClip(QStringLiteral("recording-1080p30.mp4"), QSize(1920, 1080), kFrames);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_ExportThroughWindowVsAlone(benchmark::State& state)
{
    auto window = std::make_unique<VideoEditWindow>(kivrel::SettingsConfig {});
    window->show();
    const QString source = recording();
    if (source.isEmpty() || !window->open(source, {}, {}, {})) {
        state.SkipWithError("recording not opened");
        return;
    }
    kivrel::video::VideoSegments kept;
    kept.set({ { 0, 4000 }, { 6000, 12000 } });
    window->setSegments(kept);
    window->chooseAspect(int(window->aspectKeys().indexOf(QStringLiteral("1:1"))));

    kivrel::VideoExportOptions options;
    options.sourcePath = source;
    options.effects = window->effects();
    options.quality = kivrel::ExportQuality::Medium;
    const QString target = kivrel::bench::clipDir().filePath(QStringLiteral("out.mp4"));
    options.outputPath = target;

    std::vector<double> throughWindow;
    std::vector<double> alone;
    bool failed = false;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            QString path;
            const auto connection = QObject::connect(window.get(), &VideoEditWindow::exported, window.get(),
                [&path](const QString& written) { path = written; });
            QElapsedTimer timer;
            timer.start();
            window->exportWithOptions(false, kivrel::ExportQuality::Medium, true, true, target);
            failed = failed || !kivrel::bench::waitFor([&] { return !window->isExporting(); }, 600000)
                || path.isEmpty();
            throughWindow.push_back(timer.nsecsElapsed() / 1e9);
            QObject::disconnect(connection);

            timer.start();
            QString error;
            failed = failed || !kivrel::exportVideo(options, {}, &error);
            alone.push_back(timer.nsecsElapsed() / 1e9);
        }
    }
    if (failed) {
        state.SkipWithError("an export failed");
        return;
    }
    state.counters["window_s"] = median(throughWindow);
    state.counters["alone_s"] = median(alone);
    state.counters["window_over_alone"] = median(throughWindow) / median(alone);
}
BENCHMARK(BM_ExportThroughWindowVsAlone)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
