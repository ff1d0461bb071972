// The overlay's bars with real input: tools and actions picked from the
// tool bar, where the bars go at the display's edges and after a drag, and
// the output images handed on for copy, save, pin and upload.
#include "OverlayFixture.h"

#include "capture/colors/ColorChipRow.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/LongCaptureToolbar.h"
#include "capture/overlay/ToolbarWidget.h"

#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

#include <map>

using kivrel::ToolType;
using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::ui::CaptureOverlay;

class OverlayBarsTest : public OverlayTest {
protected:
    kivrel::ui::ToolbarWidget* bar() const { return overlay->toolbarWidget(); }
    QRect barRect() const { return bar()->geometry(); }
    void clickButton(ToolType tool)
    {
        QToolButton* button = bar()->buttonFor(tool);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << kivrel::enumToString(tool).toStdString();
        click(button->mapTo(overlay.get(), button->rect().center()));
    }
    kivrel::ui::AttributeBar* attributes() const { return overlay->attributeBarWidget(); }
    // A shown control of the attribute bar by object name or segment key.
    QWidget* control(const QString& name) const
    {
        for (QWidget* w : attributes()->findChildren<QWidget*>()) {
            if ((w->objectName() == name || w->property("kivrelSegmentKey").toString() == name)
                && w->isVisibleTo(attributes()))
                return w;
        }
        return nullptr;
    }
    void select(const QRectF& r)
    {
        drag(r.topLeft(), r.bottomRight());
        ASSERT_EQ(overlay->selectionRect(), r);
    }
};

TEST_F(OverlayBarsTest, EachToolIsPickedFromTheToolbarAndPickedAgainSwitchedOff)
{
    open();
    select(QRectF(300, 200, 800, 500));
    const ToolType tools[] = { ToolType::Rect, ToolType::Arrow, ToolType::Pen, ToolType::Marker,
        ToolType::Eraser, ToolType::Mosaic, ToolType::Text, ToolType::Sequence, ToolType::SmartErase,
        ToolType::Spotlight, ToolType::Magnifier, ToolType::Watermark };
    // A control that only the tool's own attribute row has.
    const std::map<ToolType, QString> rowMarks = {
        { ToolType::Rect, QStringLiteral("circle") },
        { ToolType::Arrow, QStringLiteral("arrowWedge") },
        { ToolType::Pen, QStringLiteral("thickness") },
        { ToolType::Marker, QStringLiteral("markerRect") },
        { ToolType::Eraser, QStringLiteral("attrHintPill") },
        { ToolType::Mosaic, QStringLiteral("blockSize") },
        { ToolType::Text, QStringLiteral("fontFamily") },
        { ToolType::Sequence, QStringLiteral("seqValue") },
        { ToolType::SmartErase, QStringLiteral("eraseBox") },
        { ToolType::Spotlight, QStringLiteral("dim3") },
        { ToolType::Magnifier, QStringLiteral("thicknessCapsule") },
        { ToolType::Watermark, QStringLiteral("watermarkEdit") },
    };
    EXPECT_FALSE(attributes()->isVisible()) << "no tool, no attribute bar";
    for (const ToolType tool : tools) {
        SCOPED_TRACE(kivrel::enumToString(tool).toStdString());
        if (bar()->isCollapsedTool(tool) && !bar()->isExpanded()) {
            QToolButton* expand = bar()->expandButton();
            click(expand->mapTo(overlay.get(), expand->rect().center()));
            ASSERT_TRUE(bar()->isExpanded());
        }
        clickButton(tool);
        EXPECT_EQ(overlay->annotationManager().tool, tool);
        EXPECT_TRUE(bar()->buttonFor(tool)->isChecked());
        EXPECT_TRUE(bar()->isVisible());
        EXPECT_FALSE(barRect().intersects(overlay->selectionRect().toAlignedRect()));
        ASSERT_TRUE(attributes()->isVisible());
        EXPECT_EQ(attributes()->tool(), tool);
        EXPECT_NE(control(rowMarks.at(tool)), nullptr) << rowMarks.at(tool).toStdString();
        EXPECT_EQ(attributes()->y(), barRect().bottom() + 1 + 6) << "6 px under the tool bar";
        for (const auto& [other, mark] : rowMarks) {
            // The shape choice and the width slider recur in other rows, and
            // the watermark has the text's font box.
            const bool shared = mark == QLatin1String("thickness") || mark == QLatin1String("circle")
                || (tool == ToolType::Watermark && other == ToolType::Text);
            if (other != tool && !shared) {
                EXPECT_EQ(control(mark), nullptr) << mark.toStdString() << " of another tool";
            }
        }
    }
    clickButton(ToolType::Watermark);
    EXPECT_EQ(overlay->annotationManager().tool, ToolType::None)
        << "the checked tool's button switches it off";
    EXPECT_FALSE(bar()->buttonFor(ToolType::Watermark)->isChecked());
    EXPECT_FALSE(attributes()->isVisible());
}

