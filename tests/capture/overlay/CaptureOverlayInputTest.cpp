#include "OverlayFixture.h"

#include "capture/overlay/ToolbarWidget.h"

#include <QDir>
#include <QSignalSpy>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

using kivrel::ToolType;
using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::ui::CaptureOverlay;

namespace {

const QRectF kSelection(400, 300, 400, 300);

QPointF handlePoint(const QRectF& r, int zone)
{
    const double xs[]
        = { r.left(), r.center().x(), r.right(), r.left(), r.right(), r.left(), r.center().x(), r.right() };
    const double ys[]
        = { r.top(), r.top(), r.top(), r.center().y(), r.center().y(), r.bottom(), r.bottom(), r.bottom() };
    return { xs[zone], ys[zone] };
}

} // namespace

TEST_F(OverlayTest, DragDrawsASelectionAndShowsTheToolbar)
{
    open();
    QSignalSpy started(overlay.get(), &CaptureOverlay::selectionStarted);
    drag(QPointF(400, 300), QPointF(800, 600));
    EXPECT_EQ(overlay->selectionRect(), kSelection);
    EXPECT_EQ(overlay->dragState(), 0);
    EXPECT_EQ(started.count(), 1);
    ASSERT_TRUE(overlay->toolbarWidget()->isVisible());
    EXPECT_FALSE(overlay->toolbarWidget()->geometry().intersects(kSelection.toRect()))
        << "the bar sits outside the selection when there is room";
}

TEST_F(OverlayTest, ADragOutsideTheScreenStaysInside)
{
    open();
    drag(QPointF(1800, 900), QPointF(2100, 1300)); // into the right monitor and below
    EXPECT_EQ(overlay->selectionRect(), QRectF(1800, 900, 120, 180));
}

TEST_F(OverlayTest, MoveInsideAndStopAtTheEdge)
{
    open();
    overlay->setSelection(kSelection);
    drag(QPointF(600, 450), QPointF(650, 420));
    EXPECT_EQ(overlay->selectionRect(), kSelection.translated(50, -30));
    drag(QPointF(650, 420), QPointF(50, 100));
    EXPECT_EQ(overlay->selectionRect(), QRectF(0, 0, 400, 300)) << "stopped at the edge, size kept";
}

TEST_F(OverlayTest, ResizeByEachHandle)
{
    open();
    const QPointF d(30, 20);
    const QRectF expected[] = {
        QRectF(430, 320, 370, 280),
        QRectF(400, 320, 400, 280),
        QRectF(400, 320, 430, 280),
        QRectF(430, 300, 370, 300),
        QRectF(400, 300, 430, 300),
        QRectF(430, 300, 370, 320),
        QRectF(400, 300, 400, 320),
        QRectF(400, 300, 430, 320),
    };
    for (int zone = 0; zone < 8; ++zone) {
        overlay->setSelection(kSelection);
        const QPointF from = handlePoint(kSelection, zone);
        drag(from, from + d);
        EXPECT_EQ(overlay->selectionRect(), expected[zone]) << "zone " << zone;
    }
    overlay->setSelection(kSelection);
    drag(handlePoint(kSelection, 4), QPointF(300, 450));
    EXPECT_EQ(overlay->selectionRect(), QRectF(300, 300, 100, 300)) << "turned over, normalised";
}

