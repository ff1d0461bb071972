// Every window the controller opens lands on the monitor under the pointer,
// wholly inside that monitor's work area, as the X server shows it framed by
// the window manager (openbox): a table of windows on both monitors of the
// test desktop. A panel's strut at the top leaves each monitor 1,740 px of
// height minus 420, so the taller windows must shrink to fit.

#include "EditorFixture.h"
#include "app/AppController.h"
#include "config/SettingsStore.h"
#include "settings/WelcomeWindow.h"
#include "steps/StepDocStore.h"
#include "support/TestEnv.h"
#include "support/XAtom.h"
#include "support/XTestInput.h"
#include "ui/Dialogs.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace kivrel {
namespace {

using test::waitUntil;

constexpr int kStrutTop = 420;

// A dock along the top edge of the whole screen that keeps kStrutTop pixels
// to itself, as a desktop panel does; the window manager takes it out of the
// work area.
class TopPanel {
public:
    TopPanel()
        : m_conn(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        m_root = screen->root;
        m_window = xcb_generate_id(m_conn);
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, screen->width_in_pixels,
            kStrutTop, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const xcb_atom_t dock = test::internAtom(m_conn, "_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_window,
            test::internAtom(m_conn, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
        const uint32_t strut[12]
            = { 0, 0, kStrutTop, 0, 0, 0, 0, 0, 0, uint32_t(screen->width_in_pixels - 1), 0, 0 };
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_window,
            test::internAtom(m_conn, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12, strut);
        const uint32_t shortStrut[4] = { 0, 0, kStrutTop, 0 };
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_window,
            test::internAtom(m_conn, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, shortStrut);
        // On every workspace, as panels are; else only the current one's
        // work area would leave its room.
        const uint32_t everyDesktop = 0xFFFFFFFFu;
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_window,
            test::internAtom(m_conn, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
        xcb_map_window(m_conn, m_window);
        xcb_flush(m_conn);
    }
    ~TopPanel()
    {
        xcb_destroy_window(m_conn, m_window);
        xcb_flush(m_conn);
        xcb_disconnect(m_conn);
    }

    // The desktop's work area as the window manager publishes it.
    QRect workArea() const
    {
        auto* reply = xcb_get_property_reply(m_conn,
            xcb_get_property(
                m_conn, 0, m_root, test::internAtom(m_conn, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 0, 4),
            nullptr);
        QRect area;
        if (reply && xcb_get_property_value_length(reply) >= 16) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            area = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
        }
        free(reply);
        return area;
    }

    // The window manager's frame around `window`: its top-level ancestor.
    QRect frameOf(xcb_window_t window) const
    {
        xcb_window_t top = window;
        for (int depth = 0; depth < 16; ++depth) {
            auto* tree = xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, top), nullptr);
            if (!tree)
                return {};
            const xcb_window_t parent = tree->parent;
            free(tree);
            if (parent == m_root || parent == XCB_NONE)
                break;
            top = parent;
        }
        auto* geometry = xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, top), nullptr);
        QRect rect;
        if (geometry) {
            const int border = geometry->border_width;
            rect = QRect(
                geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
        }
        free(geometry);
        return rect;
    }

private:
    xcb_connection_t* m_conn;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
};

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class WindowPlacementTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::haveX11Display());
        ASSERT_TRUE(m_dir.isValid());
        QString error;
        ASSERT_TRUE(test::editorFixture(&m_fixture, &error)) << error.toStdString();
        m_store = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings.ini")));
        AppServices services;
        services.trayMode = true; // no tray host here: the menu window stands in
        services.permissionHelp = false;
        services.historyDir = m_dir.filePath(QStringLiteral("history"));
        services.recordsDir = m_dir.filePath(QStringLiteral("records"));
        services.stepsDir = m_dir.filePath(QStringLiteral("guides"));
        m_controller = std::make_unique<AppController>(m_store.get(), std::move(services));
        m_controller->start();
    }

    void TearDown() override
    {
        ui::dialogs::closeFloating();
        m_controller.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    struct Row {
        const char* name;
        std::function<void()> open;
        std::function<QWidget*()> window;
    };

    // Every window the controller opens: how to open it, and where to find
    // it. Empty when the guide the guide editor opens cannot be written.
    std::vector<Row> windowRows()
    {
        const QString guides = m_dir.filePath(QStringLiteral("guides"));
        const QString guide = steps::StepDocStore::createDocDir(guides, QDateTime::currentDateTime());
        steps::StepDocument doc;
        doc.title = QStringLiteral("Guide");
        doc.steps.resize(1);
        if (guide.isEmpty() || !steps::StepDocStore::save(doc, guide))
            return {};
        QImage picture(1600, 1200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        AppController* c = m_controller.get();
        const QString video = m_fixture.video;
        return {
            { "menu window", [c] { c->showMenuWindow(); }, [c] { return c->menuWindowWidget(); } },
            { "settings", [c] { c->showSettings(); }, [c] { return (QWidget*)c->settingsWindow(); } },
            { "history", [c] { c->showHistory(); }, [c] { return (QWidget*)c->historyWindow(); } },
            { "welcome", [c] { c->showWelcome(); }, [c] { return (QWidget*)c->welcomeWindow(); } },
            { "image editor home", [c] { c->showEditHome(); },
                [c] { return (QWidget*)c->editHomeWindowForTest(); } },
            { "image editor", [c, picture] { c->openEditor(picture); },
                [c] { return (QWidget*)c->editWindowForTest(); } },
            { "video editor", [c, video] { c->openRecording(video); },
                [c] { return (QWidget*)c->videoWindow(); } },
            { "guide editor", [c, guide] { c->openStepDocument(guide); },
                [c] { return (QWidget*)c->stepEditorWindowForTest(); } },
        };
    }

    QTemporaryDir m_dir;
    test::EditorFixture m_fixture;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<AppController> m_controller;
    test::XTestInput m_input;
};

TEST(WindowPlacementRule, ShrinksToTheAreaAndCentresTheFramedWindow)
{
    const QMargins frame(1, 24, 1, 5);
    const QRect area(0, 420, 1920, 660);
    struct Case {
        QSize size;
        QSize minimum;
        QMargins frame;
        QRect area;
        QRect client;
    };
    const Case cases[] = {
        // Fits: centred with its frame.
        { { 940, 700 }, { 520, 640 }, frame, QRect(0, 0, 1920, 1080), { 490, 199, 940, 700 } },
        // Too tall: as tall as the area leaves beside the frame.
        { { 940, 700 }, { 520, 640 }, frame, area, { 490, 444, 940, 631 } },
        // A minimum above the room gives way to the room.
        { { 1280, 800 }, { 900, 700 }, frame, area, { 320, 444, 1280, 631 } },
        // No frame (a window that draws its own), on the right monitor.
        { { 1320, 800 }, { 980, 560 }, {}, QRect(1920, 420, 3840, 1740), { 3180, 890, 1320, 800 } },
        // A monitor smaller than the minimum in both directions.
        { { 940, 700 }, { 520, 640 }, {}, QRect(0, 0, 400, 300), { 0, 0, 400, 300 } },
    };
    for (const Case& c : cases) {
        const QRect client = ui::placedClientRect(c.size, c.minimum, c.frame, c.area);
        EXPECT_EQ(describe(client), describe(c.client)) << describe(c.area).toStdString();
        EXPECT_TRUE(c.area.contains(client.marginsAdded(c.frame))) << describe(client).toStdString();
    }
}

// The size the X server has a window at.
QSize xSize(xcb_connection_t* conn, xcb_window_t window)
{
    auto* geometry = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), nullptr);
    if (!geometry)
        return {};
    const QSize size(geometry->width, geometry->height);
    free(geometry);
    return size;
}

