// The settings window on the test desktop: real clicks and keys through
// XTest, a real configuration file, a real autostart entry.
#include "settings/SettingsWindow.h"

#include "SettingsWindowFixture.h"

#include "config/AppInfo.h"
#include "config/SettingsStore.h"
#include "platform/Updater.h"
#include "platform/linux/X11Permissions.h"
#include "settings/HotkeyEdit.h"
#include "settings/SidebarButton.h"
#include "support/TestEnv.h"
#include "support/TestImages.h"
#include "support/XTestInput.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"
#include "ui/SettingsComboBox.h"
#include "ui/ToggleSwitch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstring>

using kivrel::KeyCombo;
using kivrel::SettingsConfig;
using kivrel::SettingsStore;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::ui::HotkeyEdit;
using kivrel::ui::SettingsWindow;

using kivrel::test::changedKeys;
using kivrel::test::SettingsWindowTest;
using kivrel::test::StubXdgOpen;

TEST_F(SettingsWindowTest, EachSwitchStoresItsOneField)
{
    open();
    const struct {
        const char* control;
        const char* key;
    } switches[] = {
        { "clickThrough", "pinClickThrough" },
        { "recordSystemAudio", "recordSystemAudio" },
        { "recordClickEffect", "recordClickEffect" },
        { "recordKeyOsd", "recordKeyOsd" },
        { "stepOpenEditor", "stepOpenEditor" },
        { "stepMarkClicks", "stepMarkClicks" },
        { "autoStart", "autoStart" },
        { "builtin3", "builtin" },
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.control);
        auto* toggle = control<kivrel::ui::ToggleSwitch>(QString::fromLatin1(s.control));
        ASSERT_NE(toggle, nullptr);
        const QJsonObject before = m_store->config().toJson();
        const bool was = toggle->isChecked();
        QSignalSpy changed(m_store.get(), &SettingsStore::changed);
        click(toggle);
        ASSERT_TRUE(waitUntil([&] { return changed.count() == 1; }));
        kivrel::test::pumpEvents(50);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(toggle->isChecked(), !was);
        EXPECT_EQ(
            changedKeys(before, m_store->config().toJson()), QStringList { QString::fromLatin1(s.key) });
        EXPECT_EQ(reread().toJson(), m_store->config().toJson());
    }
}

TEST_F(SettingsWindowTest, ForeignChangeReloadsEveryPageAndStoresNothing)
{
    open();
    SettingsConfig c = m_store->config();
    c.theme = QStringLiteral("dark");
    c.language = QStringLiteral("en");
    c.recordKeyOsd = false;
    c.pinInitialOpacity = 0.125;
    c.stepKeyTrigger = { false, KeyCombo { Qt::Key_K } };
    c.wheelZoomReversed = true;
    QSignalSpy changed(m_store.get(), &SettingsStore::changed);
    m_store->update(c);
    kivrel::test::pumpEvents(100);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m_store->config(), c);
    EXPECT_EQ(control<QComboBox>(QStringLiteral("theme"))->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>(QStringLiteral("language"))->currentData().toString(), QStringLiteral("en"));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("wheelZoomDirection"))->currentIndex(), 1);
    EXPECT_FALSE(control<QAbstractButton>(QStringLiteral("recordKeyOsd"))->isChecked());
    EXPECT_EQ(control<QSlider>(QStringLiteral("opacity"))->value(), 13);
    // A disabled key trigger shows as not set although a key is stored.
    EXPECT_EQ(control<HotkeyEdit>(QStringLiteral("stepKeyTrigger"))->text(), QStringLiteral("未设置"));
    // Dark restyles the window.
    EXPECT_EQ(m_window->theme().colorAt(35)->name(), kivrel::ui::Theme::darkTheme().colorAt(35)->name());
    // Beside the sidebar, left of the page's margin, the window's own
    // background shows.
    const QImage shot = m_window->grab().toImage();
    EXPECT_EQ(shot.pixelColor(QPoint(211, 300) * shot.devicePixelRatio()).name(),
        kivrel::ui::Theme::darkTheme().colorAt(35)->name());

    // A stored value that no item carries shows item 0 and stays stored.
    c.theme = QStringLiteral("purple");
    c.language = QStringLiteral("xx");
    m_store->update(c);
    kivrel::test::pumpEvents(50);
    EXPECT_EQ(control<QComboBox>(QStringLiteral("theme"))->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(QStringLiteral("language"))->currentIndex(), 0);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(SettingsWindowTest, ThemeChosenFromThePopupRestyles)
{
    open();
    auto* combo = control<QComboBox>(QStringLiteral("theme"));
    click(combo);
    ASSERT_TRUE(waitUntil([&] { return combo->view()->isVisible(); }));
    m_input.tapKey(QStringLiteral("Down"));
    m_input.tapKey(QStringLiteral("Down"));
    m_input.tapKey(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return m_store->config().theme == QStringLiteral("dark"); }));
    EXPECT_EQ(reread().theme, QStringLiteral("dark"));
    // The window restyles in the event-loop turn after the change.
    EXPECT_TRUE(waitUntil([&] {
        return m_window->theme().colorAt(35)->name() == kivrel::ui::Theme::darkTheme().colorAt(35)->name();
    }));
}

