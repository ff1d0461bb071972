#include "config/ToolbarLayout.h"
#include "capture/overlay/ToolbarWidget.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using kivrel::ToolbarToolEntry;
using kivrel::ToolType;
using kivrel::ui::ToolbarWidget;

namespace {

void send(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons
        = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QList<ToolType> visibleTools(const ToolbarWidget& bar)
{
    QList<ToolType> tools;
    for (int t = 1; t <= 26; ++t) {
        QToolButton* b = bar.buttonFor(ToolType(t));
        if (b && !b->isHidden())
            tools.append(ToolType(t));
    }
    return tools;
}

} // namespace

TEST(ToolbarWidgetTest, LabelsAndGroupHeads)
{
    for (ToolType t :
        { ToolType::None, ToolType::Circle, ToolType::Line, ToolType::MosaicPen, ToolType::AiVision })
        EXPECT_TRUE(ToolbarWidget::labelFor(t).isEmpty());
    EXPECT_EQ(ToolbarWidget::labelFor(ToolType::Rect), QStringLiteral("形状"));
    EXPECT_EQ(ToolbarWidget::representativeOf(ToolType::Circle), ToolType::Rect);
    EXPECT_EQ(ToolbarWidget::representativeOf(ToolType::Line), ToolType::Arrow);
    EXPECT_EQ(ToolbarWidget::representativeOf(ToolType::MosaicPen), ToolType::Mosaic);
    EXPECT_EQ(ToolbarWidget::representativeOf(ToolType::Pen), ToolType::Pen);
}

TEST(ToolbarWidgetTest, CheckedButtonsFollowTheGroupHead)
{
    ToolbarWidget bar;
    QSignalSpy selected(&bar, &ToolbarWidget::toolSelected);
    bar.setCurrentTool(ToolType::Circle);
    EXPECT_TRUE(bar.buttonFor(ToolType::Rect)->isChecked());
    bar.buttonFor(ToolType::Rect)->click();
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].value<ToolType>(), ToolType::None) << "clicking the checked head switches off";
    bar.setCurrentTool(ToolType::Line);
    EXPECT_TRUE(bar.buttonFor(ToolType::Arrow)->isChecked());
    bar.setCurrentTool(ToolType::MosaicPen);
    EXPECT_TRUE(bar.buttonFor(ToolType::Mosaic)->isChecked());
    bar.buttonFor(ToolType::Pen)->click();
    EXPECT_EQ(selected.last()[0].value<ToolType>(), ToolType::Pen);
    bar.setCurrentTool(ToolType::None);
    for (int t = 1; t <= 26; ++t) {
        if (QToolButton* b = bar.buttonFor(ToolType(t))) {
            EXPECT_FALSE(b->isChecked()) << t;
        }
    }
    for (ToolType t : { ToolType::Ocr, ToolType::Undo, ToolType::Copy })
        EXPECT_FALSE(bar.buttonFor(t)->isCheckable());
}

TEST(ToolbarWidgetTest, CollapsedToolsAndExpansion)
{
    ToolbarWidget bar;
    const QList<ToolType> hidden
        = { ToolType::SmartErase, ToolType::Spotlight, ToolType::Magnifier, ToolType::Watermark };
    for (ToolType t : hidden)
        EXPECT_FALSE(visibleTools(bar).contains(t));
    EXPECT_FALSE(bar.expandButton()->isHidden());

    QSignalSpy layout(&bar, &ToolbarWidget::layoutChanged);
    bar.setCurrentTool(ToolType::SmartErase);
    EXPECT_TRUE(bar.isExpanded());
    EXPECT_EQ(layout.count(), 1);
    for (ToolType t : hidden)
        EXPECT_TRUE(visibleTools(bar).contains(t));

    QSignalSpy config(&bar, &ToolbarWidget::configRequested);
    bar.expandButton()->click();
    EXPECT_EQ(config.count(), 1) << "the expanded arrow asks for configuration";

    QList<ToolbarToolEntry> all = kivrel::toolbar_layout::defaultEntries();
    for (ToolbarToolEntry& e : all)
        e.visible = true;
    bar.setLayoutEntries(all);
    EXPECT_TRUE(bar.expandButton()->isHidden());
    const int before = int(layout.count());
    bar.setLayoutEntries(all);
    EXPECT_EQ(layout.count(), before) << "the same layout again emits nothing";
}

TEST(ToolbarWidgetTest, ButtonSizesWithAndWithoutLabels)
{
    ToolbarWidget bar;
    bar.setShowText(false);
    EXPECT_EQ(bar.buttonFor(ToolType::Rect)->size(), QSize(30, 30));
    EXPECT_EQ(bar.expandButton()->size(), QSize(20, 30));
    bar.setShowText(true);
    for (int t = 1; t <= 26; ++t) {
        if (QToolButton* b = bar.buttonFor(ToolType(t))) {
            EXPECT_EQ(b->height(), 44);
            EXPECT_GE(b->width(), 40);
            EXPECT_LE(b->width(), 88);
        }
    }
}

TEST(ToolbarWidgetTest, DragStartsAfterFourPixelsAndSwallowsTheClick)
{
    QWidget host;
    host.resize(1200, 400);
    auto* bar = new ToolbarWidget(&host);
    bar->move(100, 100);
    QToolButton* pen = bar->buttonFor(ToolType::Pen);
    QSignalSpy selected(bar, &ToolbarWidget::toolSelected);
    QSignalSpy dragged(bar, &ToolbarWidget::dragRequested);
    const QPoint c = pen->rect().center();

    send(pen, QEvent::MouseButtonPress, c);
    send(pen, QEvent::MouseMove, c + QPoint(3, 1));
    send(pen, QEvent::MouseButtonRelease, c + QPoint(3, 1));
    EXPECT_EQ(dragged.count(), 0);
    EXPECT_EQ(selected.count(), 1) << "a small wobble is still a click";

    send(pen, QEvent::MouseButtonPress, c);
    send(pen, QEvent::MouseMove, c + QPoint(5, 0));
    send(pen, QEvent::MouseMove, c + QPoint(20, 10));
    send(pen, QEvent::MouseButtonRelease, c + QPoint(20, 10));
    ASSERT_EQ(dragged.count(), 2);
    EXPECT_EQ(dragged.last()[0].toPoint(), QPoint(120, 110));
    EXPECT_EQ(selected.count(), 1) << "the release that ends a drag clicks nothing";

    send(pen, QEvent::MouseButtonPress, c, Qt::RightButton);
    send(pen, QEvent::MouseMove, c + QPoint(30, 0), Qt::RightButton);
    EXPECT_EQ(dragged.count(), 2) << "the right button does not drag";
}
