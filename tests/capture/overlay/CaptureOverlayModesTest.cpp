// Record mode, the operation tips card and the tool guide bubble of the
// capture overlay on the test desktop, with real input through XTest.
#include "OverlayFixture.h"

#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/RecordPanel.h"
#include "capture/overlay/ToolGuideBubble.h"
#include "capture/overlay/ToolbarWidget.h"
#include "BottomDock.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

#include <cmath>
#include <string>
#include <vector>

using kivrel::SettingsConfig;
using kivrel::ToolType;
using kivrel::test::BottomDock;
using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::ui::CaptureOverlay;

namespace {

void saveScreenshot(QWidget* widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(KIVREL_TEST_ARTIFACTS));
    widget->grab().save(QDir(QStringLiteral(KIVREL_TEST_ARTIFACTS)).filePath(name));
}

} // namespace

class OverlayModesTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        config = SettingsConfig::defaults();
        config.theme = QStringLiteral("dark");
    }
    kivrel::ui::RecordPanel* panel() const { return overlay->recordPanelWidget(); }
    void select(const QRectF& r)
    {
        drag(r.topLeft(), r.bottomRight());
        ASSERT_EQ(overlay->selectionRect(), r);
    }
    void clickToolbarButton(ToolType tool)
    {
        QToolButton* button = overlay->toolbarWidget()->buttonFor(tool);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        click(button->mapTo(overlay.get(), button->rect().center()));
    }
};

// --- record mode