TEST_F(SettingsWindowTest, GlobalHotkeyConflictIsRefusedAndClearingStoresDisabled)
{
    open();
    HotkeyEdit* longEdit = m_window->hotkeyEdit(QStringLiteral("long"));
    ASSERT_NE(longEdit, nullptr);
    const SettingsConfig before = m_store->config();
    click(longEdit);
    ASSERT_TRUE(waitUntil([&] { return longEdit->isRecording(); }));
    m_input.tapKey(QStringLiteral("1"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitUntil([&] { return !longEdit->isRecording(); }));
    EXPECT_EQ(m_window->hotkeyStatus(QStringLiteral("long")), QStringLiteral("与「截图」冲突"));
    EXPECT_EQ(longEdit->text(), QStringLiteral("未设置"));
    EXPECT_EQ(m_store->config(), before);

    // F5 alone is a global hotkey, and it survives a restart.
    click(longEdit);
    ASSERT_TRUE(waitUntil([&] { return longEdit->isRecording(); }));
    m_input.tapKey(QStringLiteral("F5"));
    ASSERT_TRUE(waitUntil([&] { return m_store->config().longCaptureHotkey.enabled; }));
    EXPECT_EQ(m_window->hotkeyStatus(QStringLiteral("long")), QString());
    EXPECT_EQ(reread().longCaptureHotkey, (kivrel::HotkeyConfig { true, KeyCombo { Qt::Key_F5 } }));

    // A cleared global key is stored disabled.
    HotkeyEdit* capture = m_window->hotkeyEdit(QStringLiteral("capture"));
    click(capture);
    ASSERT_TRUE(waitUntil([&] { return capture->isRecording(); }));
    m_input.tapKey(QStringLiteral("BackSpace"));
    ASSERT_TRUE(waitUntil([&] { return !m_store->config().captureHotkey.enabled; }));
    EXPECT_FALSE(reread().captureHotkey.enabled);
    EXPECT_EQ(capture->text(), QStringLiteral("未设置"));

    // A cleared in-app key is switched off, also after a restart.
    auto* selectAll = control<HotkeyEdit>(QStringLiteral("builtinKey0"));
    click(selectAll);
    ASSERT_TRUE(waitUntil([&] { return selectAll->isRecording(); }));
    m_input.tapKey(QStringLiteral("Delete"));
    ASSERT_TRUE(waitUntil([&] { return !m_store->config().builtin.selectFullScreen.enabled; }));
    EXPECT_FALSE(control<QAbstractButton>(QStringLiteral("builtin0"))->isChecked());
    EXPECT_FALSE(reread().builtin.selectFullScreen.enabled);
    // The window shows what the store keeps.
    EXPECT_EQ(selectAll->combo(), m_store->config().builtin.selectFullScreen.combo);

    // Reset restores every hotkey but leaves the key trigger alone.
    SettingsConfig c = m_store->config();
    c.stepKeyTrigger = { true, KeyCombo { Qt::Key_K } };
    m_store->update(c);
    click(control<QPushButton>(QStringLiteral("resetHotkeys")));
    ASSERT_TRUE(waitUntil([&] { return m_store->config().captureHotkey.enabled; }));
    const SettingsConfig defaults = SettingsConfig::defaults();
    EXPECT_EQ(m_store->config().longCaptureHotkey, defaults.longCaptureHotkey);
    EXPECT_EQ(m_store->config().builtin, defaults.builtin);
    EXPECT_EQ(m_store->config().stepKeyTrigger, c.stepKeyTrigger);
    EXPECT_TRUE(control<QAbstractButton>(QStringLiteral("builtin0"))->isChecked());
    EXPECT_EQ(capture->text(), QStringLiteral("Ctrl+1"));

    // Status reports by id; a missing id clears its row.
    m_window->setHotkeyStatus({ { QStringLiteral("pin"), QStringLiteral("已被占用") } });
    EXPECT_EQ(m_window->hotkeyStatus(QStringLiteral("pin")), QStringLiteral("已被占用"));
    EXPECT_EQ(m_window->hotkeyStatus(QStringLiteral("long")), QString());
}

TEST_F(SettingsWindowTest, KeyTriggerTakesAPlainKeyAndClears)
{
    open();
    auto* trigger = control<HotkeyEdit>(QStringLiteral("stepKeyTrigger"));
    click(trigger);
    ASSERT_TRUE(waitUntil([&] { return trigger->isRecording(); }));
    m_input.tapKey(QStringLiteral("k"));
    ASSERT_TRUE(waitUntil([&] { return m_store->config().stepKeyTrigger.enabled; }));
    EXPECT_EQ(m_store->config().stepKeyTrigger.combo, KeyCombo { Qt::Key_K });
    click(trigger);
    ASSERT_TRUE(waitUntil([&] { return trigger->isRecording(); }));
    m_input.tapKey(QStringLiteral("BackSpace"));
    ASSERT_TRUE(waitUntil([&] { return !m_store->config().stepKeyTrigger.enabled; }));
    EXPECT_EQ(trigger->text(), QStringLiteral("未设置"));
}

TEST_F(SettingsWindowTest, OpacityDragStoresOnceWhenLetGo)
{
    open();
    auto* slider = control<QSlider>(QStringLiteral("opacity"));
    click(slider); // shows the page; a click on the groove pages the value
    kivrel::test::pumpEvents(100);
    SettingsConfig c = m_store->config();
    c.pinInitialOpacity = 1.0;
    m_store->update(c);
    kivrel::test::pumpEvents(50);
    ASSERT_EQ(slider->value(), 100);
    QSignalSpy changed(m_store.get(), &SettingsStore::changed);
    const QPoint right = slider->mapToGlobal(QPoint(slider->width() - 8, slider->height() / 2));
    const QPoint left = slider->mapToGlobal(QPoint(0, slider->height() / 2));
    m_input.drag(right, left, 30);
    ASSERT_TRUE(waitUntil([&] { return changed.count() >= 1; }));
    kivrel::test::pumpEvents(100);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(m_store->config().pinInitialOpacity, 0.1);
    EXPECT_DOUBLE_EQ(reread().pinInitialOpacity, 0.1);
    EXPECT_EQ(control<QWidget>(QStringLiteral("opacity"))->parentWidget()->findChild<QLabel*>()->text(),
        QStringLiteral("10%"));
}

TEST_F(SettingsWindowTest, AutostartWritesRemovesAndSurvivesAReadOnlyFolder)
{
    const QString folder = m_dir.filePath(QStringLiteral("autostart"));
    kivrel::platform::XdgAutoStart autoStart(
        folder + QStringLiteral("/kivrel.desktop"), QStringLiteral("/usr/bin/kivrel"));
    open(&autoStart);
    auto* toggle = control<QAbstractButton>(QStringLiteral("autoStart"));
    EXPECT_FALSE(toggle->isChecked());
    click(toggle);
    ASSERT_TRUE(waitUntil([&] { return m_store->config().autoStart; }));
    EXPECT_TRUE(QFile::exists(autoStart.entryPath()));
    click(toggle);
    ASSERT_TRUE(waitUntil([&] { return !m_store->config().autoStart; }));
    EXPECT_FALSE(QFile::exists(autoStart.entryPath()));

    // A folder nobody can write into: the tests may run with rights that
    // ignore permission bits, so the folder's place is taken by a file.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    click(toggle);
    ASSERT_TRUE(waitUntil([&] { return !toggle->toolTip().isEmpty(); }));
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(m_store->config().autoStart);
    EXPECT_FALSE(QFile::exists(autoStart.entryPath()));
    EXPECT_TRUE(toggle->toolTip().startsWith(QStringLiteral("设置失败：")));
    EXPECT_EQ(reread().autoStart, false);
}

TEST_F(SettingsWindowTest, PagesAndHeader)
{
    open();
    m_window->showPage(-1);
    m_window->showPage(9);
    EXPECT_EQ(m_window->currentPage(), 0);
    m_window->showPage(6);
    EXPECT_EQ(m_window->currentPage(), 6);
    EXPECT_TRUE(m_window->sidebarButton(6)->isChecked());
    click(control<QPushButton>(QStringLiteral("profileHeader")));
    ASSERT_TRUE(waitUntil([&] { return m_window->currentPage() == 7; }));
    EXPECT_TRUE(m_window->sidebarButton(7)->isChecked());
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("accountBrowserLogin"))->isVisible())
        << "no account service";
    click(m_window->sidebarButton(3));
    ASSERT_TRUE(waitUntil([&] { return m_window->currentPage() == 3; }));
}

