// Window roles, click-through and activation against openbox on the test
// desktop, checked through the EWMH properties other clients see; the popup
// menu, cursors and the quit shortcut driven with real XTest input.

#include "platform/Desktop.h"
#include "platform/SystemCursor.h"
#include "platform/linux/X11WindowController.h"

#include "support/ActivateWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

using kivrel::platform::IWindowController;
using kivrel::platform::PopupMenuItem;
using kivrel::platform::X11WindowController;
using kivrel::test::pumpEvents;

namespace {

// Another X client: reads properties as the window manager publishes them
// and owns windows of its own.
class OtherClient {
public:
    OtherClient()
        : conn(xcb_connect(nullptr, nullptr))
    {
        screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
    }
    ~OtherClient() { xcb_disconnect(conn); }

    xcb_atom_t atom(const char* name)
    {
        auto* r
            = xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }

    QList<quint32> property(xcb_window_t window, const char* name)
    {
        QList<quint32> values;
        auto* r = xcb_get_property_reply(
            conn, xcb_get_property(conn, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
        if (r && r->format == 32) {
            const auto* data = static_cast<const quint32*>(xcb_get_property_value(r));
            for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
                values.append(data[i]);
        }
        std::free(r);
        return values;
    }

    // The child of the root that holds `window` (its frame when managed).
    xcb_window_t topLevel(xcb_window_t window)
    {
        for (;;) {
            auto* r = xcb_query_tree_reply(conn, xcb_query_tree(conn, window), nullptr);
            if (!r)
                return XCB_NONE;
            const xcb_window_t parent = r->parent;
            std::free(r);
            if (parent == screen->root || parent == XCB_NONE)
                return window;
            window = parent;
        }
    }

    // Position of a top-level window in the stacking order, bottom first.
    int stackIndex(xcb_window_t window)
    {
        const xcb_window_t top = topLevel(window);
        auto* r = xcb_query_tree_reply(conn, xcb_query_tree(conn, screen->root), nullptr);
        int index = -1;
        if (r) {
            const xcb_window_t* children = xcb_query_tree_children(r);
            for (int i = 0; i < xcb_query_tree_children_length(r); ++i) {
                if (children[i] == top)
                    index = i;
            }
        }
        std::free(r);
        return index;
    }

    bool overrideRedirect(xcb_window_t window)
    {
        auto* r = xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, window), nullptr);
        const bool on = r && r->override_redirect;
        std::free(r);
        return on;
    }

    xcb_window_t inputFocus()
    {
        auto* r = xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr);
        const xcb_window_t focus = r ? r->focus : XCB_NONE;
        std::free(r);
        return focus;
    }

    xcb_window_t activeWindow()
    {
        const QList<quint32> v = property(screen->root, "_NET_ACTIVE_WINDOW");
        return v.isEmpty() ? XCB_NONE : v.first();
    }

    // A managed top-level window of this client, mapped and activated.
    xcb_window_t openWindow(const QRect& r)
    {
        const xcb_window_t w = xcb_generate_id(conn);
        const uint32_t values[] = { screen->white_pixel };
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, w, screen->root, int16_t(r.x()), int16_t(r.y()),
            uint16_t(r.width()), uint16_t(r.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
            XCB_CW_BACK_PIXEL, values);
        xcb_map_window(conn, w);
        xcb_flush(conn);
        return w;
    }

    void activate(xcb_window_t w)
    {
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = w;
        event.type = atom("_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2;
        xcb_send_event(conn, 0, screen->root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&event));
        xcb_flush(conn);
    }

    xcb_connection_t* conn;
    xcb_screen_t* screen = nullptr;
};

bool waitFor(const std::function<bool()>& condition, int timeoutMs = kivrel::test::kHangGuardMs)
{
    return kivrel::test::waitUntil(condition, timeoutMs);
}

