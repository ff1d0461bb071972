// A pin moved partly off the primary screen by program, four times, and
// dragged past its top edge by the pointer: the pin itself never pulls
// itself back inside the screen.
#include "devtools/selftests/PinOffscreenProbe.h"

#include "app/AppController.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/dev/WindowQueries.h"
#include "devtools/selftests/SelfTests.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "settings/WelcomeWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>

#include <cstdlib>

namespace kivrel {

namespace selftest {

namespace {

// Whether a shift `delta` along one axis brings a frame spanning
// [start, start + length) back toward the span [low, high).
bool towardScreen(int delta, int start, int length, int low, int high)
{
    if (delta == 0)
        return true;
    if (std::abs(delta) > kWindowManagerPullbackPx)
        return false;
    return delta > 0 ? start < low : start + length > high;
}

} // namespace

PinMoveOutcome judgePinMove(
    const QPoint& target, const QPoint& actual, const QSize& frame, const QRect& screen, bool windowManager)
{
    if (actual == target)
        return PinMoveOutcome::Exact;
    if (!windowManager)
        return PinMoveOutcome::Failed;
    const QPoint delta = actual - target;
    const bool x
        = towardScreen(delta.x(), target.x(), frame.width(), screen.left(), screen.left() + screen.width());
    const bool y
        = towardScreen(delta.y(), target.y(), frame.height(), screen.top(), screen.top() + screen.height());
    return x && y ? PinMoveOutcome::PulledBack : PinMoveOutcome::Failed;
}

} // namespace selftest

namespace {

// Where the drag holds the pin: this far above its image's bottom edge.
constexpr int kGrabAboveImageBottomPx = 20;

QString position(const QPoint& p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

} // namespace

int runPinOffscreenProbe(AppController& controller, const QString& dir)
{
    QTextStream& out = stdoutStream();
    QDir().mkpath(dir);
    if (QPointer<ui::WelcomeWindow> welcome = controller.welcomeWindow()) {
        welcome->close();
        dev::pump(200);
    }
    QImage image(240, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x00, 0x7D, 0xFF));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int w = screen.width();
    const int h = screen.height();
    out << "屏幕=" << screen.x() << ',' << screen.y() << ' ' << w << 'x' << h << '\n';
    const bool windowManager = dev::windowManagerRunning();
    out << "窗口管理器=" << (windowManager ? 1 : 0) << '\n';
    out.flush();

    ui::PinManager* pins = controller.pins();
    QPointer<ui::PinWindow> pin = pins ? pins->pin(image, QRect(300, 280, 240, 160)) : nullptr;
    if (!pin) {
        out << "FAIL 贴出贴图\nPIN OFFSCREEN FAIL\n";
        out.flush();
        return 1;
    }
    dev::waitFor([&] { return !pin || pin->isVisible(); }, 5000);
    dev::pump(400);

    struct Target {
        const char* label;
        QPoint pos;
    };
    const Target targets[] = {
        { "上方 -100", { 300, -100 } },
        { "左侧 -150", { -150, 280 } },
        { "下方（只露 20）", { 300, h - 20 } },
        { "右侧（只露 20）", { w - 20, 280 } },
    };
    int failures = 0;
    for (const Target& target : targets) {
        if (!pin)
            break;
        pin->move(target.pos);
        dev::pump(400);
        if (!pin)
            break;
        const QPoint actual = pin->pos();
        const selftest::PinMoveOutcome outcome
            = selftest::judgePinMove(target.pos, actual, pin->frameGeometry().size(), screen, windowManager);
        const char* prefix = outcome == selftest::PinMoveOutcome::Exact ? "OK   "
            : outcome == selftest::PinMoveOutcome::PulledBack           ? "NOTE "
                                                                        : "FAIL ";
        out << prefix << "move 到" << QString::fromUtf8(target.label) << "：目标 " << position(target.pos)
            << " 实际 " << position(actual);
        if (outcome == selftest::PinMoveOutcome::PulledBack)
            out << "（窗口管理器把它往屏幕里拉回了不到 " << selftest::kWindowManagerPullbackPx << " 像素）";
        out << '\n';
        out.flush();
        if (outcome == selftest::PinMoveOutcome::Failed)
            ++failures;
    }
    if (!pin) {
        out << "FAIL 贴图在移动中被关闭\nPIN OFFSCREEN FAIL\n";
        out.flush();
        return 1;
    }

    pin->move(300, 200);
    dev::pump(300);
    // The drag goes through the pin's own pointer handling: each point is
    // where the pointer should be, in the pin's current coordinates. The X
    // pointer stops at the screen's edge, so the pin is held low enough in
    // its image that the pointer stays on the screen all the way (grabbed at
    // its centre the pin would stop half its height above the top).
    QWindow* window = pin->windowHandle();
    const QPointF c(pin->width() * 0.5, pin->height() - ui::PinWindow::kMargin - kGrabAboveImageBottomPx);
    const QPointF g = QPointF(pin->pos()) + c;
    dev::postNativeMouse(window, dev::NativeMouse::Press, c);
    dev::pump(80);
    for (int i = 1; i <= 12 && pin; ++i) {
        const QPoint p = pin->pos();
        dev::postNativeMouse(
            window, dev::NativeMouse::Drag, QPointF(g.x() - p.x(), g.y() - 320.0 * i / 12 - p.y()));
        dev::pump(40);
    }
    if (pin) {
        const QPoint p = pin->pos();
        dev::postNativeMouse(window, dev::NativeMouse::Release, QPointF(g.x() - p.x(), g.y() - 320 - p.y()));
    } else {
        dev::postGlobalMouseButton(dev::globalCursorPosition(), false);
    }
    dev::pump(400);
    const bool dragged = pin && pin->y() <= selftest::kDragPassY;
    out << (dragged ? "OK   " : "FAIL ") << "鼠标拖到屏幕上方：目标 y=" << selftest::kDragTargetY << " 实际 "
        << (pin ? position(pin->pos()) : QStringLiteral("（贴图已关闭）")) << '\n';
    if (windowManager)
        out << "NOTE 有窗口管理器时，它可能把只露一小条的窗口往回拉（不超过 "
            << selftest::kWindowManagerPullbackPx
            << " 像素）：这算它的规矩，不算贴图的错；没有窗口管理器时四次移动都得分毫不差\n";
    const bool pass = failures == 0 && dragged;
    out << (pass ? "PIN OFFSCREEN PASS" : "PIN OFFSCREEN FAIL") << '\n';
    out.flush();
    return pass ? 0 : 1;
}

} // namespace kivrel