// The window builds its first page only; the others are built when first
// shown, or idle after the first frame, and must then look and behave as
// if they had been there from the start.
TEST_F(SettingsWindowTest, PagesBuiltLaterShowWhatIsStoredAndTheTheme)
{
    SettingsConfig c = m_store->config();
    c.theme = QStringLiteral("dark");
    c.recordKeyOsd = false;
    m_store->update(c);
    m_window = std::make_unique<SettingsWindow>(m_store.get(), nullptr);
    EXPECT_TRUE(m_window->isPageBuilt(0));
    for (int page = 1; page < SettingsWindow::kPageCount; ++page)
        EXPECT_FALSE(m_window->isPageBuilt(page)) << page;
    EXPECT_EQ(m_window->findChild<QSlider*>(QStringLiteral("opacity")), nullptr);

    // Reports and stored changes that come before a page exists reach it.
    m_window->setHotkeyStatus({ { QStringLiteral("long"), QStringLiteral("被占用") } });
    EXPECT_EQ(m_window->hotkeyStatus(QStringLiteral("long")), QStringLiteral("被占用"));
    QSignalSpy changed(m_store.get(), &SettingsStore::changed);
    c.pinInitialOpacity = 0.42;
    m_store->update(c);
    m_window->showPage(3);
    EXPECT_TRUE(m_window->isPageBuilt(3));
    EXPECT_EQ(m_window->currentPage(), 3);
    EXPECT_TRUE(m_window->sidebarButton(3)->isChecked());
    auto* slider = control<QSlider>(QStringLiteral("opacity"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 42);
    EXPECT_EQ(control<QLabel>(QStringLiteral("opacityValue"))->text(), QStringLiteral("42%"));

    // Shown, the rest is built without being asked for.
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(waitUntil([this] { return m_window->allPagesBuilt(); }));
    EXPECT_EQ(m_window->currentPage(), 3);
    EXPECT_FALSE(control<QAbstractButton>(QStringLiteral("recordKeyOsd"))->isChecked());
    EXPECT_EQ(control<QLabel>(QStringLiteral("status_long"))->text(), QStringLiteral("被占用"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reread().pinInitialOpacity, 0.42);

    // Every page's cards are drawn alike, in the stored theme and again
    // after it changes.
    const auto cardColours = [&] {
        QList<QRgb> colours;
        for (int page = 0; page < SettingsWindow::kPageCount; ++page) {
            m_window->showPage(page);
            kivrel::test::pumpEvents(20);
            QFrame* card = nullptr;
            for (QFrame* frame : m_window->findChildren<QFrame*>(QStringLiteral("card"))) {
                if (frame->isVisible()) {
                    card = frame;
                    break;
                }
            }
            if (!card) {
                // The account page shows no card without an account service.
                if (page != kivrel::ui::SidebarButton::Account)
                    ADD_FAILURE() << "no card on page " << page;
                continue;
            }
            const QImage shot = m_window->grab().toImage();
            const QPoint at = card->mapTo(m_window.get(), QPoint(card->width() / 2, 3));
            colours.append(shot.pixel(at * shot.devicePixelRatio()));
        }
        return colours;
    };
    const QList<QRgb> dark = cardColours();
    ASSERT_EQ(dark.size(), SettingsWindow::kPageCount - 1);
    for (int page = 1; page < dark.size(); ++page)
        EXPECT_EQ(dark[page], dark[0]) << page;
    c.theme = QStringLiteral("light");
    m_store->update(c);
    const QList<QRgb> light = cardColours();
    ASSERT_EQ(light.size(), SettingsWindow::kPageCount - 1);
    for (int page = 0; page < light.size(); ++page) {
        EXPECT_EQ(light[page], light[0]) << page;
        EXPECT_NE(light[page], dark[0]) << page;
    }
}

// A theme change restyles the sidebar and the page on show at once and each
// other page when it is next shown: every page then looks exactly as it
// does in a window built in that theme, pixel for pixel, both ways.
TEST_F(SettingsWindowTest, ThemeSwitchLooksAsBuiltOnEveryPage)
{
    SettingsConfig c = m_store->config();
    // No time in the save page's preview of the next file name.
    c.filenameFormat = QStringLiteral("kivrel-shot");
    c.theme = QStringLiteral("light");
    m_store->update(c);
    m_input.moveTo(QPoint(5, 5));
    open();
    const auto pages = [](SettingsWindow& window) {
        QList<QImage> shots;
        for (int page = 0; page < SettingsWindow::kPageCount; ++page) {
            window.showPage(page);
            kivrel::test::pumpEvents(30);
            kivrel::test::drainEvents();
            shots.append(window.grab().toImage());
        }
        window.showPage(0);
        return shots;
    };
    // Shown on the first page, so the others wait for their next show.
    m_window->showPage(0);
    for (const char* theme : { "dark", "light", "dark" }) {
        c.theme = QString::fromLatin1(theme);
        m_store->update(c);
        kivrel::test::pumpEvents(50);
        const QList<QImage> switched = pages(*m_window);
        m_window->hide();

        SettingsWindow built(m_store.get(), nullptr);
        built.resize(m_window->size());
        built.show();
        built.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return built.isActiveWindow() && built.allPagesBuilt(); }));
        const QList<QImage> fresh = pages(built);
        for (int page = 0; page < SettingsWindow::kPageCount; ++page) {
            EXPECT_TRUE(switched[page] == fresh[page])
                << theme << " page " << page << ": differs in "
                << qPrintable(kivrel::test::differingRect(switched[page], fresh[page]));
        }
        built.hide();
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(waitUntil([this] { return m_window->isActiveWindow(); }));
    }
}