// The rectangle tool's 圆形 choice switches the overlay to the ellipse: the
// tool bar keeps its group head checked and the row shows the new choice.
TEST_F(OverlayBarsTest, AVariantPickedInTheAttributeBarSwitchesTheTool)
{
    open();
    select(QRectF(300, 200, 800, 500));
    clickButton(ToolType::Rect);
    QWidget* circle = control(QStringLiteral("circle"));
    ASSERT_NE(circle, nullptr);
    click(circle->mapTo(overlay.get(), circle->rect().center()));
    ASSERT_TRUE(
        kivrel::test::waitUntil([&] { return overlay->annotationManager().tool == ToolType::Circle; }));
    EXPECT_TRUE(bar()->buttonFor(ToolType::Rect)->isChecked());
    EXPECT_EQ(attributes()->tool(), ToolType::Circle);
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return control(QStringLiteral("circle")) != nullptr; }));
    auto* shown = qobject_cast<QAbstractButton*>(control(QStringLiteral("circle")));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isChecked());
    drag(QPointF(400, 300), QPointF(600, 450));
    ASSERT_EQ(overlay->annotationManager().shapes.size(), 1u);
    EXPECT_EQ(overlay->annotationManager().shapes[0]->type, ToolType::Circle);
}

// Options changed on the attribute bar reach what is drawn next, and an
// option changed on the canvas (the wheel) shows on the bar.
TEST_F(OverlayBarsTest, OptionsFromTheAttributeBarReachTheDrawingAndTheWheelShowsOnTheBar)
{
    open();
    select(QRectF(300, 200, 800, 500));
    clickButton(ToolType::Pen);
    QList<kivrel::ui::ColorChip*> chips = attributes()->findChildren<kivrel::ui::ColorChip*>();
    const QString current = overlay->annotationManager().color.toUpper();
    auto other = std::find_if(chips.begin(), chips.end(),
        [&](kivrel::ui::ColorChip* chip) { return chip->color().toUpper() != current; });
    ASSERT_NE(other, chips.end());
    const QString picked = (*other)->color().toUpper();
    QSignalSpy snapChanged(overlay.get(), &CaptureOverlay::markerSnapChanged);
    click((*other)->mapTo(overlay.get(), (*other)->rect().center()));
    ASSERT_TRUE(
        kivrel::test::waitUntil([&] { return overlay->annotationManager().color.toUpper() == picked; }));
    drag(QPointF(400, 300), QPointF(600, 420));
    ASSERT_EQ(overlay->annotationManager().shapes.size(), 1u);
    EXPECT_EQ(overlay->annotationManager().shapes[0]->color.toUpper(), picked);
    EXPECT_EQ(snapChanged.count(), 0) << "a colour leaves the marker-snap setting alone";
    EXPECT_TRUE(bar()->buttonFor(ToolType::Undo)->isEnabled());

    moveTo(QPointF(700, 500));
    wheel(QPointF(700, 500), 4);
    const int thickness = int(std::lround(overlay->annotationManager().baseThickness));
    ASSERT_TRUE(kivrel::test::waitUntil(
        [&] { return attributes()->findChild<QSlider*>(QStringLiteral("thickness")) != nullptr; }));
    EXPECT_EQ(attributes()->findChild<QSlider*>(QStringLiteral("thickness"))->value(), thickness);
    EXPECT_EQ(attributes()->y(), barRect().bottom() + 1 + 6);
}

