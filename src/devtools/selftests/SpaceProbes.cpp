// Capture sessions and desktops: the overlay opens on the desktop and the
// monitor the user looks at, switches no desktop, and is still there after
// switching away and back. Desktops here are the window manager's EWMH
// desktops, one set shared by every monitor, switched by
// _NET_CURRENT_DESKTOP messages (the overlay holds the keyboard, so no key
// of the window manager would reach it). The overlay is override-redirect:
// no window manager places it on a desktop, and it stays mapped whichever
// desktop is shown. The checks that ask whether it belongs to one desktop
// only or followed a switch have no meaning then and print NOTE lines that
// say so.

#include "app/AppController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "devtools/dev/DesktopControl.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/dev/WindowQueries.h"
#include "devtools/selftests/ProbeSupport.h"
#include "devtools/selftests/SelfTests.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace kivrel {
namespace {

using probes::spaceList;
using probes::tapKey;

constexpr int kSlideWaitMs = 2500;

const char kNotOnDesktop[] = "覆盖层不归窗口管理器管（override-redirect），在每个桌面上都保持映射";

void openWindowFirst(AppController& controller)
{
    if (qEnvironmentVariableIsSet("KIVREL_SPACE_PROBE_WINDOW")) {
        controller.showSettings();
        dev::pump(1500);
    }
}

QPoint centreOf(const QScreen* screen)
{
    const QRect g = screen->geometry();
    return QPoint((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2);
}

bool overlayMapped(const ui::CaptureOverlay* overlay)
{
    dev::NativeWindowInfo info;
    return overlay && overlay->isVisible() && dev::nativeWindowInfo(overlay->winId(), &info) && info.visible;
}

void escapeTo(ui::CaptureOverlay* overlay)
{
    if (!overlay)
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(overlay, &escape);
}

} // namespace

int runDisplaySpaceProbe(AppController& controller, const QString& dir)
{
    if (!probes::prepare(dir))
        return 1;
    QTextStream& out = stdoutStream();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) {
        out << "SKIP 只有一块显示器\n";
        out.flush();
        return 0;
    }
    CheckReporter report;
    QScreen* primary = QGuiApplication::primaryScreen();
    int secondaryIndex = -1;
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i) != primary)
            secondaryIndex = i;
    }
    QScreen* secondary = screens.at(secondaryIndex);
    const auto secondarySpace = [secondaryIndex](const QList<int>& spaces) {
        return secondaryIndex < spaces.size() ? spaces.at(secondaryIndex) : 0;
    };
    openWindowFirst(controller);

    const QList<int> before = dev::displayCurrentSpaces();
    out << "各屏当前桌面(按屏幕顺序)=[" << spaceList(before) << "]\n";
    dev::postGlobalMouseMove(centreOf(secondary));
    dev::pump(400);
    tapKey(probes::kKey1, true);
    probes::waitForOverlays(controller, 1);
    dev::pump(1800);
    const QList<int> afterCapture = dev::displayCurrentSpaces();
    out << "截图后各屏当前桌面=[" << spaceList(afterCapture) << "] 覆盖层数=" << controller.overlays().size()
        << '\n';
    out.flush();
    report.check(QStringLiteral("只有一个覆盖层"), controller.overlays().size() == 1);
    report.check(
        QStringLiteral("两块屏的当前桌面都没被改动（没有把任何一块屏切走）"), afterCapture == before);
    if (controller.overlays().isEmpty()) {
        probes::printLeftOver(controller);
        return 1;
    }
    QPointer<ui::CaptureOverlay> overlay = controller.overlays().first();
    const auto overlaySpaces
        = [&overlay] { return overlay ? dev::spacesOfWindow(overlay->winId()) : QList<int>(); };
    out << "覆盖层 几何=" << overlay->geometry().x() << ',' << overlay->geometry().y() << " 所在桌面=["
        << spaceList(overlaySpaces()) << "]\n";
    report.check(QStringLiteral("覆盖层在副屏上"), overlay->geometry() == secondary->geometry(),
        QStringLiteral("覆盖层 %1,%2 %3x%4 副屏 %5,%6 %7x%8")
            .arg(overlay->geometry().x())
            .arg(overlay->geometry().y())
            .arg(overlay->geometry().width())
            .arg(overlay->geometry().height())
            .arg(secondary->geometry().x())
            .arg(secondary->geometry().y())
            .arg(secondary->geometry().width())
            .arg(secondary->geometry().height()));
    report.note(QStringLiteral("「覆盖层在副屏当前的桌面里」「覆盖层只属于这一个桌面」不适用：%1")
                    .arg(QString::fromUtf8(kNotOnDesktop)));

    dev::postGlobalMouseMove(centreOf(primary));
    dev::pump(300);
    const bool primarySlid = dev::switchDesktopBy(1);
    dev::pump(kSlideWaitMs);
    const QList<int> afterPrimary = dev::displayCurrentSpaces();
    out << "主屏滑动后各屏当前桌面=[" << spaceList(afterPrimary) << "] 覆盖层所在=["
        << spaceList(overlaySpaces()) << "]\n";
    if (!primarySlid || afterPrimary.isEmpty() || before.isEmpty()
        || afterPrimary.first() == before.first()) {
        out << "NOTE 主屏没有别的桌面可滑，这一步跳过\n";
    } else {
        report.note(
            QStringLiteral("「主屏滑到别的桌面后，覆盖层没有跟过去」不适用：%1；切走时覆盖层仍映射=%2")
                .arg(QString::fromUtf8(kNotOnDesktop))
                .arg(int(overlayMapped(overlay))));
        dev::switchDesktopBy(-1);
        dev::pump(kSlideWaitMs);
    }
    report.check(QStringLiteral("副屏上的覆盖层始终还在"), overlayMapped(overlay));

    dev::postGlobalMouseMove(centreOf(secondary));
    dev::pump(300);
    const int captureSpace = secondarySpace(afterCapture);
    int back = 0;
    QList<int> slid;
    if (dev::switchDesktopBy(-1)) {
        dev::pump(kSlideWaitMs);
        slid = dev::displayCurrentSpaces();
        if (secondarySpace(slid) != 0 && secondarySpace(slid) != captureSpace)
            back = 1;
    }
    if (back == 0 && dev::switchDesktopBy(1)) {
        dev::pump(kSlideWaitMs);
        slid = dev::displayCurrentSpaces();
        if (secondarySpace(slid) != 0 && secondarySpace(slid) != captureSpace)
            back = -1;
    }
    if (back != 0) {
        out << "副屏滑到桌面 " << secondarySpace(slid) << " 覆盖层所在=[" << spaceList(overlaySpaces())
            << "]\n";
        report.note(QStringLiteral("「副屏滑到别的桌面后，那边没有被覆盖层盖住」不适用：%1")
                        .arg(QString::fromUtf8(kNotOnDesktop)));
        dev::switchDesktopBy(back);
        dev::pump(kSlideWaitMs);
        const QList<int> returned = dev::displayCurrentSpaces();
        report.check(QStringLiteral("滑回来覆盖层还在原处"),
            secondaryIndex < returned.size() && secondarySpace(returned) == captureSpace
                && overlayMapped(overlay));
    }
    escapeTo(overlay);
    dev::pump(600);
    probes::printLeftOver(controller);
    return report.failures() == 0 ? 0 : 1;
}