TEST_F(OverlayModesTest, RecordPanelIsCentredOnTheSelectionAndKeptInsideWithTheSizeInDevicePixels)
{
    struct Case {
        const char* name;
        QRectF selection; // empty: none
        double ratio;
        QPointF centre; // of the panel's nominal 280 x 273 box
        QString size;
    };
    const Case cases[] = {
        { "middle", QRectF(300, 200, 800, 500), 1.0, QPointF(700, 450), QStringLiteral("800 × 500") },
        { "top-left corner", QRectF(0, 0, 100, 100), 1.0, QPointF(148, 144.5), QStringLiteral("100 × 100") },
        { "bottom-right corner", QRectF(1800, 1000, 120, 80), 1.0, QPointF(1772, 935.5),
            QStringLiteral("120 × 80") },
        { "none", QRectF(), 1.0, QPointF(960, 540), QStringLiteral("1920 × 1080") },
        { "8 x 8 counts as none", QRectF(500, 500, 8, 8), 1.0, QPointF(960, 540),
            QStringLiteral("1920 × 1080") },
        { "ratio 2", QRectF(300, 200, 800, 500), 2.0, QPointF(700, 450), QStringLiteral("1600 × 1000") },
        { "ratio 2, none", QRectF(), 2.0, QPointF(960, 540), QStringLiteral("3840 × 2160") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(QRect(0, 0, 1920, 1080), c.ratio);
        if (!c.selection.isEmpty())
            select(c.selection);
        overlay->enterRecordMode();
        pumpEvents(30);
        ASSERT_TRUE(overlay->recordModeActive());
        EXPECT_FALSE(overlay->toolbarWidget()->isVisible());
        ASSERT_TRUE(panel()->isVisible());
        const QRect g = panel()->geometry();
        // The panel's own size may differ from the nominal box; its centre
        // is the box's, up to the truncation to whole pixels.
        EXPECT_NEAR(g.x() + g.width() / 2.0, c.centre.x(), 1.0);
        EXPECT_NEAR(g.y() + g.height() / 2.0, c.centre.y(), 1.0);
        EXPECT_EQ(panel()->sizeText(), c.size);
        if (std::string(c.name) == "middle")
            saveScreenshot(overlay.get(), QStringLiteral("overlay-record-panel.png"));
        overlay->hide();
        overlay.reset();
    }
}

TEST_F(OverlayModesTest, TheToolbarRecordButtonEntersRecordModeAndEscLeavesItThenCloses)
{
    open();
    select(QRectF(300, 200, 800, 500));
    overlay->setTool(ToolType::Rect);
    QSignalSpy closed(overlay.get(), &CaptureOverlay::closeRequested);
    clickToolbarButton(ToolType::Record);
    ASSERT_TRUE(overlay->recordModeActive());
    EXPECT_EQ(overlay->annotationManager().tool, ToolType::None);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(overlay->appliedCursorShape(), Qt::CrossCursor);

    // The pointer still moves the region and the panel follows it.
    drag(QPointF(350, 250), QPointF(150, 150));
    ASSERT_EQ(overlay->selectionRect(), QRectF(100, 100, 800, 500));
    EXPECT_NEAR(panel()->geometry().center().x(), 500, 1.5);
    EXPECT_TRUE(overlay->recordModeActive());

    key(QStringLiteral("Escape"));
    EXPECT_FALSE(overlay->recordModeActive());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(overlay->toolbarWidget()->isVisible());
    EXPECT_EQ(closed.count(), 0);
    key(QStringLiteral("Escape"));
    EXPECT_EQ(closed.count(), 1);
}

// A session opened for recording (the record key) stays one whatever region
// the pointer draws: the panel, not the tool bar, follows each new region,
// and Start records the region drawn last.
TEST_F(OverlayModesTest, ARecordSessionKeepsThePanelForEveryNewRegion)
{
    open();
    overlay->enterRecordMode();
    pumpEvents(30);
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->sizeText(), QStringLiteral("1920 × 1080"));
    QSignalSpy asked(overlay.get(), &CaptureOverlay::recordRequested);
    QSignalSpy closed(overlay.get(), &CaptureOverlay::closeRequested);

    struct Case {
        const char* name;
        QPointF from, to;
        QRectF region; // the selection afterwards; empty: none
    };
    const Case cases[] = {
        { "first region", { 300, 200 }, { 1100, 700 }, QRectF(300, 200, 800, 500) },
        { "a new region outside it", { 1300, 100 }, { 1700, 400 }, QRectF(1300, 100, 400, 300) },
        { "drawn up and to the left", { 900, 900 }, { 500, 600 }, QRectF(500, 600, 400, 300) },
        { "a click on the bare desktop", { 1500, 900 }, { 1501, 901 }, QRectF() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag(c.from, c.to);
        ASSERT_TRUE(overlay->recordModeActive());
        EXPECT_FALSE(overlay->recordFullscreenOn());
        EXPECT_FALSE(overlay->toolbarWidget()->isVisible());
        EXPECT_FALSE(overlay->attributeBarWidget()->isVisible());
        ASSERT_TRUE(panel()->isVisible());
        const QRectF r = overlay->selectionRect();
        const QPointF centre = c.region.isEmpty() ? QPointF(960, 540) : c.region.center();
        if (c.region.isEmpty()) {
            EXPECT_FALSE(r.width() > 0 && r.height() > 0);
            EXPECT_EQ(panel()->sizeText(), QStringLiteral("1920 × 1080"));
        } else {
            EXPECT_EQ(r, c.region);
            EXPECT_EQ(
                panel()->sizeText(), QStringLiteral("%1 × %2").arg(c.region.width()).arg(c.region.height()));
        }
        EXPECT_NEAR(panel()->geometry().center().x(), centre.x(), 1.5);
        EXPECT_NEAR(panel()->geometry().center().y(), centre.y(), 1.5);

        // Start asks for the region drawn last, or the whole display.
        Q_EMIT panel()->startRequested(kivrel::record::RecordKind::Video, kivrel::record::RecordMode::Quick);
        ASSERT_EQ(asked.count(), 1);
        const auto request = asked.takeFirst().at(0).value<kivrel::record::RecordRequest>();
        EXPECT_EQ(request.region, c.region.isEmpty() ? QRect(0, 0, 1920, 1080) : c.region.toRect());
    }

    // A right click drops the region, the full display too: the panel goes
    // back to the whole display and the next region is drawn anew; with no
    // region a right click closes the session.
    for (const bool fullDisplay : { false, true }) {
        SCOPED_TRACE(fullDisplay ? "full display" : "region");
        drag(QPointF(300, 200), QPointF(700, 500));
        if (fullDisplay) {
            Q_EMIT panel()->fullscreenToggled();
            ASSERT_TRUE(overlay->recordFullscreenOn());
        }
        click(QPointF(1700, 900), 3);
        EXPECT_TRUE(overlay->recordModeActive());
        EXPECT_FALSE(overlay->recordFullscreenOn());
        EXPECT_TRUE(panel()->isVisible());
        EXPECT_FALSE(overlay->toolbarWidget()->isVisible());
        EXPECT_EQ(panel()->sizeText(), QStringLiteral("1920 × 1080"));
        drag(QPointF(100, 100), QPointF(740, 580));
        EXPECT_EQ(overlay->selectionRect(), QRectF(100, 100, 640, 480));
        EXPECT_EQ(panel()->sizeText(), QStringLiteral("640 × 480"));
        // Toggled off again, full display brings back the region drawn last.
        Q_EMIT panel()->fullscreenToggled();
        Q_EMIT panel()->fullscreenToggled();
        EXPECT_EQ(overlay->selectionRect(), QRectF(100, 100, 640, 480));
        click(QPointF(1700, 900), 3);
    }
    EXPECT_EQ(closed.count(), 0);
    click(QPointF(1700, 900), 3);
    EXPECT_EQ(closed.count(), 1);
}

// The panel works from the keyboard in the overlay: the focus is on it as
// soon as it shows, Tab moves a ring that can be seen, Return starts the
// recording of the region, also after a click gave the overlay the focus.
TEST_F(OverlayModesTest, TabMovesAVisibleFocusInThePanelAndReturnStartsTheRecording)
{
    open();
    overlay->enterRecordMode();
    select(QRectF(300, 200, 800, 500));
    ASSERT_TRUE(panel()->isVisible());
    QSignalSpy asked(overlay.get(), &CaptureOverlay::recordRequested);
    const QRect gifRect = panel()->elementRect(kivrel::ui::RecordPanel::Element::GifRecording);
    const QImage gifResting = panel()->grab(gifRect).toImage();

    key(QStringLiteral("Tab"));
    EXPECT_EQ(panel()->focusElement(), kivrel::ui::RecordPanel::Element::GifRecording);
    EXPECT_TRUE(panel()->focusRingShown());
    EXPECT_NE(panel()->grab(gifRect).toImage(), gifResting) << "the focus can be seen";
    saveScreenshot(panel(), QStringLiteral("record-panel-keyboard-focus.png"));
    key(QStringLiteral("Tab"), { QStringLiteral("Shift_L") });
    EXPECT_EQ(panel()->focusElement(), kivrel::ui::RecordPanel::Element::QuickRecording);
    key(QStringLiteral("Return"));
    ASSERT_EQ(asked.count(), 1);
    auto request = asked.takeFirst().at(0).value<kivrel::record::RecordRequest>();
    EXPECT_EQ(request.region, QRect(300, 200, 800, 500));
    EXPECT_EQ(request.kind, kivrel::record::RecordKind::Video);
    EXPECT_EQ(request.mode, kivrel::record::RecordMode::Quick);

    // A click beside the panel (a new region) takes the focus to the
    // overlay; the keys still reach the panel.
    select(QRectF(200, 150, 600, 400));
    click(QPointF(1500, 900));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("Tab"));
    EXPECT_EQ(panel()->focusElement(), kivrel::ui::RecordPanel::Element::RecordAndEdit);
    key(QStringLiteral("Return"));
    ASSERT_EQ(asked.count(), 1);
    request = asked.takeFirst().at(0).value<kivrel::record::RecordRequest>();
    EXPECT_EQ(request.mode, kivrel::record::RecordMode::Edit);
    EXPECT_TRUE(overlay->recordModeActive());
}

