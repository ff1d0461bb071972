#pragma once

#include "platform/SecureStore.h"

namespace kivrel::platform {

// Secrets in the desktop's Secret Service (GNOME Keyring, KWallet, KeePassXC)
// through libsecret, as items of the default collection with the attributes
// service = "cn.brumel.kivrel" and account = the key. Values are stored as
// binary. The store never prompts: without a service, or with the default
// collection locked, it is unavailable and keeps nothing.
class LibsecretSecureStore : public ISecureStore {
public:
    bool write(const QString& key, const QByteArray& value) override;
    bool read(const QString& key, QByteArray* value) override;
    bool remove(const QString& key) override;
    bool isAvailable() const override;
};

} // namespace kivrel::platform