TEST_F(OverlayTest, AClickTakesTheDetectedWindowAndRightClickClearsThenCloses)
{
    open();
    kivrel::platform::WindowInfo window;
    window.bounds = QRectF(200, 150, 700, 450);
    overlay->setDetectionSources({ window }, nullptr);
    moveTo(QPointF(500, 500));
    moveTo(QPointF(501, 501));
    // The card's body under its title bar is the innermost level the image
    // shows; Space goes to the window.
    EXPECT_TRUE(window.bounds.contains(overlay->highlightTarget()));
    key(QStringLiteral("space"));
    EXPECT_EQ(overlay->highlightTarget(), window.bounds);
    click(QPointF(501, 501));
    EXPECT_EQ(overlay->selectionRect(), window.bounds);

    QSignalSpy closed(overlay.get(), &CaptureOverlay::closeRequested);
    click(QPointF(100, 100), 3);
    EXPECT_TRUE(overlay->selectionRect().isEmpty());
    EXPECT_EQ(closed.count(), 0);
    click(QPointF(100, 100), 3);
    EXPECT_EQ(closed.count(), 1);

    overlay->setDetectionSources({}, nullptr);
    click(QPointF(1500, 100));
    EXPECT_TRUE(overlay->selectionRect().isEmpty()) << "a click with nothing detected selects nothing";
    EXPECT_FALSE(overlay->toolbarWidget()->isVisible());
}

