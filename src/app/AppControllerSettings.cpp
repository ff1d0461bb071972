// The settings window: made on the first request, raised on later ones.
#include "app/AppController.h"

#include "settings/SettingsWindow.h"

#include <QLoggingCategory>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

void AppController::showSettings()
{
    if (!settingsWin) {
        qCInfo(lcController) << "settings window opened";
        settingsWin = new ui::SettingsWindow(store, autoStart.get());
        settingsWin->setAttribute(Qt::WA_DeleteOnClose);
        settingsWin->setHotkeyStatus(hotkeyStatus);
        settingsWin->setElementDetector(elementDetector.get());
        settingsWin->setPermissions(permissions.get());
        settingsWin->setUpdater(updater.get());
        connect(settingsWin, &ui::SettingsWindow::hotkeyRecordingChanged, this,
            &AppController::setHotkeysSuspended);
        // Closed while a recorder listened: the grabs come back.
        connect(settingsWin, &QObject::destroyed, this, [this] { setHotkeysSuspended(false); });
    }
    settingsWin->show();
    settingsWin->raise();
    settingsWin->activateWindow();
}

ui::SettingsWindow* AppController::settingsWindow() const
{
    return settingsWin;
}

void AppController::rebuildSettingsWindow()
{
    if (!settingsWin)
        return;
    const int page = settingsWin->currentPage();
    const QPoint position = settingsWin->pos();
    ui::SettingsWindow* old = settingsWin;
    settingsWin = nullptr;
    old->close();
    showSettings();
    settingsWin->move(position);
    settingsWin->showPage(page);
}

void AppController::setHotkeysSuspended(bool suspended)
{
    if (suspended == hotkeysSuspended)
        return;
    hotkeysSuspended = suspended;
    registerHotkeys();
}

} // namespace kivrel