// Tab walks the shown page's controls in their order and stays on the
// page, also on a page built when it was first chosen.
TEST_F(SettingsWindowTest, TabWalksTheShownPageInOrder)
{
    m_window = std::make_unique<SettingsWindow>(m_store.get(), nullptr);
    m_window->showPage(6);
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(waitUntil([this] { return m_window->isActiveWindow(); }));
    ASSERT_TRUE(waitUntil([this] { return m_window->allPagesBuilt(); }));
    QWidget* page = control<QStackedWidget>(QStringLiteral("pages"))->currentWidget();
    QList<QWidget*> expected;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled())
            expected.append(widget);
    }
    ASSERT_GE(expected.size(), 15); // nine global keys, six in-app keys with their switches
    expected.first()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == expected.first(); }));
    for (int step = 1; step <= expected.size(); ++step) {
        QWidget* next = expected[step % expected.size()];
        ASSERT_TRUE(m_input.tapKey(QStringLiteral("Tab")));
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == next; }))
            << "step " << step << ": " << qPrintable(QApplication::focusWidget()->objectName());
    }
}

using kivrel::platform::PermissionKind;
using kivrel::platform::PermissionState;
using kivrel::test::ScriptedPermissions;

TEST_F(SettingsWindowTest, PermissionRowsShowStatesAndAskOneAfterAnother)
{
    open();
    auto* card = m_window->findChild<QPushButton*>(QStringLiteral("permAll"))->parentWidget();
    EXPECT_FALSE(card->isVisibleTo(m_window.get())) << "hidden until a service is attached";

    auto status = [&](int kind) { return control<QLabel>(QStringLiteral("permStatus%1").arg(kind)); };
    auto button = [&](int kind) { return control<QPushButton>(QStringLiteral("permButton%1").arg(kind)); };
    auto* all = control<QPushButton>(QStringLiteral("permAll"));

    // The real X11 session: everything this desktop offers is granted.
    kivrel::platform::X11Permissions real;
    m_window->setPermissions(&real);
    EXPECT_TRUE(card->isVisibleTo(m_window.get()));
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(status(kind)->text(), QStringLiteral("已授权"));
        EXPECT_FALSE(button(kind)->isVisibleTo(m_window.get()));
    }
    // This machine has no camera (no /dev/video*): the camera row says so
    // instead of "granted", and offers nothing to switch on.
    ASSERT_TRUE(QDir(QStringLiteral("/dev")).entryList({ QStringLiteral("video*") }, QDir::System).isEmpty())
        << "this test needs a machine without a camera";
    EXPECT_EQ(status(4)->text(), QStringLiteral("未找到摄像头"));
    EXPECT_FALSE(button(4)->isVisibleTo(m_window.get()));

    ScriptedPermissions scripted;
    m_window->setPermissions(&scripted);
    EXPECT_FALSE(all->isEnabled());
    EXPECT_EQ(all->text(), QStringLiteral("已全部授权"));
    EXPECT_TRUE(status(0)->styleSheet().contains(QStringLiteral("#2FB344")));

    // Microphone not asked yet, camera refused: the microphone asks, the
    // camera says what would help and has no button (no settings page).
    scripted.states[3] = PermissionState::NotDetermined;
    scripted.states[4] = PermissionState::Denied;
    scripted.supportedKinds[2] = false;
    m_window->refreshPermissions();
    EXPECT_FALSE(status(2)->isVisibleTo(m_window.get())) << "an unsupported kind hides its row";
    EXPECT_EQ(button(3)->text(), QStringLiteral("开启"));
    EXPECT_TRUE(button(3)->isVisibleTo(m_window.get()));
    EXPECT_FALSE(button(4)->isVisibleTo(m_window.get()));
    EXPECT_TRUE(status(4)->text().startsWith(QStringLiteral("未授权："))) << status(4)->text().toStdString();
    EXPECT_TRUE(all->isEnabled());
    click(button(3));
    ASSERT_TRUE(waitUntil([&] { return scripted.requested.size() == 1; }));
    EXPECT_EQ(scripted.requested.first(), PermissionKind::Microphone);
    scripted.answer(PermissionState::Granted);
    EXPECT_EQ(status(3)->text(), QStringLiteral("已授权"));

    // Ask for all: microphone, camera and accessibility not asked, screen
    // capture refused. One prompt at a time in the fixed order, then the
    // first refused kind's settings.
    scripted.requested.clear();
    scripted.states = { PermissionState::Denied, PermissionState::NotDetermined, PermissionState::Granted,
        PermissionState::NotDetermined, PermissionState::NotDetermined };
    scripted.supportedKinds[2] = true;
    m_window->refreshPermissions();
    click(all);
    const QList<PermissionKind> order
        = { PermissionKind::Microphone, PermissionKind::Camera, PermissionKind::Accessibility };
    for (int step = 0; step < order.size(); ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(waitUntil([&] { return scripted.requested.size() == step + 1; }));
        EXPECT_EQ(scripted.requested.last(), order[step]);
        kivrel::test::pumpEvents(50);
        EXPECT_EQ(scripted.requested.size(), step + 1) << "no second prompt while one is open";
        scripted.answer(step == 1 ? PermissionState::Denied : PermissionState::Granted);
    }
    ASSERT_TRUE(waitUntil([&] { return !scripted.settingsOpened.isEmpty(); }));
    EXPECT_EQ(scripted.settingsOpened, QList<PermissionKind> { PermissionKind::ScreenCapture });
    EXPECT_EQ(scripted.requested.size(), 3);

    // Closed while a prompt is open: the late answer neither refreshes nor
    // goes on.
    scripted.requested.clear();
    scripted.states[3] = PermissionState::NotDetermined;
    scripted.states[4] = PermissionState::NotDetermined;
    m_window->requestAllPermissions();
    ASSERT_EQ(scripted.requested.size(), 1);
    m_window.reset();
    scripted.answer(PermissionState::Granted);
    kivrel::test::pumpEvents(700);
    EXPECT_EQ(scripted.requested.size(), 1);
}

