#include "app/AccountStack.h"

#include "config/AppInfo.h"
#include "net/AccountClient.h"
#include "net/AccountManager.h"
#include "net/ApiClient.h"
#include "platform/SecureStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

namespace kivrel {

AccountStack::AccountStack(QSettings* settings)
    : m_store(platform::createSecureStore())
    , m_api(std::make_unique<net::ApiClient>())
    , m_client(std::make_unique<net::AccountClient>(m_api.get()))
{
    AccountManager::Config config;
    config.deviceName = QSysInfo::machineHostName();
    config.platform = QSysInfo::productType();
    config.appVersion = appVersion();
    config.origin
        = m_api->baseUrl().adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    config.avatarPath = avatarPath();
    // The keyring answers over D-Bus: not on the start's path.
    config.restoreInBackground = true;
    m_manager = std::make_unique<AccountManager>(settings, m_store.get(), m_client.get(), config);
}

AccountStack::~AccountStack() = default;

account::IAccountService* AccountStack::service() const
{
    return m_manager.get();
}

QString AccountStack::avatarPath()
{
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/account");
    if (QDir().mkpath(folder))
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder + QStringLiteral("/avatar");
}

} // namespace kivrel