// With a tool the pair forms a stack: at the bottom edge the whole stack
// goes above the selection; a tool bar dragged to the bottom puts the
// attribute bar above itself.
TEST_F(OverlayBarsTest, TheAttributeBarStacksUnderTheToolBarAndFlipsWhenDraggedLow)
{
    open();
    select(QRectF(400, 300, 800, 300));
    clickButton(ToolType::Pen);
    ASSERT_TRUE(attributes()->isVisible());
    const int th = barRect().height(), ah = attributes()->height();

    const QRectF low(400, 690, 800, 300); // room below for the tool bar alone, not the stack
    ASSERT_LE(low.bottom() + 15 + th, overlay->height() - 15);
    ASSERT_GT(low.bottom() + 15 + th + 6 + ah, overlay->height() - 15);
    overlay->setSelection(low);
    EXPECT_EQ(barRect().y(), int(low.y()) - (th + 6 + ah) - 15);
    EXPECT_EQ(attributes()->y(), barRect().bottom() + 1 + 6);
    EXPECT_EQ(attributes()->x(), barRect().x());

    const QPointF grip(barRect().left() + 3, barRect().center().y());
    drag(grip, QPointF(grip.x(), overlay->height() - 2));
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return barRect().bottom() == overlay->height() - 1 - 4; }));
    EXPECT_EQ(attributes()->geometry().bottom(), barRect().top() - 1 - 6) << "above the dragged tool bar";
}

// Where the tool bar goes for selections at each edge and corner of the
// 1920 x 1080 display: below with its right edge under the selection's,
// above when there is no room below, inside at the bottom when there is
// none above either; 10 px from the left edge and 20 px from the right
// edge at least.
TEST_F(OverlayBarsTest, BarFollowsTheSelectionAndFlipsAtTheEdges)
{
    open();
    select(QRectF(400, 300, 600, 300));
    const int th = barRect().height();
    const int W = overlay->width(), H = overlay->height();
    ASSERT_LT(barRect().width(), 1300);
    enum Across { RightEdges, RightInset, LeftInset };
    enum Along { Below, Above, Inside };
    struct Case {
        const char* name;
        QRectF selection;
        Across across;
        Along along;
    };
    const Case cases[] = {
        { "middle", { 400, 300, 1200, 300 }, RightEdges, Below },
        { "left edge", { 0, 300, 200, 300 }, LeftInset, Below },
        { "right edge", { 1500, 300, 420, 300 }, RightInset, Below },
        { "top edge", { 600, 0, 1000, 300 }, RightEdges, Below },
        { "bottom edge", { 600, 800, 1000, 280 }, RightEdges, Above },
        { "top-left corner", { 0, 0, 200, 200 }, LeftInset, Below },
        { "top-right corner", { 1700, 0, 220, 200 }, RightInset, Below },
        { "bottom-left corner", { 0, 900, 200, 180 }, LeftInset, Above },
        { "bottom-right corner", { 1700, 900, 220, 180 }, RightInset, Above },
        { "whole height", { 600, 0, 800, 1080 }, RightEdges, Inside },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        overlay->setSelection(c.selection);
        ASSERT_TRUE(bar()->isVisible());
        const QRect b = barRect();
        const QRectF& s = c.selection;
        switch (c.across) {
        case RightEdges:
            EXPECT_EQ(b.x() + b.width(), int(s.x() + s.width()));
            break;
        case RightInset:
            EXPECT_EQ(b.x() + b.width(), W - 20);
            break;
        case LeftInset:
            EXPECT_EQ(b.x(), 10);
            break;
        }
        switch (c.along) {
        case Below:
            EXPECT_EQ(b.y(), int(s.y() + s.height() + 15));
            break;
        case Above:
            EXPECT_EQ(b.y(), int(s.y() - th - 15));
            break;
        case Inside:
            EXPECT_EQ(b.y(), H - th - 15);
            break;
        }
    }
}

