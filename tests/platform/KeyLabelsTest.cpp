// Key labels and Qt key codes of X keysyms, as captions and step titles show
// them.

#include "platform/linux/desktop/KeyLabels.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <gtest/gtest.h>

using namespace kivrel::platform::xdesk;

namespace {

// Linux names, as menus and the hotkey settings write them; letters as
// typed.
TEST(KeyLabels, LabelsOfKeysyms)
{
    struct Case {
        quint32 keysym;
        const char* text;
        bool capital;
        const char* label;
    } cases[] = {
        { XKB_KEY_Return, "\r", false, "Return" },
        { XKB_KEY_KP_Enter, "\r", false, "Enter" },
        { XKB_KEY_Tab, "\t", false, "Tab" },
        { XKB_KEY_ISO_Left_Tab, "\t", true, "Tab" },
        { XKB_KEY_space, " ", false, "Space" },
        { XKB_KEY_BackSpace, "\b", false, "Backspace" },
        { XKB_KEY_Escape, "\x1b", false, "Esc" },
        { XKB_KEY_Shift_L, "", false, "Shift" },
        { XKB_KEY_Shift_R, "", true, "Shift" },
        { XKB_KEY_Control_L, "", false, "Ctrl" },
        { XKB_KEY_Control_R, "", false, "Ctrl" },
        { XKB_KEY_Alt_L, "", false, "Alt" },
        { XKB_KEY_Meta_L, "", false, "Alt" },
        { XKB_KEY_ISO_Level3_Shift, "", false, "AltGr" },
        { XKB_KEY_Super_L, "", false, "Super" },
        { XKB_KEY_Super_R, "", false, "Super" },
        { XKB_KEY_Caps_Lock, "", false, "CapsLock" },
        { XKB_KEY_F1, "", false, "F1" },
        { XKB_KEY_F5, "", true, "F5" },
        { XKB_KEY_F12, "", false, "F12" },
        { XKB_KEY_F20, "", false, "F20" },
        { XKB_KEY_Home, "", false, "Home" },
        { XKB_KEY_KP_Home, "", false, "Home" },
        { XKB_KEY_End, "", false, "End" },
        { XKB_KEY_Prior, "", false, "PgUp" },
        { XKB_KEY_Next, "", false, "PgDown" },
        { XKB_KEY_Delete, "\x7f", false, "Del" },
        { XKB_KEY_Left, "", false, "Left" },
        { XKB_KEY_Right, "", false, "Right" },
        { XKB_KEY_Down, "", false, "Down" },
        { XKB_KEY_Up, "", false, "Up" },
        { XKB_KEY_Insert, "", false, "Ins" },
        { XKB_KEY_Print, "", false, "Print" },
        { XKB_KEY_n, "n", false, "n" },
        { XKB_KEY_a, "a", true, "A" },
        { XKB_KEY_1, "1", false, "1" },
        { XKB_KEY_1, "1", true, "1" },
        { XKB_KEY_minus, "-", false, "-" },
        { XKB_KEY_adiaeresis, "ä", false, "ä" },
        { XKB_KEY_adiaeresis, "ä", true, "Ä" },
        { XKB_KEY_Cyrillic_ze, "з", true, "З" },
        { XKB_KEY_NoSymbol, "", false, "?" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            keyLabelForKeysym(c.keysym, QString::fromUtf8(c.text), c.capital), QString::fromUtf8(c.label))
            << std::hex << c.keysym << " capital " << c.capital;
    }
}

TEST(KeyLabels, QtKeysOfKeysyms)
{
    struct Case {
        quint32 keysym;
        int qtKey;
    } cases[] = {
        { XKB_KEY_a, Qt::Key_A },
        { XKB_KEY_Z, Qt::Key_Z },
        { XKB_KEY_0, Qt::Key_0 },
        { XKB_KEY_comma, Qt::Key_Comma },
        { XKB_KEY_F5, Qt::Key_F5 },
        { XKB_KEY_Return, Qt::Key_Return },
        { XKB_KEY_KP_Enter, Qt::Key_Enter },
        { XKB_KEY_Escape, Qt::Key_Escape },
        { XKB_KEY_Prior, Qt::Key_PageUp },
        { XKB_KEY_KP_7, Qt::Key_7 },
        { XKB_KEY_Shift_L, 0 },
        { XKB_KEY_NoSymbol, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtKeyForKeysym(c.keysym), c.qtKey) << std::hex << c.keysym;
}

TEST(KeyLabels, ModifierKeys)
{
    EXPECT_EQ(modifierForKeysym(XKB_KEY_Control_R), ModifierKey::Control);
    EXPECT_EQ(modifierForKeysym(XKB_KEY_Shift_L), ModifierKey::Shift);
    EXPECT_EQ(modifierForKeysym(XKB_KEY_ISO_Level3_Shift), ModifierKey::Alt);
    EXPECT_EQ(modifierForKeysym(XKB_KEY_Super_R), ModifierKey::Super);
    EXPECT_EQ(modifierForKeysym(XKB_KEY_Caps_Lock), ModifierKey::CapsLock);
    EXPECT_EQ(modifierForKeysym(XKB_KEY_a), ModifierKey::None);
}

} // namespace
