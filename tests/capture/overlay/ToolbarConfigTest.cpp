// The toolbar layout editor and its configuration card, opened from the
// overlay's tool bar and used with real pointer and key input.
#include "BottomDock.h"
#include "OverlayFixture.h"

#include "capture/overlay/ToolbarConfigDialog.h"
#include "capture/overlay/ToolbarLayoutEditor.h"
#include "capture/overlay/ToolbarWidget.h"
#include "config/Languages.h"
#include "support/CatalogueScope.h"

#include <QDir>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

using kivrel::SettingsConfig;
using kivrel::ToolbarToolEntry;
using kivrel::ToolType;
using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::ui::CaptureOverlay;
using kivrel::ui::ToolbarConfigDialog;
using kivrel::ui::ToolbarLayoutEditor;
namespace layout = kivrel::toolbar_layout;

namespace {

QList<ToolType> shownTools(const QList<ToolbarToolEntry>& entries)
{
    QList<ToolType> tools;
    for (const ToolbarToolEntry& e : entries) {
        if (e.visible)
            tools.append(e.id);
    }
    return tools;
}

} // namespace

class ToolbarConfigTest : public OverlayTest {
protected:
    // Opens the card the way the user does: the arrow expands the bar, a
    // second click on it asks for the configuration.
    void openCard(
        const QRectF& selection = QRectF(300, 200, 800, 500), QRect screen = QRect(0, 0, 1920, 1080))
    {
        open(screen);
        overlay->setSelection(selection);
        QToolButton* arrow = overlay->toolbarWidget()->expandButton();
        ASSERT_NE(arrow, nullptr);
        click(arrow->mapTo(overlay.get(), arrow->rect().center()));
        click(arrow->mapTo(overlay.get(), arrow->rect().center()));
        ASSERT_TRUE(overlay->isToolbarConfigOpen());
        card = overlay->toolbarConfigCard();
        editor = card->editor();
    }
    QPointF inOverlay(QWidget* w, QPoint p) const { return QPointF(w->mapTo(overlay.get(), p)); }
    QPointF cellCentre(ToolType tool) const { return inOverlay(editor, editor->cellRect(tool).center()); }

    ToolbarConfigDialog* card = nullptr;
    ToolbarLayoutEditor* editor = nullptr;
};