// Record mode chosen from a screenshot's tool bar keeps the screenshot's
// ways once it is left: Escape brings the tool bar back, and the next new
// region gets the tool bar again.
TEST_F(OverlayModesTest, AfterLeavingRecordModeANewRegionGetsTheToolBar)
{
    open();
    select(QRectF(300, 200, 800, 500));
    clickToolbarButton(ToolType::Record);
    ASSERT_TRUE(overlay->recordModeActive());
    drag(QPointF(1300, 100), QPointF(1700, 400));
    EXPECT_TRUE(overlay->recordModeActive());
    EXPECT_TRUE(panel()->isVisible());
    key(QStringLiteral("Escape"));
    ASSERT_FALSE(overlay->recordModeActive());
    drag(QPointF(200, 600), QPointF(600, 900));
    EXPECT_EQ(overlay->selectionRect(), QRectF(200, 600, 400, 300));
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(overlay->toolbarWidget()->isVisible());
}

TEST_F(OverlayModesTest, FullDisplayToggleAndPickModeAndRepeatedEntry)
{
    open();
    select(QRectF(300, 200, 800, 500));
    overlay->enterRecordMode();
    Q_EMIT panel()->fullscreenToggled();
    EXPECT_TRUE(overlay->recordFullscreenOn());
    EXPECT_EQ(overlay->selectionRect(), QRectF(0, 0, 1920, 1080));
    Q_EMIT panel()->fullscreenToggled();
    EXPECT_FALSE(overlay->recordFullscreenOn());
    EXPECT_EQ(overlay->selectionRect(), QRectF(300, 200, 800, 500));
    // A second entry changes nothing; the panel's close leaves the mode.
    overlay->enterRecordMode();
    EXPECT_TRUE(overlay->recordModeActive());
    Q_EMIT panel()->closeRequested();
    EXPECT_FALSE(overlay->recordModeActive());

    // Without an earlier selection the whole display stays selected.
    overlay->resetSelection();
    overlay->enterRecordMode();
    Q_EMIT panel()->fullscreenToggled();
    Q_EMIT panel()->fullscreenToggled();
    EXPECT_EQ(overlay->selectionRect(), QRectF(0, 0, 1920, 1080));

    overlay->hide();
    overlay.reset();
    open();
    overlay->setPickMode(true);
    overlay->enterRecordMode();
    EXPECT_FALSE(overlay->recordModeActive());
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(OverlayModesTest, StartAsksForTheSelectionOrTheWholeDisplay)
{
    struct Case {
        QRectF selection;
        QRect region; // global
    };
    // The display sits at (0, 0): global equals local.
    const Case cases[] = {
        { QRectF(300, 200, 800, 500), QRect(300, 200, 800, 500) },
        { QRectF(300, 200, 11, 11), QRect(300, 200, 11, 11) },
        { QRectF(300, 200, 10, 200), QRect(0, 0, 1920, 1080) },
        { QRectF(300, 200, 200, 10), QRect(0, 0, 1920, 1080) },
        { QRectF(), QRect(0, 0, 1920, 1080) },
    };
    open();
    kivrel::record::RecordPrefs prefs;
    prefs.microphone = true;
    prefs.keyCaptions = true;
    overlay->setRecordPrefs(prefs);
    QSignalSpy asked(overlay.get(), &CaptureOverlay::recordRequested);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection.width());
        overlay->resetSelection();
        if (!c.selection.isEmpty())
            overlay->setSelection(c.selection);
        overlay->enterRecordMode();
        Q_EMIT panel()->startRequested(kivrel::record::RecordKind::Gif, kivrel::record::RecordMode::Edit);
        ASSERT_EQ(asked.count(), 1);
        const auto request = asked.takeFirst().at(0).value<kivrel::record::RecordRequest>();
        EXPECT_EQ(request.region, c.region);
        EXPECT_EQ(request.display, 1);
        EXPECT_EQ(request.kind, kivrel::record::RecordKind::Gif);
        EXPECT_EQ(request.mode, kivrel::record::RecordMode::Edit);
        EXPECT_EQ(request.prefs, prefs);
    }
}

