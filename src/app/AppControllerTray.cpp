#include "app/AppController.h"

#include "app/MenuWindow.h"
#include "app/StepMenus.h"
#include "app/TrayMenu.h"
#include "config/SettingsStore.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "platform/Desktop.h"
#include "settings/WelcomeWindow.h"
#include "steps/StepDocStore.h"
#include "ui/AppIcon.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/Theme.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

namespace {

// How often the controller looks whether a system tray came or went where
// the display does not say so.
constexpr int kTrayWatchMs = 3000;

// How long a click on the tray's icon waits at most for the keyboard focus
// to finish leaving Kivrel before the popup opens: more than Qt's own wait
// (a tenth of a second from reading the focus change, which came before the
// click). Qt does not always end that state (the focus can come back to the
// window as it goes), and then the wait is all there is.
constexpr int kFocusSettleMs = 250;

// Whether Qt still counts Kivrel active through a window of its own that has
// gone: a capture overlay closed a moment ago took the keyboard focus with
// it. Qt then waits a little for the focus to come back to one of Kivrel's
// windows, and when it does not, turns the application inactive, which
// closes every popup open at that moment. A click on the tray's icon does
// not bring the focus back (the icon takes none; the popup takes it only
// once it is shown), so a popup opened in that wait closes as it opens.
bool focusIsLeaving()
{
    const QWindow* focus = QGuiApplication::focusWindow();
    return QGuiApplication::applicationState() == Qt::ApplicationActive && (!focus || !focus->isVisible());
}

} // namespace

void AppController::buildTray()
{
    if (trayEntries)
        return;
    trayEntries = std::make_unique<TrayMenu>(updater && updater->isAvailable());
    TrayMenu& entries = *trayEntries;
    const auto on = [this, &entries](TrayMenu::Entry entry, auto&& run) {
        if (QAction* action = entries.action(entry))
            connect(action, &QAction::triggered, this, std::forward<decltype(run)>(run));
    };
    on(TrayMenu::Capture, [this] { startCapture(); });
    on(TrayMenu::LongCapture, [this] { startLongCapture(); });
    on(TrayMenu::Ocr, [this] { startOcrCapture(); });
    on(TrayMenu::Record, [this] { toggleRecording(); });
    // Unlike the hotkey, the menu entry needs no guard against repeats.
    on(TrayMenu::StepGuide, [this] { toggleStepRecordingNow(); });
    on(TrayMenu::PinClipboard, [this] { pinClipboard(); });
    on(TrayMenu::ClosePins, [this] { pinManager->closeAll(); });
    on(TrayMenu::PinClickThrough, [this] { pinManager->disableAllClickThrough(); });
    on(TrayMenu::History, [this] { showHistory(); });
    on(TrayMenu::Edit, [this] { showEditHome(); });
    on(TrayMenu::OpenRecording, [this] { openRecording(QString(), QString(), QString()); });
    on(TrayMenu::Settings, [this] { showSettings(); });
    on(TrayMenu::Account, [this] { showSettings(); });
    on(TrayMenu::UserGuide, [this] { showWelcome(); });
    on(TrayMenu::Feedback, [this] { showFeedback(); });
    on(TrayMenu::CheckUpdates, [this] {
        ++activationSerial;
        windowController->activateApplication(nullptr);
        updater->checkForUpdates();
    });
    on(TrayMenu::Quit, [this] { quit(); });
    connect(entries.scopeMenu(), &QMenu::aboutToShow, this, &AppController::rebuildStepMenus);
    connect(entries.recentMenu(), &QMenu::aboutToShow, this, &AppController::rebuildStepMenus);
    refreshTrayTexts();
    connect(entries.menu(), &QMenu::aboutToShow, this, &AppController::refreshTrayTexts);

    // Made even while no tray exists: Qt embeds the icon once one appears
    // (a tray started later, a panel restarted). The installed icon, which
    // an icon theme may replace.
    tray = new QSystemTrayIcon(ui::themedAppIcon(), this);
    tray->setToolTip(QStringLiteral("Kivrel"));
    connect(tray, &QSystemTrayIcon::activated, this, &AppController::onTrayActivated);
    tray->show();

    // Without a tray the menu window keeps Kivrel reachable. The display
    // tells when a tray comes or goes; where it cannot, the controller
    // looks from time to time.
    if (!platform::watchSystemTray(this, [this] { syncMenuWindow(); })) {
        qCInfo(lcController) << "no tray change events here: looking for a tray every" << kTrayWatchMs
                             << "ms";
        trayWatch = new QTimer(this);
        trayWatch->setObjectName(QStringLiteral("trayWatch"));
        trayWatch->setInterval(kTrayWatchMs);
        connect(trayWatch, &QTimer::timeout, this, &AppController::syncMenuWindow);
        trayWatch->start();
    }
    syncMenuWindow();
}