TEST_F(ToolbarConfigTest, ClicksAndDropsChangeTheLayoutAndTheBarAtOnce)
{
    openCard();
    QDir().mkpath(QStringLiteral(KIVREL_TEST_ARTIFACTS));
    overlay->grab().save(
        QDir(QStringLiteral(KIVREL_TEST_ARTIFACTS)).filePath(QStringLiteral("toolbar-config-card.png")));
    QSignalSpy changed(overlay.get(), &CaptureOverlay::toolbarConfigChanged);

    enum Target { OwnPlusX, TitleRect, PoolCentre, LeftHalfOfArrow };
    struct Case {
        const char* name;
        ToolType tool;
        Target target;
        int dx; // for OwnPlusX
        bool emits;
        QList<ToolType> shownAfter; // empty: unchanged default
    };
    const QList<ToolType> defaults = shownTools(layout::defaultEntries());
    QList<ToolType> rectHidden = defaults;
    rectHidden.removeAll(ToolType::Rect);
    QList<ToolType> arrowHidden = defaults;
    arrowHidden.removeAll(ToolType::Arrow);
    QList<ToolType> magnifierFirst = defaults;
    magnifierFirst.insert(1, ToolType::Magnifier);
    const Case cases[] = {
        { "3 px is a click", ToolType::Rect, OwnPlusX, 3, true, rectHidden },
        { "4 px is a drag back to its place", ToolType::Rect, OwnPlusX, 4, false, {} },
        { "drop outside both areas", ToolType::Arrow, TitleRect, 0, false, {} },
        { "drop into the pool", ToolType::Arrow, PoolCentre, 0, true, arrowHidden },
        { "drop on a cell's left half", ToolType::Magnifier, LeftHalfOfArrow, 0, true, magnifierFirst },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor->setConfig(QString());
        overlay->toolbarWidget()->setLayoutEntries(layout::defaultEntries());
        changed.clear();
        const QPointF from = cellCentre(c.tool);
        QPointF to;
        switch (c.target) {
        case OwnPlusX:
            to = from + QPointF(c.dx, 0);
            break;
        case TitleRect:
            to = inOverlay(editor, QPoint(100, 10));
            break;
        case PoolCentre:
            to = inOverlay(editor, editor->poolArea().center());
            break;
        case LeftHalfOfArrow:
            to = inOverlay(editor, editor->cellRect(ToolType::Arrow).center() - QPoint(8, 0));
            break;
        }
        const QPoint cardBefore = card->cardOffset();
        drag(from, to);
        EXPECT_EQ(card->cardOffset(), cardBefore) << "a press on a cell moved the card";
        ASSERT_EQ(changed.count(), c.emits ? 1 : 0);
        const QList<ToolType> expected = c.shownAfter.isEmpty() ? defaults : c.shownAfter;
        EXPECT_EQ(shownTools(editor->entries()), expected);
        if (c.emits) {
            EXPECT_EQ(layout::parse(changed.at(0).at(0).toString()), editor->entries());
            // The bar shows the new layout while the card is still open.
            for (const ToolbarToolEntry& e : editor->entries())
                EXPECT_EQ(overlay->toolbarWidget()->isCollapsedTool(e.id), !e.visible);
        }
    }
    // A hidden tool keeps its place in the order.
    editor->setConfig(QString());
    editor->hideTool(ToolType::Arrow);
    EXPECT_EQ(editor->entries().at(1), (ToolbarToolEntry { ToolType::Arrow, false }));
}

TEST_F(ToolbarConfigTest, ResetEmitsTheEmptyTextOnlyWhenSomethingChanged)
{
    openCard();
    QSignalSpy changed(editor, &ToolbarLayoutEditor::configChanged);
    const QPointF reset = inOverlay(editor, editor->resetRect().center());
    click(reset);
    EXPECT_EQ(changed.count(), 0);
    click(cellCentre(ToolType::Pen));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toString().isEmpty());
    click(reset);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toString(), QString());
    // A tool shown again goes after the last shown one, not back to its
    // place; toggling the last one twice comes back to the default.
    click(cellCentre(ToolType::Pen));
    click(cellCentre(ToolType::Pen));
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(shownTools(editor->entries()).last(), ToolType::Pen);
    click(reset);
    const ToolType last = shownTools(layout::defaultEntries()).last();
    click(cellCentre(last));
    click(cellCentre(last));
    ASSERT_EQ(changed.count(), 7);
    EXPECT_EQ(changed.at(6).at(0).toString(), QString());
}

TEST_F(ToolbarConfigTest, SetConfigWaitsWhileACellIsDragged)
{
    openCard();
    QSignalSpy changed(editor, &ToolbarLayoutEditor::configChanged);
    moveTo(cellCentre(ToolType::Rect));
    input.pressButton(1);
    moveTo(cellCentre(ToolType::Rect) + QPointF(10, 0));
    moveTo(cellCentre(ToolType::Rect) + QPointF(20, 0));
    ASSERT_TRUE(editor->isDragging());
    QList<ToolbarToolEntry> other = layout::defaultEntries();
    other[0].visible = false;
    editor->setConfig(layout::serialize(other));
    EXPECT_EQ(editor->entries(), layout::defaultEntries());
    const int before = delivered.releases;
    input.releaseButton(1);
    static_cast<void>(QTest::qWaitFor([&] { return delivered.releases > before; }, kDeliveryMs));
    pumpEvents(30);
    EXPECT_FALSE(editor->isDragging());
    EXPECT_EQ(changed.count(), 0);
    // Outside a drag it is taken, and never emits.
    editor->setConfig(layout::serialize(other));
    EXPECT_EQ(editor->entries(), other);
    EXPECT_EQ(changed.count(), 0);
}