// The key events and focus changes the application hands out, as text.
class KeysDelivered : public QObject {
public:
    KeysDelivered() { qApp->installEventFilter(this); }
    std::string text() const
    {
        return m_seen.isEmpty() ? std::string("nothing") : m_seen.join(u' ').toStdString();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            m_seen << QStringLiteral("%1%2(%3)@%4")
                          .arg(event->type() == QEvent::KeyPress ? QStringLiteral("+") : QStringLiteral("-"))
                          .arg(QKeySequence(key->keyCombination()).toString())
                          .arg(key->nativeScanCode())
                          .arg(QLatin1String(watched->metaObject()->className()));
            break;
        }
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
                m_seen << (event->type() == QEvent::WindowActivate ? QStringLiteral("activated")
                                                                   : QStringLiteral("deactivated"));
            break;
        default:
            break;
        }
        return false;
    }

private:
    QStringList m_seen;
};

class ClickWindow : public QRasterWindow {
public:
    explicit ClickWindow(const QColor& colour)
        : m_colour(colour)
    { }
    int presses = 0;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), m_colour); }
    void mousePressEvent(QMouseEvent*) override { ++presses; }

private:
    QColor m_colour;
};

class WindowControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kivrel::test::haveX11Display())
            GTEST_SKIP() << "needs the X11 test desktop";
    }
    X11WindowController controller;
    OtherClient other;
};

} // namespace

TEST_F(WindowControllerTest, RolesShowInTheWindowManagersProperties)
{
    struct Case {
        const char* name;
        IWindowController::Role role;
        bool above;
        bool allDesktops;
        bool overrideRedirect;
    };
    const Case cases[] = {
        { "overlay", IWindowController::Overlay, true, false, true },
        { "pin", IWindowController::Pin, true, true, false },
        { "panel", IWindowController::Panel, true, true, false },
        { "document", IWindowController::Document, false, false, false },
    };
    const xcb_atom_t above = other.atom("_NET_WM_STATE_ABOVE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickWindow window(Qt::gray);
        window.setGeometry(300, 300, 200, 150);
        controller.configure(&window, c.role);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kivrel::test::kHangGuardMs));
        controller.configure(&window, c.role);
        const auto id = static_cast<xcb_window_t>(window.winId());
        EXPECT_EQ(other.overrideRedirect(id), c.overrideRedirect);
        if (c.above)
            EXPECT_TRUE(waitFor([&] { return other.property(id, "_NET_WM_STATE").contains(above); }));
        else
            EXPECT_FALSE(other.property(id, "_NET_WM_STATE").contains(above));
        if (c.allDesktops) {
            EXPECT_TRUE(waitFor(
                [&] { return other.property(id, "_NET_WM_DESKTOP") == QList<quint32> { 0xFFFFFFFFu }; }));
        } else if (!c.overrideRedirect) {
            EXPECT_TRUE(waitFor([&] { return !other.property(id, "_NET_WM_DESKTOP").isEmpty(); }));
            EXPECT_NE(other.property(id, "_NET_WM_DESKTOP"), QList<quint32> { 0xFFFFFFFFu });
        }
        // Pins may be moved partly off the screen.
        if (c.role == IWindowController::Pin) {
            window.setPosition(-100, 200);
            EXPECT_TRUE(waitFor([&] { return window.framePosition().x() < 0; }));
        }
    }
}

