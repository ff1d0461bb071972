#include "OverlayFixture.h"

#include "annotate/TextShape.h"
#include "capture/overlay/ToolbarWidget.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>

using kivrel::SettingsConfig;
using kivrel::ToolType;
using kivrel::test::makeDisplay;
using kivrel::ui::CaptureOverlay;

namespace {

std::unique_ptr<CaptureOverlay> makeOverlay(
    QSize size = QSize(1440, 900), double ratio = 1.0, SettingsConfig config = SettingsConfig())
{
    return std::make_unique<CaptureOverlay>(makeDisplay(QRect(QPoint(0, 0), size), ratio), config);
}

// Runs the overlay's paint handler once, as a first exposure would.
void paintOnce(CaptureOverlay& overlay)
{
    QImage target(overlay.size(), QImage::Format_ARGB32_Premultiplied);
    overlay.render(&target);
}

const QString kTwoRects = QStringLiteral(
    R"([{"type":"rect","id":"a000001","x":100,"y":100,"w":80,"h":60,"color":"#F93442","thickness":3},)"
    R"({"type":"rect","id":"a000002","x":200,"y":120,"w":40,"h":40,"color":"#007AFF","thickness":3}])");

void send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

TEST(CaptureOverlayStateTest, SelectionIsNormalisedAndCutAtTheWidget)
{
    auto overlay = makeOverlay();
    overlay->setSelection(QRectF(500, 400, -200, -100));
    EXPECT_EQ(overlay->selectionRect(), QRectF(300, 300, 200, 100));
    overlay->setSelection(QRectF(1300, 800, 400, 400));
    EXPECT_EQ(overlay->selectionRect(), QRectF(1300, 800, 140, 100));
    EXPECT_EQ(overlay->clampToWidget(QPointF(-5, 2000)), QPointF(0, 900));
    overlay->resetSelection();
    EXPECT_TRUE(overlay->selectionRect().isEmpty());
}

TEST(CaptureOverlayStateTest, GlobalSelectionRectAddsTheDisplayOriginAndRoundsOutward)
{
    CaptureOverlay overlay(makeDisplay(QRect(1920, 0, 1280, 720)), SettingsConfig());
    overlay.setSelection(QRectF(10.5, 20.25, 100, 50.5));
    EXPECT_EQ(overlay.globalSelectionRect(), QRect(1930, 20, 101, 51));
}

TEST(CaptureOverlayStateTest, HistoryStateRoundTrip)
{
    auto overlay = makeOverlay();
    CaptureOverlay::HistoryState state;
    state.image = kivrel::test::makeFrozenImage(QSize(1440, 900));
    state.selection = QRectF(50, 60, 400, 300);
    state.annotations = kTwoRects;
    state.history = { QStringLiteral("[]"), kTwoRects };
    state.historyIndex = 1;
    kivrel::platform::WindowInfo window;
    window.windowId = 7;
    window.bounds = QRectF(200, 150, 700, 450);
    state.windows = { window };
    overlay->restoreState(state);
    overlay->setTool(ToolType::Arrow);

    const CaptureOverlay::HistoryState taken = overlay->captureState();
    EXPECT_EQ(taken.selection, state.selection);
    EXPECT_EQ(taken.annotations, overlay->annotationManager().serializeAnnotations());
    EXPECT_EQ(overlay->annotationManager().shapes.size(), 2u);
    EXPECT_EQ(taken.history.size(), 2);
    EXPECT_EQ(taken.historyIndex, 1);
    ASSERT_EQ(taken.windows.size(), 1);
    EXPECT_EQ(taken.windows[0].windowId, 7u);

    auto other = makeOverlay();
    other->restoreState(taken);
    EXPECT_EQ(other->selectionRect(), state.selection);
    EXPECT_EQ(other->annotationManager().serializeAnnotations(), taken.annotations);
    EXPECT_EQ(other->annotationManager().historyIndex, 1);
    EXPECT_EQ(other->annotationManager().tool, ToolType::None) << "a restored overlay has no tool";
    EXPECT_EQ(other->captureState().image.cacheKey(), taken.image.cacheKey());
}

TEST(CaptureOverlayStateTest, RestoreStateEdgeCases)
{
    auto overlay = makeOverlay();
    overlay->setSelection(QRectF(10, 10, 100, 100));

    CaptureOverlay::HistoryState empty;
    overlay->restoreState(empty);
    EXPECT_EQ(overlay->selectionRect(), QRectF(10, 10, 100, 100)) << "a null image is ignored";

    CaptureOverlay::HistoryState state;
    state.image = kivrel::test::makeFrozenImage(QSize(1440, 900));
    state.selection = QRectF(1000, 500, 1000, 1000);
    overlay->restoreState(state);
    EXPECT_EQ(overlay->selectionRect(), QRectF(1000, 500, 440, 400));

    state.selection = QRectF(100, 100, 300, 0);
    overlay->restoreState(state);
    EXPECT_TRUE(overlay->selectionRect().isEmpty());

    state.annotations = QStringLiteral("{broken");
    state.selection = QRectF(100, 100, 300, 200);
    overlay->restoreState(state);
    EXPECT_EQ(overlay->annotationManager().shapes.size(), 0u)
        << "broken annotation JSON gives an empty document";
}

// The owner's "start at once" flags are used up by the first selection
// outside pick mode and wait while there is none.
TEST(CaptureOverlayStateTest, AutoStartFlagsWaitForTheFirstSelectionOutsidePickMode)
{
    struct Case {
        const char* name;
        bool pickMode;
        bool select;
        bool flagsLeft;
    };
    const Case cases[] = {
        { "no selection yet", false, false, true },
        { "a selection", false, true, false },
        { "pick mode", true, true, true },
    };
    for (const Case& c : cases) {
        auto overlay = makeOverlay();
        overlay->autoOcr = true;
        overlay->autoLong = true;
        overlay->setPickMode(c.pickMode);
        if (c.select)
            overlay->setSelection(QRectF(100, 100, 300, 200));
        overlay->setSelection(QRectF(100, 100, 0, 200));
        EXPECT_EQ(overlay->autoOcr, c.flagsLeft) << c.name;
        EXPECT_EQ(overlay->autoLong, c.flagsLeft) << c.name;
        QCoreApplication::processEvents();
    }
}

TEST(CaptureOverlayStateTest, ColourTextInBothFormats)
{
    SettingsConfig config;
    const struct {
        QString format;
        QColor colour;
        QString text;
    } cases[] = {
        { QStringLiteral("hex"), QColor(255, 0, 0), QStringLiteral("#FF0000") },
        { QStringLiteral("rgb"), QColor(255, 0, 0), QStringLiteral("255, 0, 0") },
        { QStringLiteral("hex"), QColor(26, 43, 60), QStringLiteral("#1A2B3C") },
        { QStringLiteral("RGB"), QColor(26, 43, 60), QStringLiteral("#1A2B3C") },
    };
    for (const auto& c : cases) {
        config.colorFormat = c.format;
        auto overlay = makeOverlay(QSize(200, 200), 1.0, config);
        EXPECT_EQ(overlay->colorText(c.colour), c.text) << c.format.toStdString();
    }
    auto overlay = makeOverlay();
    EXPECT_EQ(overlay->frozenPixelAt(QPointF(300, 260)), QColor(249, 52, 66));
    EXPECT_EQ(overlay->frozenPixelAt(QPointF(-1, 5)), QColor(0, 0, 0));
}

TEST(CaptureOverlayStateTest, FirstRepaintCoversEverythingThenOnlyTheDamage)
{
    auto overlay = makeOverlay();
    overlay->setSelection(QRectF(300, 200, 400, 300));
    EXPECT_EQ(overlay->damageRegion(), QRegion(overlay->rect())) << "nothing painted yet";
    paintOnce(*overlay);
    const QRegion idle = overlay->damageRegion();
    EXPECT_TRUE(idle.contains(QPoint(300, 200)));
    EXPECT_FALSE(idle.contains(QPoint(100, 100))) << "far from the selection nothing is repainted";

    overlay->showHint(QStringLiteral("hint"));
    EXPECT_TRUE(overlay->damageRegion().intersects(overlay->hintRect().toAlignedRect()));
}

TEST(CaptureOverlayStateTest, DraggingRepaintsBandsNotTheWholeSelection)
{
    const struct {
        QRectF selection;
        bool wholeInside;
    } cases[] = {
        { QRectF(300, 200, 400, 300), false },
        { QRectF(300, 200, 30, 300), true }, // too narrow for a band with an inside
    };
    for (const auto& c : cases) {
        auto overlay = makeOverlay();
        overlay->setSelection(c.selection);
        paintOnce(*overlay);
        const QPointF press(c.selection.center().x(), c.selection.top() + 80);
        send(overlay.get(), QEvent::MouseButtonPress, press, Qt::LeftButton);
        ASSERT_EQ(overlay->dragState(), 2);
        paintOnce(*overlay);
        send(overlay.get(), QEvent::MouseMove, press + QPointF(3, 2), Qt::LeftButton);
        const QRegion damage = overlay->damageRegion();
        EXPECT_EQ(damage.contains(c.selection.center().toPoint()), c.wholeInside) << c.selection.width();
        EXPECT_TRUE(damage.contains(QPoint(int(c.selection.left()) + 1, int(c.selection.top()) + 1)));
        EXPECT_TRUE(damage.contains(QPoint(int(c.selection.right()) + 2, int(c.selection.bottom()) + 1)));
        EXPECT_FALSE(damage.contains(QPoint(50, 50)));
        send(overlay.get(), QEvent::MouseButtonRelease, press + QPointF(3, 2), Qt::NoButton);
        EXPECT_EQ(overlay->selectionRect(), c.selection.translated(3, 2));
    }
}

TEST(CaptureOverlayStateTest, MagnifierFlipsAtTheEdges)
{
    SettingsConfig config;
    auto overlay = makeOverlay(QSize(1440, 900), 1.0, config);
    const struct {
        QPointF cursor;
        QPointF topLeft;
    } cases[] = {
        { QPointF(100, 100), QPointF(120, 120) },
        { QPointF(1400, 100), QPointF(1230, 120) },
        { QPointF(100, 850), QPointF(120, 850 - 214 - 20) },
        { QPointF(10, 10), QPointF(30, 30) },
    };
    for (const auto& c : cases) {
        send(overlay.get(), QEvent::MouseMove, c.cursor, Qt::NoButton);
        EXPECT_TRUE(overlay->magnifierActive());
        EXPECT_EQ(overlay->magnifierRect(), QRectF(c.topLeft, QSizeF(150, 214)))
            << c.cursor.x() << "," << c.cursor.y();
    }
    config.showMagnifier = false;
    overlay->applyConfig(config);
    send(overlay.get(), QEvent::MouseMove, QPointF(100, 100), Qt::NoButton);
    EXPECT_EQ(overlay->magnifierRect(), QRectF(120, 120, 150, 64)) << "only the colour card";
    overlay->setTool(ToolType::Pen);
    EXPECT_FALSE(overlay->magnifierActive()) << "no magnifier with a tool";
}

TEST(CaptureOverlayStateTest, SizeLabelSitsAboveOrInsideAtTheTop)
{
    auto overlay = makeOverlay();
    overlay->setSelection(QRectF(100, 100, 400, 300));
    QRectF label = overlay->sizeLabelRect();
    EXPECT_DOUBLE_EQ(label.x(), 100);
    EXPECT_DOUBLE_EQ(label.bottom(), 95);
    overlay->setSelection(QRectF(0, 0, 400, 300));
    label = overlay->sizeLabelRect();
    EXPECT_DOUBLE_EQ(label.top(), 5) << "inside, 5 px below the top edge";
}

TEST(CaptureOverlayStateTest, PhysicalPixelsOnAScaledImage)
{
    auto overlay = makeOverlay(QSize(960, 540), 2.0);
    EXPECT_FALSE(overlay->deviceBlitOk())
        << "a widget at ratio 1 over a ratio-2 image takes the logical path";
    overlay->setSelection(QRectF(100, 100, 400, 300));
    const QImage out = overlay->exportImage();
    EXPECT_EQ(out.size(), QSize(800, 600));
    EXPECT_EQ(out.pixelColor(2 * (300 - 100) + 10, 2 * (260 - 100)).rgb(), QColor(249, 52, 66).rgb());
    EXPECT_EQ(overlay->frozenPixelAt(QPointF(300, 260)), QColor(249, 52, 66));
    paintOnce(*overlay); // the logical path paints without faults
}

TEST(CaptureOverlayStateTest, ExportCarriesTheAnnotations)
{
    auto overlay = makeOverlay();
    CaptureOverlay::HistoryState state = overlay->captureState();
    state.selection = QRectF(50, 50, 300, 300);
    state.annotations = kTwoRects;
    overlay->restoreState(state);
    const QImage out = overlay->exportImage();
    ASSERT_EQ(out.size(), QSize(300, 300));
    const QImage plain = kivrel::test::makeFrozenImage(QSize(1440, 900)).copy(50, 50, 300, 300);
    EXPECT_NE(out.pixelColor(50, 70), plain.pixelColor(50, 70)) << "the red rectangle's left edge is drawn";
}

TEST(CaptureOverlayStateTest, OutputsNeedAnImageAndPinCarriesTheDesktopRectangle)
{
    CaptureOverlay overlay(makeDisplay(QRect(1920, 0, 1280, 720)), SettingsConfig());
    QSignalSpy copied(&overlay, &CaptureOverlay::copyRequested);
    QSignalSpy saved(&overlay, &CaptureOverlay::saveRequested);
    QSignalSpy pinned(&overlay, &CaptureOverlay::pinRequested);
    QSignalSpy uploaded(&overlay, &CaptureOverlay::cloudRequested);
    QSignalSpy closed(&overlay, &CaptureOverlay::closeRequested);
    auto* bar = overlay.toolbarWidget();
    // Upload is not available yet: its button emits nothing.
    const ToolType outputs[] = { ToolType::Copy, ToolType::Save, ToolType::Pin, ToolType::Cloud };
    for (const ToolType action : outputs)
        bar->buttonFor(action)->click();
    EXPECT_TRUE(overlay.exportImage().isNull());
    EXPECT_EQ(copied.count() + saved.count() + pinned.count() + uploaded.count(), 0)
        << "no selection, no output";

    overlay.setSelection(QRectF(10, 20, 101, 50));
    for (const ToolType action : outputs)
        bar->buttonFor(action)->click();
    ASSERT_EQ(pinned.count(), 1);
    EXPECT_EQ(pinned[0][1].toRect(), QRect(1930, 20, 101, 50));
    EXPECT_EQ(pinned[0][0].value<QImage>().size(), QSize(101, 50));
    EXPECT_EQ(copied.count() + saved.count(), 2);
    EXPECT_EQ(uploaded.count(), 0);
    EXPECT_EQ(closed.count(), 0);
    bar->buttonFor(ToolType::Cancel)->click();
    EXPECT_EQ(closed.count(), 1);
}

TEST(CaptureOverlayStateTest, ToolbarFollowsTheToolAndTheUndoList)
{
    auto overlay = makeOverlay();
    auto* bar = overlay->toolbarWidget();
    overlay->setSelection(QRectF(50, 50, 300, 300));
    EXPECT_FALSE(bar->buttonFor(ToolType::Undo)->isEnabled());
    EXPECT_FALSE(bar->buttonFor(ToolType::Redo)->isEnabled());
    CaptureOverlay::HistoryState state = overlay->captureState();
    state.annotations = kTwoRects;
    state.history = { QStringLiteral("[]"), kTwoRects };
    state.historyIndex = 1;
    overlay->restoreState(state);
    EXPECT_TRUE(bar->buttonFor(ToolType::Undo)->isEnabled());
    EXPECT_FALSE(bar->buttonFor(ToolType::Redo)->isEnabled());
    bar->buttonFor(ToolType::Undo)->click();
    EXPECT_TRUE(overlay->annotationManager().shapes.empty());
    EXPECT_FALSE(bar->buttonFor(ToolType::Undo)->isEnabled());
    EXPECT_TRUE(bar->buttonFor(ToolType::Redo)->isEnabled());
    bar->buttonFor(ToolType::Redo)->click();
    EXPECT_EQ(overlay->annotationManager().shapes.size(), 2u);

    // A tool set from code is shown on the bar; a click on its group head
    // switches it off.
    overlay->setTool(ToolType::Circle);
    EXPECT_TRUE(bar->buttonFor(ToolType::Rect)->isChecked());
    bar->buttonFor(ToolType::Rect)->click();
    EXPECT_EQ(overlay->annotationManager().tool, ToolType::None);
    EXPECT_FALSE(bar->buttonFor(ToolType::Rect)->isChecked());
}

TEST(CaptureOverlayStateTest, EyedropperSamplesTheFrozenDevicePixels)
{
    // A 2x image: logical (300.4, 260.7) is device pixel (600, 521), inside
    // the red block that covers device pixels 520..759 x 480..639.
    const QImage frozen = kivrel::test::makeFrozenImage(QSize(1440, 900), 2.0);
    const QImage square = kivrel::ui::sampleFrozenSquare(frozen, QPointF(300.4, 260.7), 9);
    ASSERT_EQ(square.size(), QSize(9, 9));
    EXPECT_EQ(square.format(), QImage::Format_RGB32);
    EXPECT_EQ(square.pixel(4, 4), frozen.pixel(600, 521));
    EXPECT_EQ(square.pixelColor(0, 0), QColor(249, 52, 66));
    // The square's top-left is the centre pixel minus half the size: at the
    // block's left edge (device x 520) the square starts inside the gradient.
    const QImage edge = kivrel::ui::sampleFrozenSquare(frozen, QPointF(260.0, 260.0), 4);
    EXPECT_EQ(edge.pixel(2, 2), frozen.pixel(520, 520));
    EXPECT_EQ(edge.pixel(0, 0), frozen.pixel(518, 518));
    EXPECT_TRUE(kivrel::ui::sampleFrozenSquare(frozen, QPointF(-0.2, 10), 9).isNull());
    EXPECT_TRUE(kivrel::ui::sampleFrozenSquare(frozen, QPointF(10, 900), 9).isNull());
    EXPECT_FALSE(kivrel::ui::sampleFrozenSquare(frozen, QPointF(1439.9, 899.9), 9).isNull());
}

TEST(CaptureOverlayStateTest, NewSettingsRestyleAndReplaceTheBar)
{
    SettingsConfig config;
    config.theme = QStringLiteral("dark");
    auto overlay = makeOverlay(QSize(1440, 900), 1.0, config);
    overlay->setSelection(QRectF(100, 100, 1000, 300));
    auto* bar = overlay->toolbarWidget();
    const QString darkStyle = bar->styleSheet();
    ASSERT_EQ(bar->buttonFor(ToolType::Copy)->height(), 44);

    config.theme = QStringLiteral("light");
    config.showToolbarText = false;
    QList<kivrel::ToolbarToolEntry> entries = kivrel::toolbar_layout::defaultEntries();
    for (kivrel::ToolbarToolEntry& entry : entries)
        entry.visible = entry.id != ToolType::Pen;
    config.toolbarConfig = kivrel::toolbar_layout::serialize(entries);
    config.colorFormat = QStringLiteral("rgb");
    overlay->applyConfig(config);

    EXPECT_NE(bar->styleSheet(), darkStyle);
    EXPECT_EQ(bar->buttonFor(ToolType::Copy)->size(), QSize(30, 30));
    EXPECT_TRUE(bar->isCollapsedTool(ToolType::Pen));
    EXPECT_FALSE(bar->isCollapsedTool(ToolType::Watermark)) << "every other tool is shown";
    EXPECT_EQ(overlay->colorReadoutFormat(), QStringLiteral("rgb"));
    EXPECT_EQ(bar->geometry().right(), 1099)
        << "the smaller bar is placed again under the selection's right edge";
}
