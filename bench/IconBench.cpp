#include "ui/AppIcon.h"
#include "ui/GlyphIcons.h"

#include <benchmark/benchmark.h>

// A capture tool bar paints every tool icon once when it opens.
static void BM_AllToolIcons24(benchmark::State& state)
{
    const QColor colour(0x44, 0x44, 0x44);
    for (auto _ : state) {
        for (int value = 0; value < kivrel::kToolTypeCount; ++value)
            benchmark::DoNotOptimize(kivrel::ui::toolIcon(static_cast<kivrel::ToolType>(value), colour, 24));
    }
    state.SetItemsProcessed(state.iterations() * kivrel::kToolTypeCount);
}
BENCHMARK(BM_AllToolIcons24);

// The studio windows ask for editor glyphs by the dozen.
static void BM_AllEditorGlyphs20(benchmark::State& state)
{
    const QStringList names = kivrel::ui::editorGlyphNames();
    const QColor colour(0x33, 0x33, 0x33);
    for (auto _ : state) {
        for (const QString& name : names)
            benchmark::DoNotOptimize(kivrel::ui::glyphIcon(name, colour, 20));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_AllEditorGlyphs20);

// Start-up: the window icon at six sizes from the 1024 px brand image.
static void BM_AppIcon(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kivrel::ui::appIcon());
}
BENCHMARK(BM_AppIcon);

// The tray icon is redrawn on every upload progress step.
static void BM_UploadTrayIcon(benchmark::State& state)
{
    double progress = 0;
    for (auto _ : state) {
        progress = progress >= 1 ? 0 : progress + 0.01;
        benchmark::DoNotOptimize(kivrel::ui::uploadTrayIcon(progress, false));
    }
}
BENCHMARK(BM_UploadTrayIcon);
