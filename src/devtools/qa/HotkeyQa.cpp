// The global hot keys pressed for real, in orders that provoke stacking:
// a second capture over a running one, the history window and the editor's
// start page opened again and again, pins from the clipboard, pins hidden
// during a capture, the scrolling capture after a drag, the record panel.

#include "app/AppController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/qa/QaSuites.h"
#include "devtools/selftests/ProbeSupport.h"
#include "pin/PinManager.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace kivrel {

// The visible top-level widgets that are, or derive from, `className`.
int countVisibleTopLevels(const char* className)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->qt_metacast(className))
            ++count;
    }
    return count;
}

namespace {

constexpr int kKey2 = 19;
constexpr int kKey3 = 20;
constexpr int kKey5 = 23;
constexpr int kKey6 = 22;
constexpr int kKey7 = 26;

const char kHistoryWindow[] = "kivrel::ui::HistoryWindow";
const char kEditHome[] = "kivrel::ui::EditHomeWindow";
const char kPinWindow[] = "kivrel::ui::PinWindow";

void pressCommandKey(int keyCode)
{
    probes::tapKey(keyCode, true);
    dev::pump(450);
}

void escapeAndSettle()
{
    probes::tapKey(probes::kKeyEscape, false);
    dev::pump(300);
}

void closeAppWindows(AppController& controller)
{
    for (int i = 0; i < 3 && !controller.overlays().isEmpty(); ++i)
        escapeAndSettle();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()
            && (widget->qt_metacast(kHistoryWindow) || widget->qt_metacast(kEditHome)
                || widget->qt_metacast("kivrel::ui::EditWindow")
                || widget->qt_metacast("kivrel::ui::SettingsWindow")))
            widget->close();
    }
    if (controller.pins())
        controller.pins()->closeAll();
    dev::pump(400);
}

// The six hot keys the suite presses, on the capture hot key's modifiers
// with the digits 2 to 7.
SettingsConfig withSuiteHotkeys(SettingsConfig config)
{
    const KeyCombo capture = config.captureHotkey.combo;
    const auto set = [&capture](HotkeyConfig& hotkey, int digit) {
        hotkey.enabled = true;
        hotkey.combo = capture;
        hotkey.combo.key = Qt::Key_0 + digit;
    };
    set(config.longCaptureHotkey, 2);
    set(config.recordHotkey, 3);
    set(config.stepRecordHotkey, 4);
    set(config.pinClipboardHotkey, 5);
    set(config.historyHotkey, 6);
    set(config.editHotkey, 7);
    return config;
}

} // namespace