// A compositor is a client owning _NET_WM_CM_S0; the answer follows it
// taking the selection and each way of losing it, as other clients do them.
TEST_F(WindowControllerTest, CompositorRunningFollowsTheSelectionsOwner)
{
    if (kivrel::platform::compositorRunning())
        GTEST_SKIP() << "a compositor runs on this desktop";
    enum class Leaves { WindowDestroyed, ClientGone, SelectionGivenUp };
    const std::pair<const char*, Leaves> cases[] = {
        { "window destroyed", Leaves::WindowDestroyed },
        { "client gone", Leaves::ClientGone },
        { "selection given up", Leaves::SelectionGivenUp },
    };
    for (const auto& [name, leaves] : cases) {
        SCOPED_TRACE(name);
        auto compositor = std::make_unique<OtherClient>();
        const xcb_atom_t selection = compositor->atom("_NET_WM_CM_S0");
        const xcb_window_t owner = xcb_generate_id(compositor->conn);
        xcb_create_window(compositor->conn, XCB_COPY_FROM_PARENT, owner, compositor->screen->root, 0, 0, 1, 1,
            0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(compositor->conn, owner, selection, XCB_CURRENT_TIME);
        xcb_flush(compositor->conn);
        EXPECT_TRUE(waitFor([] { return kivrel::platform::compositorRunning(); }));
        switch (leaves) {
        case Leaves::WindowDestroyed:
            xcb_destroy_window(compositor->conn, owner);
            xcb_flush(compositor->conn);
            break;
        case Leaves::ClientGone:
            compositor.reset();
            break;
        case Leaves::SelectionGivenUp:
            xcb_set_selection_owner(compositor->conn, XCB_NONE, selection, XCB_CURRENT_TIME);
            xcb_flush(compositor->conn);
            break;
        }
        EXPECT_TRUE(waitFor([] { return !kivrel::platform::compositorRunning(); }));
    }
}

TEST_F(WindowControllerTest, YieldingOverlayLetsOurPanelsAbove)
{
    ClickWindow panel(Qt::yellow);
    controller.configure(&panel, IWindowController::Panel);
    panel.setGeometry(500, 500, 200, 100);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, kivrel::test::kHangGuardMs));
    ClickWindow overlay(Qt::black);
    controller.configure(&overlay, IWindowController::Overlay);
    overlay.setGeometry(0, 0, 1920, 1080);
    overlay.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overlay, kivrel::test::kHangGuardMs));
    controller.configure(&overlay, IWindowController::Overlay);
    const auto overlayId = static_cast<xcb_window_t>(overlay.winId());
    const auto panelId = static_cast<xcb_window_t>(panel.winId());
    EXPECT_TRUE(waitFor([&] { return other.stackIndex(overlayId) > other.stackIndex(panelId); }));

    controller.setYieldLevel(&overlay, true);
    EXPECT_TRUE(waitFor([&] { return other.stackIndex(overlayId) < other.stackIndex(panelId); }));
    controller.setYieldLevel(&overlay, false);
    EXPECT_TRUE(waitFor([&] { return other.stackIndex(overlayId) > other.stackIndex(panelId); }));
}

TEST_F(WindowControllerTest, ClickThroughLetsTheClickReachTheWindowBelow)
{
    kivrel::test::XTestInput input;
    const QRect area(700, 300, 240, 160);
    ClickWindow below(Qt::darkGreen);
    below.setFlags(Qt::FramelessWindowHint);
    below.setGeometry(area);
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below, kivrel::test::kHangGuardMs));
    ClickWindow pin(Qt::darkRed);
    controller.configure(&pin, IWindowController::Pin);
    pin.setGeometry(area);
    pin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pin, kivrel::test::kHangGuardMs));
    pumpEvents(200);

    struct Case {
        bool clickThrough;
        int pinPresses;
        int belowPresses;
    };
    for (const Case& c : { Case { false, 1, 0 }, Case { true, 0, 1 }, Case { false, 1, 0 } }) {
        SCOPED_TRACE(c.clickThrough);
        controller.setClickThrough(&pin, c.clickThrough);
        pumpEvents(150);
        pin.presses = below.presses = 0;
        input.click(area.center());
        EXPECT_TRUE(waitFor([&] { return pin.presses + below.presses > 0; }, 10000));
        pumpEvents(50);
        EXPECT_EQ(pin.presses, c.pinPresses);
        EXPECT_EQ(below.presses, c.belowPresses);
    }
}