// --- operation tips

TEST_F(OverlayModesTest, TipsListTheToolsGesturesAndTheEnabledHotkeys)
{
    config.builtin.pin.enabled = false;
    config.builtin.prevHistory.combo = kivrel::KeyCombo {};
    open();
    const CaptureOverlay::TipList general = overlay->generalTips();
    QStringList descriptions;
    for (const auto& [cap, text] : general)
        descriptions << text;
    // Disabled and keyless hotkeys have no row.
    EXPECT_EQ(descriptions,
        QStringList({ QStringLiteral("取消截图"), QStringLiteral("快速复制"), QStringLiteral("框选全屏"),
            QStringLiteral("复制选区"), QStringLiteral("保存截图"), QStringLiteral("下一个历史截图") }));
    EXPECT_EQ(general.at(3).first, config.builtin.copySelection.combo.toDisplayString());
    EXPECT_EQ(general.at(3).first, QStringLiteral("Ctrl+C"));

    struct Case {
        ToolType tool;
        int rows;
        QString last;
    };
    const Case cases[] = {
        { ToolType::None, 0, {} },
        { ToolType::Arrow, 1, QStringLiteral("调整粗细") },
        { ToolType::Rect, 2, QStringLiteral("调整粗细") },
        { ToolType::Sequence, 3, QStringLiteral("调整字号") },
        { ToolType::SmartErase, 1, QStringLiteral("用周围背景覆盖遮住内容") },
        { ToolType::Watermark, 4, QStringLiteral("调整大小") },
        { ToolType::Magnifier, 4, QStringLiteral("调整粗细") },
        { ToolType::Text, 2, QStringLiteral("调整字号") },
    };
    overlay->setSelection(QRectF(800, 200, 600, 400));
    QRectF noTool;
    double rowStep = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(kivrel::enumToString(c.tool).toStdString());
        overlay->setTool(c.tool);
        const auto tips = overlay->currentToolTips();
        ASSERT_EQ(tips.size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(tips.last().second, c.last);
        }
        const QRectF card = overlay->operationTipsRect();
        ASSERT_FALSE(card.isEmpty());
        EXPECT_EQ(card.left(), 16);
        EXPECT_EQ(card.bottom(), 1080 - 16);
        if (c.tool == ToolType::None) {
            noTool = card;
        } else if (c.tool == ToolType::Arrow) {
            // One tool row adds a row and the gap between the groups.
            rowStep = card.height() - noTool.height() - 8;
            EXPECT_GT(rowStep, 8);
        } else {
            EXPECT_NEAR(card.height(), noTool.height() + c.rows * rowStep + 8, 0.01);
        }
        if (c.tool == ToolType::Magnifier)
            saveScreenshot(overlay.get(), QStringLiteral("overlay-operation-tips.png"));
    }

    // The marker's rows follow its style.
    overlay->setTool(ToolType::Marker);
    EXPECT_EQ(overlay->currentToolTips().size(), 2);
}

