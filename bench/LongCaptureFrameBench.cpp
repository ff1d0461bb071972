// One scrolling-capture frame as the controller takes it: a shared-memory
// grab of the region alone (1200 x 900 on the 3840 x 2160 monitor of the
// test desktop) and its stitch, beside the anchor of grabbing both monitors
// whole (captureAll) in the same run; and the live preview's update of a
// 1200 x 20,000-row stitch; and the synthetic frames of --fake-capture
// (capture, cut, stitch and preview, warm and first). Run on the test
// desktop:
//   scripts/test-desktop build/bench/bench_long_capture

#include "capture/scroll/LongCaptureSession.h"
#include "capture/scroll/ScrollFixture.h"
#include "app/CapturerRegionFrames.h"
#include "devtools/SyntheticCapturer.h"
#include "platform/linux/X11ScreenCapturer.h"
#include "platform/linux/x11/X11Grabber.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <algorithm>

using kivrel::LongCaptureSession;
using namespace kivrel::test;

namespace {

// The region: 1200 x 900 pixels inside the largest monitor.
QRect regionOnLargestMonitor()
{
    QScreen* largest = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (!largest || screen->size().width() > largest->size().width())
            largest = screen;
    }
    if (!largest)
        return {};
    const QRect g = largest->geometry();
    return QRect(g.left() + (g.width() - 1200) / 2, g.top() + (g.height() - 900) / 2, 1200, 900);
}