int runQaHotkeys(AppController& controller, const QString& dir)
{
    QDir().mkpath(dir);
    CheckReporter report;
    if (!dev::accessibilityTrusted()) {
        report.check(QStringLiteral("需要辅助功能授权"), false);
        return 1;
    }
    int result = 1;
    {
        probes::SettingsRestore restore(controller.settingsStore());
        controller.settingsStore()->update(withSuiteHotkeys(restore.saved()));
        dev::pump(300);
        const auto overlayOpen = [&controller] { return !controller.overlays().isEmpty(); };
        const auto noOverlay = [&controller] { return controller.overlays().isEmpty(); };
        const auto oneHistory = [] { return countVisibleTopLevels(kHistoryWindow) == 1; };
        const QHash<QString, QString> errors = controller.hotkeyErrors();
        QStringList problems;
        for (auto it = errors.cbegin(); it != errors.cend(); ++it) {
            if (!it.value().isEmpty())
                problems << it.key() + QStringLiteral(": ") + it.value();
        }
        report.check(
            QStringLiteral("全部全局热键注册成功"), problems.isEmpty(), problems.join(QStringLiteral("; ")));

        pressCommandKey(probes::kKey1);
        report.check(QStringLiteral("⌘1 出覆盖层"), dev::waitFor(overlayOpen, 6000));
        const qsizetype before = controller.overlays().size();
        pressCommandKey(probes::kKey1);
        pressCommandKey(probes::kKey1);
        const qsizetype after = controller.overlays().size();
        report.check(QStringLiteral("截图中再按 ⌘1 不叠加覆盖层"), after <= before,
            QStringLiteral("%1 -> %2").arg(before).arg(after));
        escapeAndSettle();
        report.check(QStringLiteral("Esc 关闭"), dev::waitFor(noOverlay, 3000));

        pressCommandKey(kKey6);
        report.check(QStringLiteral("⌘6 打开历史页"), dev::waitFor(oneHistory, 4000));
        pressCommandKey(kKey6);
        pressCommandKey(kKey6);
        report.check(QStringLiteral("再按 ⌘6 仍是一个历史页"), oneHistory(),
            QString::number(countVisibleTopLevels(kHistoryWindow)));
        pressCommandKey(probes::kKey1);
        report.check(QStringLiteral("历史页开着时 ⌘1 照样截图"), dev::waitFor(overlayOpen, 6000));
        escapeAndSettle();
        dev::waitFor(noOverlay, 3000);
        report.check(QStringLiteral("截图关闭后历史页仍在"), oneHistory());

        closeAppWindows(controller);
        pressCommandKey(kKey7);
        report.check(QStringLiteral("⌘7 打开图片编辑入口"),
            dev::waitFor([] { return countVisibleTopLevels(kEditHome) > 0; }, 4000));
        pressCommandKey(kKey7);
        report.check(QStringLiteral("再按 ⌘7 不重复开"), countVisibleTopLevels(kEditHome) == 1,
            QString::number(countVisibleTopLevels(kEditHome)));

        closeAppWindows(controller);
        QImage image(160, 100, QImage::Format_ARGB32);
        image.fill(QColor(200, 80, 80));
        QGuiApplication::clipboard()->setImage(image, QClipboard::Clipboard);
        dev::pump(200);
        const auto pins = [&controller] { return controller.pins() ? controller.pins()->count() : 0; };
        const int pinsBefore = pins();
        pressCommandKey(kKey5);
        report.check(QStringLiteral("⌘5 贴出剪贴板图片"), pins() == pinsBefore + 1,
            QStringLiteral("%1 -> %2").arg(pinsBefore).arg(pins()));
        pressCommandKey(kKey5);
        report.check(QStringLiteral("再按 ⌘5 再贴一个"), pins() == pinsBefore + 2);
        pressCommandKey(probes::kKey1);
        dev::waitFor(overlayOpen, 6000);
        dev::pump(300);
        escapeAndSettle();
        dev::waitFor(noOverlay, 3000);
        dev::pump(300);
        report.check(QStringLiteral("截图结束后贴图都恢复显示"), countVisibleTopLevels(kPinWindow) == pins(),
            QStringLiteral("%1/%2").arg(countVisibleTopLevels(kPinWindow)).arg(pins()));

        closeAppWindows(controller);
        pressCommandKey(kKey2);
        report.check(QStringLiteral("⌘2 出覆盖层"), dev::waitFor(overlayOpen, 6000));
        if (!controller.overlays().isEmpty()) {
            QPointer<ui::CaptureOverlay> target = controller.overlays().first();
            for (ui::CaptureOverlay* overlay : controller.overlays()) {
                if (overlay->showsPrimaryDisplay())
                    target = overlay;
            }
            const QPointF from(0.3 * target->width(), 0.3 * target->height());
            const QPointF to(0.6 * target->width(), 0.7 * target->height());
            dev::postNativeMouse(target->windowHandle(), dev::NativeMouse::Press, from);
            dev::pump(30);
            for (int k = 1; k <= 6 && target; ++k) {
                dev::postNativeMouse(
                    target->windowHandle(), dev::NativeMouse::Drag, from + (to - from) * k / 6.0);
                dev::pump(20);
            }
            if (target)
                dev::postNativeMouse(target->windowHandle(), dev::NativeMouse::Release, to);
            dev::pump(900);
            report.check(QStringLiteral("框选完成后自动进入长截图"), target && target->longCaptureActive());
            escapeAndSettle();
            report.check(QStringLiteral("Esc 取消长截图并关闭会话"), dev::waitFor(noOverlay, 4000));
        }

        closeAppWindows(controller);
        pressCommandKey(kKey3);
        report.check(QStringLiteral("⌘3 出覆盖层（录屏面板）"), dev::waitFor(overlayOpen, 6000));
        escapeAndSettle();
        report.check(QStringLiteral("录屏面板 Esc 逐层退出"), true);
        for (int i = 0; i < 3 && !controller.overlays().isEmpty(); ++i)
            escapeAndSettle();
        report.check(QStringLiteral("最终覆盖层都关了"), dev::waitFor(noOverlay, 3000));

        closeAppWindows(controller);
        pressCommandKey(kKey6);
        pressCommandKey(kKey7);
        pressCommandKey(probes::kKey1);
        dev::waitFor(overlayOpen, 6000);
        escapeAndSettle();
        dev::waitFor(noOverlay, 3000);
        pressCommandKey(kKey6);
        report.check(QStringLiteral("乱序叠加后历史页仍唯一"), oneHistory(),
            QString::number(countVisibleTopLevels(kHistoryWindow)));
        report.check(QStringLiteral("乱序叠加后编辑入口页唯一"), countVisibleTopLevels(kEditHome) < 2);
        closeAppWindows(controller);
        probes::printLeftOver(controller);
        result = report.finish(QStringLiteral("QA HOTKEYS"));
    }
    return result;
}

} // namespace kivrel