TEST_F(OverlayBarsTest, ADraggedBarStaysWherePutAndInsideTheDisplay)
{
    open();
    select(QRectF(400, 300, 600, 300));
    const QRect before = barRect();
    // Drag by the bar's margin, then by a button: neither clicks anything.
    const QPointF margin(before.left() + 3, before.center().y());
    drag(margin, margin + QPointF(-120, 200));
    ASSERT_TRUE(
        kivrel::test::waitUntil([&] { return barRect().topLeft() == before.topLeft() + QPoint(-120, 200); }));
    QToolButton* copy = bar()->buttonFor(ToolType::Copy);
    QSignalSpy copied(overlay.get(), &CaptureOverlay::copyRequested);
    const QPointF onCopy = copy->mapTo(overlay.get(), copy->rect().center());
    drag(onCopy, onCopy + QPointF(0, -60));
    ASSERT_TRUE(
        kivrel::test::waitUntil([&] { return barRect().topLeft() == before.topLeft() + QPoint(-120, 140); }));
    EXPECT_EQ(copied.count(), 0) << "the release that ends a drag does not click";

    // The selection moves on; the dragged bar stays.
    const QPoint dragged = barRect().topLeft();
    overlay->setSelection(QRectF(100, 100, 300, 200));
    EXPECT_EQ(barRect().topLeft(), dragged);

    // Dragged past the display's bottom-right corner it is pulled back 4 px
    // inside.
    const QPointF grip(barRect().left() + 3, barRect().center().y());
    drag(grip, QPointF(overlay->width() - 1, overlay->height() - 1));
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return barRect().bottom() == overlay->height() - 1 - 4; }));
    EXPECT_LE(barRect().right(), overlay->width() - 1 - 4);

    // A new selection drops the dragged place: the bar follows it again.
    click(QPointF(1500, 300), 3);
    select(QRectF(400, 300, 600, 300));
    EXPECT_EQ(barRect().topLeft(), before.topLeft());
}

