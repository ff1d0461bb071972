// The video model's zoom: building the zoom track of a one-hour kept span
// (33 ms step, about 109,000 samples) with 200 zoom segments and 200,000
// recorded mouse moves, the same for a ten-minute recording (the editor
// rebuilds it after every zoom edit, within one 33 ms preview frame), and
// proposing zoom segments from 10,000 clicks that do not merge. Run pinned to one core:
//   taskset -c 2 build/bench/bench_video_model

#include "record/InputStore.h"
#include "video/AutoZoom.h"
#include "video/ZoomSegmentEditor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace kivrel::video;
using kivrel::record::InputEvent;
using kivrel::record::InputStore;

namespace {

constexpr double kWidth = 1920;
constexpr double kHeight = 1080;

// A cursor wandering over the display with a click now and then, in time
// order as a recording writes it.
InputStore recording(double durationMs, int moves, int clicks)
{
    std::mt19937 random(51);
    std::normal_distribution<double> jitter(0, 40);
    InputStore input;
    input.valid = true;
    input.rw = int(kWidth);
    input.rh = int(kHeight);
    input.mouse.reserve(moves + clicks);
    double x = kWidth / 2;
    double y = kHeight / 2;
    const int clickEvery = clicks > 0 ? std::max(1, moves / clicks) : 0;
    for (int i = 0; i < moves; ++i) {
        x = std::clamp(x + jitter(random), 0.0, kWidth - 1);
        y = std::clamp(y + jitter(random), 0.0, kHeight - 1);
        const double t = durationMs * i / moves;
        input.mouse.append({ t, QStringLiteral("m"), x, y, 0, 0, {} });
        if (clickEvery && i % clickEvery == 0)
            input.mouse.append({ t, QStringLiteral("cd"), x, y, 1, 0, {} });
    }
    return input;
}

// Zoom segments spread over the recording, each 1.2 to 2.8 s long, framed
// on the cursor at its start as the editor frames an added segment.
QList<ZoomSegment> segmentsFor(const InputStore& input, double durationMs, int count)
{
    QList<ZoomSegment> segments;
    for (int i = 0; i < count; ++i) {
        const double start = durationMs * (i + 0.3) / count;
        ZoomSegment segment { start, start + 1200 + (i % 5) * 400, 0, 0, 0, 0 };
        QPointF cursor(kWidth / 2, kHeight / 2);
        AutoZoom::mousePosAt(input, start, &cursor);
        ZoomSegmentEditor::applyRect(segment, 1 / 0.67, cursor.x(), cursor.y(), kWidth, kHeight);
        segments.append(segment);
    }
    return segments;
}

void buildTrack(benchmark::State& state, double durationMs)
{
    const InputStore input = recording(durationMs, 200000, 2000);
    const QList<ZoomSegment> segments = segmentsFor(input, durationMs, 200);
    qsizetype samples = 0;
    for (auto _ : state) {
        const ZoomTrack track = AutoZoom::buildTrack(segments, &input, kWidth, kHeight, 0, durationMs,
            AutoZoom::kInMs, AutoZoom::kOutMs, 0.6, AutoZoom::kStepMs);
        samples = track.times.size();
        benchmark::DoNotOptimize(track.xs.data());
    }
    state.counters["samples"] = double(samples);
    state.counters["segments"] = double(segments.size());
}

void BM_BuildTrackOneHour(benchmark::State& state)
{
    buildTrack(state, 3600.0 * 1000);
}
BENCHMARK(BM_BuildTrackOneHour)->Unit(benchmark::kMillisecond);

void BM_BuildTrackTenMinutes(benchmark::State& state)
{
    buildTrack(state, 600.0 * 1000);
}
BENCHMARK(BM_BuildTrackTenMinutes)->Unit(benchmark::kMillisecond);

void BM_DetectTenThousandClicks(benchmark::State& state)
{
    // One click every 3.6 s over ten hours: no two merge.
    const double duration = 36000.0 * 1000;
    const InputStore input = recording(duration, 10000, 10000);
    const AutoZoomOptions options { true, 0.67, 1200, 300, 0, duration, kWidth, kHeight };
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<ZoomSegment> segments = AutoZoom::detect(input, options);
        found = segments.size();
        benchmark::DoNotOptimize(segments.data());
    }
    state.counters["segments"] = double(found);
}
BENCHMARK(BM_DetectTenThousandClicks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
