#include "DialogTestSupport.h"

#include "ui/MenuPanel.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QToolButton>

using kivrel::test::DesktopTest;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::ui::IconRef;
using kivrel::ui::MenuPanel;
using kivrel::ui::Theme;

namespace {

MenuPanel::Item row(const QString& text, std::function<void()> action = {})
{
    MenuPanel::Item item;
    item.text = text;
    item.action = std::move(action);
    return item;
}

QFont labelFont(const QWidget& widget)
{
    QFont f = widget.font();
    f.setPixelSize(13);
    f.setWeight(QFont::Medium);
    return f;
}

} // namespace

TEST(MenuPanelTest, RowsSeparatorsAndSectionsGeometry)
{
    MenuPanel panel(Theme::light());
    panel.setItems({ row(QStringLiteral("复制")), row(QStringLiteral("保存")), row(QStringLiteral("关闭")) });
    EXPECT_EQ(panel.size(), QSize(248, 140)) << "32 + 6 + 3 x 32 + 6 high, 216 + 32 wide";
    EXPECT_EQ(panel.rowRect(0), QRect(22, 22, 204, 32));
    EXPECT_EQ(panel.rowRect(2), QRect(22, 86, 204, 32));
    EXPECT_EQ(panel.cardRect(), QRect(16, 16, 216, 108));

    QList<MenuPanel::Item> items
        = { row(QStringLiteral("一")), row(QStringLiteral("二")), row(QStringLiteral("三")) };
    items[0].separatorBefore = true; // ignored on the first row
    items[1].separatorBefore = true;
    panel.setItems(items);
    EXPECT_EQ(panel.rowRect(0).top(), 22);
    EXPECT_EQ(panel.rowRect(1).top(), 22 + 32 + 9);
    EXPECT_EQ(panel.contentHeight(), 108 + 9);

    items = { row(QStringLiteral("一")), row(QStringLiteral("二")), row(QStringLiteral("三")) };
    items[0].section = items[1].section = QStringLiteral("A");
    items[2].section = QStringLiteral("B");
    items[2].separatorBefore = true; // a row opening a section draws no separator
    panel.setItems(items);
    EXPECT_EQ(panel.headerRect(0), QRect(28, 22, panel.width() - 56, 20));
    EXPECT_EQ(panel.rowRect(0).top(), 44);
    EXPECT_TRUE(panel.headerRect(1).isEmpty()) << "same section: no second header";
    EXPECT_EQ(panel.headerRect(2).top(), panel.rowRect(1).bottom() + 1 + 8);
    EXPECT_EQ(panel.rowRect(2).top(), panel.headerRect(2).top() + 22);
    EXPECT_EQ(panel.contentHeight(), panel.rowRect(2).bottom() + 1 - 16 + 6);

    panel.setItems({});
    EXPECT_EQ(panel.contentHeight(), 12);
    panel.showAt(QPoint(100, 100));
    EXPECT_FALSE(panel.isVisible()) << "an empty menu never opens";
    QToolButton anchor;
    panel.showBelow(&anchor);
    EXPECT_FALSE(panel.isVisible());
}

TEST(MenuPanelTest, ContentWidthFromLabelsShortcutsChecksAndIcons)
{
    MenuPanel panel(Theme::light());
    const QFontMetricsF labels(labelFont(panel));
    const QString text = QStringLiteral("将截图另存为一个新的文件并打开");
    const double advance = labels.horizontalAdvance(text);
    ASSERT_GT(advance + 31, 216) << "the test label must be wider than the minimum";

    panel.setItems({ row(text) });
    EXPECT_EQ(panel.contentWidth(), int(std::ceil(advance + 31)));

    MenuPanel::Item withIcon = row(QStringLiteral("短"));
    withIcon.icon = IconRef { QStringLiteral("ed_link") };
    panel.setItems({ row(text), withIcon });
    EXPECT_EQ(panel.contentWidth(), int(std::ceil(advance + 57))) << "any icon moves every label right";

    MenuPanel::Item checked = row(text);
    checked.checked = true;
    checked.shortcut = QStringLiteral("Ctrl+S");
    QFont shortcutFont = panel.font();
    shortcutFont.setPixelSize(11);
    const double shortcut = QFontMetricsF(shortcutFont).horizontalAdvance(checked.shortcut);
    panel.setItems({ checked });
    EXPECT_EQ(panel.contentWidth(), int(std::ceil(std::min(advance + 31 + shortcut + 12 + 24, 440.0))));

    panel.setItems({ row(QString(200, QChar(u'长'))) });
    EXPECT_EQ(panel.contentWidth(), 440) << "very long labels stop at 440";
    panel.setItems({ row(QStringLiteral("短")) });
    EXPECT_EQ(panel.contentWidth(), 216);
}