TEST_F(OverlayTest, InAppHotkeysAndEscape)
{
    config.builtin.selectFullScreen.combo
        = kivrel::KeyCombo::fromStorageString(QStringLiteral("meta+65")); // Ctrl+A
    config.builtin.prevHistory.combo
        = kivrel::KeyCombo::fromStorageString(QStringLiteral("meta+44")); // Ctrl+,
    config.builtin.nextHistory.enabled = false;
    config.builtin.nextHistory.combo = kivrel::KeyCombo::fromStorageString(QStringLiteral("meta+46"));
    open();
    QSignalSpy started(overlay.get(), &CaptureOverlay::selectionStarted);
    key(QStringLiteral("a"), { QStringLiteral("Control_L") });
    EXPECT_EQ(overlay->selectionRect(), QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(started.count(), 1);

    QSignalSpy history(overlay.get(), &CaptureOverlay::historyNavigate);
    key(QStringLiteral("comma"), { QStringLiteral("Control_L") });
    key(QStringLiteral("period"), { QStringLiteral("Control_L") });
    ASSERT_EQ(history.count(), 1) << "a switched-off hotkey does nothing";
    EXPECT_EQ(history[0][0].toInt(), -1);

    QSignalSpy closed(overlay.get(), &CaptureOverlay::closeRequested);
    key(QStringLiteral("Escape"));
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(OverlayTest, DrawWithToolbarToolsThenUndoAndRedo)
{
    open();
    drag(QPointF(400, 300), QPointF(800, 600));
    auto* bar = overlay->toolbarWidget();
    ASSERT_TRUE(bar->isVisible());

    QToolButton* rect = bar->buttonFor(ToolType::Rect);
    click(rect->mapTo(overlay.get(), rect->rect().center()));
    EXPECT_EQ(overlay->annotationManager().tool, ToolType::Rect);
    EXPECT_TRUE(rect->isChecked());
    drag(QPointF(450, 350), QPointF(550, 420));
    ASSERT_EQ(overlay->annotationManager().shapes.size(), 1u);
    EXPECT_EQ(overlay->annotationManager().shapes[0]->type, ToolType::Rect);

    QToolButton* arrow = bar->buttonFor(ToolType::Arrow);
    click(arrow->mapTo(overlay.get(), arrow->rect().center()));
    EXPECT_EQ(overlay->annotationManager().tool, ToolType::Arrow);
    drag(QPointF(600, 500), QPointF(700, 400));
    ASSERT_EQ(overlay->annotationManager().shapes.size(), 2u);
    EXPECT_EQ(overlay->annotationManager().shapes[1]->type, ToolType::Arrow);
    EXPECT_TRUE(bar->buttonFor(ToolType::Undo)->isEnabled());

    key(QStringLiteral("z"), { QStringLiteral("Control_L") });
    EXPECT_EQ(overlay->annotationManager().shapes.size(), 1u);
    key(QStringLiteral("z"), { QStringLiteral("Control_L"), QStringLiteral("Shift_L") });
    EXPECT_EQ(overlay->annotationManager().shapes.size(), 2u);
    key(QStringLiteral("z"), { QStringLiteral("Super_L") });
    EXPECT_EQ(overlay->annotationManager().shapes.size(), 1u);
    key(QStringLiteral("y"), { QStringLiteral("Control_L") });
    EXPECT_EQ(overlay->annotationManager().shapes.size(), 2u);

    QToolButton* undo = bar->buttonFor(ToolType::Undo);
    click(undo->mapTo(overlay.get(), undo->rect().center()));
    EXPECT_EQ(overlay->annotationManager().shapes.size(), 1u);
    EXPECT_TRUE(bar->buttonFor(ToolType::Redo)->isEnabled());

    QSignalSpy copied(overlay.get(), &CaptureOverlay::copyRequested);
    key(QStringLiteral("Return"));
    ASSERT_EQ(copied.count(), 1);
    EXPECT_EQ(copied[0][0].value<QImage>().size(), QSize(400, 300));

    const QString path
        = QDir(QStringLiteral(KIVREL_TEST_ARTIFACTS)).filePath(QStringLiteral("capture-overlay.png"));
    QDir().mkpath(QFileInfo(path).path());
    moveTo(QPointF(1200, 700));
    overlay->setTool(ToolType::None);
    moveTo(QPointF(1210, 380));
    EXPECT_TRUE(overlay->grab().save(path)) << path.toStdString();
}

TEST_F(OverlayTest, WheelChangesTheToolSize)
{
    open();
    overlay->setSelection(kSelection);
    overlay->setTool(ToolType::Pen);
    moveTo(QPointF(600, 450));
    const double before = overlay->annotationManager().thickness;
    wheel(QPointF(600, 450), 4); // up
    const double up = overlay->annotationManager().thickness;
    EXPECT_DOUBLE_EQ(std::abs(up - before), 1.0);
    wheel(QPointF(600, 450), 5); // down
    EXPECT_DOUBLE_EQ(overlay->annotationManager().thickness, before);

    overlay->setTool(ToolType::Magnifier);
    const double zoom = overlay->annotationManager().magnifierZoom;
    wheel(QPointF(600, 450), 4);
    EXPECT_NEAR(std::abs(overlay->annotationManager().magnifierZoom - zoom), 0.2, 1e-9);

    overlay->setTool(ToolType::Eraser);
    const double eraser = overlay->annotationManager().thickness;
    wheel(QPointF(600, 450), 4);
    EXPECT_DOUBLE_EQ(overlay->annotationManager().thickness, eraser) << "the eraser has no wheel size";
}

TEST_F(OverlayTest, ShiftTogglesTheColourFormatAndCCopiesTheColour)
{
    open();
    moveTo(QPointF(300, 260));
    EXPECT_EQ(overlay->colorReadoutFormat(), QStringLiteral("hex"));
    key(QStringLiteral("Shift_L"));
    EXPECT_EQ(overlay->colorReadoutFormat(), QStringLiteral("rgb"));
    QSignalSpy copied(overlay.get(), &CaptureOverlay::colorCopied);
    key(QStringLiteral("c"));
    ASSERT_EQ(copied.count(), 1);
    EXPECT_EQ(copied[0][0].toString(), QStringLiteral("249, 52, 66"));
    key(QStringLiteral("Shift_L"));
    EXPECT_EQ(overlay->colorReadoutFormat(), QStringLiteral("hex"));
}

TEST_F(OverlayTest, CursorFollowsWhatAPressWouldDo)
{
    open();
    moveTo(QPointF(100, 100));
    EXPECT_EQ(overlay->appliedCursorShape(), Qt::CrossCursor);
    overlay->setSelection(kSelection);
    const Qt::CursorShape zoneCursors[] = { Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
        Qt::SizeHorCursor, Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor };
    for (int zone = 0; zone < 8; ++zone) {
        moveTo(handlePoint(kSelection, zone) + QPointF(1, 1));
        EXPECT_EQ(overlay->appliedCursorShape(), zoneCursors[zone]) << "zone " << zone;
    }
    moveTo(QPointF(600, 450));
    EXPECT_EQ(overlay->appliedCursorShape(), Qt::SizeAllCursor);
    moveTo(QPointF(100, 100));
    EXPECT_EQ(overlay->appliedCursorShape(), Qt::CrossCursor);

    overlay->setTool(ToolType::Text);
    moveTo(QPointF(600, 450));
    EXPECT_EQ(overlay->appliedCursorShape(), Qt::IBeamCursor);
    moveTo(QPointF(100, 100));
    EXPECT_EQ(overlay->appliedCursorShape(), Qt::ArrowCursor) << "outside the selection with a tool";

    overlay->setTool(ToolType::Pen);
    EXPECT_TRUE(overlay->usesBrushCursor());
    moveTo(QPointF(600, 450));
    EXPECT_EQ(overlay->appliedCursorShape(), Qt::CrossCursor);
    EXPECT_EQ(overlay->cursor().shape(), Qt::BitmapCursor) << "the brush cursor stands in for the cross";
    moveTo(QPointF(600, 300.5));
    EXPECT_EQ(overlay->appliedCursorShape(), Qt::SizeVerCursor) << "the narrow top band still resizes";
}

TEST_F(OverlayTest, EveryDrawingToolMakesItsShapeAndDeleteRemovesIt)
{
    open();
    overlay->setSelection(kSelection);
    const ToolType tools[] = { ToolType::Rect, ToolType::Circle, ToolType::Line, ToolType::Arrow,
        ToolType::Pen, ToolType::Marker, ToolType::Mosaic, ToolType::MosaicPen, ToolType::SmartErase,
        ToolType::Spotlight, ToolType::Magnifier, ToolType::Sequence };
    for (ToolType tool : tools) {
        overlay->resetSelection();
        overlay->setSelection(kSelection);
        overlay->setTool(tool);
        drag(QPointF(450, 350), QPointF(560, 440));
        const auto& shapes = overlay->annotationManager().shapes;
        ASSERT_EQ(shapes.size(), 1u) << kivrel::enumToString(tool).toStdString();
        EXPECT_EQ(shapes[0]->type, tool) << kivrel::enumToString(tool).toStdString();
    }
    ASSERT_NE(overlay->annotationManager().activeShape, nullptr);
    key(QStringLiteral("Delete"));
    EXPECT_TRUE(overlay->annotationManager().shapes.empty());
    EXPECT_EQ(overlay->selectionRect(), kSelection) << "the selection stays";
}

TEST_F(OverlayTest, APressOutsideTheSelectionWithAToolStartsNothing)
{
    open();
    overlay->setSelection(kSelection);
    overlay->setTool(ToolType::Pen);
    drag(QPointF(100, 100), QPointF(200, 200));
    EXPECT_TRUE(overlay->annotationManager().shapes.empty());
    EXPECT_EQ(overlay->selectionRect(), kSelection);
}

TEST_F(OverlayTest, PickModeHandsOverTheRegion)
{
    open(QRect(0, 0, 1920, 1080));
    overlay->setPickMode(true);
    QSignalSpy rect(overlay.get(), &CaptureOverlay::regionRectPicked);
    QSignalSpy image(overlay.get(), &CaptureOverlay::regionPicked);
    drag(QPointF(400, 300), QPointF(800, 600));
    ASSERT_EQ(rect.count(), 1);
    EXPECT_EQ(rect[0][0].toRect(), QRect(400, 300, 400, 300));
    ASSERT_EQ(image.count(), 1);
    EXPECT_EQ(image[0][0].value<QImage>().size(), QSize(400, 300));
    EXPECT_FALSE(overlay->toolbarWidget()->isVisible()) << "no tool bar in pick mode";
}

TEST_F(OverlayTest, UnbuiltFeaturesAreDisabledAndAClickKeepsTheCapture)
{
    config = kivrel::SettingsConfig::defaults();
    open();
    drag(QPointF(400, 300), QPointF(800, 600));
    auto* bar = overlay->toolbarWidget();
    ASSERT_TRUE(bar->isVisible());
    bar->setExpanded(true);
    pumpEvents(30);
    QSignalSpy closed(overlay.get(), &CaptureOverlay::closeRequested);
    QSignalSpy cloud(overlay.get(), &CaptureOverlay::cloudRequested);
    QSignalSpy copied(overlay.get(), &CaptureOverlay::copyRequested);
    QSignalSpy longStarted(overlay.get(), &CaptureOverlay::longCaptureStarted);
    QSignalSpy record(overlay.get(), &CaptureOverlay::recordRequested);
    for (ToolType tool : { ToolType::Cloud }) {
        QToolButton* button = bar->buttonFor(tool);
        ASSERT_TRUE(button && button->isVisible()) << int(tool);
        EXPECT_FALSE(button->isEnabled()) << int(tool);
        EXPECT_FALSE(bar->isAvailable(tool));
        EXPECT_TRUE(button->toolTip().startsWith(button->text())) << button->toolTip().toStdString();
        EXPECT_GT(button->toolTip().count(QLatin1Char('\n')), 0)
            << "says why: " << button->toolTip().toStdString();
        click(button->mapTo(overlay.get(), button->rect().center()));
    }
    EXPECT_EQ(closed.count() + cloud.count() + copied.count() + longStarted.count() + record.count(), 0);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->selectionRect(), QRectF(400, 300, 400, 300));

    // Outputs and history name their keys; tools without a key name none.
    const QString copyKeys = config.builtin.copySelection.combo.toDisplayString();
    ASSERT_FALSE(copyKeys.isEmpty());
    EXPECT_TRUE(bar->buttonFor(ToolType::Copy)->toolTip().contains(copyKeys))
        << bar->buttonFor(ToolType::Copy)->toolTip().toStdString();
    EXPECT_TRUE(bar->buttonFor(ToolType::Cancel)->toolTip().contains(QStringLiteral("Esc")));
    EXPECT_TRUE(bar->buttonFor(ToolType::Undo)->toolTip().contains(QStringLiteral("Z")));
    EXPECT_EQ(bar->buttonFor(ToolType::Pen)->toolTip(), bar->buttonFor(ToolType::Pen)->text());
    EXPECT_TRUE(bar->buttonFor(ToolType::Copy)->isEnabled());
}

TEST_F(OverlayTest, TheLoupeHidesWhileThePointerIsOnTheBars)
{
    config.showMagnifier = true;
    open();
    drag(QPointF(400, 300), QPointF(800, 600));
    auto* bar = overlay->toolbarWidget();
    ASSERT_TRUE(bar->isVisible());
    moveTo(QPointF(300, 200));
    EXPECT_TRUE(overlay->magnifierActive());
    QToolButton* pen = bar->buttonFor(ToolType::Pen);
    const QPoint onBar = overlay->mapFromGlobal(pen->mapToGlobal(pen->rect().center()));
    input.moveTo(global(onBar));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay->magnifierActive(); }, kDeliveryMs))
        << "the loupe stays where the pointer left the canvas";
    moveTo(QPointF(310, 210));
    EXPECT_TRUE(overlay->magnifierActive());
}