// Page frames of the region's size, scrolled 60 rows (a wheel notch) apart.
std::vector<QImage> scrolledFrames(int count)
{
    const QImage page = makePage(PageKind::Text, 1200, 900 + 60 * count, 3);
    std::vector<QImage> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(
            page.copy(0, 60 * i, 1200, 900).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return frames;
}

void BM_RegionFrameGrabAndStitch(benchmark::State& state)
{
    const QRect region = regionOnLargestMonitor();
    kivrel::platform::x11::Grabber grabber;
    if (region.isEmpty() || !grabber.isValid() || !grabber.usesShm()) {
        state.SkipWithError("needs the X server of the test desktop with MIT-SHM");
        return;
    }
    const std::vector<QImage> frames = scrolledFrames(64);
    LongCaptureSession session;
    session.begin(frames[0], QRectF(0, 0, 1200, 900));
    std::size_t next = 1;
    QImage grabbed(region.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const uchar* pixels = grabber.grabShared(region, false);
        if (!pixels) {
            state.SkipWithError("grab failed");
            return;
        }
        kivrel::platform::x11::copyOpaqueRows(grabbed, pixels, region.width() * 4, 0, region.height());
        benchmark::DoNotOptimize(grabbed.constBits());
        // What the page showed in that frame: the next scrolled view.
        if (next == frames.size()) {
            state.PauseTiming();
            session.begin(frames[0], QRectF(0, 0, 1200, 900));
            next = 1;
            state.ResumeTiming();
        }
        session.addRegionFrame(frames[next++]);
    }
    state.counters["accepted"] = session.frames().isEmpty() ? 0 : session.frames().back().accepted;
}
BENCHMARK(BM_RegionFrameGrabAndStitch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RegionGrabOnly(benchmark::State& state)
{
    const QRect region = regionOnLargestMonitor();
    kivrel::platform::x11::Grabber grabber;
    if (region.isEmpty() || !grabber.isValid() || !grabber.usesShm()) {
        state.SkipWithError("needs the X server of the test desktop with MIT-SHM");
        return;
    }
    QImage grabbed(region.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const uchar* pixels = grabber.grabShared(region, false);
        if (!pixels) {
            state.SkipWithError("grab failed");
            return;
        }
        kivrel::platform::x11::copyOpaqueRows(grabbed, pixels, region.width() * 4, 0, region.height());
        benchmark::DoNotOptimize(grabbed.constBits());
    }
}
BENCHMARK(BM_RegionGrabOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The anchor: what a frame cost when every monitor was grabbed whole.
void BM_CaptureAllAnchor(benchmark::State& state)
{
    kivrel::platform::X11ScreenCapturer capturer;
    QSignalSpy spy(&capturer, &kivrel::platform::X11ScreenCapturer::captured);
    for (auto _ : state) {
        spy.clear();
        capturer.captureAll({});
        if (!spy.wait(15000)) {
            state.SkipWithError("no answer");
            return;
        }
    }
}
BENCHMARK(BM_CaptureAllAnchor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The frames of --fake-capture: the synthetic capturer's picture of a
// 1920 x 1080 primary display in scroll mode (137 px further each capture),
// cut at the region the controller grabs, stitched and drawn into the live
// preview (what the overlay's addLongRegionFrame does, less the repaint it
// asks for). The region is the 1200 x 900 of BM_RegionFrameGrabAndStitch,
// the anchor of a real grab in the same run.
const QRect kSyntheticRegion(360, 90, 1200, 900);
const kivrel::SyntheticCapturer::Screen kSyntheticPrimary { QStringLiteral("bench"), QRect(0, 0, 1920, 1080),
    1.0, true };

QImage syntheticFrame(kivrel::SyntheticCapturer& capturer)
{
    return kivrel::CapturerRegionFrames::cut(
        capturer.captureScreens({ kSyntheticPrimary }), kSyntheticRegion);
}

// Warm: the three-page picture painted once, every frame a scrolled view
// of it. A view at the picture's bottom starts the capture again (untimed).
void BM_SyntheticFrameCutAndStitch(benchmark::State& state)
{
    kivrel::SyntheticCapturer capturer;
    capturer.scrolling = true;
    LongCaptureSession session;
    LongCaptureSession::Preview preview;
    const auto restart = [&] {
        capturer.scrollOffset = 0;
        preview = {};
        const QImage first = syntheticFrame(capturer);
        session.begin(first, QRectF(QPointF(0, 0), QSizeF(first.size())));
        session.updatePreview(preview, 264);
    };
    restart();
    const int bottom = kivrel::SyntheticCapturer::kPages * 1080 - 1080;
    long long accepted = 0;
    long long frames = 0;
    for (auto _ : state) {
        if (capturer.scrollOffset + kivrel::SyntheticCapturer::kScrollStep > bottom) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        const QImage frame = syntheticFrame(capturer);
        session.addRegionFrame(frame);
        session.updatePreview(preview, 264);
        accepted += session.frames().back().accepted ? 1 : 0;
        ++frames;
    }
    state.counters["accepted_share"] = frames > 0 ? double(accepted) / double(frames) : 0.0;
}
BENCHMARK(BM_SyntheticFrameCutAndStitch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Cold: the first frame of a run paints the three-page picture.
void BM_SyntheticFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        kivrel::SyntheticCapturer capturer;
        capturer.scrolling = true;
        const QImage first = syntheticFrame(capturer);
        LongCaptureSession session;
        session.begin(first, QRectF(QPointF(0, 0), QSizeF(first.size())));
        benchmark::DoNotOptimize(session.canvasRows());
    }
}
BENCHMARK(BM_SyntheticFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The preview after one more frame of a capture already 20,000 rows tall:
// only the new rows are drawn.
void BM_PreviewUpdate1200x20000(benchmark::State& state)
{
    const int rows = 21000;
    const QImage page = makePage(PageKind::List, 1200, rows, 7);
    const auto frameAt = [&page](int offset) {
        return page.copy(0, offset, 1200, 900).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    LongCaptureSession session;
    session.begin(frameAt(0), QRectF(0, 0, 1200, 900));
    int offset = 0;
    while (offset + 300 <= 20000 - 900) {
        offset += 300;
        session.addRegionFrame(frameAt(offset));
    }
    LongCaptureSession::Preview preview;
    session.updatePreview(preview, 264);
    const int startRows = session.canvasRows();
    for (auto _ : state) {
        state.PauseTiming();
        offset = std::min(offset + 60, rows - 900);
        session.addRegionFrame(frameAt(offset));
        state.ResumeTiming();
        session.updatePreview(preview, 264);
        benchmark::DoNotOptimize(preview.pixelSize());
    }
    state.counters["rows_at_start"] = startRows;
    state.counters["rows"] = session.canvasRows();
}
BENCHMARK(BM_PreviewUpdate1200x20000)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
