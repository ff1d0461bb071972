#include "ui/Cursors.h"
#include "ui/FlowLayout.h"
#include "ui/MenuPanel.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

// The brush cursor is rebuilt on every brush-size step (wheel turns while
// drawing): diameter in logical pixels at the given scale.
static void BM_BrushCursorImage(benchmark::State& state)
{
    const double diameter = double(state.range(0));
    const double scale = double(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(kivrel::ui::brushCursorImage(diameter, QColor(230, 60, 60), 0.8, scale));
}
BENCHMARK(BM_BrushCursorImage)->Args({ 8, 1 })->Args({ 60, 1 })->Args({ 60, 2 })->Args({ 400, 2 });

// One paint of a twelve-row menu with icons, shortcuts, checks and sections.
static void BM_MenuPanelPaint(benchmark::State& state)
{
    kivrel::ui::MenuPanel panel(kivrel::ui::Theme::light());
    QList<kivrel::ui::MenuPanel::Item> items;
    for (int i = 0; i < 12; ++i) {
        kivrel::ui::MenuPanel::Item item;
        item.text = QStringLiteral("菜单项 %1").arg(i);
        item.icon = kivrel::ui::IconRef { QStringLiteral("ed_link") };
        item.shortcut = i % 3 == 0 ? QStringLiteral("Ctrl+%1").arg(i) : QString();
        item.checked = i % 4 == 0;
        item.section = i < 6 ? QStringLiteral("编辑") : QStringLiteral("视图");
        item.separatorBefore = i % 5 == 0;
        items.append(item);
    }
    panel.setItems(items);
    QImage target(panel.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        panel.render(&target);
    }
}
BENCHMARK(BM_MenuPanelPaint);

// heightForWidth of a flow of 200 chips, asked on every resize of a panel.
static void BM_FlowLayoutHeightForWidth(benchmark::State& state)
{
    QWidget parent;
    auto* layout = new kivrel::ui::FlowLayout(&parent, 8, 8);
    for (int i = 0; i < 200; ++i) {
        auto* chip = new QWidget(&parent);
        chip->setFixedSize(40 + i % 50, 32);
        layout->addWidget(chip);
    }
    int width = 200;
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout->heightForWidth(width));
        width = width == 400 ? 200 : width + 1;
    }
}
BENCHMARK(BM_FlowLayoutHeightForWidth);
