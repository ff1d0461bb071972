// The history keys of the capture overlay pressed for real: "," shows the
// newest screenshot of the history, "." brings the live capture back and
// Escape ends the session, once with Kivrel in front and once started by
// the global capture key from behind another program's window.
#include "devtools/selftests/SelfTests.h"

#include "app/AppController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/dev/WindowQueries.h"
#include "devtools/selftests/OverlayDriver.h"
#include "history/CaptureHistory.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace kivrel {
namespace {

using selftest::kKeyComma;
using selftest::kKeyDigit1;
using selftest::kKeyEscape;
using selftest::kKeyPeriod;

// The window of another program the background pass brings to the front
// (the test desktop's xmessage).
const QString kForeignWindowClass = QStringLiteral("xmessage");

// Prints every key press and shortcut override the application sees, with
// the X keysym and keycode, and lets it pass.
class KeyLogger : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        stdoutStream() << "  [key] " << (event->type() == QEvent::KeyPress ? "press" : "shortcutOverride")
                       << " key=" << key->key() << " text='" << key->text()
                       << "' mods=" << int(key->modifiers().toInt())
                       << " nativeVK=" << key->nativeVirtualKey() << " nativeScan=" << key->nativeScanCode()
                       << " target=" << watched->metaObject()->className() << '\n';
        stdoutStream().flush();
        return false;
    }
};

QString stateText()
{
    const QWidget* focus = QApplication::focusWidget();
    return QStringLiteral("appState=%1 focusWindow=%2 focusWidget=%3")
        .arg(int(QGuiApplication::applicationState()))
        .arg(QGuiApplication::focusWindow() != nullptr ? 1 : 0)
        .arg(focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("null"));
}

using selftest::rectText;

void pressKey(int keyCode, bool command = false)
{
    dev::postGlobalKey(keyCode, true, command);
    dev::pump(30);
    dev::postGlobalKey(keyCode, false, command);
}

class HistoryKeyRun {
public:
    HistoryKeyRun(AppController& controller, const QString& dir)
        : controller(controller)
        , dir(dir)
    { }

    int run();

private:
    // False when no overlay opened: no further pass runs.
    bool pass(const QString& name, bool background);
    QRectF selection() const { return overlay ? overlay->selectionRect() : QRectF(); }
    void overlayLine(const char* label) const
    {
        stdoutStream() << label << " active=" << int(overlay && overlay->isActiveWindow())
                       << " hasFocus=" << int(overlay && overlay->hasFocus()) << "  " << stateText() << '\n';
        stdoutStream().flush();
    }

    AppController& controller;
    QString dir;
    CheckReporter report;
    QRectF newest;
    QPointer<ui::CaptureOverlay> overlay;
};

int HistoryKeyRun::run()
{
    QDir().mkpath(dir);
    QTextStream& out = stdoutStream();
    const QList<HistoryRecord> records = CaptureHistory(controller.historyFolder()).loadAll();
    if (!report.check(QStringLiteral("历史里有记录可翻"), !records.isEmpty(),
            QStringLiteral("%1 条").arg(records.size()))) {
        out << "KEYPROBE FAIL\n";
        out.flush();
        return 1;
    }
    for (const HistoryRecord& record : records) {
        if (record.kind.isEmpty() || record.kind == QLatin1String("image")) {
            newest = record.rect;
            break;
        }
    }
    out << "最新一条历史的选区 = " << rectText(newest) << '\n';
    out << "辅助功能授权（决定能否注入真实全局按键）=" << (dev::accessibilityTrusted() ? "是" : "否") << '\n';
    out.flush();
    const auto logger = std::make_unique<KeyLogger>();
    qApp->installEventFilter(logger.get());
    const bool front = pass(QStringLiteral("本应用在前台"), false);
    if (front)
        pass(QStringLiteral("别的应用在前台（模拟按全局热键截图）"), true);
    qApp->removeEventFilter(logger.get());
    out << "\nKEYPROBE " << (report.failures() == 0 ? "PASS" : "FAIL") << '\n';
    out.flush();
    return report.failures() == 0 ? 0 : 1;
}

bool HistoryKeyRun::pass(const QString& name, bool background)
{
    QTextStream& out = stdoutStream();
    out << "\n---- " << name << " ----\n";
    out.flush();
    selftest::putPointerOnPrimary();
    if (!background) {
        controller.startCapture();
    } else {
        const int window = dev::activateWindowOfClass(kForeignWindowClass);
        const bool behind
            = dev::waitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 4000);
        out << "已退到后台=" << int(behind) << "  " << stateText() << "  前台窗口=" << kForeignWindowClass
            << " #" << window << '\n';
        out.flush();
        pressKey(kKeyDigit1, true);
    }
    const bool opened = dev::waitFor([&] { return !controller.overlays().isEmpty(); }, 8000);
    if (!report.check(QStringLiteral("截图后出现覆盖层"), opened))
        return false;
    dev::pump(500);
    overlay = selftest::overlayUnderTest(controller);
    overlayLine("覆盖层");
    if (overlay) {
        const double w = overlay->width();
        const double h = overlay->height();
        const QPointF from(0.12 * w, 0.12 * h);
        const QPointF to(0.32 * w, 0.30 * h);
        dev::postNativeMouse(overlay->windowHandle(), dev::NativeMouse::Press, from);
        dev::pump(60);
        for (int k = 1; k <= 6 && overlay; ++k) {
            dev::postNativeMouse(overlay->windowHandle(), dev::NativeMouse::Drag, from + (to - from) * k / 6);
            dev::pump(20);
        }
        // Released also when the overlay went meanwhile: a held button would
        // turn every later click on this desktop into a drag.
        if (overlay)
            dev::postNativeMouse(overlay->windowHandle(), dev::NativeMouse::Release, to);
        else
            dev::postGlobalMouseButton(dev::globalCursorPosition(), false);
        dev::pump(300);
    }
    const QRectF dragged = selection();
    out << "拖出的选区 = " << rectText(dragged) << "（按 `,` 后应变成最新历史那条）\n";
    overlayLine("拖完");

    pressKey(kKeyComma);
    dev::waitFor([&] { return selection() != dragged; }, 1500);
    const QRectF now = selection();
    report.check(QStringLiteral("真实按 `,` 切到上一条历史"), overlay && now != dragged,
        overlay ? QStringLiteral("现在选区 %1").arg(rectText(now)) : QStringLiteral("覆盖层已不在"));
    report.check(QStringLiteral("切过去的正是最新那条历史"), overlay && now == newest);
    pressKey(kKeyPeriod);
    report.check(QStringLiteral("真实按 `.` 回到当前截图"),
        dev::waitFor([&] { return selection() == dragged; }, 1500) && overlay);
    pressKey(kKeyEscape);
    dev::pump(400);
    const bool closed = !controller.isCapturePending() && controller.overlays().isEmpty();
    report.check(QStringLiteral("真实按 Esc 关掉截图会话"), closed);
    if (!closed && overlay) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(overlay.data(), &escape);
        dev::pump(400);
    }
    return true;
}

} // namespace

int runHistoryKeyProbe(AppController& controller, const QString& dir)
{
    return HistoryKeyRun(controller, dir).run();
}

} // namespace kivrel
