#include "platform/linux/desktop/KeyLabels.h"

#include "platform/linux/x11/X11KeyMap.h"

#include <QKeySequence>
#include <Qt>

#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

namespace kivrel::platform::xdesk {

ModifierKey modifierForKeysym(quint32 keysym)
{
    switch (keysym) {
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R:
        return ModifierKey::Control;
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R:
        return ModifierKey::Shift;
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    case XKB_KEY_Meta_L:
    case XKB_KEY_Meta_R:
    case XKB_KEY_ISO_Level3_Shift:
    case XKB_KEY_Mode_switch:
        return ModifierKey::Alt;
    case XKB_KEY_Super_L:
    case XKB_KEY_Super_R:
    case XKB_KEY_Hyper_L:
    case XKB_KEY_Hyper_R:
        return ModifierKey::Super;
    case XKB_KEY_Caps_Lock:
        return ModifierKey::CapsLock;
    default:
        return ModifierKey::None;
    }
}

QString keyLabelForKeysym(quint32 keysym, const QString& text, bool capital)
{
    struct Row {
        quint32 keysym;
        const char16_t* label;
    };
    // The modifiers by the names Linux keyboards and menus give them, and
    // the keys whose Qt key has no name of its own here.
    static const Row table[] = {
        { XKB_KEY_Control_L, u"Ctrl" },
        { XKB_KEY_Control_R, u"Ctrl" },
        { XKB_KEY_Shift_L, u"Shift" },
        { XKB_KEY_Shift_R, u"Shift" },
        { XKB_KEY_Alt_L, u"Alt" },
        { XKB_KEY_Alt_R, u"Alt" },
        { XKB_KEY_Meta_L, u"Alt" },
        { XKB_KEY_Meta_R, u"Alt" },
        { XKB_KEY_ISO_Level3_Shift, u"AltGr" },
        { XKB_KEY_Mode_switch, u"AltGr" },
        { XKB_KEY_Super_L, u"Super" },
        { XKB_KEY_Super_R, u"Super" },
        { XKB_KEY_Hyper_L, u"Super" },
        { XKB_KEY_Hyper_R, u"Super" },
        { XKB_KEY_Caps_Lock, u"CapsLock" },
        { XKB_KEY_space, u"Space" },
        { XKB_KEY_ISO_Left_Tab, u"Tab" },
        { XKB_KEY_KP_Enter, u"Enter" },
    };
    for (const Row& row : table) {
        if (row.keysym == keysym)
            return QString::fromUtf16(row.label);
    }
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F35)
        return QStringLiteral("F%1").arg(keysym - XKB_KEY_F1 + 1);
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && trimmed.at(0).isPrint())
        return capital ? trimmed.toUpper() : trimmed;
    // Editing and navigation keys read as in menus and the hotkey settings:
    // "Home", "PgUp", "Return", "Backspace", "Esc", "Del", "Left".
    if (const int key = qtKeyForKeysym(keysym)) {
        const QString name = QKeySequence(key).toString(QKeySequence::NativeText);
        if (!name.isEmpty())
            return name;
    }
    if (keysym != XKB_KEY_NoSymbol) {
        char name[64] = {};
        if (xkb_keysym_get_name(keysym, name, sizeof name) > 0)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("?");
}

int qtKeyForKeysym(quint32 keysym)
{
    if (keysym >= 0x20 && keysym <= 0x7e) // Latin-1 printable: Qt uses the upper-case code
        return QChar::toUpper(static_cast<char32_t>(keysym));
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F35)
        return Qt::Key_F1 + static_cast<int>(keysym - XKB_KEY_F1);
    if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9)
        return Qt::Key_0 + static_cast<int>(keysym - XKB_KEY_KP_0);
    // The keys a global hot key can use (editing, navigation, Print, Pause).
    if (const int key = x11::qtKeyForKeysym(keysym))
        return key;
    switch (keysym) {
    case XKB_KEY_ISO_Left_Tab:
        return Qt::Key_Backtab;
    case XKB_KEY_KP_Delete:
        return Qt::Key_Delete;
    case XKB_KEY_KP_Insert:
        return Qt::Key_Insert;
    case XKB_KEY_KP_Home:
        return Qt::Key_Home;
    case XKB_KEY_KP_End:
        return Qt::Key_End;
    case XKB_KEY_KP_Prior:
        return Qt::Key_PageUp;
    case XKB_KEY_KP_Next:
        return Qt::Key_PageDown;
    case XKB_KEY_KP_Left:
        return Qt::Key_Left;
    case XKB_KEY_KP_Right:
        return Qt::Key_Right;
    case XKB_KEY_KP_Up:
        return Qt::Key_Up;
    case XKB_KEY_KP_Down:
        return Qt::Key_Down;
    case XKB_KEY_Menu:
        return Qt::Key_Menu;
    case XKB_KEY_Num_Lock:
        return Qt::Key_NumLock;
    case XKB_KEY_Scroll_Lock:
        return Qt::Key_ScrollLock;
    case XKB_KEY_KP_Add:
        return Qt::Key_Plus;
    case XKB_KEY_KP_Subtract:
        return Qt::Key_Minus;
    case XKB_KEY_KP_Multiply:
        return Qt::Key_Asterisk;
    case XKB_KEY_KP_Divide:
        return Qt::Key_Slash;
    case XKB_KEY_KP_Decimal:
        return Qt::Key_Period;
    default:
        return 0;
    }
}

} // namespace kivrel::platform::xdesk
