#include "devtools/selftests/ProbeSupport.h"

#include "app/AppController.h"
#include "devtools/dev/DesktopControl.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "pin/PinManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

namespace kivrel::probes {

void tapKey(int keyCode, bool command)
{
    dev::postGlobalKeyWithModifiers(keyCode, true, command, false, false, false);
    dev::pump(30);
    dev::postGlobalKeyWithModifiers(keyCode, false, command, false, false, false);
}

bool prepare(const QString& dir)
{
    QDir().mkpath(dir);
    if (dev::accessibilityTrusted())
        return true;
    stdoutStream() << "FAIL 需要辅助功能授权\n";
    stdoutStream().flush();
    return false;
}

QString frontmost()
{
    return dev::focusedAppId();
}

bool isOwnApplication(const QString& id)
{
    const QString own = QGuiApplication::desktopFileName().isEmpty() ? QCoreApplication::applicationName()
                                                                     : QGuiApplication::desktopFileName();
    return !id.isEmpty() && id == own;
}

QString spaceList(const QList<int>& spaces)
{
    QString text;
    for (const int space : spaces)
        text += QString::number(space) + u' ';
    return text;
}

bool waitForOverlays(const AppController& controller, int count)
{
    return dev::waitFor([&] { return controller.overlays().size() == count; }, kOverlayWaitMs);
}

void printLeftOver(const AppController& controller)
{
    const int pins = controller.pins() ? controller.pins()->count() : 0;
    stdoutStream() << "结束时 覆盖层数=" << controller.overlays().size() << " 贴图数=" << pins << '\n';
    stdoutStream().flush();
}

SettingsRestore::SettingsRestore(SettingsStore* store)
    : m_store(store)
    , m_saved(store ? store->config() : SettingsConfig())
{ }

SettingsRestore::~SettingsRestore()
{
    if (m_store)
        m_store->update(m_saved);
}

} // namespace kivrel::probes
