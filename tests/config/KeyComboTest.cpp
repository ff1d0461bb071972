#include "config/KeyCombo.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using kivrel::HotkeyConfig;
using kivrel::KeyCombo;

namespace {

KeyCombo makeCombo(int key, bool ctrl, bool shift, bool alt, bool meta)
{
    KeyCombo c;
    c.key = key;
    c.ctrl = ctrl;
    c.shift = shift;
    c.alt = alt;
    c.meta = meta;
    return c;
}

KeyCombo command(int key)
{
    return makeCombo(key, false, false, false, true);
}

QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(KeyCombo, StorageTextsAreRead)
{
    const struct {
        const char* text;
        KeyCombo expected;
        const char* storedBack; // nullptr: the text itself
    } cases[] = {
        { "meta+49", command(Qt::Key_1), nullptr },
        { " Ctrl + shift+65", makeCombo(Qt::Key_A, true, true, false, false), "ctrl+shift+65" },
        { "meta+alt+shift+ctrl+65", makeCombo(Qt::Key_A, true, true, true, true), "ctrl+shift+alt+meta+65" },
        { "44", makeCombo(Qt::Key_Comma, false, false, false, false), nullptr },
        { "+49", makeCombo(Qt::Key_1, false, false, false, false), "49" },
        { "meta++49", command(Qt::Key_1), "meta+49" },
        { "meta+meta+49", command(Qt::Key_1), "meta+49" },
        { "META+ 83 ", command(Qt::Key_S), "meta+83" },
        { "meta+16777264", command(Qt::Key_F1), nullptr },
        // Stored full-width keys fold to ASCII: "，" is the comma.
        { "meta+65292", command(Qt::Key_Comma), "meta+44" },
    };
    for (const auto& c : cases) {
        const KeyCombo read = KeyCombo::fromStorageString(QString::fromUtf8(c.text));
        EXPECT_EQ(read, c.expected) << c.text;
        EXPECT_EQ(read.toStorageString(), QString::fromUtf8(c.storedBack ? c.storedBack : c.text)) << c.text;
    }
}

TEST(KeyCombo, UnreadableStorageTextsGiveTheEmptyCombo)
{
    for (const char* text : { "", "   ", "+", "hyper+65", "meta+0", "meta+-5", "meta+x", "meta", "49+meta",
             "cmd+49", "meta+4294967361", "meta+0x41", "meta+33554431" }) {
        const KeyCombo read = KeyCombo::fromStorageString(QString::fromUtf8(text));
        EXPECT_EQ(read, KeyCombo()) << '"' << text << '"';
        EXPECT_TRUE(read.isEmpty()) << text;
    }
    EXPECT_EQ(KeyCombo().toStorageString(), QString());
    // The flags of an empty combo are not stored.
    EXPECT_EQ(makeCombo(Qt::Key_unknown, true, true, true, true).toStorageString(), QString());
}

// The stored "meta" flag is the primary command modifier, the Ctrl key on
// Linux; "ctrl" is the Super key, which Qt calls Meta.
TEST(KeyCombo, DisplayAndKeySequenceUseTheLinuxModifiers)
{
    const struct {
        KeyCombo combo;
        QKeySequence sequence;
        const char* display;
    } cases[] = {
        { command(Qt::Key_1), QKeySequence(Qt::CTRL | Qt::Key_1), "Ctrl+1" },
        { makeCombo(Qt::Key_A, false, true, false, true), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
            "Ctrl+Shift+A" },
        { makeCombo(Qt::Key_A, true, false, false, false), QKeySequence(Qt::META | Qt::Key_A), "Meta+A" },
        { makeCombo(Qt::Key_F5, false, false, true, false), QKeySequence(Qt::ALT | Qt::Key_F5), "Alt+F5" },
        { makeCombo(Qt::Key_A, true, true, true, true),
            QKeySequence(Qt::META | Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_A), "Meta+Ctrl+Alt+Shift+A" },
        { makeCombo(Qt::Key_Comma, false, false, false, false), QKeySequence(Qt::Key_Comma), "," },
        { makeCombo(Qt::Key_Space, false, false, false, false), QKeySequence(Qt::Key_Space), "Space" },
        { KeyCombo(), QKeySequence(), "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.combo.toQKeySequence(), c.sequence) << c.display;
        EXPECT_EQ(c.combo.toDisplayString(), QString::fromUtf8(c.display));
    }
}

TEST(KeyCombo, NormalizeKeyFoldsInputMethodKeys)
{
    constexpr int kCommaKeysym = 0x2c;
    constexpr int kBackslashKeysym = 0x5c;
    const struct {
        int key;
        int nativeKey;
        int expected;
    } cases[] = {
        { 0x3001, kCommaKeysym, ',' },
        { 0x3001, kBackslashKeysym, '\\' },
        { 0x3001, 0, '\\' },
        { 0x3000, 0, ' ' },
        { 0x3002, 0, '.' },
        { 0x300A, 0, '<' },
        { 0x300B, 0, '>' },
        { 0x3010, 0, '[' },
        { 0x3011, 0, ']' },
        { 0x2018, 0, '\'' },
        { 0x2019, 0, '\'' },
        { 0x201C, 0, '"' },
        { 0x201D, 0, '"' },
        { 0xFF0C, 0, ',' }, // full-width comma
        { 0xFF21, 0, 'A' }, // full-width A
        { 0xFF11, 0, '1' }, // full-width 1
        { 0x4E2D, 0, 0x4E2D }, // a CJK letter stays
        { 0x00E9, 0, 0x00E9 }, // é has no one-letter ASCII form
        { 'a', 0, 'a' },
        { Qt::Key_F1, 0, Qt::Key_F1 },
        { Qt::Key_unknown, 0, Qt::Key_unknown },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCombo::normalizeKey(c.key, c.nativeKey), c.expected) << std::hex << c.key;
}

TEST(KeyCombo, FromKeyEvent)
{
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        int nativeKey;
        KeyCombo expected;
    } cases[] = {
        { "Ctrl+A", Qt::Key_A, Qt::ControlModifier, 0x61, command(Qt::Key_A) },
        { "Super+A", Qt::Key_A, Qt::MetaModifier, 0x61, makeCombo(Qt::Key_A, true, false, false, false) },
        { "Ctrl+Alt+Shift+Super+F5", Qt::Key_F5,
            Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier, 0,
            makeCombo(Qt::Key_F5, true, true, true, true) },
        { "keypad and group switch ignored", Qt::Key_5,
            Qt::ControlModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier, 0, command(Qt::Key_5) },
        { "IME 、 on the comma key", 0x3001, Qt::NoModifier, 0x2c,
            makeCombo(Qt::Key_Comma, false, false, false, false) },
        { "IME 、 elsewhere", 0x3001, Qt::NoModifier, 0x5c,
            makeCombo(Qt::Key_Backslash, false, false, false, false) },
        { "full-width Ａ", 0xFF21, Qt::ControlModifier, 0, command(Qt::Key_A) },
        // Modifiers alone record nothing, whatever else is held.
        { "Shift", Qt::Key_Shift, Qt::ShiftModifier, 0, KeyCombo() },
        { "Control", Qt::Key_Control, Qt::ControlModifier, 0, KeyCombo() },
        { "Meta", Qt::Key_Meta, Qt::MetaModifier, 0, KeyCombo() },
        { "Alt", Qt::Key_Alt, Qt::AltModifier | Qt::ShiftModifier, 0, KeyCombo() },
        { "CapsLock", Qt::Key_CapsLock, Qt::NoModifier, 0, KeyCombo() },
        { "AltGr", Qt::Key_AltGr, Qt::NoModifier, 0, KeyCombo() },
        { "Super_L", Qt::Key_Super_L, Qt::MetaModifier, 0, KeyCombo() },
        { "Super_R", Qt::Key_Super_R, Qt::NoModifier, 0, KeyCombo() },
        { "Hyper_L", Qt::Key_Hyper_L, Qt::NoModifier, 0, KeyCombo() },
        { "Hyper_R", Qt::Key_Hyper_R, Qt::NoModifier, 0, KeyCombo() },
        { "Mode_switch", Qt::Key_Mode_switch, Qt::NoModifier, 0, KeyCombo() },
        { "unknown", Qt::Key_unknown, Qt::ControlModifier, 0, KeyCombo() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCombo::fromKeyEvent(c.key, c.modifiers, c.nativeKey), c.expected) << c.what;
}

TEST(KeyCombo, MatchesInApp)
{
    const KeyCombo ctrlS = command(Qt::Key_S);
    const KeyCombo superS = makeCombo(Qt::Key_S, true, false, false, false);
    const KeyCombo bothS = makeCombo(Qt::Key_S, true, false, false, true);
    const KeyCombo ctrlShiftS = makeCombo(Qt::Key_S, false, true, false, true);
    const KeyCombo bareS = makeCombo(Qt::Key_S, false, false, false, false);
    const struct {
        const char* what;
        KeyCombo configured;
        KeyCombo pressed;
        bool matches;
    } cases[] = {
        { "same", ctrlS, ctrlS, true },
        { "command modifiers swapped", ctrlS, superS, true },
        { "swapped the other way", superS, ctrlS, true },
        { "both held against one", ctrlS, bothS, false },
        { "one held against both", bothS, ctrlS, false },
        { "both against both", bothS, bothS, true },
        { "extra shift", ctrlS, ctrlShiftS, false },
        { "extra alt", ctrlS, makeCombo(Qt::Key_S, false, false, true, true), false },
        { "missing modifier", ctrlS, bareS, false },
        { "bare key", bareS, bareS, true },
        { "bare key against Ctrl", bareS, ctrlS, false },
        { "other key", ctrlS, command(Qt::Key_D), false },
        { "empty configured", KeyCombo(), KeyCombo(), false },
        { "empty configured, flags set", makeCombo(Qt::Key_unknown, false, false, false, true),
            makeCombo(Qt::Key_unknown, false, false, false, true), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.configured.matchesInApp(c.pressed), c.matches) << c.what;
}

TEST(HotkeyConfig, FromJson)
{
    const HotkeyConfig fallback { true, command(Qt::Key_1) };
    const KeyCombo bareA = makeCombo(Qt::Key_A, false, false, false, false);
    const struct {
        const char* json;
        bool requireModifier;
        HotkeyConfig expected;
    } cases[] = {
        { "{}", true, fallback },
        { R"({"enabled":false,"combo":""})", true, { false, command(Qt::Key_1) } },
        { R"({"enabled":false})", false, { false, command(Qt::Key_1) } },
        { R"({"enabled":0,"combo":"meta+50"})", true, { true, command(Qt::Key_2) } },
        { R"({"enabled":true,"combo":"65"})", true, { true, command(Qt::Key_1) } },
        { R"({"enabled":true,"combo":"65"})", false, { true, bareA } },
        { R"({"enabled":true,"combo":65})", false, fallback },
        { R"({"enabled":true,"combo":"hyper+65"})", false, fallback },
        { R"({"combo":"shift+65"})", true, { true, makeCombo(Qt::Key_A, false, true, false, false) } },
        // A function key alone is a global hotkey the recorder accepts.
        { R"({"enabled":true,"combo":"16777268"})", true,
            { true, makeCombo(Qt::Key_F5, false, false, false, false) } },
        { R"({"enabled":true,"combo":"16777298"})", true,
            { true, makeCombo(Qt::Key_F35, false, false, false, false) } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HotkeyConfig::fromJson(object(c.json), fallback, c.requireModifier), c.expected)
            << c.json << " requireModifier=" << c.requireModifier;
    }
}

TEST(HotkeyConfig, JsonRoundTrip)
{
    for (const HotkeyConfig& h : { HotkeyConfig { true, command(Qt::Key_1) },
             HotkeyConfig { false, makeCombo(Qt::Key_F5, true, true, true, false) },
             HotkeyConfig { true, makeCombo(Qt::Key_Period, false, false, false, false) } }) {
        EXPECT_EQ(HotkeyConfig::fromJson(h.toJson(), HotkeyConfig {}), h)
            << h.combo.toStorageString().toStdString();
    }
    EXPECT_EQ(HotkeyConfig {}.toJson(), object(R"({"enabled":false,"combo":""})"));
}