TEST_F(SettingsWindowTest, SavePageFolderTemplateAndPreview)
{
    // The folder panel is answered here: cancel first, then a folder.
    QList<kivrel::platform::FileDialogRequest> asked;
    std::optional<QList<QString>> answer = QList<QString> {};
    kivrel::ui::dialogs::setFileResponder([&](const kivrel::platform::FileDialogRequest& request) {
        asked.append(request);
        return answer;
    });
    struct ResponderReset {
        ~ResponderReset() { kivrel::ui::dialogs::setFileResponder({}); }
    } reset;
    open();
    auto* directSave = control<QAbstractButton>(QStringLiteral("saveToSpecifiedPath"));
    auto* folder = control<QLineEdit>(QStringLiteral("savePath"));
    auto* hint = control<QLabel>(QStringLiteral("savePathHint"));

    // Direct saving without a folder asks for one; cancelling stores nothing.
    const QJsonObject before = SettingsStore(iniPath()).config().toJson();
    click(directSave);
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 1; }));
    EXPECT_EQ(asked.first().mode, kivrel::platform::FileDialogRequest::PickDirectory);
    EXPECT_EQ(asked.first().title, QStringLiteral("选择保存目录"));
    kivrel::test::pumpEvents(50);
    EXPECT_FALSE(directSave->isChecked());
    EXPECT_EQ(changedKeys(before, reread().toJson()), QStringList {});
    const QString picked = m_dir.filePath(QStringLiteral("picked"));
    ASSERT_TRUE(QDir().mkpath(picked));
    answer = QList<QString> { picked };
    click(directSave);
    ASSERT_TRUE(waitUntil([&] { return m_store->config().saveToSpecifiedPath; }));
    EXPECT_EQ(m_store->config().savePath, picked);
    EXPECT_TRUE(directSave->isChecked());
    EXPECT_EQ(folder->text(), picked);

    // Typed folders: trimmed, "~" expanded, relative ones refused, a missing
    // or unwritable one kept with a warning under the field.
    const QString file = m_dir.filePath(QStringLiteral("a-file"));
    QFile(file).open(QIODevice::WriteOnly);
    struct Case {
        QString typed;
        QString stored; // what savePath holds afterwards
        bool direct;
        QString hint;
    };
    const Case cases[] = {
        { "  " + picked + "  ", picked, true, "" },
        { "~/shots", QDir::homePath() + "/shots", true, "这个文件夹不存在。" },
        { "shots", QDir::homePath() + "/shots", true, "请填写完整路径（以 / 或 ~ 开头）。" },
        { file, file, true, "无法写入这个文件夹。" },
        { "", "", false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        click(folder);
        ASSERT_TRUE(waitUntil([&] { return folder->hasFocus(); }));
        folder->setText(c.typed);
        m_input.tapKey(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return hint->text() == c.hint; }));
        EXPECT_EQ(hint->isVisibleTo(m_window.get()), !c.hint.isEmpty());
        EXPECT_EQ(reread().savePath, c.stored);
        EXPECT_EQ(reread().saveToSpecifiedPath, c.direct);
        EXPECT_EQ(directSave->isChecked(), c.direct);
    }

    // The preview follows the field, the format and the counter.
    auto* filename = control<QLineEdit>(QStringLiteral("filename"));
    QLabel* preview = nullptr;
    for (QLabel* label : m_window->findChildren<QLabel*>()) {
        if (label->toolTip().endsWith(QStringLiteral(".png")))
            preview = label;
    }
    ASSERT_NE(preview, nullptr);
    auto* format = control<kivrel::ui::SettingsComboBox>(QStringLiteral("imageFormat"));
    click(filename);
    ASSERT_TRUE(waitUntil([&] { return filename->hasFocus(); }));
    filename->setText(QStringLiteral("{{yyyy}}"));
    m_input.tapKey(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return m_store->config().filenameFormat == QStringLiteral("{{yyyy}}"); }));
    format->setCurrentIndex(1);
    Q_EMIT format->activated(1);
    EXPECT_EQ(m_store->config().imageFormat, QStringLiteral("jpg"));
    EXPECT_EQ(preview->toolTip(), QString::number(QDate::currentDate().year()) + QStringLiteral(".jpg"));

    // 插入变量 → 自增序号 appends the token and previews the next number.
    SettingsConfig counted = m_store->config();
    counted.filenameCounter = 41;
    m_store->update(counted);
    auto* insert = control<QPushButton>(QStringLiteral("insertFilenameVar"));
    click(insert);
    kivrel::ui::MenuPanel* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The panel has no meta-object of its own: findChildren would take
        // any widget for it.
        for (QWidget* child : m_window->findChildren<QWidget*>()) {
            auto* panel = dynamic_cast<kivrel::ui::MenuPanel*>(child);
            if (panel && panel->anchor() == insert && panel->isVisible())
                menu = panel;
        }
        return menu != nullptr;
    }));
    ASSERT_EQ(menu->items().size(), 12);
    m_input.click(menu->mapToGlobal(menu->rowRect(11).center()));
    ASSERT_TRUE(
        waitUntil([&] { return m_store->config().filenameFormat.endsWith(QStringLiteral("{{index}}")); }));
    EXPECT_EQ(filename->text(), QStringLiteral("{{yyyy}}{{index}}"));
    EXPECT_TRUE(preview->toolTip().endsWith(QStringLiteral("42.jpg"))) << preview->toolTip().toStdString();
    // The button opens the menu and a second click closes it.
    click(insert);
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    kivrel::test::pumpEvents(int(kivrel::ui::MenuPanel::kReopenSuppressMs));
    click(insert);
    ASSERT_TRUE(waitUntil([&] { return !menu->isVisible(); }));
}