QMenu* AppController::trayMenu() const
{
    return trayEntries ? trayEntries->menu() : nullptr;
}

QWidget* AppController::menuWindowWidget() const
{
    return menuWindow.data();
}

bool AppController::trayShown() const
{
    return tray && tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void AppController::onTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context:
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::Trigger:
        showTrayPopupOnceFocusSettles();
        break;
    default: // a middle click, or nothing known
        break;
    }
}

void AppController::showTrayPopupOnceFocusSettles()
{
    if (trayFocusWait)
        return; // the popup of an earlier click is coming
    if (!focusIsLeaving()) {
        showTrayPopup();
        return;
    }
    // The focus moves through Qt's own events: the popup opens once Qt has
    // given it to another window of Kivrel's or taken Kivrel's activation
    // back, or after kFocusSettleMs when neither happens; out of Qt's own
    // handling of the change, since the popup runs an event loop of its own.
    trayFocusWait = new QObject(this);
    auto* bound = new QTimer(trayFocusWait);
    bound->setSingleShot(true);
    auto opening = std::make_shared<bool>(false);
    const auto open = [this, bound, opening] {
        if (*opening)
            return;
        *opening = true;
        QObject* wait = trayFocusWait.data();
        bound->stop();
        QObject::disconnect(qApp, nullptr, wait, nullptr);
        QMetaObject::invokeMethod(
            wait,
            [this, wait] {
                wait->deleteLater();
                trayFocusWait = nullptr;
                showTrayPopup();
            },
            Qt::QueuedConnection);
    };
    const auto openIfSettled = [open] {
        if (!focusIsLeaving())
            open();
    };
    connect(qApp, &QGuiApplication::applicationStateChanged, trayFocusWait, openIfSettled);
    connect(qApp, &QGuiApplication::focusWindowChanged, trayFocusWait, openIfSettled);
    connect(bound, &QTimer::timeout, trayFocusWait, [open] {
        // Qt's timer, due before this one, may have fired in the same turn
        // after a stall: its change is handled first.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (focusIsLeaving())
            qCInfo(lcController) << "tray popup: the keyboard focus did not settle within" << kFocusSettleMs
                                 << "ms";
        open();
    });
    bound->start(kFocusSettleMs);
}

void AppController::refreshTrayTexts()
{
    if (!trayEntries)
        return;
    TrayMenu::State state;
    state.recording = recording != nullptr;
    if (stepRecordSession) {
        state.guideRecording = true;
        state.guideSteps = int(stepRecordSession->document().steps.size());
    }
    if (pinManager) {
        const QList<ui::PinWindow*> pins = pinManager->livePins();
        state.pins = int(pins.size());
        state.pinClickingThrough = std::any_of(
            pins.cbegin(), pins.cend(), [](const ui::PinWindow* pin) { return pin->isClickThrough(); });
    }
    trayEntries->refresh(store->config(), state);
    if (menuWindow && menuWindow->isVisible())
        menuWindow->setRows(popupItemsOf(trayEntries->menu()));
}

void AppController::showTrayPopup()
{
    if (!trayEntries)
        return;
    QMenu* menu = trayEntries->menu();
    Q_EMIT menu->aboutToShow();
    // A StatusNotifierItem host tells no geometry: the popup then opens at
    // the pointer.
    const QRect anchor = tray ? tray->geometry() : QRect();
    const QList<platform::PopupMenuItem> rows = popupItemsOf(menu);
    if (windowController->popUpMenu(rows, anchor))
        return;
    if (tray)
        menu->popup(QCursor::pos());
}

