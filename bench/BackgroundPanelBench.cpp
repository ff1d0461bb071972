// The background panel: a rebuild of the simple tab (four 96 x 54 previews,
// palette chips, the main colours of a 4K picture) with the colours not yet
// known (cold) and known (warm), and one padding step in the image editor
// with a generated background (undo step, pattern redrawn, relayout,
// repaint). Anchors in the same run: one 96 x 54 preview and the editor's
// repaint alone. The previews need OpenGL, so run on a desktop:
//   scripts/test-desktop env QT_QPA_PLATFORM=xcb build/bench/bench_background_panel

#include "config/SettingsConfig.h"
#include "edit/BackgroundGenerator.h"
#include "edit/EditCanvas.h"
#include "edit/panel/BackgroundPanel.h"
#include "edit/window/EditWindow.h"
#include "ui/ModernSlider.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kivrel;
using edit::BackgroundSettings;
using edit::BackgroundType;

namespace {

// A picture whose main colours turn with `hue`.
QImage picture(int width, int height, int hue = 0)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor::fromHsv((210 + hue) % 360, 200, 220));
    gradient.setColorAt(0.5, QColor::fromHsv((350 + hue) % 360, 170, 230));
    gradient.setColorAt(1, QColor::fromHsv((40 + hue) % 360, 190, 240));
    p.fillRect(image.rect(), gradient);
    p.fillRect(width / 8, height / 8, width / 3, height / 3, QColor::fromHsv((140 + hue) % 360, 200, 160));
    return image;
}

BackgroundSettings generated()
{
    BackgroundSettings s;
    s.type = BackgroundType::Generated;
    s.genStyle = QStringLiteral("aesthetic-fluid");
    return s;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The simple tab of a generated background around a 4K picture. Cold: the
// picture is new each time, in other colours, so its main colours are worked
// out and the four previews drawn again.
void BM_SimpleTabRebuild(benchmark::State& state)
{
    const bool cold = state.range(0) != 0;
    BackgroundSettings settings = generated();
    QImage photo;
    QImage blur;
    QImage base = picture(3840, 2160);
    ui::BackgroundPanel::Binding binding;
    binding.settings = [&]() -> BackgroundSettings& { return settings; };
    binding.photo = [&]() -> QImage& { return photo; };
    binding.blurSource = [&]() -> QImage& { return blur; };
    binding.baseImage = [&] { return base; };
    QWidget host;
    host.resize(320, 900);
    auto* panel = new ui::BackgroundPanel(binding, ui::Theme::light(), &host);
    panel->resize(320, 900);
    panel->simpleMode = true;
    panel->showRatio = true;
    host.show();
    panel->rebuild();
    settle();
    int hue = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            hue = (hue + 7) % 360;
            base = picture(3840, 2160, hue);
            state.ResumeTiming();
        }
        panel->rebuild();
        settle();
    }
    state.SetLabel(cold ? "cold (main colours and previews new)" : "warm");
}
BENCHMARK(BM_SimpleTabRebuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_StylePreview(benchmark::State& state)
{
    const BackgroundSettings s = generated();
    for (auto _ : state)
        benchmark::DoNotOptimize(edit::generateBackground(s, 96, 54, 96));
    state.SetLabel("one 96 x 54 preview");
}
BENCHMARK(BM_StylePreview)->Unit(benchmark::kMillisecond);

struct Editor {
    Editor()
    {
        window = std::make_unique<ui::EditWindow>(SettingsConfig {});
        window->resize(1220, 780);
        window->show();
        window->openImage(picture(1920, 1080));
        window->mutateBackground(
            QString(), [](BackgroundSettings& s) { s = generated(); }, true);
        window->setSection(ui::EditWindow::Background);
        settle();
        for (QWidget* row : window->backgroundPanel()->findChildren<QWidget*>(QStringLiteral("sliderRow"))) {
            if (row->isVisibleTo(window.get()) && row->property("label").toString() == QStringLiteral("边距"))
                padding = row->findChild<ui::ModernSlider*>();
        }
    }

    std::unique_ptr<ui::EditWindow> window;
    ui::ModernSlider* padding = nullptr;
};

// One value of a padding drag: the change with its undo step, the pattern
// drawn for the new canvas size, the relayout and the canvas repaint.
void BM_PaddingStep(benchmark::State& state)
{
    Editor editor;
    if (!editor.padding) {
        state.SkipWithError("no padding slider");
        return;
    }
    // Values per turn of the event loop: 1 is a slow drag, 4 what a busy
    // loop gathers from a fast one.
    const int perTurn = int(state.range(0));
    int value = 40;
    for (auto _ : state) {
        for (int i = 0; i < perTurn; ++i) {
            value = value >= 60 ? 20 : value + 1;
            editor.padding->setValue(value);
        }
        QCoreApplication::processEvents(); // the pattern, drawn once a turn
        editor.window->canvas()->repaint();
    }
    state.SetItemsProcessed(state.iterations() * perTurn);
    state.SetLabel("1920 x 1080 picture, aesthetic-fluid, " + std::to_string(perTurn) + " value(s) a turn");
}
BENCHMARK(BM_PaddingStep)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_EditorRepaint(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state)
        editor.window->canvas()->repaint();
    state.SetLabel("the same editor, repaint alone");
}
BENCHMARK(BM_EditorRepaint)->Unit(benchmark::kMillisecond);

} // namespace
