#pragma once

#include "config/KeyCombo.h"

#include <QObject>
#include <QString>

#include <memory>

namespace kivrel::platform {

// System-wide hot keys that fire while another application is in front.
// activated(id) reaches its receivers through the event queue.
class IGlobalHotkey : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Registers `combo` under `id`, replacing what `id` had. On refusal
    // returns false, writes the reason to *error (when given) and keeps the
    // registration `id` had before.
    virtual bool registerHotkey(int id, const KeyCombo& combo, QString* error) = 0;
    virtual void unregisterHotkey(int id) = 0;
    virtual void unregisterAll() = 0;

Q_SIGNALS:
    void activated(int id);
};

std::unique_ptr<IGlobalHotkey> createGlobalHotkey(QObject* parent = nullptr);

} // namespace kivrel::platform
