// How the running application behaves towards the other programs of the
// desktop around a capture session: who holds the keyboard after the
// session, whether Ctrl+Q reaches the quit action, and whether a session
// survives a switch to another program and back.

#include "app/AppController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "devtools/dev/DesktopControl.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/dev/WindowQueries.h"
#include "devtools/selftests/ProbeSupport.h"
#include "devtools/selftests/SelfTests.h"
#include "settings/SettingsWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace kivrel {
namespace {

using probes::frontmost;
using probes::isOwnApplication;
using probes::tapKey;

// "<label> 前台应用=<id>", marked when that is Kivrel; returns the id.
QString reportFrontmost(const char* label)
{
    const QString id = frontmost();
    QTextStream& out = stdoutStream();
    out << label << " 前台应用=" << (id.isEmpty() ? QStringLiteral("（无）") : id)
        << (isOwnApplication(id) ? "  <== 是 Kivrel" : "") << '\n';
    out.flush();
    return id;
}

// The keyboard back on another program: not on Kivrel, and not on nothing
// (a focus of None would leave the user's next keys nowhere).
bool heldByOther(const QString& id)
{
    return !id.isEmpty() && !isOwnApplication(id);
}

bool settingsWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
        [](QWidget* w) { return w->isVisible() && w->inherits("kivrel::ui::SettingsWindow"); });
}

} // namespace

int runActivationProbe(AppController& controller, const QString& dir)
{
    if (!probes::prepare(dir))
        return 1;
    QTextStream& out = stdoutStream();
    CheckReporter report;
    reportFrontmost("起始");
    tapKey(probes::kKey1, true);
    // The session first (seconds on a busy machine), then the time the
    // focus takes to settle.
    probes::waitForOverlays(controller, 1);
    dev::pump(900);
    out << "覆盖层数=" << controller.overlays().size() << '\n';
    reportFrontmost("按 ⌘1 打开覆盖层后");
    tapKey(probes::kKeyEscape, false);
    probes::waitForOverlays(controller, 0);
    dev::pump(800);
    out << "覆盖层数=" << controller.overlays().size() << '\n';
    const QString a = reportFrontmost("Esc 关闭覆盖层后");
    dev::pump(1500);
    const QString b = reportFrontmost("再过 1.5 秒");
    report.verdict(heldByOther(a) && heldByOther(b), QStringLiteral("会话结束后 Kivrel 没有占着前台"),
        QStringLiteral("会话结束后 Kivrel 仍是前台应用（⌘Q 会落到它身上）"));

    controller.showSettings();
    dev::pump(1200);
    const QString c = reportFrontmost("打开设置窗口后");
    tapKey(probes::kKeyQ, true);
    dev::pump(1200);
    report.verdict(settingsWindowShown(),
        QStringLiteral("按 ⌘Q 后 Kivrel 还活着、设置窗口还在（前台=%1)").arg(c),
        QStringLiteral("按 ⌘Q 后设置窗口没了（前台=%1)").arg(c));
    probes::printLeftOver(controller);
    return report.failures() == 0 ? 0 : 1;
}

int runSessionSwitchProbe(AppController& controller, const QString& dir)
{
    if (!probes::prepare(dir))
        return 1;
    QTextStream& out = stdoutStream();
    CheckReporter report;
    tapKey(probes::kKey1, true);
    probes::waitForOverlays(controller, 1);
    dev::pump(1200);
    report.check(QStringLiteral("⌘1 后有一个覆盖层"), controller.overlays().size() == 1);
    if (controller.overlays().isEmpty())
        return 1;
    QPointer<ui::CaptureOverlay> overlay = controller.overlays().first();

    const QString other = dev::activateOtherApplication();
    dev::pump(1500);
    out << "切走后前台=" << frontmost() << " (激活了 " << (other.isEmpty() ? QStringLiteral("无") : other)
        << ")\n";
    out.flush();
    report.check(QStringLiteral("切到别的应用后覆盖层和会话都还在"),
        controller.overlays().size() == 1 && overlay && overlay->isVisible());
    if (!overlay)
        return 1;

    dev::NativeWindowInfo info;
    if (dev::nativeWindowInfo(overlay->winId(), &info)) {
        // Above every other program's window too: activating one may
        // restack it over the overlay.
        const bool topmost = dev::isTopmostOnRoot(overlay->winId());
        out << "覆盖层在最上层=" << int(topmost) << '\n';
        report.check(QStringLiteral("覆盖层仍可见、层级=%1").arg(info.level),
            info.level >= dev::kLevelOverride && info.visible && topmost);
    }

    const QRect g = overlay->geometry();
    const QPointF start(g.left() + 0.3 * g.width(), g.top() + 0.3 * g.height());
    const QPointF end(g.left() + 0.6 * g.width(), g.top() + 0.6 * g.height());
    const QPointF middle = (start + end) / 2;
    dev::postGlobalMouseMove(start);
    dev::pump(150);
    dev::postGlobalMouseButton(start, true);
    dev::pump(100);
    dev::postGlobalMouseMove(middle);
    dev::pump(100);
    dev::postGlobalMouseMove(end);
    dev::pump(100);
    dev::postGlobalMouseButton(end, false);
    dev::pump(600);
    const QRectF selection = overlay ? overlay->selectionRect() : QRectF();
    const bool selected = selection.width() > 0 && selection.height() > 0;
    out << "回来后前台=" << frontmost() << " 有选区=" << int(selected) << '\n';
    out.flush();
    report.check(QStringLiteral("回来后直接拖动就能框选（不用先点一下激活）"), selected);

    tapKey(probes::kKeyEscape, false);
    report.check(QStringLiteral("Esc 能关掉会话（键盘焦点已拿回）"), probes::waitForOverlays(controller, 0));
    probes::printLeftOver(controller);
    return report.failures() == 0 ? 0 : 1;
}

} // namespace kivrel