TEST_F(WindowControllerTest, YieldHandsActivationBackToThePreviousWindow)
{
    const xcb_window_t theirs = other.openWindow(QRect(200, 600, 300, 200));
    ASSERT_TRUE(waitFor([&] { return !other.property(theirs, "WM_STATE").isEmpty(); }));
    other.activate(theirs);
    ASSERT_TRUE(waitFor([&] { return other.activeWindow() == theirs; }));
    EXPECT_TRUE(waitFor([&] { return X11WindowController::previousActiveWindow() == theirs; }));

    ClickWindow ours(Qt::blue);
    ours.setGeometry(600, 600, 300, 200);
    ours.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ours, kivrel::test::kHangGuardMs));
    controller.activateApplication(&ours);
    ASSERT_TRUE(waitFor([&] { return other.activeWindow() == static_cast<xcb_window_t>(ours.winId()); }));
    EXPECT_TRUE(waitFor([&] { return controller.applicationIsActive(); }));
    EXPECT_EQ(X11WindowController::previousActiveWindow(), theirs) << "our own window is not remembered";

    controller.yieldToPreviousApp();
    EXPECT_TRUE(waitFor([&] { return other.activeWindow() == theirs; }));
    EXPECT_TRUE(waitFor([&] { return !controller.applicationIsActive(); }));
    xcb_destroy_window(other.conn, theirs);
    xcb_flush(other.conn);
}

TEST_F(WindowControllerTest, PopupMenuRunsTheChosenRowAfterClosing)
{
    kivrel::test::XTestInput input;
    int first = 0, second = 0, disabled = 0, providerCalls = 0;
    bool closedBeforeTrigger = false;
    QList<PopupMenuItem> items(5);
    items[0].title = QStringLiteral("截图");
    items[0].shortcut = QStringLiteral("Ctrl+Alt+A");
    items[0].trigger = [&] { ++first; };
    items[1].separator = true;
    items[2].title = QStringLiteral("不可用");
    items[2].enabled = false;
    items[2].trigger = [&] { ++disabled; };
    items[3].title = QStringLiteral("更多");
    items[3].submenu = [&] {
        ++providerCalls;
        QList<PopupMenuItem> rows(1);
        rows[0].title = QStringLiteral("子项");
        rows[0].checked = true;
        return rows;
    };
    items[4].title = QStringLiteral("设置");
    items[4].trigger = [&] {
        ++second;
        closedBeforeTrigger = QApplication::activePopupWidget() == nullptr;
    };

    auto rowCentre = [](QMenu* menu, int index) {
        return menu->mapToGlobal(menu->actionGeometry(menu->actions().at(index)).center());
    };
    QMenu* shown = nullptr;
    int width = 0;
    QTimer::singleShot(400, [&] {
        shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!shown)
            return;
        width = shown->width();
        input.click(rowCentre(shown, 2)); // disabled: nothing happens, the menu stays
        input.moveTo(rowCentre(shown, 3)); // opens the submenu
        QTimer::singleShot(600, [&] { input.click(rowCentre(shown, 4)); });
    });
    EXPECT_TRUE(controller.popUpMenu(items, QRect(100, 100, 20, 20)));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(width, 250);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(closedBeforeTrigger);
    EXPECT_GE(providerCalls, 1);

    // Escape closes without running anything.
    QTimer::singleShot(400, [&] { input.tapKey(QStringLiteral("Escape")); });
    EXPECT_TRUE(controller.popUpMenu(items, QRect()));
    EXPECT_EQ(first + second + disabled, 1);

    EXPECT_FALSE(controller.popUpMenu({}, QRect(100, 100, 20, 20)));
}

