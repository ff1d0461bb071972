// Generated backgrounds: every GPU style and every CPU branch of
// generateBackground at 96 x 54, 640 x 360, 1920 x 1080 and 3840 x 2160, in
// one run. GPU figures include both passes and the read-back; first_ms is
// the first render at that size, which for the smallest size also compiles
// the style's shaders; faults is the pages a later render touches for the
// first time in the process (the picture's memory, unless kept). They need
// OpenGL, so run on a desktop:
//   scripts/test-desktop env QT_QPA_PLATFORM=xcb build/bench/bench_gen_backgrounds
// BM_Prepare runs first: it starts the preparation an editor starts when it
// opens (context and every style's code on a thread of its own) and waits for
// it; call_ms is what the calling thread spent, prepare_ms the whole
// preparation (each style at the panel's preview size and at 640 x 360).
// BM_Gpu's first_ms then shows first renders after it. For
// first renders without it, filter it out (--benchmark_filter=BM_Gpu); for
// each style's first render at one size, run only that size:
//   --benchmark_filter='BM_Prepare|BM_Gpu/./1/'
// Mesa keeps compiled code on disk (MESA_SHADER_CACHE_DIR); the test desktop
// starts with an empty cache, so a second run with the same folder shows
// the figures of a machine that has run the program before.
// CPU figures are for one thread and for rows split over all processors.
// The CPU column is the whole process's processor time (llvmpipe's threads
// and the row bands included), steadier than wall time on a busy machine.

#include "edit/BackgroundGenerator.h"
#include "edit/BackgroundSettings.h"
#include "edit/ColorBg.h"
#include "edit/ColorBgStyles.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <chrono>
#include <map>
#include <utility>

using namespace kivrel::edit;

namespace {

constexpr std::array<QSize, 4> kSizes { QSize(96, 54), QSize(640, 360), QSize(1920, 1080),
    QSize(3840, 2160) };
constexpr std::array<const char*, 4> kCpuBranches { "blur-dot", "blur-gradient", "aesthetic-fluid",
    "grid-array" };

long pageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

BackgroundSettings settingsFor(const char* style)
{
    BackgroundSettings s;
    s.type = BackgroundType::Generated;
    s.genStyle = QString::fromLatin1(style);
    return s;
}

// Argument 1: the calling thread asks for a 640 x 360 render as soon as the
// preparation has started, as an editor that draws a background at once
// does; takeover_ms is how long that render took (the step in progress, the
// style's own preparation if it was not reached yet, and the drawing).
void BM_Prepare(benchmark::State& state)
{
    qunsetenv("KIVREL_NO_GPU_BG");
    if (ColorBg::ProbeHasRun()) {
        state.SkipWithError("the context exists already: run this first in a fresh process");
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto msSince = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    const auto start = Clock::now();
    prepareBackgrounds();
    state.counters["call_ms"] = msSince(start);
    if (state.range(0) == 1) {
        const auto asked = Clock::now();
        benchmark::DoNotOptimize(generateBackground(settingsFor("wavy-waves"), 640, 360, 4096));
        state.counters["takeover_ms"] = msSince(asked);
    }
    const bool ended = ColorBg::WaitForPreparation(600000);
    state.counters["prepare_ms"] = msSince(start);
    if (!ended || !ColorBg::GpuAvailable()) {
        state.SkipWithError("the preparation did not end with a context");
        return;
    }
    for (auto _ : state) { }
}

void BM_Gpu(benchmark::State& state)
{
    int count = 0;
    const ColorBg::StyleSpec* rows = ColorBg::StyleTable(&count);
    const ColorBg::StyleSpec& row = rows[state.range(0)];
    const QSize size = kSizes[size_t(state.range(1))];
    qunsetenv("KIVREL_NO_GPU_BG");
    if (!ColorBg::GpuAvailable()) {
        state.SkipWithError("no OpenGL context (run on the test desktop with QT_QPA_PLATFORM=xcb)");
        return;
    }
    const BackgroundSettings s = settingsFor(row.name.c_str());
    const QImage cpu = generateBackgroundCpu(s, size, 1);
    // The style's first render in the process compiles its shaders; later
    // ones reuse them. Benchmark calls this function more than once per case.
    static std::map<std::pair<int64_t, int64_t>, double> firstMs;
    const auto start = std::chrono::steady_clock::now();
    const QImage first = generateBackground(s, size.width(), size.height(), 4096);
    const double ms
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["first_ms"] = firstMs.try_emplace({ state.range(0), state.range(1) }, ms).first->second;
    if (first == cpu) {
        state.SkipWithError("the GPU path fell back to the CPU");
        return;
    }
    const long faultsBefore = pageFaults();
    for (auto _ : state)
        benchmark::DoNotOptimize(generateBackground(s, size.width(), size.height(), 4096));
    // Pages touched for the first time per render: on a virtual machine
    // each costs tens of microseconds.
    state.counters["faults"]
        = benchmark::Counter(double(pageFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
    state.SetLabel(row.name + " " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
}

void BM_Cpu(benchmark::State& state)
{
    const char* style = kCpuBranches[size_t(state.range(0))];
    const QSize size = kSizes[size_t(state.range(1))];
    const int threads = int(state.range(2));
    const BackgroundSettings s = settingsFor(style);
    const long faultsBefore = pageFaults();
    for (auto _ : state)
        benchmark::DoNotOptimize(generateBackgroundCpu(s, size, threads));
    state.counters["faults"]
        = benchmark::Counter(double(pageFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(style) + " " + std::to_string(size.width()) + "x"
        + std::to_string(size.height()) + (threads == 1 ? " 1 thread" : " all threads"));
}

} // namespace

BENCHMARK(BM_Prepare)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gpu)
    ->ArgsProduct({ benchmark::CreateDenseRange(0, 9, 1), benchmark::CreateDenseRange(0, 3, 1) })
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// Only in a process of its own: --benchmark_filter=BM_Prepare/1
BENCHMARK(BM_Prepare)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cpu)
    ->ArgsProduct({ benchmark::CreateDenseRange(0, 3, 1), benchmark::CreateDenseRange(0, 3, 1), { 1, 0 } })
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