void AppController::rebuildStepMenus()
{
    if (!trayEntries)
        return;
    StepMenuActions actions;
    actions.enabled = TrayMenu::isBuilt(TrayMenu::StepGuide);
    actions.recordScreen = [this] { startStepRecording({}); };
    actions.pickRegion = [this] { startStepRegionPick(); };
    actions.recordApp = [this](qint64 pid, const QString& name) {
        StepRecordController::Options options;
        options.scope = steps::RecordScope::App;
        options.pid = pid;
        options.appName = name;
        startStepRecording(options);
    };
    actions.openGuide = [this](const QString& path) { openStepDocument(path); };
    if (elementDetector) {
        platform::IElementDetector* detector = elementDetector.get();
        actions.appIcon = [detector](qint64 pid) { return detector->appIconForPid(pid, 32); };
    }
    const QList<platform::WindowInfo> windows
        = elementDetector ? elementDetector->allWindows() : QList<platform::WindowInfo> {};
    // Kivrel's own windows are no guide's subject.
    fillGuideScopeMenu(
        trayEntries->scopeMenu(), guideScopeApps(windows, QCoreApplication::applicationPid()), actions);
    const QString guidesRoot = stepsDir.isEmpty() ? steps::StepDocStore::defaultRoot() : stepsDir;
    fillRecentGuidesMenu(trayEntries->recentMenu(), recentGuides(guidesRoot), actions);
}

void AppController::syncMenuWindow()
{
    const bool available = QSystemTrayIcon::isSystemTrayAvailable();
    if (trayAvailable == available)
        return;
    trayAvailable = available;
    qCInfo(lcController) << (available ? "system tray available" : "no system tray: menu window shown");
    if (welcomeWin)
        welcomeWin->setTrayAvailable(available);
    if (!available)
        showMenuWindow();
    else if (menuWindow)
        menuWindow->hide();
}

void AppController::showMenuWindow()
{
    // With a tray the icon is where Kivrel is.
    if (!trayEntries || QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (!menuWindow) {
        menuWindow = new MenuWindow([this](const QList<platform::PopupMenuItem>& rows, const QRect& anchor) {
            return windowController->popUpMenu(rows, anchor);
        });
    }
    Q_EMIT trayEntries->menu()->aboutToShow();
    menuWindow->setTheme(ui::Theme::fromMode(store->config().theme));
    menuWindow->setRows(popupItemsOf(trayEntries->menu()));
    ui::keepOnPointerScreen(menuWindow);
    menuWindow->show();
    menuWindow->raise();
    menuWindow->activateWindow();
    ++activationSerial;
    windowController->activateApplication(menuWindow->windowHandle());
}

void AppController::showPermissionHelp()
{
    // Screenshots read the X server; a Wayland session without it gives
    // nothing to read, and only the login screen can change the session.
    auto* card = new ui::dialogs::DialogCard(ui::Theme::fromMode(store->config().theme));
    card->setObjectName(QStringLiteral("permissionCard"));
    card->setIcon(ui::dialogs::Icon::Info);
    card->setTitle(QObject::tr("需要 X11 会话"));
    card->setText(QObject::tr("Kivrel 需要 X11（Xorg）会话才能截图。") + QStringLiteral("\n\n")
        + QObject::tr("请注销，在登录界面选择 X11（Xorg）会话后重新登录，然后再次截图。"));
    card->setButtons(
        { ui::dialogs::Button { QObject::tr("知道了"), 1, ui::dialogs::Button::Primary, true } });
    ui::dialogs::present(nullptr, card, this, {});
}

void AppController::retranslateUi()
{
    rebuildSettingsWindow();
    closeWelcome();
    refreshTrayTexts();
    // The menu window is made again in the new language.
    if (menuWindow) {
        const bool wasVisible = menuWindow->isVisible();
        delete menuWindow.data();
        if (wasVisible)
            showMenuWindow();
    }
}

} // namespace kivrel