TEST(ToolbarLayoutEditorLayout, RowsWrapAtTheMinimumWidthAndAnEmptyBarKeepsItsHeight)
{
    ToolbarLayoutEditor editor;
    editor.resize(200, 10);
    editor.relayout();
    const QList<ToolType> shown = shownTools(editor.entries());
    ASSERT_GE(shown.size(), 7);
    // At 280 six cells fit in a row: the seventh starts the next one.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(
            editor.cellRect(shown.at(i)).topLeft(), QPoint(6 + 45 * i, editor.cellRect(shown.at(0)).y()));
    EXPECT_EQ(editor.cellRect(shown.at(6)).topLeft(), QPoint(6, editor.cellRect(shown.at(0)).y() + 45));
    EXPECT_EQ(editor.toolbarArea().height(), 54 + 45 * ((shown.size() - 1) / 6));
    EXPECT_EQ(editor.height(), editor.poolArea().bottom() + 1);

    // Every tool collapsed: the bar area stays one row high and a drop on it
    // puts the tool first.
    QSignalSpy changed(&editor, &ToolbarLayoutEditor::configChanged);
    for (ToolType tool : shown)
        editor.toggle(tool);
    EXPECT_TRUE(shownTools(editor.entries()).isEmpty());
    EXPECT_EQ(editor.toolbarArea().height(), 54);
    editor.dropOnToolbar(ToolType::Magnifier, ToolType::None);
    EXPECT_EQ(editor.entries().at(0), (ToolbarToolEntry { ToolType::Magnifier, true }));
    // Shown again: after the last shown tool, not at its old place.
    editor.toggle(ToolType::Pen);
    EXPECT_EQ(shownTools(editor.entries()), QList<ToolType>({ ToolType::Magnifier, ToolType::Pen }));
    EXPECT_EQ(changed.count(), int(shown.size()) + 2);
    // Garbage and repeated tools open on what the parser makes of them.
    editor.setConfig(
        QStringLiteral(R"([{"id":"pen","visible":true},{"id":"pen","visible":false},{"id":"zz"}] x)"));
    EXPECT_EQ(editor.entries(),
        layout::parse(
            QStringLiteral(R"([{"id":"pen","visible":true},{"id":"pen","visible":false},{"id":"zz"}] x)")));
    EXPECT_EQ(editor.entries().size(), layout::defaultEntries().size());
}

TEST_F(ToolbarConfigTest, CardSizeClampAndDrag)
{
    openCard();
    struct Case {
        int width;
        int cardWidth;
    };
    for (const Case& c : { Case { 1440, 560 }, Case { 800, 560 }, Case { 500, 470 } }) {
        SCOPED_TRACE(c.width);
        card->resize(c.width, 1000);
        EXPECT_EQ(card->cardRect().width(), c.cardWidth);
        EXPECT_EQ(editor->width(), c.cardWidth - 32);
        EXPECT_EQ(card->toolsArea()->geometry().topLeft(), card->cardRect().topLeft() + QPoint(16, 16));
        EXPECT_EQ(editor->mapTo(card, QPoint()), card->cardRect().topLeft() + QPoint(16, 16));
        EXPECT_EQ(card->toolsArea()->height(), editor->height()) << "the whole editor shows";
        EXPECT_EQ(card->doneButton()->geometry().right(), card->cardRect().right() - 16);
    }
    // Lower than the card: the card keeps 8 px inside and its editor
    // scrolls above the buttons.
    card->resize(800, 300);
    EXPECT_GE(card->cardRect().top(), 8);
    EXPECT_LE(card->cardRect().bottom(), 300 - 8);
    EXPECT_LT(card->toolsArea()->height(), editor->height());
    EXPECT_LE(card->doneButton()->geometry().bottom(), card->cardRect().bottom());

    // Dragging by the hint text moves the card, up to 8 px from the edge;
    // back again it moves at once.
    card->setGeometry(overlay->rect());
    card->beginSession(QString());
    const QPointF hint = inOverlay(editor, editor->hintRect().center());
    drag(hint, QPointF(overlay->width() - 2, hint.y()));
    EXPECT_EQ(card->cardRect().right(), overlay->width() - 8);
    const int right = card->cardRect().right();
    const QPointF hintNow = inOverlay(editor, editor->hintRect().center());
    drag(hintNow, hintNow - QPointF(50, 0));
    EXPECT_EQ(card->cardRect().right(), right - 50);
}