TEST_F(WindowControllerTest, PopupMenuStaysOnTheScreenOfItsAnchor)
{
    kivrel::test::XTestInput input;
    QList<PopupMenuItem> items(6);
    for (int i = 0; i < items.size(); ++i)
        items[i].title = QStringLiteral("行 %1").arg(i);
    struct Case {
        const char* name;
        QRect anchor;
        QRect screen;
    };
    const Case cases[] = {
        { "below the anchor", QRect(100, 100, 20, 20), QRect(0, 0, 1920, 1080) },
        { "near the bottom", QRect(300, 1060, 20, 20), QRect(0, 0, 1920, 1080) },
        { "right monitor bottom", QRect(3000, 2150, 20, 10), QRect(1920, 0, 3840, 2160) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRect shown;
        QTimer::singleShot(300, [&] {
            if (QWidget* menu = QApplication::activePopupWidget())
                shown = menu->geometry();
            input.tapKey(QStringLiteral("Escape"));
        });
        EXPECT_TRUE(controller.popUpMenu(items, c.anchor));
        EXPECT_TRUE(c.screen.contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        EXPECT_EQ(shown.left(), c.anchor.left());
        if (c.anchor.bottom() + shown.height() < c.screen.bottom()) {
            EXPECT_EQ(shown.top(), c.anchor.top() + c.anchor.height() + 2);
        }
    }
}

TEST_F(WindowControllerTest, PopupMenuDumpRendersRowsAtTheirHeights)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("menu.png"));
    qputenv("KIVREL_TRAY_DUMP", QFile::encodeName(path));
    QList<PopupMenuItem> items(4);
    items[0].title = QStringLiteral("一");
    items[1].separator = true;
    items[2].title = QStringLiteral("二");
    items[2].shortcut = QStringLiteral("Ctrl+Shift+2");
    items[2].checked = true;
    items[3].title = QStringLiteral("三");
    items[3].submenu = [] { return QList<PopupMenuItem>(); };
    const bool ok = controller.popUpMenu(items, QRect());
    qunsetenv("KIVREL_TRAY_DUMP");
    EXPECT_TRUE(ok);
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    const qreal dpr = image.devicePixelRatio();
    EXPECT_EQ(image.width() / dpr, 250);
    EXPECT_EQ(image.height() / dpr, 6 + 30 + 11 + 30 + 30 + 6);
}

TEST_F(WindowControllerTest, CursorsComeFromTheThemeOnce)
{
    using kivrel::platform::createSystemCursor;
    using kivrel::platform::SystemCursor;
    struct Case {
        int kind;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        { 0, Qt::OpenHandCursor },
        { 1, Qt::ClosedHandCursor },
        { 2, Qt::SizeFDiagCursor },
        { 3, Qt::SizeBDiagCursor },
        { 4, Qt::SizeHorCursor },
        { 5, Qt::SizeVerCursor },
        { 7, Qt::ArrowCursor },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(createSystemCursor(static_cast<SystemCursor>(c.kind)).shape(), c.shape);
        EXPECT_EQ(createSystemCursor(static_cast<SystemCursor>(c.kind)).shape(), c.shape);
    }
}

TEST_F(WindowControllerTest, LatinInputOnlyFollowsTheFocusedField)
{
    kivrel::platform::setLatinInputOnly(true); // nothing focused: nothing happens
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit, kivrel::test::kHangGuardMs));
    kivrel::platform::setLatinInputOnly(true);
    EXPECT_TRUE(edit.inputMethodHints() & Qt::ImhLatinOnly);
    kivrel::platform::setLatinInputOnly(false);
    EXPECT_FALSE(edit.inputMethodHints() & Qt::ImhLatinOnly);
}

// A key pressed with `modifiers`, sent to the server in one go: a press
// sent on its own stays down while a busy machine puts the test aside, and
// held past the server's repeat delay it repeats into a second shortcut.
bool tapChord(kivrel::test::XTestInput& input, const QString& key, const QStringList& modifiers = {})
{
    using Stroke = kivrel::test::XTestInput::Stroke;
    QList<Stroke> strokes;
    for (const QString& modifier : modifiers)
        strokes.append({ Stroke::KeyPress, modifier });
    strokes.append({ Stroke::KeyPress, key });
    strokes.append({ Stroke::KeyRelease, key });
    for (auto it = modifiers.crbegin(); it != modifiers.crend(); ++it)
        strokes.append({ Stroke::KeyRelease, *it });
    return input.sendInOneGo(strokes);
}

