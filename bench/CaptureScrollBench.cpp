// Scrolling capture: the cost of one frame, of composing a tall result, the
// peak memory of a long capture and how often frames land on their exact
// offset. Inputs are synthetic pages (tests/capture/scroll/ScrollFixture.h)
// and pages drawn with real fonts, scrolled the ways people scroll
// (tests/capture/scroll/ScrollPages.h), each also placed by a plain
// exhaustive search of the shift against the previous frame.

#include "ProcessStatus.h"
#include "CpuTime.h"
#include "capture/scroll/LongCaptureSession.h"
#include "capture/scroll/ScrollFixture.h"
#include "capture/scroll/ScrollPages.h"
#include "capture/scroll/ScrollReference.h"
#include "capture/scroll/ScrollStitcher.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using kivrel::LongCaptureSession;
using kivrel::bench::threadCpuMs;
using namespace kivrel::test;

namespace {

// Scroll offsets as a wheel gives them at a 30 ms tick: steps of 40 to 120
// rows that change smoothly.
std::vector<int> smoothOffsets(int count, int start, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> change(-25, 25);
    std::vector<int> offsets = { start };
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

using kivrel::bench::statusKb;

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
    state.counters["placed"]
        = benchmark::Counter(static_cast<double>(placed) / static_cast<double>(state.iterations()));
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
        scroll::ReducePixels(
            page.constBits(), width, 0, 0, width, height, scroll::PixelOrder::Bgra, kernel, &view);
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
        kivrel::bench::restartPeakRss();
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
    const char* names[] = { "Text", "List", "Photo" };
    for (auto _ : state) {
        long long frames = 0;
        long long exact = 0;
        long long rejected = 0;
        for (PageKind kind : { PageKind::Text, PageKind::List, PageKind::Photo }) {
            const QImage page = makePage(kind, 600, 4000, 11 + static_cast<std::uint32_t>(kind));
            long long kindFrames = 0;
            long long kindExact = 0;
            long long kindNear = 0;
            for (std::uint32_t seq = 0; seq < 4; ++seq) {
                const std::vector<int> offsets = smoothOffsets(36, 0, 100 + seq);
                const QImage first = makeFrame(page, offsets[0], layout)
                                         .copy(layout.selection)
                                         .convertToFormat(QImage::Format_RGBA8888);
                scroll::Stitcher stitcher;
                stitcher.Init(first.constBits(), 600, 500, 0, 0, 600, 500);
                for (std::size_t i = 1; i < offsets.size(); ++i) {
                    const QImage frame = makeFrame(page, offsets[i], layout)
                                             .copy(layout.selection)
                                             .convertToFormat(QImage::Format_RGBA8888);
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
            state.counters[std::string("exact") + names[k]]
                = static_cast<double>(kindExact) / static_cast<double>(kindFrames);
            state.counters[std::string("subRowCompensated") + names[k]] = static_cast<double>(kindNear);
        }
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["exactRate"] = static_cast<double>(exact) / static_cast<double>(frames);
        state.counters["rejected"] = static_cast<double>(rejected);
    }
}
BENCHMARK(BM_ExactOffsetRate)->Unit(benchmark::kSecond)->Iterations(1);

struct RealSequence {
    const char* name;
    RealPage page;
    ScrollPattern pattern;
    int width;
    int height;
    double ratio;
    int footerRows;
};

// Page faults of the calling thread: first touches of fresh memory, which
// on a virtual machine can cost more than the work done on it.
long threadPageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One capture of a full display: addFrame's median time, how often the
// whole range was searched, whether the composed image equals the page, and
// how many frames land where the exhaustive search and the truth put them.
void realSequence(benchmark::State& state, const RealSequence& seq)
{
    const int pageHeight = 8 * seq.height;
    const std::vector<int> offsets = scrollOffsets(seq.pattern, seq.height, pageHeight, 1);
    const QImage page = makeRealPage(seq.page, seq.width, pageHeight, seq.ratio, 1);
    FrameLayout layout = fullDisplay(seq.width, seq.height);
    if (seq.footerRows > 0)
        layout.footer = makeFixedBar(seq.width, seq.footerRows, 6, true);
    std::vector<QImage> images;
    for (int offset : offsets) {
        images.push_back(makeFrame(page, offset, layout));
        images.back().setDevicePixelRatio(seq.ratio);
    }
    const QRectF selection(0, 0, seq.width / seq.ratio, seq.height / seq.ratio);

    std::vector<QImage> rgbaImages;
    for (const QImage& image : images)
        rgbaImages.push_back(image.convertToFormat(QImage::Format_RGBA8888));

    // The exhaustive search's placements, frame after frame, and its processor
    // time a frame: the baseline the stitcher's own time is read against.
    const double exhaustiveStart = threadCpuMs();
    const std::vector<int> exhaustive = exhaustivePlacements(images, layout.selection);
    const double exhaustiveCpuMs
        = (threadCpuMs() - exhaustiveStart) / static_cast<double>(std::max<std::size_t>(images.size(), 1));

    std::vector<double> ms;
    std::vector<double> cpuMs;
    std::vector<double> faults;
    LongCaptureSession session;
    for (auto _ : state) {
        ms.clear();
        cpuMs.clear();
        faults.clear();
        session.begin(images.front(), selection);
        for (std::size_t i = 1; i < images.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMs();
            const long faultsStart = threadPageFaults();
            session.addFrame(images[i]);
            cpuMs.push_back(threadCpuMs() - cpuStart);
            faults.push_back(static_cast<double>(threadPageFaults() - faultsStart));
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    // The stitcher alone, without the session's reading and storing of rows.
    std::vector<double> stitchCpuMs;
    {
        scroll::Stitcher stitcher;
        stitcher.Init(rgbaImages.front().constBits(), seq.width, seq.height, 0, 0, seq.width, seq.height);
        for (std::size_t i = 1; i < rgbaImages.size(); ++i) {
            const double cpuStart = threadCpuMs();
            stitcher.AddFrame(rgbaImages[i].constBits());
            stitchCpuMs.push_back(threadCpuMs() - cpuStart);
        }
    }
    int searched = 0;
    int asExhaustive = 0;
    int exhaustiveTrue = 0;
    int stitcherTrue = 0;
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        const auto& record = session.frames()[static_cast<qsizetype>(i - 1)];
        const int truth = offsets[i] - offsets[0];
        searched += record.searched ? 1 : 0;
        asExhaustive += record.accepted && record.delta == exhaustive[i] ? 1 : 0;
        exhaustiveTrue += exhaustive[i] == truth ? 1 : 0;
        stitcherTrue += record.accepted && record.delta == truth ? 1 : 0;
    }
    const int top = *std::min_element(offsets.begin(), offsets.end());
    const QImage truth = pageRows(page, top, offsets.back() + seq.height - seq.footerRows);
    const QImage composed = session.compose();
    state.counters["frames"] = static_cast<double>(offsets.size() - 1);
    state.counters["medianMs"] = median(ms);
    state.counters["medianCpuMs"] = median(cpuMs);
    state.counters["medianPageFaults"] = median(faults);
    state.counters["stitchMedianCpuMs"] = median(stitchCpuMs);
    state.counters["maxCpuMs"] = cpuMs.empty() ? 0.0 : *std::max_element(cpuMs.begin(), cpuMs.end());
    state.counters["searched"] = searched;
    state.counters["asExhaustive"] = asExhaustive;
    state.counters["exhaustiveTrue"] = exhaustiveTrue;
    state.counters["exhaustiveCpuMsPerFrame"] = exhaustiveCpuMs;
    state.counters["true"] = stitcherTrue;
    state.counters["extraRows"] = composed.height() - truth.height();
    state.counters["exact"]
        = composed.size() == truth.size() && compareImages(composed, truth).differingPixels == 0 ? 1 : 0;
}

const RealSequence kRealSequences[] = {
    { "Code/Fling/1080p", RealPage::Code, ScrollPattern::Fling, 1920, 1080, 1.0, 0 },
    { "Code/Wheel/1080p", RealPage::Code, ScrollPattern::Wheel, 1920, 1080, 1.0, 0 },
    { "Code/DownThenUp/1080p", RealPage::Code, ScrollPattern::DownThenUp, 1920, 1080, 1.0, 0 },
    { "Article/Wheel/1080p", RealPage::Article, ScrollPattern::Wheel, 1920, 1080, 1.0, 0 },
    { "Article/KineticAfterRest/1080p", RealPage::Article, ScrollPattern::KineticAfterRest, 1920, 1080, 1.0,
        0 },
    { "Article/Trackpad/1080p", RealPage::Article, ScrollPattern::Trackpad, 1920, 1080, 1.0, 0 },
    { "Article/FixedBottomBar/Wheel/1080p", RealPage::Article, ScrollPattern::Wheel, 1920, 1080, 1.0, 48 },
    { "Sheet/Wheel/1080p", RealPage::Sheet, ScrollPattern::Wheel, 1920, 1080, 1.0, 0 },
    { "Sheet/Fling/1080p", RealPage::Sheet, ScrollPattern::Fling, 1920, 1080, 1.0, 0 },
    { "Chinese/Ratio2/Fling/1080p", RealPage::Chinese, ScrollPattern::Fling, 1920, 1080, 2.0, 0 },
    { "Chinese/Ratio2/KineticAfterRest/1080p", RealPage::Chinese, ScrollPattern::KineticAfterRest, 1920, 1080,
        2.0, 0 },
    { "SmoothPhoto/Trackpad/1080p", RealPage::SmoothPhoto, ScrollPattern::Trackpad, 1920, 1080, 1.0, 0 },
    { "SmoothPhoto/Wheel/1080p", RealPage::SmoothPhoto, ScrollPattern::Wheel, 1920, 1080, 1.0, 0 },
    { "DarkChat/DownThenUp/1080p", RealPage::DarkChat, ScrollPattern::DownThenUp, 1920, 1080, 1.0, 0 },
    { "DarkChat/Trackpad/1080p", RealPage::DarkChat, ScrollPattern::Trackpad, 1920, 1080, 1.0, 0 },
    { "Code/Fling/4K", RealPage::Code, ScrollPattern::Fling, 3840, 2160, 1.0, 0 },
    { "Article/KineticAfterRest/4K", RealPage::Article, ScrollPattern::KineticAfterRest, 3840, 2160, 1.0, 0 },
    { "Chinese/Ratio2/Wheel/4K", RealPage::Chinese, ScrollPattern::Wheel, 3840, 2160, 2.0, 0 },
    { "SmoothPhoto/Trackpad/4K", RealPage::SmoothPhoto, ScrollPattern::Trackpad, 3840, 2160, 1.0, 0 },
};

const bool kRealSequencesRegistered = [] {
    for (const RealSequence& seq : kRealSequences) {
        benchmark::RegisterBenchmark((std::string("BM_RealSequence/") + seq.name).c_str(),
            [&seq](benchmark::State& state) { realSequence(state, seq); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

} // namespace
