// The welcome window: once for every new version, and on request.
#include "app/AppController.h"
#include "ui/ClosedWindow.h"

#include "config/AppInfo.h"
#include "config/SettingsStore.h"
#include "settings/WelcomeWindow.h"
#include "ui/WindowPlacement.h"

#include <QLoggingCategory>
#include <QTimer>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

void AppController::showWelcomeForNewVersion()
{
    if (store->config().welcomeShownVersion == appVersion()) {
        welcomeAfterCapture = false;
        return;
    }
    // A capture asked for at start (a desktop shortcut running kivrel
    // --capture) opens its overlay first; the welcome would only take the
    // processor from it and then hide under it.
    if (capturePending || captureSessionActive) {
        welcomeAfterCapture = true;
        return;
    }
    showWelcome();
    welcomeAfterCapture = false;
}

void AppController::showWelcome()
{
    ui::forgetClosedWindow(welcomeWin);
    if (!welcomeWin) {
        qCInfo(lcController) << "welcome window opened";
        welcomeWin = new ui::WelcomeWindow(store->config());
        welcomeWin->setAttribute(Qt::WA_DeleteOnClose);
        welcomeWin->setPermissions(permissions.get());
        welcomeWin->setAnimationsPaused(capturePending || captureSessionActive);
        welcomeWin->winId();
        connect(welcomeWin, &ui::WelcomeWindow::startRequested, this, &AppController::onWelcomeStart);
    }
    welcomeWin->setTrayAvailable(!trayMode || QSystemTrayIcon::isSystemTrayAvailable());
    // On the monitor under the pointer, inside its work area.
    ui::keepOnPointerScreen(welcomeWin);
    welcomeWin->show();
    welcomeWin->raise();
    welcomeWin->activateWindow();
}

void AppController::onWelcomeStart()
{
    // Only starting records the version: a window closed any other way
    // comes back at the next start.
    SettingsConfig config = store->config();
    if (config.welcomeShownVersion != appVersion()) {
        config.welcomeShownVersion = appVersion();
        store->update(config);
    }
    closeWelcome();
}

void AppController::closeWelcome()
{
    if (welcomeWin)
        welcomeWin->close();
}

void AppController::holdCoveredAnimations(bool hold)
{
    if (welcomeWin)
        welcomeWin->setAnimationsPaused(hold);
    // Every end of a capture (closed, failed, given up) lets it go.
    if (!hold && welcomeAfterCapture)
        QTimer::singleShot(0, this, &AppController::showWelcomeForNewVersion);
}

ui::WelcomeWindow* AppController::welcomeWindow() const
{
    return welcomeWin;
}

} // namespace kivrel