// The controller blocks the quit shortcut; a child process checks that the
// environment variable lets it through.
TEST_F(WindowControllerTest, QuitShortcutIsKeptFromTheApplication)
{
    const bool allowed = qEnvironmentVariableIsSet("KIVREL_ALLOW_QUIT_SHORTCUT");
    if (allowed && !qEnvironmentVariableIsSet("KIVREL_QUIT_CHILD"))
        GTEST_SKIP();
    kivrel::test::XTestInput input;
    QWidget window;
    window.setGeometry(400, 400, 200, 100);
    int quits = 0, others = 0;
    auto* quit = new QAction(&window);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(quit, &QAction::triggered, [&] { ++quits; });
    auto* shifted = new QAction(&window);
    shifted->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q));
    QObject::connect(shifted, &QAction::triggered, [&] { ++others; });
    window.addAction(quit);
    window.addAction(shifted);
    window.show();
    // Keys only once the window manager is behind the close of the window
    // before (the last run's, or this process's before the child).
    ASSERT_TRUE(kivrel::test::activateWindowForKeys(&window, input))
        << "active window " << input.activeWindow() << ", focus " << input.inputFocus() << ", ours "
        << window.winId();
    // What Qt delivered and where the server's focus was tell which side
    // lost a chord that goes missing.
    KeysDelivered delivered;
    const unsigned focusBefore = input.inputFocus();

    ASSERT_TRUE(tapChord(input, QStringLiteral("q"), { "Control_L" }));
    ASSERT_TRUE(tapChord(input, QStringLiteral("Caps_Lock")));
    ASSERT_TRUE(tapChord(input, QStringLiteral("q"), { "Control_L" }));
    ASSERT_TRUE(tapChord(input, QStringLiteral("Caps_Lock")));
    ASSERT_TRUE(tapChord(input, QStringLiteral("q"), { "Control_L", "Shift_L" }));
    EXPECT_TRUE(waitFor([&] { return others > 0; }))
        << "the keys never came; our window " << window.winId() << ", the server's focus " << focusBefore
        << " before the keys and " << input.inputFocus() << " now, the active window " << input.activeWindow()
        << ", Qt delivered: " << delivered.text();
    pumpEvents(100);
    EXPECT_EQ(quits, allowed ? 2 : 0) << "Qt delivered: " << delivered.text();
    EXPECT_EQ(others, 1) << "Qt delivered: " << delivered.text();

    if (allowed)
        return;
    // The child's window is then the only one: it never has to take the
    // focus from this one, whose process does not answer while it waits.
    window.close();
    EXPECT_TRUE(waitFor([&] { return !window.isVisible() && !QApplication::activeWindow(); }));
    QProcessEnvironment env;
    env.insert(QStringLiteral("KIVREL_ALLOW_QUIT_SHORTCUT"), QString());
    env.insert(QStringLiteral("KIVREL_QUIT_CHILD"), QStringLiteral("1"));
    QByteArray output;
    EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(env, &output)) << output.toStdString();
}

namespace {

class KeyWindow : public ClickWindow {
public:
    using ClickWindow::ClickWindow;
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// Keeps the map notify of one window from Qt until released, then hands it
// over again through the server: the window's mapping arrives after whatever
// the test did meanwhile.
class HeldMapNotify final : public QAbstractNativeEventFilter {
public:
    // `conn` hands the notify over again: any client may send it.
    HeldMapNotify(xcb_connection_t* conn, xcb_window_t window)
        : m_conn(conn)
        , m_window(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~HeldMapNotify() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        release();
    }

    bool held() const { return m_held; }

    void release()
    {
        if (!m_held)
            return;
        m_held = false;
        m_window = XCB_NONE;
        xcb_send_event(m_conn, 0, m_notify.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&m_notify));
        xcb_flush(m_conn);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || m_window == XCB_NONE)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (event->response_type != XCB_MAP_NOTIFY)
            return false;
        const auto* notify = static_cast<const xcb_map_notify_event_t*>(message);
        if (notify->event != m_window || notify->window != m_window)
            return false;
        m_notify = *notify;
        m_held = true;
        return true;
    }

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_window = XCB_NONE;
    xcb_map_notify_event_t m_notify = {};
    bool m_held = false;
};

