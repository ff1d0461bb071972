// The video editor's widgets: one paint of the timeline 1600 px wide with
// 50 clips, 50 zoom segments and 3 lanes of 50 blocks, and one paint of the
// preview canvas (1280 x 720) showing a 1080p frame with every effect on
// (blurred background, zoom, cursor trail, key captions, rounded camera).
// VideoRenderer::paint of the same frame alone is the anchor.

#include "video/VideoEffects.h"
#include "video/VideoRenderer.h"
#include "video/VideoScene.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"

#include "VideoBenchScene.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace kivrel;

namespace {

constexpr double kRecordingMs = 60000;
const QSize kVideoSize(1920, 1080);

// Every effect on, with a padded, rounded frame on its blurred background.
video::VideoEffects previewEffects()
{
    video::VideoEffects effects = bench::everyEffect(kRecordingMs / 1000);
    effects.bg.padding = 64;
    effects.bg.cornerRadius = 16;
    return effects;
}

struct Preview {
    Preview()
        : input(bench::syntheticInput(kRecordingMs / 1000, kVideoSize))
        , effects(previewEffects())
        , scene(bench::sceneOf(input, effects, kVideoSize, kRecordingMs))
        , frame(bench::testFrame(kVideoSize))
        , camera(bench::testCamera())
    { }
    record::InputStore input;
    video::VideoEffects effects;
    video::VideoScene scene;
    QImage frame;
    QImage camera;
};

void BM_TimelinePaint(benchmark::State& state)
{
    video::VideoSegments segments;
    QList<video::ZoomSegment> zooms;
    QList<ui::VideoTimeline::TrackLane> lanes(3);
    const double clipMs = kRecordingMs / 50;
    for (int i = 0; i < 50; ++i) {
        const double start = i * clipMs;
        segments.ranges.append({ start, start + clipMs - 150 });
        zooms.append({ start + 100, start + clipMs - 300, 480, 270, 960, 540 });
        for (int lane = 0; lane < 3; ++lane)
            lanes[lane].blocks.append(
                { start, start + clipMs, (i + lane) % 3 != 0, QStringLiteral("Block %1").arg(i) });
    }
    const char* ids[] = { "camera", "sys", "mic" };
    for (int lane = 0; lane < 3; ++lane) {
        lanes[lane].id = QString::fromLatin1(ids[lane]);
        lanes[lane].label = lanes[lane].id;
        lanes[lane].color = QColor::fromHsv(120 * lane, 160, 200);
    }
    ui::VideoTimeline timeline;
    timeline.resize(1600, ui::VideoTimeline::kBaseHeight);
    timeline.setDuration(kRecordingMs);
    timeline.setSegments(&segments);
    timeline.setZoomSegments(&zooms);
    timeline.setVideoWidth(kVideoSize.width());
    timeline.setTrackLanes(lanes);
    timeline.setSelectedVideoSegment(10);
    timeline.setSelectedSegment(20);
    timeline.setSelectedTrackBlock(QStringLiteral("sys"), 5);
    timeline.setPlayhead(31000);
    QImage target(timeline.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        timeline.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_TimelinePaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CanvasPaint(benchmark::State& state)
{
    Preview preview;
    ui::VideoCanvas canvas;
    canvas.resize(1280, 720);
    canvas.bind(&preview.effects, &preview.scene);
    canvas.setCamera(preview.camera);
    canvas.setDragTarget(ui::VideoCanvas::Camera);
    QImage target(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    double t = 3000;
    for (auto _ : state) {
        canvas.setFrame(preview.frame, t);
        canvas.render(&target);
        t += 1000.0 / 30;
    }
}
BENCHMARK(BM_CanvasPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the renderer alone, the same frame into a 1080p canvas.
void BM_RendererPaintAlone(benchmark::State& state)
{
    Preview preview;
    QImage canvas(
        video::VideoRenderer::canvasSize(kVideoSize, preview.effects), QImage::Format_ARGB32_Premultiplied);
    double t = 3000;
    for (auto _ : state) {
        QPainter painter(&canvas);
        video::VideoRenderer::paint(
            painter, preview.frame, t, preview.effects, preview.scene, preview.camera);
        t += 1000.0 / 30;
    }
}
BENCHMARK(BM_RendererPaintAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
