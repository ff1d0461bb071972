#include "devtools/dev/SyntheticInput.h"

#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <X11/keysym.h>

#include <gtest/gtest.h>

using namespace kivrel;
using kivrel::test::waitUntil;

namespace {

struct Seen {
    QEvent::Type type;
    QPoint pos;
    Qt::MouseButtons buttons;
};

// A window that notes the input it gets.
class InputSink : public QWidget {
public:
    explicit InputSink(Qt::WindowFlags flags = {})
        : QWidget(nullptr, flags)
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        resize(240, 180);
    }
    QList<Seen> mouse;
    QList<QPair<int, Qt::KeyboardModifiers>> keys;
    int wheelDelta = 0;
    int doubleClicks = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        mouse.append({ e->type(), e->position().toPoint(), e->buttons() });
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (e->buttons())
            mouse.append({ e->type(), e->position().toPoint(), e->buttons() });
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        mouse.append({ e->type(), e->position().toPoint(), e->buttons() });
    }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
    void wheelEvent(QWheelEvent* e) override { wheelDelta += e->angleDelta().y(); }
    // Keys other than the modifiers themselves.
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool modifier = (e->key() >= Qt::Key_Shift && e->key() <= Qt::Key_ScrollLock)
            || e->key() == Qt::Key_Super_L || e->key() == Qt::Key_Super_R;
        if (!modifier)
            keys.append({ e->key(), e->modifiers() });
    }
};

void showAndWait(QWidget& w, const QPoint& at)
{
    w.move(at);
    w.show();
    ASSERT_TRUE(waitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }));
}

bool held(const InputSink& w, QEvent::Type type, const QPoint& pos)
{
    for (const Seen& s : w.mouse) {
        if (s.type == type && s.pos == pos)
            return true;
    }
    return false;
}

} // namespace

TEST(SyntheticInputTest, KeyCodesMapToTheirKeysyms)
{
    const struct {
        int code;
        quint32 keysym;
    } cases[] = {
        { 0, XK_a },
        { 8, XK_c },
        { 18, XK_1 },
        { 29, XK_0 },
        { 36, XK_Return },
        { 48, XK_Tab },
        { 49, XK_space },
        { 51, XK_BackSpace },
        { 53, XK_Escape },
        { 55, XK_Control_L },
        { 56, XK_Shift_L },
        { 58, XK_Alt_L },
        { 59, XK_Super_L },
        { 63, 0 }, // Function: no X key
        { 96, XK_F5 },
        { 115, XK_Home },
        { 117, XK_Delete },
        { 122, XK_F1 },
        { 123, XK_Left },
        { 124, XK_Right },
        { 125, XK_Down },
        { 126, XK_Up },
        { -1, 0 },
        { 127, 0 },
        { 4000, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(dev::keysymForKeyCode(c.code), c.keysym) << "code " << c.code;
}

TEST(SyntheticInputTest, PressDragReleaseReachManagedAndUnmanagedWindows)
{
    ASSERT_TRUE(test::haveX11Display());
    ASSERT_TRUE(dev::accessibilityTrusted());
    for (const Qt::WindowFlags flags :
        { Qt::WindowFlags(), Qt::WindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint) }) {
        SCOPED_TRACE(flags.toInt());
        InputSink sink(flags);
        showAndWait(sink, QPoint(120, 140));
        QWindow* window = sink.windowHandle();
        ASSERT_TRUE(dev::postNativeMouse(window, dev::NativeMouse::Move, QPointF(10, 10)));
        ASSERT_TRUE(dev::postNativeMouse(window, dev::NativeMouse::Press, QPointF(20, 30)));
        ASSERT_TRUE(dev::postNativeMouse(window, dev::NativeMouse::Drag, QPointF(60, 70)));
        ASSERT_TRUE(dev::postNativeMouse(window, dev::NativeMouse::Release, QPointF(60, 70)));
        EXPECT_TRUE(waitUntil([&] { return held(sink, QEvent::MouseButtonRelease, QPoint(60, 70)); }));
        EXPECT_TRUE(held(sink, QEvent::MouseButtonPress, QPoint(20, 30)));
        EXPECT_TRUE(held(sink, QEvent::MouseMove, QPoint(60, 70)));
        EXPECT_EQ(dev::globalCursorPosition(), QPointF(sink.mapToGlobal(QPoint(60, 70))));
    }
}

TEST(SyntheticInputTest, NativeMouseNeedsANativeWindow)
{
    EXPECT_FALSE(dev::postNativeMouse(nullptr, dev::NativeMouse::Press, QPointF(1, 1)));
    QWindow never;
    EXPECT_FALSE(dev::postNativeMouse(&never, dev::NativeMouse::Press, QPointF(1, 1)));
}

TEST(SyntheticInputTest, ModifiersReachTheKeyAndNoneStaysHeld)
{
    ASSERT_TRUE(test::haveX11Display());
    InputSink sink;
    showAndWait(sink, QPoint(200, 200));
    sink.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return sink.isActiveWindow(); }));

    // A Shift the user still holds is let go after a release with flags.
    test::XTestInput hand;
    ASSERT_TRUE(hand.pressKey(QStringLiteral("Shift_R")));
    ASSERT_TRUE(dev::postGlobalKeyWithModifiers(0, true, true, false, false, true));
    ASSERT_TRUE(dev::postGlobalKeyWithModifiers(0, false, true, false, false, true));
    ASSERT_TRUE(waitUntil([&] { return !sink.keys.isEmpty(); }));
    EXPECT_EQ(sink.keys.first().first, Qt::Key_A);
    EXPECT_EQ(sink.keys.first().second & (Qt::ControlModifier | Qt::ShiftModifier),
        Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dev::heldModifierMask().value_or(0xff), 0u);
    EXPECT_EQ(dev::modifierFlagsState() & ~dev::kFlagCapsLock, 0u);

    // Control maps to Super: the flags read back as the tools wrote them.
    ASSERT_TRUE(dev::postGlobalKeyWithModifiers(56, true, false, true, true, false));
    EXPECT_EQ(dev::modifierFlagsState(), dev::kFlagShift);
    dev::releaseAllModifiers();
    EXPECT_EQ(dev::modifierFlagsState(), 0u);

    // No keysym (Function) or no keycode: nothing is sent.
    sink.keys.clear();
    EXPECT_FALSE(dev::postGlobalKey(63, true, false));
    EXPECT_FALSE(dev::postGlobalKey(300, true, false));
    test::pumpEvents(50);
    EXPECT_TRUE(sink.keys.isEmpty());
}