// Counts the property changes of one atom on the root as Qt takes them in
// (each one brings the server's time to Qt).
class RootPropertyWatch final : public QAbstractNativeEventFilter {
public:
    explicit RootPropertyWatch(xcb_atom_t atom)
        : m_atom(atom)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~RootPropertyWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    int seen = 0;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && static_cast<const xcb_property_notify_event_t*>(message)->atom == m_atom)
            ++seen;
        return false;
    }

private:
    xcb_atom_t m_atom = XCB_NONE;
};

} // namespace

// The capture hotkey's press is taken before Qt sees it, so the last time Qt
// knows can be older than the focus another client took since; one overlay
// per display, each grabbing the keyboard as it is shown. Keys must still go
// to the overlay that was activated, not to whichever grabbed last, nor to
// another overlay whose mapping Qt hears of only after the activated one took
// the focus (on a busy machine its map notify can come in a later batch of
// events, behind a property change that brought Qt a newer server time).
TEST_F(WindowControllerTest, ActivatedOverlayGetsTheKeysWhenAnotherClientTookFocusLater)
{
    struct Case {
        const char* name;
        bool secondMapsLate;
    };
    const Case cases[] = {
        { "overlays map in order", false },
        { "the other overlay maps after the focus was taken", true },
    };
    kivrel::test::XTestInput input;
    const xcb_atom_t tick = other.atom("KIVREL_TEST_TICK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const xcb_window_t theirs = other.openWindow(QRect(200, 600, 300, 200));
        ASSERT_TRUE(waitFor([&] { return !other.property(theirs, "WM_STATE").isEmpty(); }));
        other.activate(theirs);
        ASSERT_TRUE(waitFor([&] { return other.activeWindow() == theirs; }));
        pumpEvents(100);
        // Focus taken again by the other client at the server's current time,
        // with nothing this process hears of.
        std::free(xcb_request_check(other.conn,
            xcb_set_input_focus_checked(other.conn, XCB_INPUT_FOCUS_PARENT, theirs, XCB_CURRENT_TIME)));

        KeyWindow first(Qt::black);
        KeyWindow second(Qt::darkGray);
        first.setGeometry(0, 0, 600, 400);
        second.setGeometry(700, 0, 600, 400);
        std::optional<HeldMapNotify> held;
        for (KeyWindow* overlay : { &first, &second }) {
            controller.configure(overlay, IWindowController::Overlay);
            // Held once its flags are set: they make the window anew.
            if (overlay == &second && c.secondMapsLate)
                held.emplace(other.conn, static_cast<xcb_window_t>(second.winId()));
            overlay->show();
            controller.configure(overlay, IWindowController::Overlay);
        }
        controller.activateApplication(&first);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first, kivrel::test::kHangGuardMs));
        if (held) {
            ASSERT_TRUE(waitFor([&] { return held->held() && first.isActive(); }));
            // A property change after the focus moved: Qt's time is now newer
            // than the focus change.
            RootPropertyWatch watch(tick);
            const quint32 value = 1;
            xcb_change_property(other.conn, XCB_PROP_MODE_REPLACE, other.screen->root, tick,
                XCB_ATOM_CARDINAL, 32, 1, &value);
            xcb_flush(other.conn);
            ASSERT_TRUE(waitFor([&] { return watch.seen > 0; }));
            held->release();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&second, kivrel::test::kHangGuardMs));
        pumpEvents(200);

        ASSERT_TRUE(input.tapKey(QStringLiteral("c")));
        EXPECT_TRUE(waitFor([&] { return first.keys + second.keys > 0; }, 10000));
        pumpEvents(50);
        EXPECT_EQ(first.keys, 1);
        EXPECT_EQ(second.keys, 0);
        held.reset();
        first.hide();
        second.hide();
        xcb_destroy_window(other.conn, theirs);
        xcb_flush(other.conn);
        pumpEvents(50);
    }
}
