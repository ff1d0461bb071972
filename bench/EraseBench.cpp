// Smart erase: time per region and fill quality (PSNR against the clean
// background), beside OpenCV's Telea inpainting on the same input when
// OpenCV is available.

#include "annotate/erase/EraseSource.h"

#include "support/EraseFixtures.h"

#include <benchmark/benchmark.h>

#ifdef KIVREL_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>
#endif

using kivrel::EraseRegion;
using kivrel::EraseSolver;
using kivrel::erase::EraseSource;
using namespace kivrel::test;

namespace {

struct Fixture {
    const char* name;
    QImage clean;
    QImage marked;
    QRect region;
};

Fixture makeFixture(int which)
{
    Fixture f;
    switch (which) {
    case 0: // 200x40 text on a flat background
        f.name = "text 200x40 flat";
        f.clean = cleanBackground(Background::Flat, 600, 300);
        f.region = QRect(200, 130, 200, 40);
        f.marked = f.clean;
        drawText(f.marked, f.region.adjusted(4, 4, -4, -4));
        break;
    case 1: // 300x300 object on a texture
        f.name = "object 300x300 texture";
        f.clean = cleanBackground(Background::Texture, 900, 800);
        f.region = QRect(300, 250, 300, 300);
        f.marked = f.clean;
        drawBlob(f.marked, f.region);
        break;
    default: // 1000x500 object on a photo
        f.name = "object 1000x500 photo";
        f.clean = cleanBackground(Background::Photo, 1600, 1000);
        f.region = QRect(300, 250, 1000, 500);
        f.marked = f.clean;
        drawBlob(f.marked, f.region);
        break;
    }
    return f;
}

void BM_EraseRegion(benchmark::State& state)
{
    const Fixture f = makeFixture(static_cast<int>(state.range(0)));
    const QList<EraseRegion> regions { { f.region, EraseSolver::Auto } };
    double quality = 0;
    bool texture = false;
    for (auto _ : state) {
        EraseSource source(f.marked);
        source.setRegions(regions);
        quality = psnr(source.image(), f.clean, f.region);
        texture = source.stats().first().textureBranch;
        benchmark::DoNotOptimize(source.image().constBits());
    }
    state.SetLabel(f.name);
    state.counters["psnr_dB"] = quality;
    state.counters["marked_psnr_dB"] = psnr(f.marked, f.clean, f.region);
    state.counters["texture_branch"] = texture ? 1 : 0;
}
BENCHMARK(BM_EraseRegion)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The canvases hand their region list over every 50 ms; an unchanged list
// must cost next to nothing.
void BM_UnchangedSetRegions(benchmark::State& state)
{
    const Fixture f = makeFixture(1);
    QList<EraseRegion> regions;
    for (int i = 0; i < 10; ++i)
        regions.append({ f.region.translated(i * 3, 0), EraseSolver::Auto });
    EraseSource source(f.marked);
    source.setRegions(regions);
    for (auto _ : state) {
        source.setRegions(QList<EraseRegion>(regions));
        benchmark::DoNotOptimize(source.image().constBits());
    }
}
BENCHMARK(BM_UnchangedSetRegions)->Unit(benchmark::kMicrosecond);

// Adding one region to nine that are already solved.
void BM_AddOneRegion(benchmark::State& state)
{
    const Fixture f = makeFixture(0);
    QList<EraseRegion> nine;
    for (int i = 0; i < 9; ++i)
        nine.append({ QRect(20 + i * 60, 20, 50, 30), EraseSolver::Auto });
    QList<EraseRegion> ten = nine;
    ten.append({ f.region, EraseSolver::Auto });
    EraseSource source(f.marked);
    for (auto _ : state) {
        state.PauseTiming();
        source.setRegions(nine);
        state.ResumeTiming();
        source.setRegions(ten);
    }
}
BENCHMARK(BM_AddOneRegion)->Unit(benchmark::kMillisecond);

#ifdef KIVREL_BENCH_OPENCV
void BM_OpenCvTelea(benchmark::State& state)
{
    const Fixture f = makeFixture(static_cast<int>(state.range(0)));
    // The same region, the whole box as the hole (Telea needs a mask).
    const QImage rgb = f.marked.convertToFormat(QImage::Format_RGB888);
    cv::Mat input(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
        static_cast<size_t>(rgb.bytesPerLine()));
    cv::Mat mask = cv::Mat::zeros(rgb.height(), rgb.width(), CV_8UC1);
    mask(cv::Rect(f.region.x(), f.region.y(), f.region.width(), f.region.height())).setTo(255);
    cv::Mat output;
    for (auto _ : state)
        cv::inpaint(input, mask, output, 3, cv::INPAINT_TELEA);
    QImage result(
        output.data, output.cols, output.rows, static_cast<qsizetype>(output.step), QImage::Format_RGB888);
    state.SetLabel(f.name);
    state.counters["psnr_dB"] = psnr(result.convertToFormat(QImage::Format_ARGB32), f.clean, f.region);
}
BENCHMARK(BM_OpenCvTelea)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
#endif

} // namespace