TEST_F(ToolbarConfigTest, EscapeRestoresTheSessionReturnKeepsAndAClickOutsideCloses)
{
    openCard();
    QStringList order;
    QObject::connect(card, &ToolbarConfigDialog::configChanged, card,
        [&order](const QString& json) { order << QStringLiteral("config:") + json; });
    QObject::connect(
        card, &ToolbarConfigDialog::closeRequested, card, [&order] { order << QStringLiteral("close"); });
    QSignalSpy stored(overlay.get(), &CaptureOverlay::toolbarConfigChanged);
    click(cellCentre(ToolType::Rect));
    click(cellCentre(ToolType::Pen));
    ASSERT_EQ(stored.count(), 2);
    order.clear();
    key(QStringLiteral("Escape"));
    EXPECT_EQ(order, QStringList({ QStringLiteral("config:"), QStringLiteral("close") }));
    EXPECT_FALSE(overlay->isToolbarConfigOpen());
    EXPECT_EQ(stored.last().at(0).toString(), QString());
    EXPECT_FALSE(overlay->toolbarWidget()->isCollapsedTool(ToolType::Rect));

    // Return keeps the edits.
    overlay->openToolbarConfig();
    pumpEvents(30);
    click(cellCentre(ToolType::Rect));
    order.clear();
    key(QStringLiteral("Return"));
    EXPECT_EQ(order, QStringList({ QStringLiteral("close") }));
    EXPECT_TRUE(overlay->toolbarWidget()->isCollapsedTool(ToolType::Rect));

    // A right click on the card does nothing; one outside closes it.
    overlay->openToolbarConfig();
    pumpEvents(30);
    const QRect c = card->cardRect();
    click(QPointF(c.left() + 4, c.bottom() - 4), 3);
    EXPECT_TRUE(overlay->isToolbarConfigOpen());
    click(QPointF(c.left() - 20, c.top() + 20), 3);
    EXPECT_FALSE(overlay->isToolbarConfigOpen());
    // Keys reach the overlay again.
    QSignalSpy closed(overlay.get(), &CaptureOverlay::closeRequested);
    key(QStringLiteral("Escape"));
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(ToolbarConfigTest, TheCardGrowsWithTheEditorAndOpensBesideTheBar)
{
    // A large monitor with the selection in one corner: the card belongs by
    // the bar, not in the middle of the screen.
    openCard(QRectF(1200, 120, 600, 300));
    const QRect bar = overlay->toolbarWidget()->geometry();
    const QRect cardAtOpen = card->cardRect();
    EXPECT_EQ(cardAtOpen.top(), bar.bottom() + 1 + ToolbarConfigDialog::kAnchorGap);
    EXPECT_EQ(cardAtOpen.right(), bar.right());

    // Each collapsed tool clicked into the bar; the bar area grows to a
    // second row, and the buttons move down with it, still taking clicks.
    const QDir artifacts(QStringLiteral(KIVREL_TEST_ARTIFACTS));
    QDir().mkpath(artifacts.path());
    const QList<ToolType> added { ToolType::SmartErase, ToolType::Spotlight, ToolType::Magnifier };
    const int rowsBefore = editor->toolbarArea().height();
    for (ToolType tool : added) {
        SCOPED_TRACE(int(tool));
        click(cellCentre(tool));
        EXPECT_FALSE(overlay->toolbarWidget()->isCollapsedTool(tool));
        for (QPushButton* button : { card->cancelButton(), card->doneButton() }) {
            const QPoint centre = button->mapTo(overlay.get(), button->rect().center());
            EXPECT_EQ(overlay->childAt(centre), button) << qPrintable(button->objectName());
            EXPECT_GT(button->geometry().top(), card->toolsArea()->geometry().bottom());
            EXPECT_LE(button->geometry().bottom(), card->cardRect().bottom());
        }
        EXPECT_EQ(card->cardRect().top(), cardAtOpen.top()) << "the card moved away from the bar";
    }
    EXPECT_GT(editor->toolbarArea().height(), rowsBefore);
    overlay->grab().save(artifacts.filePath(QStringLiteral("toolbar-config-card-grown-dark.png")));
    overlay->applyConfig([this] {
        SettingsConfig light = config;
        light.theme = QStringLiteral("light");
        light.toolbarConfig = layout::serialize(editor->entries());
        return light;
    }());
    pumpEvents(30);
    overlay->grab().save(artifacts.filePath(QStringLiteral("toolbar-config-card-grown-light.png")));

    // Done is really pressed by the pointer, and keeps the tools.
    QSignalSpy closed(card, &ToolbarConfigDialog::closeRequested);
    click(card->doneButton()->mapTo(overlay.get(), card->doneButton()->rect().center()));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(overlay->isToolbarConfigOpen());
    for (ToolType tool : added)
        EXPECT_FALSE(overlay->toolbarWidget()->isCollapsedTool(tool));

    // With no room below the bar (at the bottom of a selection as high as
    // the screen) the card opens above it.
    overlay->setSelection(QRectF(200, 0, 600, 1080));
    overlay->openToolbarConfig();
    pumpEvents(30);
    const QRect low = overlay->toolbarWidget()->geometry();
    EXPECT_EQ(card->cardRect().bottom(), low.top() - 1 - ToolbarConfigDialog::kAnchorGap);
}

// The card stays on a low screen: where the editor fits (600 px high, with
// room to spare) all of it shows; where it does not, its tools scroll while the card keeps 8 px
// inside the screen and Cancel and Done stay in view, taking the pointer's
// clicks, as does a tool scrolled into view.
TEST_F(ToolbarConfigTest, OnALowScreenTheToolsScrollAndTheButtonsStayInView)
{
    struct Case {
        QRect screen;
        QRectF selection;
        bool scrolls;
    };
    for (const Case& c : { Case { QRect(0, 0, 1024, 600), QRectF(120, 80, 700, 380), false },
             Case { QRect(0, 0, 1024, 256), QRectF(120, 30, 700, 160), true } }) {
        SCOPED_TRACE(c.screen.height());
        openCard(c.selection, c.screen);
        ASSERT_EQ(overlay->height(), c.screen.height());
        const QRect cardRect = card->cardRect();
        EXPECT_GE(cardRect.top(), ToolbarConfigDialog::kMargin);
        EXPECT_LE(cardRect.bottom(), c.screen.height() - ToolbarConfigDialog::kMargin);
        QScrollArea* tools = card->toolsArea();
        EXPECT_EQ(tools->height() < editor->height(), c.scrolls);
        EXPECT_EQ(tools->verticalScrollBar()->isVisible(), c.scrolls);
        for (QPushButton* button : { card->cancelButton(), card->doneButton() }) {
            const QPoint centre = button->mapTo(overlay.get(), button->rect().center());
            EXPECT_EQ(overlay->childAt(centre), button) << qPrintable(button->objectName());
            EXPECT_GT(button->geometry().top(), tools->geometry().bottom());
            EXPECT_LE(button->geometry().bottom(), cardRect.bottom());
        }
        if (c.scrolls) {
            // The wheel over the tools brings the collapsed ones into view;
            // one of them is clicked into the bar.
            const QPointF overTools = inOverlay(tools, tools->rect().center());
            for (int i = 0;
                 i < 20 && tools->verticalScrollBar()->value() < tools->verticalScrollBar()->maximum(); ++i)
                wheel(overTools, 5);
            ASSERT_EQ(tools->verticalScrollBar()->value(), tools->verticalScrollBar()->maximum());
            ToolType collapsed = ToolType::None;
            for (const ToolbarToolEntry& e : editor->entries()) {
                const QRect cell(editor->mapTo(tools->viewport(), editor->cellRect(e.id).topLeft()),
                    editor->cellRect(e.id).size());
                if (!e.visible && tools->viewport()->rect().contains(cell)) {
                    collapsed = e.id;
                    break;
                }
            }
            ASSERT_NE(collapsed, ToolType::None);
            ASSERT_TRUE(overlay->toolbarWidget()->isCollapsedTool(collapsed));
            click(cellCentre(collapsed));
            EXPECT_FALSE(overlay->toolbarWidget()->isCollapsedTool(collapsed));
            EXPECT_EQ(card->cardRect(), cardRect) << "the card keeps its place as the editor grows";
            const QDir artifacts(QStringLiteral(KIVREL_TEST_ARTIFACTS));
            QDir().mkpath(artifacts.path());
            overlay->grab().save(artifacts.filePath(QStringLiteral("toolbar-config-card-low-screen.png")));
        }
        QSignalSpy closed(card, &ToolbarConfigDialog::closeRequested);
        const QPoint done = card->doneButton()->mapTo(overlay.get(), card->doneButton()->rect().center());
        EXPECT_EQ(overlay->childAt(done), card->doneButton()) << "the grown bar covers Done";
        click(done);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_FALSE(overlay->isToolbarConfigOpen());
        overlay->hide();
        overlay.reset();
        pumpEvents(30);
    }
}

// A dock along the bottom of the screen: the card on a low overlay there is
// capped by the work area, not by the overlay, so the dock keeps its place
// and the card's buttons stay clear of it.
TEST_F(ToolbarConfigTest, ADockAtTheBottomCapsTheCardAboveIt)
{
    // A low overlay at the bottom of the right monitor, which reaches the
    // bottom of the X screen, where the dock is.
    const QRect low(1920 + 200, 2160 - 300, 1024, 300);
    QScreen* screen = QGuiApplication::screenAt(low.center());
    ASSERT_NE(screen, nullptr);
    {
        kivrel::test::BottomDock dock(48);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return screen->availableGeometry().bottom() < 2160 - 1; }, kivrel::test::kHangGuardMs))
            << "openbox did not reserve the dock's strut; its work area: " << dock.workArea();
        openCard(QRectF(120, 30, 700, 180), low);
        ASSERT_EQ(overlay->screen(), screen);
        // The work area's bottom edge in the overlay.
        const int workBottom = screen->availableGeometry().bottom() - overlay->mapToGlobal(QPoint(0, 0)).y();
        ASSERT_EQ(workBottom, 300 - 48 - 1);
        const QRect cardRect = card->cardRect();
        EXPECT_GE(cardRect.top(), ToolbarConfigDialog::kMargin);
        EXPECT_LE(cardRect.bottom(), workBottom - ToolbarConfigDialog::kMargin)
            << "the card reaches over the dock";
        QScrollArea* tools = card->toolsArea();
        EXPECT_LT(tools->height(), editor->height()) << "capped by the work area, the tools scroll";
        for (QPushButton* button : { card->cancelButton(), card->doneButton() }) {
            const QRect inOverlayRect(button->mapTo(overlay.get(), QPoint(0, 0)), button->size());
            EXPECT_LE(inOverlayRect.bottom(), workBottom) << qPrintable(button->text());
            EXPECT_EQ(overlay->childAt(inOverlayRect.center()), button) << qPrintable(button->text());
        }
        QSignalSpy closed(card, &ToolbarConfigDialog::closeRequested);
        click(card->doneButton()->mapTo(overlay.get(), card->doneButton()->rect().center()));
        EXPECT_EQ(closed.count(), 1);
        overlay->hide();
        overlay.reset();
        pumpEvents(30);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return screen->availableGeometry().bottom() == 2160 - 1; }, kivrel::test::kHangGuardMs));
}

