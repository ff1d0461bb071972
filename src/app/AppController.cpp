#include "app/AppController.h"

#include "app/SettingsStore.h"
#include "capture/colors/ColorLibrary.h"
#include "capture/colors/ColorLibrarySync.h"

#include <QLoggingCategory>

namespace kivrel {

Q_LOGGING_CATEGORY(lcController, "kivrel.controller")

AppController::AppController(SettingsStore* store, AppServices services, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_services(std::move(services))
{
}

AppController::~AppController() = default;

void AppController::start()
{
    if (m_store)
        ui::syncColorLibrary(*ui::ColorLibrary::instance(), *m_store);
    qCInfo(lcController) << "controller started";
}

void AppController::showHistory()
{
    qCInfo(lcController) << "history window requested";
}

void AppController::showSettings()
{
    qCInfo(lcController) << "settings window requested";
}

void AppController::showWelcome()
{
    qCInfo(lcController) << "welcome window requested";
}

void AppController::startCapture()
{
    qCInfo(lcController) << "capture requested";
}

void AppController::openRecording(const QString& path, const QString& historyUuid,
                                  const QString& statePath)
{
    if (path.isEmpty())
        return;
    Q_UNUSED(historyUuid)
    Q_UNUSED(statePath)
    qCInfo(lcController) << "recording requested:" << path;
}

void AppController::retranslateUi()
{
}

} // namespace kivrel