namespace {

// Another X client asking for the clipboard's text, as a paste elsewhere
// would.
QString clipboardTextOfAnotherClient()
{
    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    const xcb_window_t window = xcb_generate_id(conn);
    xcb_create_window(conn, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    const auto atom = [conn](const char* name) {
        auto* reply = xcb_intern_atom_reply(
            conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return value;
    };
    const xcb_atom_t property = atom("KIVREL_TEST_PASTE");
    xcb_convert_selection(conn, window, atom("CLIPBOARD"), atom("UTF8_STRING"), property, XCB_CURRENT_TIME);
    xcb_flush(conn);
    QString text;
    waitUntil([&] {
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
            const bool notified = (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
            std::free(event);
            if (!notified)
                continue;
            auto* reply = xcb_get_property_reply(conn,
                xcb_get_property(conn, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
            if (reply) {
                text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                    xcb_get_property_value_length(reply));
                std::free(reply);
            }
            return true;
        }
        return false;
    });
    xcb_disconnect(conn);
    return text;
}

} // namespace

TEST_F(SettingsWindowTest, AboutPageLinksMailAndNoUpdateCardWithoutAnUpdater)
{
    StubXdgOpen xdgOpen;
    ASSERT_TRUE(xdgOpen.isValid());
    const QString opened = xdgOpen.logPath();
    open();
    const auto updater = kivrel::platform::createUpdater();
    m_window->setUpdater(updater.get());
    auto* check = control<QPushButton>(QStringLiteral("aboutCheckUpdate"));
    EXPECT_FALSE(check->isVisibleTo(m_window.get())) << "Debian's packages update Kivrel: no update card";
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("aboutFeedback"))->isEnabled());
    EXPECT_EQ(control<QLabel>(QStringLiteral("aboutVersion"))->text(), "v" + kivrel::appVersion());

    click(control<QPushButton>(QStringLiteral("aboutMail")));
    EXPECT_TRUE(waitUntil([] { return clipboardTextOfAnotherClient() == kivrel::supportEmail(); }));
    EXPECT_FALSE(QFile::exists(opened)) << "the address is copied, no mail program opens";

    click(control<QPushButton>(QStringLiteral("aboutPrivacy")));
    ASSERT_TRUE(waitUntil([&] {
        QFile file(opened);
        return file.open(QIODevice::ReadOnly) && file.readAll().trimmed().endsWith("/privacy/");
    }));
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll().trimmed()), kivrel::siteUrl() + QStringLiteral("/privacy/"));
}