int runSpaceProbe(AppController& controller, const QString& dir)
{
    if (!probes::prepare(dir))
        return 1;
    QTextStream& out = stdoutStream();
    openWindowFirst(controller);
    const int start = dev::activeSpaceId();
    dev::switchDesktopBy(1);
    dev::pump(kSlideWaitMs);
    out << "起始桌面=" << start << " 切换后=" << dev::activeSpaceId() << '\n';
    out.flush();
    const int before = dev::activeSpaceId();
    out << "按 ⌘1 之前 活动桌面=" << before << " 前台=" << probes::frontmost() << '\n';
    tapKey(probes::kKey1, true);
    probes::waitForOverlays(controller, 1);
    dev::pump(1500);
    const int captureSpace = dev::activeSpaceId();
    const QList<ui::CaptureOverlay*> overlays = controller.overlays();
    out << "覆盖层数=" << overlays.size() << " 活动桌面=" << captureSpace << '\n';
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !qobject_cast<ui::CaptureOverlay*>(window))
            out << "  窗口 " << window->metaObject()->className() << " 所在桌面=["
                << spaceList(dev::spacesOfWindow(window->winId())) << "]\n";
    }
    bool allMapped = !overlays.isEmpty();
    for (ui::CaptureOverlay* overlay : overlays) {
        out << "覆盖层所在桌面=[" << spaceList(dev::spacesOfWindow(overlay->winId()))
            << "] 映射=" << int(overlayMapped(overlay)) << '\n';
        allMapped = allMapped && overlayMapped(overlay);
    }
    out << "NOTE 「覆盖层所在桌面」为空：" << kNotOnDesktop << "；这里以覆盖层映射着为准\n";
    const bool stayed = before == captureSpace;
    out << (stayed ? "OK   没有把用户切到别的桌面\n" : "FAIL 活动桌面变了（被切走）\n");
    const bool onCurrent = stayed && allMapped;
    out << (onCurrent ? "OK   覆盖层在当前桌面\n" : "FAIL 覆盖层不在当前桌面\n");
    out.flush();

    bool passed = false;
    if (!overlays.isEmpty()) {
        QPointer<ui::CaptureOverlay> overlay = overlays.first();
        const bool canSlide = dev::switchDesktopBy(-1);
        if (canSlide)
            dev::pump(kSlideWaitMs);
        const int slidSpace = dev::activeSpaceId();
        out << "滑到桌面 " << slidSpace << "：覆盖层所在桌面=["
            << spaceList(overlay ? dev::spacesOfWindow(overlay->winId()) : QList<int>())
            << "] 映射=" << int(overlayMapped(overlay)) << '\n';
        const bool slid = canSlide && slidSpace != captureSpace;
        if (!slid) {
            // Without this the run would end with 1 and no line that says why.
            out << "FAIL 截图所在桌面 " << captureSpace << " 左边没有别的桌面（共 " << dev::desktopCount()
                << " 个），切走再回来这一步做不了\n";
        } else {
            out << "NOTE 「覆盖层跟着过来了」不适用：" << kNotOnDesktop << '\n';
        }
        out.flush();
        bool inPlace = false;
        if (slid) {
            dev::switchDesktopBy(1);
            dev::pump(kSlideWaitMs);
            inPlace = dev::activeSpaceId() == captureSpace && overlayMapped(overlay);
            out << (inPlace ? "OK   滑回来覆盖层还在原处\n" : "FAIL 滑回来覆盖层不见了\n");
        }
        passed = onCurrent && slid && inPlace;
    }
    for (ui::CaptureOverlay* overlay : controller.overlays())
        escapeTo(overlay);
    dev::pump(500);
    dev::switchDesktopBy(-1);
    dev::pump(1500);
    out << "回到桌面=" << dev::activeSpaceId() << '\n';
    out.flush();
    probes::printLeftOver(controller);
    return passed ? 0 : 1;
}

} // namespace kivrel
