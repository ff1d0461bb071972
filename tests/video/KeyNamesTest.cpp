// Key caption labels and their order.

#include "video/KeyNames.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kivrel::video;

TEST(KeyNamesTest, NamesKeysByLabelThenByCode)
{
    const struct {
        int code;
        const char* recorded;
        const char* shown;
    } cases[] = {
        { 2017, "", "A" },
        { 2042, "", "Z" },
        { 2017, "a", "a" },
        { 2047, "Shift", "Shift" },
        { 2012, "PgUp", "PgUp" },
        // The symbols earlier recordings wrote read as Linux key names.
        { 2047, "⇧", "Shift" },
        { 2072, "⌃", "Ctrl" },
        { 2045, "⌥", "Alt" },
        { 2076, "⌘", "Super" },
        { 2074, "⇪", "CapsLock" },
        { 2081, "↖", "Home" },
        { 2082, "↘", "End" },
        { 2068, "⇞", "PgUp" },
        { 2069, "⇟", "PgDown" },
        { 2054, "↩", "Return" },
        { 2049, "⇥", "Tab" },
        { 2055, "⌫", "Backspace" },
        { 2070, "⎋", "Esc" },
        { 2071, "⌦", "Del" },
        { 2014, "←", "Left" },
        { 2015, "→", "Right" },
        { 2012, "↑", "Up" },
        { 2013, "↓", "Down" },
        { 2000, "", "0" },
        { 2009, "", "9" },
        { 2056, "", "`" },
        { 2061, "", "\\" },
        { 2066, "", "+" },
        { 2072, "", "Ctrl" },
        { 2077, "", "Meta" },
        { 2090, "", "F1" },
        { 2101, "", "F12" },
        { 2112, "", "Num9" },
        { 2120, "", "NumEquals" },
        { 2816, "", "F13" },
        { 2827, "", "F24" },
        { 0, "", "Fn" },
        { 41, "", "BrightnessDown" },
        { 2655, "", "Save" },
        { 2809, "", "ScreenLock" },
        { 5, "", "Key5" },
        { -3, "", "Key-3" },
        { 2051, "", "Key2051" },
        { 2828, "", "Key2828" },
        { 3, "", "Key3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(keyDisplayName(c.code, QString::fromUtf8(c.recorded)), QString::fromUtf8(c.shown));
    }
}

TEST(KeyNamesTest, RanksModifiersBeforeOtherKeys)
{
    const struct {
        const char* label;
        int rank;
    } cases[] = { { "⌃", 0 }, { "Ctrl", 0 }, { "⌥", 1 }, { "Alt", 1 }, { "AltGr", 1 }, { "⇧", 2 },
        { "Shift", 2 }, { "⌘", 3 }, { "Meta", 3 }, { "Super", 3 }, { "⇪", 4 }, { "CapsLock", 4 },
        { "shift", 100 }, { "K", 100 }, { "F5", 100 }, { "", 100 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString label = QString::fromUtf8(c.label);
        EXPECT_EQ(keyDisplayRank(label), c.rank);
        EXPECT_EQ(isModifierKeyName(label), c.rank < 100);
    }

    // A stable sort keeps the press order within a rank.
    QStringList keys { QStringLiteral("K"), QStringLiteral("⌘"), QStringLiteral("Shift"), QStringLiteral("⇧"),
        QStringLiteral("⌃"), QStringLiteral("J") };
    std::stable_sort(keys.begin(), keys.end(),
        [](const QString& a, const QString& b) { return keyDisplayRank(a) < keyDisplayRank(b); });
    EXPECT_EQ(keys,
        (QStringList { QStringLiteral("⌃"), QStringLiteral("Shift"), QStringLiteral("⇧"), QStringLiteral("⌘"),
            QStringLiteral("K"), QStringLiteral("J") }));

    // Fallback names of modifier keys group as modifiers.
    for (const int code : { 2045, 2046, 2047, 2048, 2072, 2073, 2074, 2076, 2077 })
        EXPECT_TRUE(isModifierKeyName(keyDisplayName(code, {}))) << code;
}