TEST_F(SettingsWindowTest, SavePreviewCleansTemplatesAndFollowsUtc)
{
    // Shanghai is never on UTC: the two times always differ by eight hours.
    if (qEnvironmentVariable("TZ") != QStringLiteral("Asia/Shanghai")) {
        QProcessEnvironment shanghai;
        shanghai.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Shanghai"));
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(shanghai, &output)) << output.toStdString();
        return;
    }
    open();
    auto* filename = control<QLineEdit>(QStringLiteral("filename"));
    const auto previewOf = [&](const QString& typed) {
        click(filename);
        EXPECT_TRUE(waitUntil([&] { return filename->hasFocus(); }));
        filename->setText(typed);
        m_input.tapKey(QStringLiteral("Return"));
        EXPECT_TRUE(waitUntil([&] { return m_store->config().filenameFormat == typed; }));
        for (QLabel* label : m_window->findChildren<QLabel*>()) {
            if (label->toolTip().endsWith(QStringLiteral(".png")))
                return label;
        }
        return static_cast<QLabel*>(nullptr);
    };

    // Hostile templates are stored as typed and previewed as the file would
    // be named; a long one is elided on screen.
    const struct {
        QString typed;
        QString named;
    } templates[] = {
        { QStringLiteral("a/b:c"), QStringLiteral("a_b_c.png") },
        { QStringLiteral("x\u0001y\u202Ez"), QStringLiteral("x_yz.png") },
        { QStringLiteral("../{{yyyy}}"), QStringLiteral("_%1.png").arg(QDate::currentDate().year()) },
    };
    for (const auto& t : templates) {
        SCOPED_TRACE(t.typed.toStdString());
        QLabel* preview = previewOf(t.typed);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->toolTip(), t.named);
        EXPECT_EQ(reread().filenameFormat, t.typed);
    }
    QLabel* preview = previewOf(QString(10 * 1024, u'A'));
    ASSERT_NE(preview, nullptr);
    EXPECT_LT(preview->text().size(), preview->toolTip().size());
    EXPECT_LE(preview->fontMetrics().horizontalAdvance(preview->text()), 320);

    // {{HH}} in local time, then in UTC once the switch is on. Read around
    // the preview so an hour turning meanwhile still matches.
    const auto hours = [](const QDateTime& now) -> QString {
        return now.toString(QStringLiteral("HH")) + QStringLiteral(".png");
    };
    QStringList local = { hours(QDateTime::currentDateTime()) };
    preview = previewOf(QStringLiteral("{{HH}}"));
    ASSERT_NE(preview, nullptr);
    local.append(hours(QDateTime::currentDateTime()));
    EXPECT_TRUE(local.contains(preview->toolTip())) << preview->toolTip().toStdString();
    QStringList utc = { hours(QDateTime::currentDateTimeUtc()) };
    click(control<QAbstractButton>(QStringLiteral("filenameUseUtc")));
    ASSERT_TRUE(waitUntil([&] { return m_store->config().filenameUseUtc; }));
    utc.append(hours(QDateTime::currentDateTimeUtc()));
    EXPECT_TRUE(utc.contains(preview->toolTip())) << preview->toolTip().toStdString();
    EXPECT_NE(local.first(), utc.first());
}
