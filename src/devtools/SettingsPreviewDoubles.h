#pragma once

// The in-memory cloud and account the settings preview shows: a demo user,
// signed out or signed in with an active plan and three cloud items. No
// call reaches a server, and neither double signals on its own.

#include "net/AccountService.h"
#include "net/cloud/ICloudService.h"

#include <QHash>
#include <QString>

namespace kivrel {
namespace platform {
class IPermissions;
}
namespace ui {
class SettingsWindow;
}
} // namespace kivrel

namespace kivrel::devtools {

class PreviewCloud : public cloud::ICloudService {
public:
    using cloud::ICloudService::ICloudService;

    bool isBusy() const override { return false; }
    void uploadImage(const QImage&, const QString&) override { }
    void uploadFile(const QString&, const QString&) override { }
    void cancel() override { }
    // Three demo items, two of them shared, made afresh on every call.
    QList<cloud::CloudItem> items() const override;
    void refreshItems() override { }
    void removeItem(const QString&) override { }
};

class PreviewAccount : public account::IAccountService {
public:
    explicit PreviewAccount(bool signedIn, QObject* parent = nullptr)
        : IAccountService(parent)
        , m_signedIn(signedIn)
    { }

    bool isSignedIn() const override { return m_signedIn; }
    QString email() const override;
    QString name() const override;
    // A person's outline on an orange to red gradient, 128 x 128.
    QImage avatar() const override;
    // Active, with 50 GiB of which nothing is used, renewed in 22 days.
    account::CloudStatus cloudStatus() const override;
    void cancelBrowserLogin() override { }
    bool browserLoginActive() const override { return false; }
    void requestCode(const QString&) override { }
    void verifyCode(const QString&, const QString&) override { }
    void signOut() override { }
    void refresh() override { }
    void deleteAccount() override { }

private:
    const bool m_signedIn;
};

// The hotkey conflicts the preview shows, by hotkey id.
QHash<QString, QString> previewHotkeyStatus();

// Hands the doubles, the permission service (may be null) and the demo
// hotkey conflicts to the window, as the settings preview shows it.
void dressSettingsPreview(ui::SettingsWindow* window, PreviewCloud* cloud, PreviewAccount* account,
    platform::IPermissions* permissions);

} // namespace kivrel::devtools