// A hidden window placed before its show has its native window made where
// the show puts it, at its size, on the pointer's monitor, and the show
// leaves it there. Made elsewhere and moved at the show, the window system
// answered each move once the window was mapped, and a window made on the
// other monitor was painted again as it changed monitors.
TEST(WindowPlacementBeforeShow, TheNativeWindowIsMadeWhereTheWindowOpens)
{
    ASSERT_TRUE(test::haveX11Display());
    test::XTestInput input;
    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(conn), 0);
    for (QScreen* screen : QGuiApplication::screens()) {
        SCOPED_TRACE(screen->name().toStdString());
        input.moveTo(screen->geometry().center());
        ASSERT_TRUE(waitUntil([&] { return QGuiApplication::screenAt(QCursor::pos()) == screen; }));
        QWidget window;
        window.setWindowFlag(Qt::FramelessWindowHint, true);
        window.setMinimumSize(400, 300);
        window.resize(1320, 800);
        ui::placeOnPointerScreenBeforeShow(&window);
        const QRect placed = ui::placedClientRect(
            QSize(1320, 800), window.minimumSize(), QMargins(), screen->availableGeometry());
        EXPECT_EQ(describe(window.geometry()).toStdString(), describe(placed).toStdString());
        window.winId();
        const auto native = xcb_window_t(window.winId());
        EXPECT_EQ(describe(QRect(input.windowOrigin(native), xSize(conn, native))).toStdString(),
            describe(placed).toStdString());
        EXPECT_EQ(window.windowHandle()->screen(), screen);

        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test::kHangGuardMs));
        EXPECT_EQ(describe(window.geometry()).toStdString(), describe(placed).toStdString());
        EXPECT_EQ(window.windowHandle()->screen(), screen);
        window.hide();
    }
    xcb_disconnect(conn);
}