TEST(ToolbarLayoutEditorLayout, EveryTextFitsItsPlaceInEveryLanguage)
{
    // The texts are drawn into fixed rectangles, where Qt clips whatever is
    // longer; each language's texts must fit at the card's editor width and
    // at the smallest width the editor takes.
    for (const kivrel::LanguageInfo& language : kivrel::supportedLanguages()) {
        const kivrel::test::CatalogueScope catalogue(language, QStringLiteral(KIVREL_QM_DIR));
        ASSERT_TRUE(catalogue.loaded()) << language.code;
        for (int width : { ToolbarConfigDialog::kMaxCardWidth - 32, ToolbarLayoutEditor::kMinimumWidth }) {
            SCOPED_TRACE(std::string(language.code) + " at " + std::to_string(width));
            ToolbarLayoutEditor editor;
            editor.setFixedWidth(width);
            editor.relayout();
            const QFontMetrics title(ToolbarLayoutEditor::titleFont());
            const QFontMetrics text(ToolbarLayoutEditor::textFont());
            const QFontMetrics cell(ToolbarLayoutEditor::cellFont());
            const QRect titleRect = editor.titleRect();
            EXPECT_LE(title
                          .boundingRect(QRect(0, 0, titleRect.width(), 1000), Qt::TextWordWrap,
                              ToolbarLayoutEditor::titleText())
                          .height(),
                titleRect.height());
            EXPECT_LE(title
                          .boundingRect(QRect(0, 0, titleRect.width(), 1000), Qt::TextWordWrap,
                              ToolbarLayoutEditor::titleText())
                          .width(),
                titleRect.width());
            EXPECT_LE(text.horizontalAdvance(ToolbarLayoutEditor::resetText()), editor.resetRect().width());
            EXPECT_FALSE(editor.titleRect().intersects(editor.resetRect()));
            EXPECT_LE(editor.resetRect().right(), width - 1);
            for (const auto& [rect, label] :
                { std::pair { editor.toolbarLabelRect(), ToolbarLayoutEditor::toolbarLabelText() },
                    std::pair { editor.poolLabelRect(), ToolbarLayoutEditor::poolLabelText() } }) {
                EXPECT_LE(
                    text.boundingRect(QRect(0, 0, rect.width(), 1000), Qt::TextWordWrap, label).height(),
                    rect.height())
                    << qPrintable(label);
            }
            EXPECT_LT(editor.toolbarLabelRect().bottom(), editor.toolbarArea().top());
            EXPECT_LT(editor.poolLabelRect().bottom(), editor.poolArea().top());
            for (const ToolbarToolEntry& e : editor.entries()) {
                const QRect r = editor.cellRect(e.id);
                const QString label = kivrel::ui::ToolbarWidget::labelFor(e.id);
                EXPECT_LE(cell.horizontalAdvance(label), r.width()) << qPrintable(label);
                EXPECT_LE(r.right(), width - 1) << qPrintable(label);
            }
            // The card's own buttons.
            ToolbarConfigDialog dialog;
            dialog.resize(1280, 900);
            dialog.layoutCard();
            for (QPushButton* button : { dialog.cancelButton(), dialog.doneButton() }) {
                QFont font = button->font();
                font.setPixelSize(13);
                EXPECT_LT(QFontMetrics(font).horizontalAdvance(button->text()), button->width())
                    << qPrintable(button->text());
            }
        }
    }
}