// The image handed on by each output is the selection with its annotations
// exactly as the document renders, at the frozen image's own device pixels,
// with the selected shape's handles left out; a pin also carries where the
// selection lies on the desktop.
TEST_F(OverlayBarsTest, OutputsCarryTheRenderedDocumentAndTheRectangle)
{
    for (const double ratio : { 1.0, 2.0 }) {
        SCOPED_TRACE(ratio);
        open(QRect(0, 0, 1920, 1080), ratio);
        const QRect selection(300, 200, 500, 400);
        select(selection);
        clickButton(ToolType::Mosaic);
        drag(QPointF(340, 240), QPointF(440, 320));
        clickButton(ToolType::Arrow);
        drag(QPointF(700, 550), QPointF(450, 330));
        // Shapes that draw against the canvas: the spotlight darkens the rest
        // of it, the magnifier reads the picture under it.
        overlay->setTool(ToolType::Spotlight);
        drag(QPointF(340, 420), QPointF(440, 560));
        overlay->setTool(ToolType::Magnifier);
        drag(QPointF(720, 420), QPointF(770, 470));
        clickButton(ToolType::Rect);
        drag(QPointF(560, 250), QPointF(780, 380));
        ASSERT_EQ(overlay->annotationManager().shapes.size(), 5u);
        ASSERT_NE(overlay->annotationManager().activeShape, nullptr) << "the new rectangle is selected";

        QSignalSpy copied(overlay.get(), &CaptureOverlay::copyRequested);
        QSignalSpy saved(overlay.get(), &CaptureOverlay::saveRequested);
        QSignalSpy pinned(overlay.get(), &CaptureOverlay::pinRequested);
        for (const ToolType action : { ToolType::Copy, ToolType::Save, ToolType::Pin })
            clickButton(action);
        ASSERT_EQ(copied.count(), 1);
        ASSERT_EQ(saved.count(), 1);
        ASSERT_EQ(pinned.count(), 1);
        EXPECT_EQ(pinned[0][1].toRect(), QRect(300, 200, 500, 400));

        const QImage frozen = kivrel::test::makeFrozenImage(QSize(1920, 1080), ratio);
        const QImage expected = kivrel::test::renderDocument(
            frozen, selection, overlay->annotationManager().serializeAnnotations());
        ASSERT_EQ(expected.size(), selection.size() * ratio);
        for (const QImage& image :
            { copied[0][0].value<QImage>(), saved[0][0].value<QImage>(), pinned[0][0].value<QImage>() }) {
            QPoint first;
            EXPECT_EQ(kivrel::test::differingPixels(image, expected, &first), 0)
                << "first at " << first.x() << "," << first.y();
            EXPECT_DOUBLE_EQ(image.devicePixelRatio(), ratio);
        }
        QPoint unused;
        const QImage plain = frozen.copy(QRect(selection.topLeft() * ratio, selection.size() * ratio));
        EXPECT_GT(kivrel::test::differingPixels(copied[0][0].value<QImage>(), plain, &unused), 0)
            << "the annotations are painted";
        EXPECT_NE(overlay->annotationManager().activeShape, nullptr)
            << "the output leaves the selected shape alone";
        TearDown();
    }
}

// A tool's colour and width are the user's choice until changed again: the
// next capture starts the arrow as it was left, each tool keeps its own, and
// a marker starts as wide as a line of text.
TEST_F(OverlayBarsTest, EachToolKeepsItsColourAndWidthIntoTheNextCapture)
{
    config.toolGuideShown = true; // its bubble would cover the colours
    open();
    select(QRectF(300, 200, 800, 500));
    clickButton(ToolType::Arrow);
    const QString defaultColour = overlay->annotationManager().color.toUpper();
    QList<kivrel::ui::ColorChip*> chips = attributes()->findChildren<kivrel::ui::ColorChip*>();
    auto other = std::find_if(chips.begin(), chips.end(), [&](kivrel::ui::ColorChip* chip) {
        return chip->color().toUpper() != defaultColour && chip->isVisibleTo(overlay.get());
    });
    ASSERT_NE(other, chips.end());
    const QString picked = (*other)->color().toUpper();
    click((*other)->mapTo(overlay.get(), (*other)->rect().center()));
    ASSERT_TRUE(
        kivrel::test::waitUntil([&] { return overlay->annotationManager().color.toUpper() == picked; }));
    moveTo(QPointF(700, 500));
    for (int i = 0; i < 12; ++i)
        wheel(QPointF(700, 500), 4);
    ASSERT_EQ(overlay->annotationManager().baseThickness, 15);
    drag(QPointF(400, 300), QPointF(600, 420));
    ASSERT_EQ(overlay->annotationManager().shapes.size(), 1u);

    // The pen has a style of its own.
    clickButton(ToolType::Pen);
    EXPECT_EQ(overlay->annotationManager().color.toUpper(), defaultColour);
    EXPECT_EQ(overlay->annotationManager().baseThickness, 3);

    // The capture ends; the next one is a new overlay.
    overlay->hide();
    overlay.reset();
    pumpEvents(30);
    open();
    select(QRectF(300, 200, 800, 500));
    struct Case {
        ToolType tool;
        QString colour;
        double thickness;
    };
    for (const Case& c : { Case { ToolType::Arrow, picked, 15 }, Case { ToolType::Pen, defaultColour, 3 },
             Case { ToolType::Marker, defaultColour, 12 }, Case { ToolType::Arrow, picked, 15 } }) {
        SCOPED_TRACE(kivrel::enumToString(c.tool).toStdString());
        clickButton(c.tool);
        EXPECT_EQ(overlay->annotationManager().tool, c.tool);
        EXPECT_EQ(overlay->annotationManager().color.toUpper(), c.colour);
        EXPECT_EQ(overlay->annotationManager().baseThickness, c.thickness);
        // The attribute bar shows the tool's own width.
        auto* slider = attributes()->findChild<QSlider*>(QStringLiteral("thickness"));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->value(), int(c.thickness));
    }
    drag(QPointF(400, 300), QPointF(600, 420));
    ASSERT_EQ(overlay->annotationManager().shapes.size(), 1u);
    EXPECT_EQ(overlay->annotationManager().shapes[0]->color.toUpper(), picked);
    EXPECT_EQ(overlay->annotationManager().shapes[0]->thickness, 15);
}

