#pragma once

#include "platform/GlobalHotkey.h"

#include <QAbstractNativeEventFilter>
#include <QHash>

#include <xcb/xproto.h>

namespace kivrel::platform {

// Global hot keys as passive key grabs on the root window, made on Qt's own
// X connection and seen through a native event filter. Each combination is
// grabbed four times (with and without CapsLock and NumLock) so the locks do
// not matter; a combination grabbed by another client is refused as taken.
class X11GlobalHotkey final : public IGlobalHotkey, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11GlobalHotkey(QObject* parent = nullptr);
    ~X11GlobalHotkey() override;

    bool registerHotkey(int id, const KeyCombo& combo, QString* error) override;
    void unregisterHotkey(int id) override;
    void unregisterAll() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The X key and modifier mask a combination is grabbed as: the combo's
    // meta flag is the Control key, ctrl the Super key.
    struct Binding {
        quint8 keycode = 0;
        quint16 modifiers = 0;
        friend bool operator==(const Binding&, const Binding&) = default;
    };

private:
    struct Registration {
        KeyCombo combo;
        Binding binding;
    };

    bool grab(const Binding& binding, int* xError);
    void ungrab(const Binding& binding);
    void regrabAll();

    QHash<int, Registration> m_registrations;
    // NumLock's modifier bit as the last grab or mapping change read it: a
    // press is matched without asking the server (two round trips on the
    // GUI thread, on the way of every hotkey).
    quint16 m_numLockMask = XCB_MOD_MASK_2;
};

} // namespace kivrel::platform
