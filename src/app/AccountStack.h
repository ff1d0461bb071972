#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace kivrel {

class AccountManager;
namespace account {
class IAccountService;
}
namespace net {
class ApiClient;
class AccountClient;
} // namespace net
namespace platform {
class ISecureStore;
}

// The application's account service with what it stands on: the HTTP
// client for the API server, the account endpoints and the desktop's
// keyring.
class AccountStack {
public:
    // `settings`: the application's settings (Kivrel.conf, the settings
    // store's own object); not owned.
    explicit AccountStack(QSettings* settings);
    ~AccountStack();

    account::IAccountService* service() const;

    // Where the avatar is kept: beside the application's data, owner-only.
    static QString avatarPath();

private:
    std::unique_ptr<platform::ISecureStore> m_store;
    std::unique_ptr<net::ApiClient> m_api;
    std::unique_ptr<net::AccountClient> m_client;
    std::unique_ptr<AccountManager> m_manager;
};

} // namespace kivrel
