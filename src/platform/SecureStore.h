#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace kivrel::platform {

// Small secrets addressed by a key, kept in the desktop's credential store.
// A store without a usable backend keeps nothing: write() and read() fail,
// remove() succeeds. Secrets are never kept anywhere else.
class ISecureStore {
public:
    virtual ~ISecureStore() = default;

    // Replaces any value under `key`.
    virtual bool write(const QString& key, const QByteArray& value) = 0;
    // True when a value exists; `value` (if given) receives it. On false
    // `value` is left unchanged.
    virtual bool read(const QString& key, QByteArray* value) = 0;
    // True when no value is left under `key` (removed now or never there).
    virtual bool remove(const QString& key) = 0;
    // Whether a credential store answers and can be used without a prompt.
    virtual bool isAvailable() const { return true; }
};

std::unique_ptr<ISecureStore> createSecureStore();

} // namespace kivrel::platform
