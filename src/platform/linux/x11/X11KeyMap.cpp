#include "platform/linux/x11/X11KeyMap.h"

#include <Qt>

#include <X11/keysym.h>

namespace kivrel::platform::x11 {
namespace {

struct Pair {
    int qtKey;
    quint32 keysym;
};

// Named keys; letters, digits and function keys are computed.
constexpr Pair kNamedKeys[] = {
    { Qt::Key_Space, XK_space },
    { Qt::Key_Return, XK_Return },
    { Qt::Key_Enter, XK_KP_Enter },
    { Qt::Key_Tab, XK_Tab },
    { Qt::Key_Escape, XK_Escape },
    { Qt::Key_Backspace, XK_BackSpace },
    { Qt::Key_Delete, XK_Delete },
    { Qt::Key_Insert, XK_Insert },
    { Qt::Key_Home, XK_Home },
    { Qt::Key_End, XK_End },
    { Qt::Key_PageUp, XK_Page_Up },
    { Qt::Key_PageDown, XK_Page_Down },
    { Qt::Key_Left, XK_Left },
    { Qt::Key_Right, XK_Right },
    { Qt::Key_Up, XK_Up },
    { Qt::Key_Down, XK_Down },
    { Qt::Key_Print, XK_Print },
    { Qt::Key_Pause, XK_Pause },
    { Qt::Key_Apostrophe, XK_apostrophe },
    { Qt::Key_Comma, XK_comma },
    { Qt::Key_Minus, XK_minus },
    { Qt::Key_Period, XK_period },
    { Qt::Key_Slash, XK_slash },
    { Qt::Key_Semicolon, XK_semicolon },
    { Qt::Key_Equal, XK_equal },
    { Qt::Key_BracketLeft, XK_bracketleft },
    { Qt::Key_Backslash, XK_backslash },
    { Qt::Key_BracketRight, XK_bracketright },
    { Qt::Key_QuoteLeft, XK_grave },
};

} // namespace

quint32 keysymForQtKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return XK_a + static_cast<quint32>(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return XK_0 + static_cast<quint32>(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return XK_F1 + static_cast<quint32>(qtKey - Qt::Key_F1);
    for (const Pair& pair : kNamedKeys) {
        if (pair.qtKey == qtKey)
            return pair.keysym;
    }
    return 0;
}

int qtKeyForKeysym(quint32 keysym)
{
    if (keysym >= XK_a && keysym <= XK_z)
        return Qt::Key_A + static_cast<int>(keysym - XK_a);
    if (keysym >= XK_A && keysym <= XK_Z)
        return Qt::Key_A + static_cast<int>(keysym - XK_A);
    if (keysym >= XK_0 && keysym <= XK_9)
        return Qt::Key_0 + static_cast<int>(keysym - XK_0);
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return Qt::Key_F1 + static_cast<int>(keysym - XK_F1);
    for (const Pair& pair : kNamedKeys) {
        if (pair.keysym == keysym)
            return pair.qtKey;
    }
    return 0;
}

} // namespace kivrel::platform::x11