// Every window on both monitors: framed, it lies inside the work area of the
// monitor the pointer is on.
TEST_F(WindowPlacementTest, EveryWindowOpensInsideThePointersWorkArea)
{
    TopPanel panel;
    ASSERT_TRUE(waitUntil([&] { return panel.workArea().top() == kStrutTop; }))
        << "the window manager kept no room for the panel: " << describe(panel.workArea()).toStdString();
    const QRect work = panel.workArea();
    // Qt follows the window manager's work area, per monitor.
    ASSERT_TRUE(waitUntil([&] {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->availableGeometry() != (screen->geometry() & work))
                return false;
        }
        return true;
    })) << "Qt's available geometry is not the work area";

    const std::vector<Row> rows = windowRows();
    ASSERT_FALSE(rows.empty());

    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry() & work;
        m_input.moveTo(screen->geometry().center());
        ASSERT_TRUE(waitUntil([&] { return QGuiApplication::screenAt(QCursor::pos()) == screen; }));
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " on " + screen->name().toStdString());
            row.open();
            QWidget* window = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                window = row.window();
                return window && window->isVisible();
            }));
            QRect frame;
            const bool inside = waitUntil([&] {
                frame = panel.frameOf(xcb_window_t(window->winId()));
                return !frame.isEmpty() && area.contains(frame);
            });
            EXPECT_TRUE(inside) << "framed at " << describe(frame).toStdString() << ", work area "
                                << describe(area).toStdString();
            window->close();
            ASSERT_TRUE(waitUntil([&] {
                QWidget* open = row.window();
                return !open || !open->isVisible();
            }));
        }
    }
}

// A window that deletes itself on close goes once the close's event is
// over. Opened again before then, the controller must not hand back the
// closing window (it would vanish, and its new content with it), nor lose
// the one it keeps.
TEST_F(WindowPlacementTest, AWindowOpenedAgainRightAfterItsCloseStaysOpen)
{
    const std::vector<Row> rows = windowRows();
    ASSERT_FALSE(rows.empty());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.open();
        QPointer<QWidget> first;
        ASSERT_TRUE(waitUntil([&] {
            first = row.window();
            return first && first->isVisible();
        }));
        first->close();
        // No event handled in between.
        row.open();
        QPointer<QWidget> again = row.window();
        ASSERT_FALSE(again.isNull());
        for (int turn = 0; turn < 5; ++turn) {
            QTest::qWait(20);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (again.isNull()) {
            ADD_FAILURE() << "the window opened again was deleted with the closed one";
            continue;
        }
        EXPECT_TRUE(again->isVisible());
        EXPECT_EQ(row.window(), again.data());
        again->close();
        ASSERT_TRUE(waitUntil([&] {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QWidget* open = row.window();
            return !open || !open->isVisible();
        }));
    }
}

// Without a tray the welcome window says where Kivrel is. Return presses
// its focused button; with none focused, the start button.
TEST_F(WindowPlacementTest, WelcomeWindowSaysWhereKivrelIsAndReturnPressesItsButton)
{
    m_controller->showWelcome();
    ui::WelcomeWindow* welcome = m_controller->welcomeWindow();
    ASSERT_TRUE(welcome);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome, test::kHangGuardMs));
    welcome->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return welcome->isActiveWindow(); }));
    // No tray on this desktop: the window says where Kivrel is instead.
    EXPECT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_EQ(welcome->trayHintText(),
        QStringLiteral(
            "这里没有系统托盘：Kivrel 的菜单在名为 Kivrel 的小窗口里；关掉后，再次运行 kivrel 即可打开。"));
    auto* doc = welcome->findChild<QPushButton*>(QStringLiteral("welcomeDoc"));
    ASSERT_TRUE(doc);
    // The manual's button: pressed, not the start.
    QSignalSpy start(welcome, &ui::WelcomeWindow::startRequested);
    bool docPressed = false;
    QObject::connect(doc, &QPushButton::pressed, doc, [&] { docPressed = true; });
    doc->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return doc->hasFocus(); }));
    // The manual opens a browser page: the press is what counts here.
    QObject::disconnect(doc, &QPushButton::clicked, nullptr, nullptr);
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return docPressed; }));
    EXPECT_EQ(start.size(), 0);

    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    ASSERT_TRUE(waitUntil([&] { return !QApplication::focusWidget() && welcome->isActiveWindow(); }));
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return start.size() == 1; })) << "Return did not start";
}

} // namespace
} // namespace kivrel