TEST(MenuPanelTest, InWindowPlacement)
{
    QWidget host;
    host.resize(400, 300);
    MenuPanel panel(Theme::light(), &host);
    panel.setItems({ row(QStringLiteral("一")), row(QStringLiteral("二")), row(QStringLiteral("三")) });
    const int cw = panel.contentWidth();
    const int ch = panel.contentHeight();
    struct Case {
        const char* name;
        int left, right, top, bottom, alignment;
        bool above;
        QPoint card; // expected card top-left in host coordinates
    };
    const Case cases[] = {
        { "below, left-aligned", 20, 80, 10, 30, 0, false, { 20, 36 } },
        { "right-aligned", 200, 300, 10, 30, 1, false, { 300 - cw, 36 } },
        { "no room below: above", 20, 80, 250, 270, 0, false, { 20, 250 - ch - 6 } },
        { "asked above without room: below", 20, 80, 10, 30, 0, true, { 20, 36 } },
        { "too far left is pulled in", -50, 0, 10, 30, 0, false, { 8, 36 } },
        { "too far right is pulled in", 390, 399, 10, 30, 0, false, { 400 - cw - 8, 36 } },
    };
    for (const Case& c : cases) {
        panel.showInHost(c.left, c.right, c.top, c.bottom, c.alignment, c.above);
        EXPECT_EQ(panel.pos() + QPoint(16, 16), c.card) << c.name;
        panel.dismiss();
    }
}

class MenuPanelInputTest : public DesktopTest {
protected:
    QPoint rowCentre(const MenuPanel& panel, int index) const
    {
        return panel.mapToGlobal(panel.rowRect(index).center());
    }
    static bool waitHidden(const MenuPanel& panel)
    {
        return waitUntil([&] { return !panel.isVisible(); });
    }
};

TEST_F(MenuPanelInputTest, TopLevelPlacementKeepsTheCardOnScreen)
{
    MenuPanel panel(Theme::light());
    panel.setItems({ row(QStringLiteral("一")), row(QStringLiteral("二")) });
    QScreen* screen = QGuiApplication::screenAt(QPoint(10, 10));
    ASSERT_TRUE(screen);
    const QRect available = screen->availableGeometry();
    panel.showAtGlobal(QPoint(available.left() + 300, available.bottom() - 5));
    EXPECT_EQ(panel.pos().y() + 16, available.bottom() - 5 - panel.contentHeight() - 6) << "opens above";
    panel.dismiss();
    panel.showAtGlobal(QPoint(available.right() - 20, available.top() + 100));
    EXPECT_EQ(panel.pos().x() + 16, available.right() - panel.contentWidth() - 8) << "shifted left";
    EXPECT_EQ(panel.pos().y() + 16, available.top() + 104);
    panel.dismiss();
}

TEST_F(MenuPanelInputTest, HoverAndClickRows)
{
    int ran = -1;
    MenuPanel panel(Theme::light());
    QList<MenuPanel::Item> items = { row(QStringLiteral("复制"), [&] { ran = 0; }),
        row(QStringLiteral("不可用"), [&] { ran = 1; }), row(QStringLiteral("保存"), [&] { ran = 2; }) };
    items[1].disabled = true;
    panel.setItems(items);
    panel.showAt(QPoint(300, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, kivrel::test::kHangGuardMs));
    EXPECT_TRUE(panel.isTopLevelPanel());

    m_input.moveTo(rowCentre(panel, 2));
    EXPECT_TRUE(waitUntil([&] { return panel.hoverIndex() == 2; }));
    m_input.moveTo(rowCentre(panel, 1));
    EXPECT_TRUE(waitUntil([&] { return panel.hoverIndex() == -1; })) << "a disabled row shows no highlight";

    m_input.click(rowCentre(panel, 1));
    pumpEvents(100);
    EXPECT_TRUE(panel.isVisible()) << "clicking a disabled row leaves the panel open";
    EXPECT_EQ(ran, -1);

    m_input.click(rowCentre(panel, 2));
    ASSERT_TRUE(waitHidden(panel));
    EXPECT_EQ(ran, 2);

    // Shown again, the same items work and the hover starts over.
    panel.showAt(QPoint(300, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, kivrel::test::kHangGuardMs));
    EXPECT_EQ(panel.hoverIndex(), -1);
    m_input.click(rowCentre(panel, 0));
    ASSERT_TRUE(waitHidden(panel));
    EXPECT_EQ(ran, 0);
}

TEST_F(MenuPanelInputTest, ActionMayDeleteOrRefillThePanel)
{
    auto* panel = new MenuPanel(Theme::light());
    QPointer<MenuPanel> guard(panel);
    QString seen;
    const QString captured = QStringLiteral("captured text");
    panel->setItems({ row(QStringLiteral("删除菜单"), [panel, captured, &seen] {
        panel->setItems({ row(QStringLiteral("新的")) }); // replaces the running row
        seen = captured;
        delete panel;
        seen += QStringLiteral(" after delete");
    }) });
    panel->showAt(QPoint(400, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, kivrel::test::kHangGuardMs));
    m_input.click(rowCentre(*panel, 0));
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    EXPECT_EQ(seen, QStringLiteral("captured text after delete"));
}

