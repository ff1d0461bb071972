#include "video/KeyNames.h"

#include <QHash>

#include <array>

namespace kivrel::video {

namespace {

void addRun(QHash<int, QString>& table, int firstCode, std::initializer_list<const char*> names)
{
    int code = firstCode;
    for (const char* name : names)
        table.insert(code++, QString::fromUtf8(name));
}

// Names by the key codes of files written without labels.
QHash<int, QString> buildFallbackNames()
{
    QHash<int, QString> t;
    addRun(t, 0, { "Fn", "Home", "Back" });
    addRun(t, 9, { "Search", "MediaPlayPause", "MediaStop", "MediaNext", "MediaPrev" });
    addRun(t, 16, { "VolUp", "VolDown", "Power", "Camera" });
    addRun(t, 22, { "SpeakerMute", "MicMute" });
    addRun(t, 40, { "BrightnessUp", "BrightnessDown" });
    for (int i = 0; i < 10; ++i)
        t.insert(2000 + i, QString::number(i));
    addRun(t, 2012, { "Up", "Down", "Left", "Right", "Center" });
    for (int i = 0; i < 26; ++i)
        t.insert(2017 + i, QString(QChar(u'A' + i)));
    addRun(t, 2043, { ",", ".", "Alt", "AltGr", "Shift", "Shift", "Tab", "Space" });
    addRun(t, 2052,
        { "Browser", "Email", "Enter", "Backspace", "`", "-", "=", "[", "]", "\\", ";", "'", "/", "@", "+",
            "Menu", "PageUp", "PageDown", "Esc", "Del", "Ctrl", "Ctrl", "CapsLock", "ScrollLock", "Meta",
            "Meta" });
    addRun(t, 2081, { "Home", "End", "Insert" });
    for (int i = 0; i < 12; ++i)
        t.insert(2090 + i, QStringLiteral("F%1").arg(i + 1));
    t.insert(2102, QStringLiteral("NumLock"));
    for (int i = 0; i < 10; ++i)
        t.insert(2103 + i, QStringLiteral("Num%1").arg(i));
    addRun(t, 2113,
        { "NumDivide", "NumMultiply", "NumSubtract", "NumAdd", "NumDot", "NumComma", "NumEnter",
            "NumEquals" });
    addRun(t, 2619, { "Undo", "Copy", "Open", "Paste", "Find", "Cut", "Help" });
    t.insert(2641, QStringLiteral("Redo"));
    t.insert(2648, QStringLiteral("Cancel"));
    t.insert(2655, QStringLiteral("Save"));
    t.insert(2717, QStringLiteral("TaskManager"));
    t.insert(2802, QStringLiteral("Wakeup"));
    t.insert(2809, QStringLiteral("ScreenLock"));
    for (int i = 0; i < 12; ++i)
        t.insert(2816 + i, QStringLiteral("F%1").arg(13 + i));
    return t;
}

const QHash<int, QString>& fallbackNames()
{
    static const QHash<int, QString> table = buildFallbackNames();
    return table;
}

struct RankedLabel {
    const char16_t* label;
    int rank;
};

constexpr std::array<RankedLabel, 12> kModifiers { {
    { u"⌃", 0 },
    { u"⇧", 2 },
    { u"⌥", 1 },
    { u"⌘", 3 },
    { u"⇪", 4 },
    { u"Ctrl", 0 },
    { u"Shift", 2 },
    { u"Alt", 1 },
    { u"AltGr", 1 },
    { u"Meta", 3 },
    { u"Super", 3 },
    { u"CapsLock", 4 },
} };

struct LegacyLabel {
    const char16_t* symbol;
    const char16_t* name;
};

// Recordings made by earlier versions label keys with symbols; they read as
// the key names written now.
constexpr std::array<LegacyLabel, 18> kLegacyLabels { {
    { u"⌃", u"Ctrl" },
    { u"⇧", u"Shift" },
    { u"⌥", u"Alt" },
    { u"⌘", u"Super" },
    { u"⇪", u"CapsLock" },
    { u"↩", u"Return" },
    { u"⇥", u"Tab" },
    { u"⌫", u"Backspace" },
    { u"⎋", u"Esc" },
    { u"⌦", u"Del" },
    { u"↖", u"Home" },
    { u"↘", u"End" },
    { u"⇞", u"PgUp" },
    { u"⇟", u"PgDown" },
    { u"←", u"Left" },
    { u"→", u"Right" },
    { u"↑", u"Up" },
    { u"↓", u"Down" },
} };

} // namespace

QString keyDisplayName(int keyCode, const QString& keyName)
{
    if (!keyName.isEmpty()) {
        for (const LegacyLabel& legacy : kLegacyLabels) {
            if (keyName == QStringView(legacy.symbol))
                return QString::fromUtf16(legacy.name);
        }
        return keyName;
    }
    const auto it = fallbackNames().constFind(keyCode);
    if (it != fallbackNames().cend())
        return *it;
    return QStringLiteral("Key%1").arg(keyCode);
}

bool isModifierKeyName(const QString& name)
{
    return keyDisplayRank(name) < 100;
}

int keyDisplayRank(const QString& name)
{
    for (const RankedLabel& modifier : kModifiers) {
        if (name == QStringView(modifier.label))
            return modifier.rank;
    }
    return 100;
}

} // namespace kivrel::video
