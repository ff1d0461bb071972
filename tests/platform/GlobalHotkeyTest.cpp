// Global hot keys against the real X server: key presses sent with XTest,
// a competing grab made by a second X client.

#include "platform/linux/X11GlobalHotkey.h"
#include "platform/linux/x11/X11KeyMap.h"

#include "support/OtherXClient.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <X11/keysym.h>

using kivrel::KeyCombo;
using kivrel::platform::X11GlobalHotkey;
using kivrel::test::OtherClient;
using kivrel::test::XTestInput;

namespace {

const QString kTaken = QStringLiteral("该快捷键已被其它应用占用");

KeyCombo combo(int key, bool meta, bool shift = false, bool alt = false, bool ctrl = false)
{
    KeyCombo c;
    c.key = key;
    c.meta = meta;
    c.shift = shift;
    c.alt = alt;
    c.ctrl = ctrl;
    return c;
}

class GlobalHotkeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kivrel::test::haveX11Display())
            GTEST_SKIP() << "needs the X11 test desktop";
        ASSERT_TRUE(input.isValid());
    }

    // Presses the keys and returns the ids that fired: waits for `expected`
    // of them however long a busy machine takes, then a moment for any more.
    QList<int> firedBy(
        X11GlobalHotkey& hotkeys, const QString& key, const QStringList& modifiers, int expected)
    {
        QSignalSpy spy(&hotkeys, &X11GlobalHotkey::activated);
        input.tapKey(key, modifiers);
        if (expected > 0)
            static_cast<void>(kivrel::test::waitUntil([&] { return spy.count() >= expected; }));
        kivrel::test::pumpEvents(expected > 0 ? 100 : 400);
        QList<int> ids;
        for (const auto& args : spy)
            ids.append(args.at(0).toInt());
        return ids;
    }

    XTestInput input;
};

} // namespace

