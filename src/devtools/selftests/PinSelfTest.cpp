// Real pin windows over an ordinary window: kept on top and on every
// desktop, hit by the pointer, click-through, hidden and restored, closed;
// then the tray icon's menu and its guide and close-all entries.
#include "devtools/selftests/SelfTests.h"

#include "app/AppController.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/dev/WindowQueries.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "platform/Permissions.h"
#include "settings/WelcomeWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <memory>

namespace kivrel {
namespace {

// The tray menu's entries are translated in this context (TrayMenu.cpp).
constexpr char kTrayContext[] = "QObject";

// The first direct action of the menu whose text is `text`; null when none.
QAction* findTrayAction(const QMenu* menu, const QString& text)
{
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

class PinRun {
public:
    PinRun(AppController& controller, const QString& dir)
        : controller(controller)
        , dir(dir)
    { }

    int run();

private:
    // The pin's window information; level 0 and all flags clear when it
    // cannot be read (or the pin went).
    dev::NativeWindowInfo info(bool* found = nullptr) const
    {
        dev::NativeWindowInfo read;
        const bool ok = pin && dev::nativeWindowInfo(pin->winId(), &read);
        if (found)
            *found = ok;
        return ok ? read : dev::NativeWindowInfo();
    }
    bool pinChecks();
    void dragAttempt();
    void trayChecks();

    AppController& controller;
    QString dir;
    CheckReporter report;
    QImage image;
    std::unique_ptr<QWidget> underlay;
    QPointer<ui::PinWindow> pin;
};

int PinRun::run()
{
    QDir().mkpath(dir);
    if (QPointer<ui::WelcomeWindow> welcome = controller.welcomeWindow()) {
        welcome->close();
        dev::pump(200);
    }
    underlay = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    underlay->setGeometry(200, 200, 600, 400);
    underlay->show();
    underlay->raise();
    dev::pump(300);
    image = QImage(240, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 125, 255));
    if (!pinChecks())
        return 1;
    trayChecks();
    if (auto autoStart = platform::createAutoStart())
        stdoutStream() << "开机自启状态=" << (autoStart->isEnabled() ? "已启用" : "未启用") << '\n';
    stdoutStream() << "PIN SELFTEST " << (report.failures() == 0 ? "PASS" : "FAIL") << '\n';
    stdoutStream().flush();
    return report.failures() == 0 ? 0 : 1;
}

bool PinRun::pinChecks()
{
    ui::PinManager* pins = controller.pins();
    pin = pins ? pins->pin(image, QRect(300, 280, 240, 160)) : nullptr;
    dev::pump(400);
    if (!report.check(QStringLiteral("贴图窗口已显示"), pin && pin->isVisible()) && !pin)
        return false;
    bool found = false;
    const dev::NativeWindowInfo shown = info(&found);
    report.check(QStringLiteral("取到原生窗口"), found);
    report.check(QStringLiteral("窗口层级 = 浮动层（高于普通窗口）"), shown.level > 0,
        QStringLiteral("level=%1").arg(shown.level));
    report.check(QStringLiteral("可出现在所有 Space"), shown.canJoinAllSpaces);
    // X11 has no layer for windows over full-screen ones beside "above".
    report.note(QStringLiteral("可盖在全屏应用之上（FullScreenAuxiliary）：X11 没有对应的窗口属性，"
                               "贴图靠 _NET_WM_STATE_ABOVE 置顶"));
    report.check(QStringLiteral("默认接收鼠标事件"), !shown.ignoresMouseEvents);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        const QRect g = top->geometry();
        stdoutStream() << "  可见顶层窗口 #" << dev::windowNumberOf(top->winId()) << ' '
                       << top->metaObject()->className() << ' ' << g.x() << ',' << g.y() << ' ' << g.width()
                       << 'x' << g.height() << '\n';
    }
    const int pinNumber = pin ? dev::windowNumberOf(pin->winId()) : 0;
    const int underNumber = dev::windowNumberOf(underlay->winId());
    const int hit = pin ? dev::windowNumberAtPoint(pin->geometry().center()) : 0;
    report.check(QStringLiteral("贴图中心点命中贴图窗口（置顶）"), pin && hit == pinNumber,
        QStringLiteral("命中=%1 贴图=%2 下层=%3").arg(hit).arg(pinNumber).arg(underNumber));
    report.check(QStringLiteral("贴图之外的点命中下层窗口"),
        dev::windowNumberAtPoint(underlay->geometry().topLeft() + QPoint(20, 20)) == underNumber);