// An earlier record from a larger display is shown whole, its selection
// mapped with it, and outputs keep the record's own pixels.
TEST_F(OverlayTest, ARecordFromALargerDisplayFitsAndKeepsItsPixels)
{
    open();
    drag(QPointF(400, 300), QPointF(800, 600));
    const CaptureOverlay::HistoryState live = overlay->captureState();
    const QImage record = kivrel::test::makeFrozenImage(QSize(3840, 2160));
    // The fixture's red box (260,240 120x80 in the record) shown at half
    // its size: lit inside the selection, darkened outside it.
    const QPoint redBox(160, 140);
    const QColor red(249, 52, 66);
    const QColor darkRed(124, 26, 33);
    const auto gap = [](const QColor& a, const QColor& b) {
        return std::max(
            { std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
    };
    const struct {
        const char* what;
        QRectF selection;
        QColor atRedBox;
    } cases[] = {
        { "inside the first 1920x1080", QRectF(100, 120, 400, 300), red },
        { "outside the first 1920x1080", QRectF(2400, 1300, 640, 480), darkRed },
        { "across its edge", QRectF(1700, 900, 600, 400), darkRed },
    };
    for (const auto& c : cases) {
        CaptureOverlay::HistoryState state;
        state.image = record;
        state.selection = c.selection;
        overlay->restoreState(state);
        pumpEvents(30);
        EXPECT_EQ(overlay->selectionRect(), QRectF(c.selection.topLeft() / 2, c.selection.size() / 2))
            << c.what;
        EXPECT_TRUE(overlay->toolbarWidget()->isVisible()) << c.what;
        // The view: the whole record at half size, the selection's part
        // lit, everything else darkened.
        const QImage shown = overlay->grab().toImage();
        const QColor at = shown.pixelColor(redBox);
        EXPECT_LE(gap(at, c.atRedBox), 2) << c.what << ": " << at.name().toStdString();
        const QRectF lit = overlay->selectionRect();
        const QPoint inside = (lit.center() + QPointF(0, -lit.height() / 4)).toPoint();
        const QColor recordThere = record.pixelColor(inside * 2);
        const QColor shownThere = shown.pixelColor(inside);
        EXPECT_LE(gap(shownThere, recordThere), 4)
            << c.what << ": " << shownThere.name().toStdString() << " where the record has "
            << recordThere.name().toStdString();
        const QImage out = overlay->exportImage();
        ASSERT_EQ(out.size(), c.selection.size().toSize()) << c.what;
        QPoint first;
        EXPECT_EQ(kivrel::test::differingPixels(out, record.copy(c.selection.toRect()), &first), 0) << c.what;
        const CaptureOverlay::HistoryState back = overlay->captureState();
        EXPECT_EQ(back.selection, c.selection) << c.what;
        EXPECT_EQ(back.image.deviceIndependentSize(), QSizeF(3840, 2160)) << c.what;
    }
    // Shapes shrink with the view and are stored back at the record's size.
    overlay->restoreState(live);
    overlay->setTool(ToolType::Rect);
    drag(QPointF(450, 350), QPointF(550, 420));
    const QString shapes = overlay->captureState().annotations;
    ASSERT_NE(shapes, QStringLiteral("[]"));
    CaptureOverlay::HistoryState annotated;
    annotated.image = record;
    annotated.selection = QRectF(800, 600, 800, 600);
    annotated.annotations = shapes;
    overlay->restoreState(annotated);
    const QPointF centre = overlay->annotationManager().shapesBounds().center();
    EXPECT_NEAR(centre.x(), 250, 1.5);
    EXPECT_NEAR(centre.y(), 192.5, 1.5);
    EXPECT_EQ(overlay->captureState().annotations, shapes);

    overlay->restoreState(live);
    EXPECT_EQ(overlay->selectionRect(), QRectF(400, 300, 400, 300));
    EXPECT_EQ(overlay->exportImage().size(), QSize(400, 300));

    // A record from a smaller display is shown as it is.
    CaptureOverlay big(kivrel::test::makeDisplay(QRect(0, 0, 3840, 2160)), config);
    CaptureOverlay::HistoryState small;
    small.image = kivrel::test::makeFrozenImage(QSize(1920, 1080));
    small.selection = QRectF(1500, 800, 300, 200);
    big.restoreState(small);
    EXPECT_EQ(big.selectionRect(), small.selection);
    EXPECT_EQ(big.exportImage().size(), QSize(300, 200));
}
