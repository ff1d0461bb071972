#pragma once

#include <QJsonObject>
#include <QKeySequence>
#include <QMetaType>
#include <QString>

namespace kivrel {

// One keyboard shortcut: a Qt key code and four modifier flags.
//
// The flags keep the names of the stored settings, where `meta` is the
// primary command modifier and `ctrl` the secondary one. Every conversion to
// and from Qt modifiers crosses them over: `meta` is Qt::ControlModifier (the
// Ctrl key on Linux) and `ctrl` is Qt::MetaModifier (the Super key), so the
// stored default "meta+49" is Ctrl+1.
struct KeyCombo {
    int key = Qt::Key_unknown;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;

    bool isEmpty() const { return key == Qt::Key_unknown; }
    bool hasModifier() const { return ctrl || shift || alt || meta; }

    // The text shown to users, the same as menus show for toQKeySequence():
    // "Ctrl+1", "Ctrl+Shift+A", "Meta+Alt+F5", ","; empty for the empty combo.
    QString toDisplayString() const;
    QKeySequence toQKeySequence() const;

    // "ctrl+shift+alt+meta+<decimal key>", only the flags that are set; the
    // empty combo is "".
    QString toStorageString() const;
    // The inverse; the empty combo for anything it cannot read.
    static KeyCombo fromStorageString(const QString& text);

    // Folds keys typed through a Chinese or full-width input method to the
    // plain ASCII key ("，" to ",", "Ａ" to "A"). `nativeKey` is the event's
    // X11 keysym, 0 when there is none.
    static int normalizeKey(int key, int nativeKey);
    // The combo of a key press; a modifier key pressed alone gives the empty
    // combo.
    static KeyCombo fromKeyEvent(int key, Qt::KeyboardModifiers modifiers, int nativeKey);

    // Whether a key press matches this configured combo inside the
    // application. The two command modifiers stand in for each other when a
    // combo uses exactly one of them.
    bool matchesInApp(const KeyCombo& pressed) const;

    friend bool operator==(const KeyCombo&, const KeyCombo&) = default;
};

// A shortcut with its on/off switch.
struct HotkeyConfig {
    bool enabled = false;
    KeyCombo combo;

    // {"enabled": bool, "combo": storage string}
    QJsonObject toJson() const;
    // Reads a stored hotkey over `fallback`. A stored combo never clears a
    // shortcut: an empty one (or, with `requireModifier`, one without any
    // modifier that is not F1..F35) keeps the fall-back's combo. Only "enabled" switches it off.
    static HotkeyConfig fromJson(
        const QJsonObject& object, const HotkeyConfig& fallback, bool requireModifier = false);

    friend bool operator==(const HotkeyConfig&, const HotkeyConfig&) = default;
};

} // namespace kivrel

Q_DECLARE_METATYPE(kivrel::KeyCombo)