// Expanding the bar grows it from where it was; the fold button next to
// the gear puts it back, at the same place with the same buttons.
TEST_F(OverlayBarsTest, TheExpandedBarFoldsBackAndKeepsItsSide)
{
    open();
    select(QRectF(300, 200, 1000, 500));
    const int foldedWidth = barRect().width();
    // A selection whose right edge leaves room for the folded bar but not
    // for the expanded one, which is four tools wider.
    const QRectF selection(foldedWidth - 240, 200, 300, 300);
    overlay->setSelection(selection);
    pumpEvents(30);
    const QRect folded = barRect();
    ASSERT_EQ(folded.right() + 1, int(selection.right()))
        << "the folded bar ends under the selection's right edge";
    ASSERT_TRUE(bar()->hasCollapsedTools());
    QToolButton* arrow = bar()->expandButton();
    click(arrow->mapTo(overlay.get(), arrow->rect().center()));
    ASSERT_TRUE(bar()->isExpanded());
    const QRect expanded = barRect();
    EXPECT_GT(expanded.width(), folded.width());
    // It grew to the left: its right end stays at or right of where it was
    // and it reaches no further right than the room needs.
    EXPECT_LE(expanded.left(), folded.left());
    EXPECT_GE(expanded.right(), folded.right());
    EXPECT_EQ(expanded.top(), folded.top());
    EXPECT_EQ(bar()->collapsedWidth(), folded.width());

    QToolButton* fold = bar()->collapseButton();
    ASSERT_TRUE(fold->isVisible());
    EXPECT_FALSE(fold->toolTip().isEmpty());
    click(fold->mapTo(overlay.get(), fold->rect().center()));
    EXPECT_FALSE(bar()->isExpanded());
    EXPECT_EQ(barRect(), folded);
    EXPECT_FALSE(fold->isVisible());

    // While a collapsed tool is in use it stays on the bar: no fold button.
    click(arrow->mapTo(overlay.get(), arrow->rect().center()));
    clickButton(ToolType::Spotlight);
    EXPECT_TRUE(bar()->isExpanded());
    EXPECT_FALSE(fold->isVisible());
    clickButton(ToolType::Pen);
    EXPECT_TRUE(fold->isVisible());

    // Tips name the key of a button where there is one.
    EXPECT_TRUE(bar()->buttonFor(ToolType::Cancel)->toolTip().contains(QStringLiteral("Esc")));
    auto* longBar = overlay->findChild<kivrel::ui::LongCaptureToolbar*>();
    ASSERT_NE(longBar, nullptr);
    EXPECT_TRUE(
        longBar->button(kivrel::ui::LongCaptureToolbar::Cancel)->toolTip().contains(QStringLiteral("Esc")));
}
