// The controller's settings window: one window, raised again, and global
// grabs that step aside while a key recorder listens.
#include "app/AppController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "config/SettingsStore.h"
#include "devtools/SyntheticCapturer.h"
#include "platform/linux/x11/X11Connection.h"
#include "settings/HotkeyEdit.h"
#include "settings/SettingsWindow.h"
#include "settings/SidebarButton.h"
#include "support/OtherXClient.h"
#include "support/TestEnv.h"
#include "support/WindowManagerClose.h"
#include "support/XTestInput.h"

#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using kivrel::AppController;
using kivrel::KeyCombo;
using kivrel::SettingsConfig;
using kivrel::SettingsStore;
using kivrel::test::OtherClient;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::ui::HotkeyEdit;

namespace {

constexpr uint16_t kShift = 1;
constexpr uint16_t kControl = 4;
constexpr uint16_t kAlt = 8;

// Whether another client could take the combination, i.e. nobody holds it.
bool freeForOthers(xcb_keysym_t keysym, uint16_t modifiers)
{
    OtherClient other;
    return other.grab(keysym, modifiers);
}

// A window of another X client holding the keyboard focus, as the
// application the user works in would.
class ForeignWindow {
public:
    ForeignWindow()
        : m_conn(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        m_window = xcb_generate_id(m_conn);
        const uint32_t background[] = { screen->white_pixel };
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, m_window, screen->root, 300, 300, 400, 300, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, background);
        xcb_map_window(m_conn, m_window);
        xcb_flush(m_conn);
    }
    ~ForeignWindow() { xcb_disconnect(m_conn); }
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    // Gives the window the keyboard focus once it is mapped.
    bool takeFocus()
    {
        return waitUntil([this] {
            auto* attributes = xcb_get_window_attributes_reply(
                m_conn, xcb_get_window_attributes(m_conn, m_window), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!viewable)
                return false;
            xcb_set_input_focus(m_conn, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
            auto* focus = xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr);
            const bool ours = focus && focus->focus == m_window;
            std::free(focus);
            return ours;
        });
    }

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_window = 0;
};

class SettingsControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_input.isValid());
        m_store = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("Kivrel.conf")));
        kivrel::AppServices services;
        services.trayMode = false;
        services.historyDir = m_dir.filePath(QStringLiteral("history"));
        services.screenCapturer = kivrel::makeSyntheticCapturer();
        m_controller = std::make_unique<AppController>(m_store.get(), std::move(services));
        m_controller->start();
    }
    void TearDown() override { m_controller.reset(); }

    void record(HotkeyEdit* edit, const QString& key, const QStringList& modifiers)
    {
        auto* window = m_controller->settingsWindow();
        window->showPage(6);
        for (QWidget* w = edit; w; w = w->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                scroll->ensureWidgetVisible(edit, 10, 40);
                break;
            }
        }
        kivrel::test::pumpEvents(50);
        m_input.click(edit->mapToGlobal(edit->rect().center()));
        ASSERT_TRUE(waitUntil([edit] { return edit->isRecording(); }));
        // The recorder gave Kivrel's own grabs back on Qt's connection; a
        // round trip there has the server drop them before the keys below
        // come on this test's own connection, which it may serve first.
        kivrel::platform::x11::sync(kivrel::platform::x11::qtConnection());
        if (!key.isEmpty()) {
            m_input.tapKey(key, modifiers);
            ASSERT_TRUE(waitUntil([edit] { return !edit->isRecording(); }));
        }
    }

    QTemporaryDir m_dir;
    XTestInput m_input;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<AppController> m_controller;
};

} // namespace