TEST_F(MenuPanelInputTest, EscapeOutsideClickAndWheelClose)
{
    MenuPanel panel(Theme::light());
    panel.setItems({ row(QStringLiteral("一")), row(QStringLiteral("二")) });

    panel.showAt(QPoint(300, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, kivrel::test::kHangGuardMs));
    // A key sent the moment the popup maps can beat its keyboard grab and go
    // to the window that had the focus: press again, as a user would, until
    // the grab holds (a grab that never holds still fails the wait).
    EXPECT_TRUE(waitUntil([&] {
        tap(QStringLiteral("Escape"));
        return waitUntil([&] { return !panel.isVisible(); }, 1000);
    }));

    panel.showAt(QPoint(300, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, kivrel::test::kHangGuardMs));
    // A press in the shadow margin is outside the card.
    m_input.click(panel.mapToGlobal(QPoint(4, 4)));
    EXPECT_TRUE(waitHidden(panel));
    // The click's release goes to the panel that took its press: let it
    // arrive before the panel shows again, or it closes the new showing.
    EXPECT_TRUE(waitUntil([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }));

    QElapsedTimer sinceShown;
    sinceShown.start();
    panel.showAt(QPoint(300, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, kivrel::test::kHangGuardMs));
    m_input.moveTo(rowCentre(panel, 0));
    m_input.pressButton(4);
    m_input.releaseButton(4);
    pumpEvents(60);
    // Only when the turn was surely handled within the grace: a busy machine
    // can take longer than that to show the panel at all.
    if (sinceShown.elapsed() < MenuPanel::kOpenGraceMs)
        EXPECT_TRUE(panel.isVisible()) << "a wheel turn right after opening keeps the panel";
    else
        panel.showAt(QPoint(300, 300));
    pumpEvents(300);
    m_input.pressButton(4);
    m_input.releaseButton(4);
    EXPECT_TRUE(waitHidden(panel));
}

TEST_F(MenuPanelInputTest, AnchorClickClosesWithoutReopening)
{
    auto window = makeWindow(QPoint(100, 100), QSize(400, 300));
    auto* button = new QToolButton(window.get());
    button->setText(QStringLiteral("菜单"));
    button->setGeometry(20, 20, 80, 30);
    button->show();
    MenuPanel panel(Theme::light());
    panel.setItems({ row(QStringLiteral("一")), row(QStringLiteral("二")) });
    QObject::connect(button, &QToolButton::clicked, &panel, [&] { panel.toggleAt(button); });
    pumpEvents(50);
    const QPoint buttonCentre = button->mapToGlobal(button->rect().center());

    m_input.click(buttonCentre);
    ASSERT_TRUE(waitUntil([&] { return panel.isVisible(); }));
    EXPECT_EQ(panel.anchor(), button);
    EXPECT_EQ(panel.pos() + QPoint(16, 16), button->mapToGlobal(QPoint(0, button->height())) + QPoint(0, 4));
    pumpEvents(100);

    m_input.click(buttonCentre);
    ASSERT_TRUE(waitHidden(panel));
    pumpEvents(200);
    EXPECT_FALSE(panel.isVisible()) << "the click that closed the panel must not reopen it";

    pumpEvents(MenuPanel::kReopenSuppressMs);
    m_input.click(buttonCentre);
    EXPECT_TRUE(waitUntil([&] { return panel.isVisible(); })) << "a later click opens it again";
    panel.dismiss();
}

TEST_F(MenuPanelInputTest, InWindowPanelRowsEscapeAndPassThrough)
{
    auto window = makeWindow(QPoint(100, 100), QSize(500, 400));
    auto* other = new QToolButton(window.get());
    other->setGeometry(380, 340, 100, 40);
    other->show();
    int otherClicks = 0;
    QObject::connect(other, &QToolButton::clicked, [&] { ++otherClicks; });
    MenuPanel panel(Theme::light(), window.get());
    int ran = -1;
    panel.setItems(
        { row(QStringLiteral("一"), [&] { ran = 0; }), row(QStringLiteral("二"), [&] { ran = 1; }) });
    EXPECT_FALSE(panel.isTopLevelPanel());
    EXPECT_FALSE(panel.isVisible());

    panel.showAt(window->mapToGlobal(QPoint(40, 40)));
    pumpEvents(50);
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.parentWidget(), window.get());
    m_input.click(rowCentre(panel, 1));
    ASSERT_TRUE(waitHidden(panel));
    EXPECT_EQ(ran, 1) << "a press on a row must not close the panel before its release";

    panel.showAt(window->mapToGlobal(QPoint(40, 40)));
    pumpEvents(50);
    tap(QStringLiteral("Escape"));
    EXPECT_TRUE(waitHidden(panel));

    panel.showAt(window->mapToGlobal(QPoint(40, 40)));
    pumpEvents(50);
    m_input.click(other->mapToGlobal(other->rect().center()));
    EXPECT_TRUE(waitHidden(panel));
    pumpEvents(50);
    EXPECT_EQ(otherClicks, 1) << "the press outside still reaches its widget";

    panel.showAt(window->mapToGlobal(QPoint(40, 40)));
    pumpEvents(50);
    window->hide();
    EXPECT_TRUE(waitHidden(panel)) << "hiding the host closes the panel";
}