    if (pin)
        pin->setClickThrough(true);
    dev::pump(200);
    const dev::NativeWindowInfo through = info();
    report.check(QStringLiteral("点击穿透开启 → 窗口忽略鼠标事件"), through.ignoresMouseEvents);
    if (pin)
        pin->setClickThrough(false);
    dev::pump(200);
    const dev::NativeWindowInfo back = info();
    report.check(QStringLiteral("取消穿透 → 恢复接收鼠标事件"), !back.ignoresMouseEvents);
    report.check(QStringLiteral("切穿透后层级 / 跨 Space 不被重置"),
        through.level > 0 && back.level > 0 && through.canJoinAllSpaces && back.canJoinAllSpaces,
        QStringLiteral("level=%1/%2").arg(through.level).arg(back.level));

    dragAttempt();
    if (pins)
        pins->hideAll();
    dev::pump(150);
    report.check(QStringLiteral("hideAll 后贴图不可见"), pin && !pin->isVisible());
    if (pins)
        pins->restoreAll();
    dev::pump(250);
    found = false;
    const dev::NativeWindowInfo restored = info(&found);
    report.check(QStringLiteral("restoreAll 后贴图恢复且仍置顶"),
        pin && pin->isVisible() && found && restored.level > 0);
    if (pins)
        pins->closeAll();
    dev::pump(200);
    report.check(QStringLiteral("关闭后无贴图"), pins && pins->count() == 0);
    underlay->close();
    return true;
}

void PinRun::dragAttempt()
{
    if (!pin)
        return;
    const QPoint before = pin->pos();
    const QPointF centre(pin->width() / 2.0, pin->height() / 2.0);
    dev::postNativeMouse(pin->windowHandle(), dev::NativeMouse::Press, centre);
    dev::pump(80);
    for (int k = 1; k <= 8 && pin; ++k) {
        dev::postNativeMouse(pin->windowHandle(), dev::NativeMouse::Drag, centre + QPointF(12 * k, 6 * k));
        dev::pump(30);
    }
    // Released also when the pin went: a held button would turn every later
    // click on this desktop into a drag.
    if (pin)
        dev::postNativeMouse(pin->windowHandle(), dev::NativeMouse::Release, centre + QPointF(96, 48));
    else
        dev::postGlobalMouseButton(dev::globalCursorPosition(), false);
    dev::pump(300);
    if (!pin)
        return;
    const QPoint after = pin->pos();
    stdoutStream() << "拖动贴图：" << before.x() << ',' << before.y() << " -> " << after.x() << ','
                   << after.y() << '\n';
    stdoutStream() << (after == before ? "NOTE 合成鼠标事件不触发系统级拖动，贴图真实拖动需人工确认"
                                       : "OK   合成事件也拖动了贴图")
                   << '\n';
    stdoutStream().flush();
    pin->move(before);
    dev::pump(150);
}

void PinRun::trayChecks()
{
    report.check(QStringLiteral("系统托盘可用"), QSystemTrayIcon::isSystemTrayAvailable());
    QSystemTrayIcon* tray = controller.trayIcon();
    report.check(QStringLiteral("菜单栏图标已创建且可见"), tray && tray->isVisible());
    const QPointer<QMenu> menu = controller.trayMenu();
    if (!menu)
        return;
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    stdoutStream() << "托盘菜单：" << texts.join(QStringLiteral(" | ")) << '\n';
    report.check(QStringLiteral("托盘菜单有截图 / 设置 / 退出等项"), texts.size() >= 8,
        QStringLiteral("%1 项").arg(texts.size()));
    const auto entry = [&](const char* source) {
        return findTrayAction(menu, QCoreApplication::translate(kTrayContext, source));
    };
    QAction* settings = entry("设置…");
    QPointer<QAction> guide = entry("使用指南…");
    QPointer<QAction> closePins = entry("关闭所有贴图");
    report.check(
        QStringLiteral("托盘菜单找到「设置… / 使用指南… / 关闭所有贴图」"), settings && guide && closePins);
    if (guide) {
        guide->trigger();
        dev::pump(200);
        QPointer<ui::WelcomeWindow> welcome = controller.welcomeWindow();
        report.check(QStringLiteral("点「使用指南…」弹出欢迎页"), welcome && welcome->isVisible());
        if (welcome)
            welcome->close();
    }
    if (closePins) {
        ui::PinManager* pins = controller.pins();
        const QPointer<ui::PinWindow> second = pins ? pins->pin(image, QRect(600, 500, 120, 80)) : nullptr;
        dev::pump(200);
        report.check(QStringLiteral("再贴一张图"), second && pins->count() == 1);
        if (closePins)
            closePins->trigger();
        dev::pump(200);
        report.check(QStringLiteral("点「关闭所有贴图」后无贴图"), pins && pins->count() == 0);
    }
}

} // namespace

int runPinSelfTest(AppController& controller, const QString& dir)
{
    return PinRun(controller, dir).run();
}

} // namespace kivrel