TEST_F(OverlayModesTest, TheCardStepsAsideForTheSelectionAndIsPaintedOnlyWhenShown)
{
    open();
    overlay->setSelection(QRectF(800, 200, 600, 400));
    const QRectF card = overlay->operationTipsRect();
    ASSERT_FALSE(card.isEmpty());
    const QPoint inside = (card.topLeft() + QPointF(6, 30)).toPoint();
    const QColor shown = overlay->grab().toImage().pixelColor(inside);

    // Within 8 px of the card's corner the card goes; 9 px away it is back.
    const double left = std::ceil(card.right());
    overlay->setSelection(QRectF(left + 7, 400, 300, card.top() - 400 + 50));
    EXPECT_TRUE(overlay->operationTipsRect().isEmpty());
    pumpEvents(50);
    const QColor hidden = overlay->grab().toImage().pixelColor(inside);
    EXPECT_GT(std::abs(hidden.lightness() - shown.lightness()), 10)
        << "card " << shown.name().toStdString() << " background " << hidden.name().toStdString();
    overlay->setSelection(QRectF(left + 9, 400, 300, card.top() - 400 + 50));
    EXPECT_EQ(overlay->operationTipsRect(), card);

    // Record and OCR mode show their own lists only.
    overlay->setSelection(QRectF(1200, 100, 400, 300));
    overlay->enterRecordMode();
    const QRectF recordCard = overlay->operationTipsRect();
    ASSERT_FALSE(recordCard.isEmpty());
    const auto recordTips = overlay->recordTips();
    EXPECT_EQ(recordTips.at(0).first, QStringLiteral("快速录制"));
    EXPECT_EQ(recordTips.last().first, QStringLiteral("Esc"));
    // The stop hotkey is off by default: no row for it.
    EXPECT_EQ(recordTips.size(), 6);
    const auto ocrTips = overlay->ocrTips();
    EXPECT_EQ(ocrTips.at(1).second, QStringLiteral("选中整行（Ctrl / Shift 多选）"));
    EXPECT_EQ(ocrTips.at(2).first, QStringLiteral("Ctrl+C"));

    SettingsConfig off = config;
    off.showOperationTips = false;
    overlay->applyConfig(off);
    EXPECT_TRUE(overlay->operationTipsRect().isEmpty());
}

