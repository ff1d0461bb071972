// Scrolling capture: the cost of one frame, of composing a tall result, the
// peak memory of a long capture and how often frames land on their exact
// offset. Inputs are synthetic pages (tests/capture/scroll/ScrollFixture.h).

#include "capture/scroll/LongCaptureSession.h"
#include "capture/scroll/ScrollFixture.h"
#include "capture/scroll/ScrollStitcher.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using kivrel::LongCaptureSession;
using namespace kivrel::test;

namespace {

// Scroll offsets as a wheel gives them at a 30 ms tick: steps of 40 to 120
// rows that change smoothly.
std::vector<int> smoothOffsets(int count, int start, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> change(-25, 25);
    std::vector<int> offsets = {start};
    int step = 80;
    for (int i = 1; i < count; ++i) {
        step = std::clamp(step + change(rng), 40, 120);
        offsets.push_back(offsets.back() + step);
    }
    return offsets;
}

// A selection covering the whole display.
FrameLayout fullDisplay(int width, int height)
{
    FrameLayout layout;
    layout.frameSize = QSize(width, height);
    layout.selection = QRect(0, 0, width, height);
    return layout;
}

long long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::string(field).size()));
    }
    return -1;
}

// One frame of a full-display selection, the display scrolled by 40..120 rows.
void addFrame(benchmark::State& state, int width, int height)
{
    const int frames = 12;
    const std::vector<int> offsets = smoothOffsets(frames, 0, 3);
    const QImage page = makePage(PageKind::Text, width, offsets.back() + height + 1, 5);
    const FrameLayout layout = fullDisplay(width, height);
    std::vector<QImage> images;
    for (int offset : offsets)
        images.push_back(makeFrame(page, offset, layout));

    LongCaptureSession session;
    std::size_t next = frames;
    long long placed = 0;
    for (auto _ : state) {
        if (next == images.size()) {
            state.PauseTiming();
            session.begin(images.front(), QRectF(layout.selection));
            next = 1;
            state.ResumeTiming();
        }
        session.addFrame(images[next++]);
        placed += session.frames().back().accepted ? 1 : 0;
    }
    state.counters["placed"] = benchmark::Counter(static_cast<double>(placed) / static_cast<double>(state.iterations()));
}

void BM_AddFrame1080p(benchmark::State& state)
{
    addFrame(state, 1920, 1080);
}
BENCHMARK(BM_AddFrame1080p)->Unit(benchmark::kMillisecond);

void BM_AddFrame4K(benchmark::State& state)
{
    addFrame(state, 3840, 2160);
}
BENCHMARK(BM_AddFrame4K)->Unit(benchmark::kMillisecond);

// The reduction of one full-display frame alone, read where it lies (B, G, R,
// A bytes) by each loop the processor runs: 0 plain, 1 SSE4.1, 2 AVX2.
void reduceFrame(benchmark::State& state, int width, int height)
{
    const auto kernel = static_cast<scroll::ReduceKernel>(state.range(0));
    if (!scroll::ReduceKernelSupported(kernel)) {
        state.SkipWithError("this processor does not run that loop");
        return;
    }
    const QImage page = makePage(PageKind::Text, width, height, 5);
    scroll::FrameView view;
    for (auto _ : state) {
        scroll::ReducePixels(page.constBits(), width, 0, 0, width, height, scroll::PixelOrder::Bgra, kernel, &view);
        benchmark::DoNotOptimize(view.luma.data());
    }
}

