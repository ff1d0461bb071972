#pragma once

#include <QJsonObject>
#include <QKeySequence>
#include <QMetaType>
#include <QString>

namespace kivrel {

// One keyboard shortcut: a Qt key code and four modifier flags named after
// the physical keys (meta is the primary command modifier).
struct KeyCombo {
    int key = Qt::Key_unknown;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;

    bool isEmpty() const { return key == Qt::Key_unknown; }

    QString toDisplayString() const;
    QKeySequence toQKeySequence() const;
    // "ctrl+shift+alt+meta+<decimal key>", only the flags that are set; the
    // empty combo is "".
    QString toStorageString() const;
    static KeyCombo fromStorageString(const QString& text);

    friend bool operator==(const KeyCombo&, const KeyCombo&) = default;
};

// A shortcut with its on/off switch.
struct HotkeyConfig {
    bool enabled = false;
    KeyCombo combo;

    QJsonObject toJson() const;
    static HotkeyConfig fromJson(const QJsonObject& object, const HotkeyConfig& fallback);

    friend bool operator==(const HotkeyConfig&, const HotkeyConfig&) = default;
};

} // namespace kivrel

Q_DECLARE_METATYPE(kivrel::KeyCombo)
