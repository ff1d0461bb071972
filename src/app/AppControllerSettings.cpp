// The settings window: made on the first request, then kept. Closing it
// only hides it, so a later request shows it at once; it follows every
// stored change while hidden.
#include "app/AppController.h"
#include "app/CloudUploads.h"

#include "app/AccountStack.h"
#include "app/FeedbackHost.h"

#include "settings/SettingsWindow.h"
#include "ui/WindowPlacement.h"

#include <QLoggingCategory>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

void AppController::showSettings()
{
    if (!settingsWin) {
        qCInfo(lcController) << "settings window opened";
        settingsWin = new ui::SettingsWindow(store, autoStart.get());
        // The live theme hands it the theme in its turn.
        settingsWin->setFollowsStoredTheme(false);
        settingsWin->setHotkeyStatus(hotkeyStatus);
        settingsWin->setElementDetector(elementDetector.get());
        settingsWin->setPermissions(permissions.get());
        settingsWin->setUpdater(updater.get());
        settingsWin->setAccountService(accountService());
        settingsWin->setCloudService(uploads ? uploads->service() : nullptr);
        settingsWin->setFeedbackOpener([this] { showFeedback(); });
        // A recorder that stops, also because the window closed while it
        // listened, gives the grabs back.
        connect(settingsWin, &ui::SettingsWindow::hotkeyRecordingChanged, this,
            &AppController::setHotkeysSuspended);
        connect(settingsWin, &QObject::destroyed, this, [this] { setHotkeysSuspended(false); });
    }
    ui::keepOnPointerScreen(settingsWin);
    settingsWin->show();
    settingsWin->raise();
    settingsWin->activateWindow();
}

account::IAccountService* AppController::accountService() const
{
    return accountOwned ? accountOwned.get() : accountStack ? accountStack->service() : nullptr;
}

void AppController::showFeedback()
{
    feedback->showFeedback();
}

ui::FeedbackDialog* AppController::feedbackDialog() const
{
    return feedback->dialog();
}

ui::SettingsWindow* AppController::settingsWindow() const
{
    return settingsWin;
}

void AppController::rebuildSettingsWindow()
{
    if (!settingsWin)
        return;
    ui::SettingsWindow* old = settingsWin;
    settingsWin = nullptr;
    // A hidden window is made again, in the new language, when next asked for.
    if (!old->isVisible()) {
        delete old;
        return;
    }
    const int page = old->currentPage();
    const QPoint position = old->pos();
    old->close();
    old->deleteLater();
    showSettings();
    settingsWin->move(position);
    settingsWin->showPage(page);
}

void AppController::closeSettingsWindow()
{
    if (!settingsWin)
        return;
    // Going with the controller: nothing is registered again on the way out.
    settingsWin->disconnect(this);
    delete settingsWin.data();
}

void AppController::setHotkeysSuspended(bool suspended)
{
    if (suspended == hotkeysSuspended)
        return;
    hotkeysSuspended = suspended;
    registerHotkeys();
}

} // namespace kivrel