TEST_F(OverlayModesTest, ADockAtTheBottomLiftsTheCard)
{
    // The right monitor reaches the bottom of the X screen, where the dock is.
    const QRect right(1920, 0, 3840, 2160);
    QScreen* screen = QGuiApplication::screenAt(right.center());
    ASSERT_NE(screen, nullptr);
    open(right);
    ASSERT_EQ(overlay->screen(), screen);
    const QRectF before = overlay->operationTipsRect();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(before.bottom(), 2160 - 16);
    {
        BottomDock dock(48);
        // Qt reads the first workspace's work area only. The test desktop
        // has no other, so a stray wheel turn on the bare desktop from an
        // earlier test cannot have moved openbox away from it.
        EXPECT_EQ(dock.rootCardinals("_NET_NUMBER_OF_DESKTOPS", 1), std::vector<uint32_t> { 1 });
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->availableGeometry().bottom() < right.bottom(); },
            kivrel::test::kHangGuardMs))
            << "openbox did not reserve the dock's strut; its work area: " << dock.workArea()
            << ", Qt's: " << screen->availableGeometry().bottom();
        const int gap = right.bottom() - screen->availableGeometry().bottom();
        EXPECT_EQ(gap, 48);
        const QRectF lifted = overlay->operationTipsRect();
        EXPECT_EQ(lifted.bottom(), 2160 - 48 - 16);
        EXPECT_EQ(lifted.size(), before.size());
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return screen->availableGeometry().bottom() == right.bottom(); }, kivrel::test::kHangGuardMs));
}

// --- tool guide

TEST_F(OverlayModesTest, GuideBubbleSitsBesideTheArrowAndExpandingDismissesItOnce)
{
    // Only the rectangle shown: the arrow sits near the bar's start.
    QList<kivrel::ToolbarToolEntry> entries = kivrel::toolbar_layout::defaultEntries();
    for (kivrel::ToolbarToolEntry& entry : entries)
        entry.visible = entry.id == ToolType::Rect;
    config.toolbarConfig = kivrel::toolbar_layout::serialize(entries);
    open(QRect(0, 0, 1024, 768));
    QSignalSpy dismissed(overlay.get(), &CaptureOverlay::toolGuideDismissed);
    overlay->setSelection(QRectF(200, 100, 500, 300));
    kivrel::ui::ToolbarWidget* bar = overlay->toolbarWidget();
    kivrel::ui::ToolGuideBubble* bubble = overlay->toolGuideBubble();
    ASSERT_TRUE(bubble->isVisible());
    EXPECT_TRUE(bubble->text().contains(kivrel::ui::ToolbarWidget::labelFor(ToolType::Arrow)));
    EXPECT_TRUE(bubble->text().contains(kivrel::ui::ToolbarWidget::labelFor(ToolType::Mosaic)));

    // Arrow centres and the bubble's left edge on the 1024-wide overlay.
    QToolButton* arrow = bar->expandButton();
    const int arrowCentre = arrow->x() + arrow->width() / 2;
    struct Case {
        int centre;
        bool besideArrow; // else 6 px from the left edge
    };
    const Case cases[] = { { 100, false }, { 600, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre);
        Q_EMIT bar->dragRequested(QPoint(c.centre - arrowCentre, 500));
        const QPoint arrowAt = arrow->mapTo(overlay.get(), QPoint(0, 0));
        const int centre = (2 * arrowAt.x() + arrow->width() - 1) / 2;
        ASSERT_NEAR(centre, c.centre, 1) << "the bar could not be put there";
        EXPECT_EQ(bubble->x(), c.besideArrow ? centre - 158 : 6);
        // The pointer's tip is over the arrow.
        EXPECT_NEAR(bubble->x() + bubble->pointerX(), centre, 1);
        EXPECT_EQ(bubble->y(), bar->geometry().bottom() + 1 + 6);
    }
    saveScreenshot(overlay.get(), QStringLiteral("overlay-tool-guide.png"));

    click(arrow->mapTo(overlay.get(), arrow->rect().center()));
    ASSERT_TRUE(bar->isExpanded());
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(dismissed.count(), 1);
    overlay->dismissToolGuide();
    overlay->setSelection(QRectF(100, 100, 500, 300));
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_FALSE(bubble->isVisible());
}

TEST_F(OverlayModesTest, GuideAlreadyShownStaysAwayAndEmitsNothing)
{
    config.toolGuideShown = true;
    open();
    QSignalSpy dismissed(overlay.get(), &CaptureOverlay::toolGuideDismissed);
    overlay->setSelection(QRectF(300, 200, 800, 500));
    EXPECT_FALSE(overlay->toolGuideBubble()->isVisible());
    overlay->dismissToolGuide();
    EXPECT_EQ(dismissed.count(), 0);
}