TEST_F(GlobalHotkeyTest, FiresForItsCombinationOnly)
{
    X11GlobalHotkey hotkeys;
    ASSERT_TRUE(hotkeys.registerHotkey(1, combo(Qt::Key_A, true, true), nullptr));
    ASSERT_TRUE(hotkeys.registerHotkey(2, combo(Qt::Key_F7, false), nullptr));
    ASSERT_TRUE(hotkeys.registerHotkey(3, combo(Qt::Key_S, false, false, false, true), nullptr));

    struct Case {
        const char* key;
        QStringList modifiers;
        QList<int> fired;
    };
    const Case cases[] = {
        { "a", { "Control_L", "Shift_L" }, { 1 } },
        { "a", { "Control_L", "Shift_L", "Alt_L" }, {} }, // a superset of the modifiers
        { "a", { "Control_L" }, {} },
        { "a", {}, {} },
        { "F7", {}, { 2 } },
        { "F7", { "Shift_L" }, {} },
        { "s", { "Super_L" }, { 3 } }, // the ctrl flag is the Super key
        { "s", { "Control_L" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " with " + c.modifiers.join('+').toStdString());
        EXPECT_EQ(firedBy(hotkeys, QString::fromLatin1(c.key), c.modifiers, int(c.fired.size())), c.fired);
    }
}

TEST_F(GlobalHotkeyTest, FiresWithNumLockAndCapsLockOn)
{
    X11GlobalHotkey hotkeys;
    ASSERT_TRUE(hotkeys.registerHotkey(4, combo(Qt::Key_K, true, false, true), nullptr));
    input.tapKey(QStringLiteral("Num_Lock"));
    input.tapKey(QStringLiteral("Caps_Lock"));
    const unsigned locks = input.modifierState();
    const QList<int> fired = firedBy(hotkeys, QStringLiteral("k"), { "Control_L", "Alt_L" }, 1);
    input.tapKey(QStringLiteral("Num_Lock"));
    input.tapKey(QStringLiteral("Caps_Lock"));
    EXPECT_EQ(locks & XCB_MOD_MASK_LOCK, XCB_MOD_MASK_LOCK);
    EXPECT_EQ(locks & XCB_MOD_MASK_2, XCB_MOD_MASK_2) << "NumLock on";
    EXPECT_EQ(fired, QList<int> { 4 });
}

TEST_F(GlobalHotkeyTest, RefusesInvalidUnsupportedAndTakenCombinations)
{
    OtherClient other;
    ASSERT_TRUE(other.grab(XK_g, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT));
    X11GlobalHotkey hotkeys;

    struct Case {
        const char* name;
        KeyCombo combo;
        QString error;
    };
    const Case cases[] = {
        { "empty", KeyCombo(), QStringLiteral("按键组合无效") },
        { "shifted symbol", combo(Qt::Key_Exclam, true), QStringLiteral("不支持的按键") },
        { "media key", combo(Qt::Key_VolumeUp, false), QStringLiteral("不支持的按键") },
        { "key code 0", combo(0, true), QStringLiteral("不支持的按键") },
        { "held by another client", combo(Qt::Key_G, true, true), kTaken },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error = QStringLiteral("untouched");
        EXPECT_FALSE(hotkeys.registerHotkey(5, c.combo, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(hotkeys.registerHotkey(5, c.combo, nullptr));
    }
    EXPECT_TRUE(firedBy(hotkeys, QStringLiteral("g"), { "Control_L", "Shift_L" }, 0).isEmpty());

    QString error = QStringLiteral("untouched");
    EXPECT_TRUE(hotkeys.registerHotkey(5, combo(Qt::Key_G, true, true, true), &error));
    EXPECT_EQ(error, QStringLiteral("untouched"));
}

TEST_F(GlobalHotkeyTest, RefusedReRegistrationKeepsTheWorkingOne)
{
    OtherClient other;
    ASSERT_TRUE(other.grab(XK_c, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT));
    X11GlobalHotkey hotkeys;
    ASSERT_TRUE(hotkeys.registerHotkey(6, combo(Qt::Key_B, true, true), nullptr));
    // The same combination again is fine.
    ASSERT_TRUE(hotkeys.registerHotkey(6, combo(Qt::Key_B, true, true), nullptr));

    QString error;
    EXPECT_FALSE(hotkeys.registerHotkey(6, combo(Qt::Key_C, true, true), &error));
    EXPECT_EQ(error, kTaken);
    EXPECT_EQ(firedBy(hotkeys, QStringLiteral("b"), { "Control_L", "Shift_L" }, 1), QList<int> { 6 });

    // A successful change releases the old combination.
    ASSERT_TRUE(hotkeys.registerHotkey(6, combo(Qt::Key_D, true, true), nullptr));
    EXPECT_TRUE(firedBy(hotkeys, QStringLiteral("b"), { "Control_L", "Shift_L" }, 0).isEmpty());
    EXPECT_EQ(firedBy(hotkeys, QStringLiteral("d"), { "Control_L", "Shift_L" }, 1), QList<int> { 6 });
    hotkeys.unregisterHotkey(6);
    EXPECT_TRUE(firedBy(hotkeys, QStringLiteral("d"), { "Control_L", "Shift_L" }, 0).isEmpty());
}

TEST_F(GlobalHotkeyTest, SecondObjectIsRefusedUntilTheFirstLetsGo)
{
    X11GlobalHotkey first;
    X11GlobalHotkey second;
    ASSERT_TRUE(first.registerHotkey(7, combo(Qt::Key_E, true, false, true), nullptr));

    QString error;
    EXPECT_FALSE(second.registerHotkey(7, combo(Qt::Key_E, true, false, true), &error));
    EXPECT_EQ(error, kTaken);
    EXPECT_FALSE(first.registerHotkey(8, combo(Qt::Key_E, true, false, true), &error));
    EXPECT_EQ(error, kTaken);
    EXPECT_EQ(firedBy(first, QStringLiteral("e"), { "Control_L", "Alt_L" }, 1), QList<int> { 7 });

    first.unregisterAll();
    EXPECT_TRUE(second.registerHotkey(7, combo(Qt::Key_E, true, false, true), &error));
    EXPECT_EQ(firedBy(second, QStringLiteral("e"), { "Control_L", "Alt_L" }, 1), QList<int> { 7 });
}

TEST_F(GlobalHotkeyTest, FollowsTheKeyWhenTheKeyboardMappingChanges)
{
    X11GlobalHotkey hotkeys;
    ASSERT_TRUE(hotkeys.registerHotkey(9, combo(Qt::Key_F8, true), nullptr));
    OtherClient layout;
    // The grab follows once the mapping change has reached the hot keys; a
    // press before that goes elsewhere, so the key is pressed until it fires.
    const auto firesAfterTheChange = [&] {
        QList<int> fired;
        static_cast<void>(kivrel::test::waitUntil([&] {
            fired = firedBy(hotkeys, QStringLiteral("F8"), { "Control_L" }, 0);
            return !fired.isEmpty();
        }));
        return fired;
    };
    ASSERT_TRUE(layout.moveKeysym(XK_F8));
    const QList<int> fired = firesAfterTheChange();
    layout.restore();
    EXPECT_EQ(fired, QList<int> { 9 });
    EXPECT_EQ(firesAfterTheChange(), QList<int> { 9 });
}

TEST(X11KeyMapTest, QtKeysAndKeysymsMapBothWays)
{
    using kivrel::platform::x11::keysymForQtKey;
    using kivrel::platform::x11::qtKeyForKeysym;
    struct Case {
        int qtKey;
        quint32 keysym;
    };
    const Case cases[] = {
        { Qt::Key_A, XK_a },
        { Qt::Key_Z, XK_z },
        { Qt::Key_0, XK_0 },
        { Qt::Key_9, XK_9 },
        { Qt::Key_F1, XK_F1 },
        { Qt::Key_F12, XK_F12 },
        { Qt::Key_Return, XK_Return },
        { Qt::Key_Enter, XK_KP_Enter },
        { Qt::Key_Backspace, XK_BackSpace },
        { Qt::Key_Delete, XK_Delete },
        { Qt::Key_Print, XK_Print },
        { Qt::Key_QuoteLeft, XK_grave },
        { Qt::Key_BracketLeft, XK_bracketleft },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(keysymForQtKey(c.qtKey), c.keysym);
        EXPECT_EQ(qtKeyForKeysym(c.keysym), c.qtKey);
    }
    EXPECT_EQ(qtKeyForKeysym(XK_Q), Qt::Key_Q) << "upper-case letters too";
    for (int unsupported :
        { 0, int(Qt::Key_unknown), int(Qt::Key_Exclam), int(Qt::Key_VolumeUp), int(Qt::Key_Shift) })
        EXPECT_EQ(keysymForQtKey(unsupported), 0u) << unsupported;
    EXPECT_EQ(qtKeyForKeysym(XK_exclam), 0);
}