TEST_F(SettingsControllerTest, OneWindowAndHotkeysRecordedPastOwnGrabs)
{
    m_controller->showSettings();
    auto* window = m_controller->settingsWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([window] { return window->isActiveWindow(); }));
    m_controller->showSettings();
    EXPECT_EQ(m_controller->settingsWindow(), window);
    ASSERT_TRUE(m_controller->hotkeyErrors().isEmpty());
    EXPECT_FALSE(freeForOthers('1', kControl)); // ours

    // Ctrl+1 on 长截图 is refused while 截图 holds it.
    HotkeyEdit* longEdit = window->hotkeyEdit(QStringLiteral("long"));
    record(longEdit, QStringLiteral("1"), { QStringLiteral("Control_L") });
    EXPECT_EQ(window->hotkeyStatus(QStringLiteral("long")), QStringLiteral("与「截图」冲突"));
    EXPECT_FALSE(m_store->config().longCaptureHotkey.enabled);
    EXPECT_TRUE(m_controller->overlays().isEmpty());

    // 截图 moves to Ctrl+Shift+1: its own grab of Ctrl+1 does not eat the
    // keys while it records. Then 长截图 takes Ctrl+1; both are held.
    record(window->hotkeyEdit(QStringLiteral("capture")), QStringLiteral("1"),
        { QStringLiteral("Control_L"), QStringLiteral("Shift_L") });
    KeyCombo ctrlShift1 { Qt::Key_1, false, true, false, true };
    ASSERT_EQ(m_store->config().captureHotkey.combo, ctrlShift1);
    record(longEdit, QStringLiteral("1"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitUntil([this] { return m_store->config().longCaptureHotkey.enabled; }));
    EXPECT_EQ(window->hotkeyStatus(QStringLiteral("long")), QString());
    EXPECT_TRUE(m_controller->hotkeyErrors().isEmpty());
    EXPECT_FALSE(freeForOthers('1', kControl));
    EXPECT_FALSE(freeForOthers('1', kControl | kShift));
    EXPECT_TRUE(m_controller->overlays().isEmpty());

    // Both fire from another application's window: Ctrl+1 opens a long
    // capture, Ctrl+Shift+1 a plain one.
    {
        ForeignWindow other;
        const struct {
            QStringList modifiers;
            bool autoLong;
        } presses[] = {
            { { QStringLiteral("Control_L") }, true },
            { { QStringLiteral("Control_L"), QStringLiteral("Shift_L") }, false },
        };
        for (const auto& press : presses) {
            SCOPED_TRACE(press.modifiers.join(u'+').toStdString());
            ASSERT_TRUE(other.takeFocus());
            ASSERT_TRUE(waitUntil([window] { return !window->isActiveWindow(); }));
            ASSERT_TRUE(m_input.tapKey(QStringLiteral("1"), press.modifiers));
            ASSERT_TRUE(waitUntil([this] { return !m_controller->overlays().isEmpty(); }));
            ASSERT_TRUE(waitUntil([&] {
                const auto overlays = m_controller->overlays();
                return !overlays.isEmpty() && overlays.first()->autoLong == press.autoLong;
            }));
            m_controller->closeSession();
            ASSERT_TRUE(waitUntil([this] { return m_controller->overlays().isEmpty(); }));
        }
    }

    // While a recorder listens every grab is let go; closing the window
    // mid-recording takes them back. The closed window is kept, and shown
    // again with no recorder listening.
    HotkeyEdit* ocrEdit = window->hotkeyEdit(QStringLiteral("ocr"));
    record(ocrEdit, QString(), {});
    EXPECT_TRUE(freeForOthers('1', kControl));
    window->close();
    ASSERT_TRUE(waitUntil([window] { return !window->isVisible(); }));
    EXPECT_FALSE(ocrEdit->isRecording());
    EXPECT_FALSE(freeForOthers('1', kControl));
    EXPECT_FALSE(freeForOthers('1', kControl | kShift));
    m_controller->showSettings();
    EXPECT_EQ(m_controller->settingsWindow(), window);
    ASSERT_TRUE(waitUntil([window] { return window->isActiveWindow(); }));
    EXPECT_FALSE(ocrEdit->isRecording());
    EXPECT_FALSE(freeForOthers('1', kControl));

    // Recording again after the reopening drops the grabs as before.
    record(ocrEdit, QString(), {});
    EXPECT_TRUE(freeForOthers('1', kControl));
    m_input.tapKey(QStringLiteral("Escape"), {});
    ASSERT_TRUE(waitUntil([ocrEdit] { return !ocrEdit->isRecording(); }));
    EXPECT_FALSE(freeForOthers('1', kControl));
}

TEST_F(SettingsControllerTest, AClosedWindowIsKeptAndShowsWhatChangedMeanwhile)
{
    m_controller->showSettings();
    QPointer<kivrel::ui::SettingsWindow> window = m_controller->settingsWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitUntil([&] { return window->isActiveWindow(); }));
    window->showPage(6);
    window->close();
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));

    // Changed while hidden: the theme, a hotkey, and a key another client
    // took meanwhile, refused by the controller.
    OtherClient other;
    ASSERT_TRUE(other.grab('9', kControl | kAlt));
    SettingsConfig config = m_store->config();
    config.theme = QStringLiteral("dark");
    config.ocrHotkey = { true, KeyCombo { Qt::Key_9, false, false, true, true } };
    config.pinClipboardHotkey = { true, KeyCombo { Qt::Key_F7, false, false, false, false } };
    m_store->update(config);

    m_controller->showSettings();
    ASSERT_EQ(m_controller->settingsWindow(), window.data());
    ASSERT_TRUE(waitUntil([&] { return window->isActiveWindow(); }));
    EXPECT_EQ(window->currentPage(), 6);
    EXPECT_EQ(window->theme().colorAt(35)->name(), kivrel::ui::Theme::darkTheme().colorAt(35)->name());
    EXPECT_EQ(window->hotkeyEdit(QStringLiteral("pin"))->text(), QStringLiteral("F7"));
    EXPECT_FALSE(window->hotkeyStatus(QStringLiteral("ocr")).isEmpty());
    EXPECT_EQ(window->hotkeyStatus(QStringLiteral("ocr")),
        m_controller->hotkeyErrors().value(QStringLiteral("ocr")));
    EXPECT_EQ(window->hotkeyStatus(QStringLiteral("pin")), QString());

    // A new language while the window is hidden: the kept window goes, and
    // the next request makes it in that language.
    window->close();
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    m_controller->retranslateUi();
    EXPECT_EQ(m_controller->settingsWindow(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return window.isNull(); }));
    m_controller->showSettings();
    auto* fresh = m_controller->settingsWindow();
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(waitUntil([fresh] { return fresh->isActiveWindow(); }));
    EXPECT_EQ(fresh->theme().colorAt(35)->name(), kivrel::ui::Theme::darkTheme().colorAt(35)->name());
    EXPECT_EQ(fresh->hotkeyStatus(QStringLiteral("ocr")),
        m_controller->hotkeyErrors().value(QStringLiteral("ocr")));
}

