// Key labels and Qt key codes of X keysyms, as captions and step titles show
// them.

#include "platform/linux/desktop/KeyLabels.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <gtest/gtest.h>

using namespace kivrel::platform::xdesk;

namespace {

TEST(KeyLabels, LabelsOfKeysyms)
{
    struct Case {
        quint32 keysym;
        const char* text;
        const char* label;
    } cases[] = {
        { XKB_KEY_Return, "\r", "↩" },
        { XKB_KEY_KP_Enter, "\r", "↩" },
        { XKB_KEY_Tab, "\t", "⇥" },
        { XKB_KEY_space, " ", "Space" },
        { XKB_KEY_BackSpace, "\b", "⌫" },
        { XKB_KEY_Escape, "\x1b", "⎋" },
        { XKB_KEY_Shift_L, "", "⇧" },
        { XKB_KEY_Shift_R, "", "⇧" },
        { XKB_KEY_Control_L, "", "⌃" },
        { XKB_KEY_Alt_L, "", "⌥" },
        { XKB_KEY_Super_L, "", "⌘" },
        { XKB_KEY_Caps_Lock, "", "⇪" },
        { XKB_KEY_F1, "", "F1" },
        { XKB_KEY_F12, "", "F12" },
        { XKB_KEY_F20, "", "F20" },
        { XKB_KEY_Home, "", "↖" },
        { XKB_KEY_End, "", "↘" },
        { XKB_KEY_Prior, "", "⇞" },
        { XKB_KEY_Next, "", "⇟" },
        { XKB_KEY_Delete, "\x7f", "⌦" },
        { XKB_KEY_Left, "", "←" },
        { XKB_KEY_Right, "", "→" },
        { XKB_KEY_Down, "", "↓" },
        { XKB_KEY_Up, "", "↑" },
        { XKB_KEY_a, "a", "A" },
        { XKB_KEY_1, "1", "1" },
        { XKB_KEY_minus, "-", "-" },
        { XKB_KEY_adiaeresis, "ä", "Ä" },
        { XKB_KEY_Cyrillic_ze, "з", "З" },
        { XKB_KEY_Insert, "", "Insert" },
        { XKB_KEY_Print, "", "Print" },
        { XKB_KEY_NoSymbol, "", "?" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyLabelForKeysym(c.keysym, QString::fromUtf8(c.text)), QString::fromUtf8(c.label))
            << std::hex << c.keysym;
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