void BM_Reduce1080p(benchmark::State& state)
{
    reduceFrame(state, 1920, 1080);
}
BENCHMARK(BM_Reduce1080p)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_Reduce4K(benchmark::State& state)
{
    reduceFrame(state, 3840, 2160);
}
BENCHMARK(BM_Reduce4K)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// compose() of a 1920 x 20,000-row capture built from real frames.
void BM_Compose1920x20000(benchmark::State& state)
{
    const int rows = 20000;
    const FrameLayout layout = fullDisplay(1920, 1080);
    const QImage page = makePage(PageKind::List, 1920, rows, 7);
    LongCaptureSession session;
    session.begin(makeFrame(page, 0, layout), QRectF(layout.selection));
    int offset = 0;
    int step = 100;
    while (offset < rows - 1080) {
        step = std::min(step + 60, 500);
        offset = std::min(offset + step, rows - 1080);
        session.addFrame(makeFrame(page, offset, layout));
    }
    if (session.canvasRows() != rows)
        state.SkipWithError("the capture did not reach 20,000 rows");
    for (auto _ : state) {
        QImage image = session.compose();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = session.canvasRows();
    state.counters["segments"] = session.frameCount();
}
BENCHMARK(BM_Compose1920x20000)->Unit(benchmark::kMillisecond);

// The peak memory of a 50-screen capture of a full 1920x1080 display,
// scrolled a quarter screen per frame, then composed once.
void BM_PeakMemory50Screens(benchmark::State& state)
{
    const int screens = 50;
    const FrameLayout layout = fullDisplay(1920, 1080);
    const QImage page = makePage(PageKind::Text, 1920, screens * 1080, 9);
    for (auto _ : state) {
        {
            std::ofstream("/proc/self/clear_refs") << "5"; // restart the high-water mark
        }
        const long long before = statusKb("VmRSS:");
        LongCaptureSession session;
        session.begin(makeFrame(page, 0, layout), QRectF(layout.selection));
        for (int offset = 270; offset + 1080 <= page.height(); offset += 270)
            session.addFrame(makeFrame(page, offset, layout));
        const QImage image = session.compose();
        const long long peak = statusKb("VmHWM:");
        state.counters["rows"] = image.height();
        state.counters["frames"] = session.frameCount();
        state.counters["peakMiB"] = static_cast<double>(peak - before) / 1024.0;
        state.counters["resultMiB"] = static_cast<double>(image.sizeInBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_PeakMemory50Screens)->Unit(benchmark::kSecond)->Iterations(1);

// How many frames land exactly on their true offset, over many scroll
// sequences of the three kinds of page (600x500 selection).
void BM_ExactOffsetRate(benchmark::State& state)
{
    FrameLayout layout;
    const char* names[] = {"Text", "List", "Photo"};
    for (auto _ : state) {
        long long frames = 0;
        long long exact = 0;
        long long rejected = 0;
        for (PageKind kind : {PageKind::Text, PageKind::List, PageKind::Photo}) {
            const QImage page = makePage(kind, 600, 4000, 11 + static_cast<std::uint32_t>(kind));
            long long kindFrames = 0;
            long long kindExact = 0;
            long long kindNear = 0;
            for (std::uint32_t seq = 0; seq < 4; ++seq) {
                const std::vector<int> offsets = smoothOffsets(36, 0, 100 + seq);
                const QImage first = makeFrame(page, offsets[0], layout).copy(layout.selection).convertToFormat(QImage::Format_RGBA8888);
                scroll::Stitcher stitcher;
                stitcher.Init(first.constBits(), 600, 500, 0, 0, 600, 500);
                for (std::size_t i = 1; i < offsets.size(); ++i) {
                    const QImage frame = makeFrame(page, offsets[i], layout).copy(layout.selection).convertToFormat(QImage::Format_RGBA8888);
                    const scroll::FrameResult r = stitcher.AddFrame(frame.constBits());
                    ++kindFrames;
                    if (r.status < 0) {
                        ++rejected;
                    } else if (r.delta == offsets[i] - offsets[0]) {
                        ++kindExact;
                    } else if (std::abs(r.delta + r.subRow - (offsets[i] - offsets[0])) < 0.2) {
                        ++kindNear; // a row off, made up by the sub-row shift
                    }
                }
            }
            frames += kindFrames;
            exact += kindExact;
            const int k = static_cast<int>(kind);
            state.counters[std::string("exact") + names[k]] = static_cast<double>(kindExact) / static_cast<double>(kindFrames);
            state.counters[std::string("subRowCompensated") + names[k]] = static_cast<double>(kindNear);
        }
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["exactRate"] = static_cast<double>(exact) / static_cast<double>(frames);
        state.counters["rejected"] = static_cast<double>(rejected);
    }
}
BENCHMARK(BM_ExactOffsetRate)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