// However it is closed, the window is only hidden: shown again it is the
// same native window, not one made anew with everything sent again (the
// icon at all its sizes among it) and managed anew by the window manager.
TEST_F(SettingsControllerTest, AClosedWindowKeepsItsNativeWindowHoweverClosed)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11);
    xcb_connection_t* conn = x11->connection();
    // The window's map state as the server has it; -1 once it is gone.
    const auto mapState = [conn](WId id) {
        auto* attributes = xcb_get_window_attributes_reply(
            conn, xcb_get_window_attributes(conn, xcb_window_t(id)), nullptr);
        const int state = attributes ? attributes->map_state : -1;
        std::free(attributes);
        return state;
    };
    const auto inputFocus = [conn] {
        auto* focus = xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr);
        const WId id = focus ? WId(focus->focus) : 0;
        std::free(focus);
        return id;
    };
    m_controller->showSettings();
    auto* window = m_controller->settingsWindow();
    ASSERT_TRUE(waitUntil([window] { return window->isActiveWindow(); }));
    const WId id = window->winId();

    const struct {
        const char* how;
        std::function<void()> close;
    } ways[] = {
        { "its close button",
            [&] {
                auto* button = window->findChild<QWidget*>(QStringLiteral("windowClose"));
                ASSERT_TRUE(button);
                m_input.click(button->mapToGlobal(button->rect().center()));
            } },
        { "the window manager", [&] { ASSERT_TRUE(kivrel::test::closeThroughWindowManager(window)); } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        way.close();
        ASSERT_TRUE(waitUntil([window] { return !window->isVisible(); }));
        ASSERT_TRUE(waitUntil([&] { return mapState(id) == XCB_MAP_STATE_UNMAPPED; }));
        m_controller->showSettings();
        ASSERT_EQ(m_controller->settingsWindow(), window);
        EXPECT_EQ(window->winId(), id);
        // Mapped and given the keyboard focus, with its widgets active.
        EXPECT_TRUE(waitUntil([&] { return mapState(id) == XCB_MAP_STATE_VIEWABLE; }));
        EXPECT_TRUE(waitUntil([&] { return inputFocus() == id; }));
        EXPECT_TRUE(waitUntil([window] { return window->isActiveWindow(); }));
    }
}

TEST_F(SettingsControllerTest, AKeyAnotherClientHoldsShowsItsError)
{
    OtherClient other;
    ASSERT_TRUE(other.grab('9', kControl | kAlt));
    m_controller->showSettings();
    auto* window = m_controller->settingsWindow();
    ASSERT_NE(window, nullptr);
    SettingsConfig config = m_store->config();
    config.ocrHotkey = { true, KeyCombo { Qt::Key_9, false, false, true, true } };
    m_store->update(config);
    EXPECT_FALSE(window->hotkeyStatus(QStringLiteral("ocr")).isEmpty());
    EXPECT_EQ(window->hotkeyStatus(QStringLiteral("ocr")),
        m_controller->hotkeyErrors().value(QStringLiteral("ocr")));
    EXPECT_EQ(window->hotkeyStatus(QStringLiteral("capture")), QString());
}

TEST_F(SettingsControllerTest, ANewLanguageRebuildsTheWindowInPlace)
{
    m_controller->showSettings();
    QPointer<kivrel::ui::SettingsWindow> old = m_controller->settingsWindow();
    ASSERT_TRUE(old);
    ASSERT_TRUE(waitUntil([&] { return old->isActiveWindow(); }));
    old->showPage(4);
    old->move(old->pos() + QPoint(30, 20));
    kivrel::test::pumpEvents(100);
    const QPoint position = old->pos();
    m_controller->retranslateUi();
    auto* fresh = m_controller->settingsWindow();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old.data());
    EXPECT_EQ(fresh->currentPage(), 4);
    EXPECT_EQ(fresh->pos(), position);
    ASSERT_TRUE(waitUntil([&] { return old.isNull(); }));
    EXPECT_EQ(m_controller->settingsWindow(), fresh);
}

// The settings window shows the controller's own account service: signed
// out at a first start, the sign-in button on the account page.
TEST_F(SettingsControllerTest, TheAccountPageShowsTheControllersAccount)
{
    m_controller->showSettings();
    auto* window = m_controller->settingsWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(m_controller->accountService(), nullptr);
    EXPECT_EQ(window->accountService(), m_controller->accountService());
    EXPECT_FALSE(m_controller->accountService()->isSignedIn());
    window->showPage(kivrel::ui::SidebarButton::Account);
    auto* login = window->findChild<QPushButton*>(QStringLiteral("accountBrowserLogin"));
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(waitUntil([login] { return login->isVisible() && login->isEnabled(); }));
}