TEST(SyntheticInputTest, WarpRoundTripStaysPut)
{
    ASSERT_TRUE(test::haveX11Display());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPointF target(screen.left() + 123, screen.top() + 77);
    dev::warpCursor(target);
    EXPECT_EQ(dev::globalCursorPosition(), target);
    dev::warpCursor(dev::globalCursorPosition());
    EXPECT_EQ(dev::globalCursorPosition(), target);
}

TEST(SyntheticInputTest, ScrollAndDoubleClickArriveWhereAimed)
{
    ASSERT_TRUE(test::haveX11Display());
    InputSink sink;
    showAndWait(sink, QPoint(160, 120));
    const QPointF inside = sink.mapToGlobal(QPointF(100, 90));
    ASSERT_TRUE(dev::postGlobalScroll(inside, -3));
    EXPECT_EQ(dev::globalCursorPosition(), inside);
    EXPECT_TRUE(waitUntil([&] { return sink.wheelDelta == -3 * 120; })) << sink.wheelDelta;
    ASSERT_TRUE(dev::postGlobalScroll(inside, 2));
    EXPECT_TRUE(waitUntil([&] { return sink.wheelDelta == -120; })) << sink.wheelDelta;

    ASSERT_TRUE(dev::postGlobalDoubleClick(inside));
    EXPECT_TRUE(waitUntil([&] { return sink.doubleClicks == 1; }));
}

TEST(SyntheticInputTest, FrontmostFollowsTheActiveWindow)
{
    ASSERT_TRUE(test::haveX11Display());
    InputSink sink;
    showAndWait(sink, QPoint(300, 260));
    sink.activateWindow();
    const QString own = QGuiApplication::desktopFileName().isEmpty() ? QCoreApplication::applicationName()
                                                                     : QGuiApplication::desktopFileName();
    EXPECT_TRUE(waitUntil([&] { return dev::frontmostAppBundleId() == own; }))
        << qPrintable(dev::frontmostAppBundleId());

    QProcess other;
    other.start(QStringLiteral("xmessage"), { QStringLiteral("-center"), QStringLiteral("frontmost") });
    ASSERT_TRUE(other.waitForStarted());
    EXPECT_TRUE(waitUntil([&] { return dev::frontmostAppBundleId() == QLatin1String("Xmessage"); }))
        << qPrintable(dev::frontmostAppBundleId());
    test::stopProcess(other);
}
