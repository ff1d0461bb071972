// The save dialog opened from the capture overlay and from Kivrel's own
// windows: the overlay's save button closes the session and opens it with
// Kivrel keeping the keyboard, Ctrl+1 still starts a capture over it (the
// dialog's modality must not block the overlay), and a dismissed dialog
// hands its caller an empty path. The dialog is Qt's own file dialog,
// window-modal on its parent; X11 has no window levels, so "层级" comes with
// the dialog's modality.

#include "app/AppController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/dev/DesktopControl.h"
#include "devtools/dev/ModalWatchdog.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/dev/XDisplay.h"
#include "devtools/selftests/ProbeSupport.h"
#include "devtools/selftests/SelfTests.h"
#include "history/browser/HistoryWindow.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>

#include <memory>

namespace kivrel {
namespace {

using probes::tapKey;

constexpr int kWatchdogWaitMs = 10000;
const char kPictureName[] = "save-dialog-screen.png";
const char kFilter[] = "图片 (*.png *.jpg)";

QString modalityName(Qt::WindowModality modality)
{
    switch (modality) {
    case Qt::WindowModal:
        return QStringLiteral("窗口模态");
    case Qt::ApplicationModal:
        return QStringLiteral("应用模态");
    default:
        return QStringLiteral("非模态");
    }
}

// "层级=<level> 模态=<modality>" of the save dialog up now.
QString levelText(int level)
{
    const QWidget* panel = dev::findSavePanel();
    return QStringLiteral("层级=%1 模态=%2")
        .arg(level)
        .arg(panel ? modalityName(panel->windowModality()) : QStringLiteral("无"));
}

QString number(double value)
{
    return QString::number(value, 'g', 15);
}

// The picture the watchdog wrote: it must read back at the root window's
// size and show something (not one colour) where the dialog was.
QString pictureFault(const QString& path, const QRectF& dialogRect)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull())
        return QStringLiteral("读不出 %1：%2").arg(path, reader.errorString());
    const auto* x = dev::display();
    const QSize root
        = x && x->screen() ? QSize(x->screen()->width_in_pixels, x->screen()->height_in_pixels) : QSize();
    if (picture.size() != root)
        return QStringLiteral("图 %1x%2，根窗口 %3x%4")
            .arg(picture.width())
            .arg(picture.height())
            .arg(root.width())
            .arg(root.height());
    const QRect inside = dialogRect.toAlignedRect().intersected(picture.rect());
    if (inside.isEmpty())
        return QStringLiteral("保存框的位置不在图里");
    const QRgb first = picture.pixel(inside.topLeft());
    for (int y = inside.top(); y <= inside.bottom(); y += 2) {
        for (int x2 = inside.left(); x2 <= inside.right(); x2 += 2) {
            if (picture.pixel(x2, y) != first)
                return {};
        }
    }
    return QStringLiteral("保存框的位置是一片纯色");
}

struct FileAnswer {
    bool ran = false;
    QString path = QStringLiteral("unset");

    void reset()
    {
        ran = false;
        path = QStringLiteral("unset");
    }
    std::function<void(const QString&)> callback()
    {
        return [this](const QString& chosen) {
            ran = true;
            path = chosen;
        };
    }
};

void sendEscape(QWidget* overlay)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString());
    QApplication::sendEvent(overlay, &escape);
}

// A drag across the overlay with real pointer input, 30 % to 60 % of its
// size; whether it made a selection.
bool dragAcross(ui::CaptureOverlay* overlay)
{
    const QRect g = overlay->geometry();
    const QPointF from(g.left() + 0.3 * g.width(), g.top() + 0.3 * g.height());
    const QPointF to(g.left() + 0.6 * g.width(), g.top() + 0.6 * g.height());
    dev::postGlobalMouseMove(from);
    dev::pump(150);
    dev::postGlobalMouseButton(from, true);
    for (int k = 1; k <= 8; ++k) {
        dev::pump(20);
        dev::postGlobalMouseMove(from + (to - from) * k / 8.0);
    }
    dev::postGlobalMouseButton(to, false);
    dev::pump(400);
    const QRectF selection = overlay->selectionRect();
    return selection.width() > 0 && selection.height() > 0;
}

} // namespace

int runSaveDialogProbe(AppController& controller, const QString& dir)
{
    if (!probes::prepare(dir))
        return 1;
    QTextStream& out = stdoutStream();
    CheckReporter report;
    probes::SettingsRestore restore(controller.settingsStore());
    SettingsConfig changed = restore.saved();
    changed.saveHistory = false;
    changed.saveToSpecifiedPath = false;
    controller.settingsStore()->update(changed);
    out << "起始前台=" << probes::frontmost() << '\n';

    // A: the overlay's save button.
    tapKey(probes::kKey1, true);
    if (!dev::waitFor([&] { return !controller.overlays().isEmpty(); }, probes::kOverlayWaitMs)) {
        report.check(QStringLiteral("出现覆盖层"), false);
        probes::printLeftOver(controller);
        return 1;
    }
    dev::pump(900);
    out << "覆盖层打开后前台=" << probes::frontmost() << '\n';
    QPointer<ui::CaptureOverlay> overlay = controller.overlays().first();
    const QSizeF size = overlay->size();
    const QPointF start(0.2 * size.width(), 0.25 * size.height());
    const QPointF end(0.6 * size.width(), 0.6 * size.height());
    dev::postNativeMouse(overlay->windowHandle(), dev::NativeMouse::Press, start);
    dev::pump(60);
    for (int k = 1; k <= 8; ++k) {
        dev::postNativeMouse(
            overlay->windowHandle(), dev::NativeMouse::Drag, start + (end - start) * k / 8.0);
        dev::pump(20);
    }
    dev::postNativeMouse(overlay->windowHandle(), dev::NativeMouse::Release, end);
    dev::pump(300);
    QToolButton* save
        = overlay && overlay->toolbarWidget() ? overlay->toolbarWidget()->buttonFor(ToolType::Save) : nullptr;
    if (!report.check(QStringLiteral("有保存按钮"), save != nullptr)) {
        for (ui::CaptureOverlay* open : controller.overlays())
            sendEscape(open);
        dev::pump(300);
        probes::printLeftOver(controller);
        return 1;
    }
    const QPointF click = save->mapTo(overlay.data(), save->rect().center());
    dev::postNativeMouse(overlay->windowHandle(), dev::NativeMouse::Press, click);
    dev::pump(50);
    dev::postNativeMouse(overlay->windowHandle(), dev::NativeMouse::Release, click);
    dev::pump(1500);
    QRectF rect;
    int level = 0;
    const bool panelUp = dev::savePanelInfo(&rect, &level);
    report.check(QStringLiteral("点保存后弹出了原生保存面板"), panelUp, levelText(level));
    const QString front = probes::frontmost();
    report.check(QStringLiteral("保存面板弹着的时候 Kivrel 仍是前台应用（没有被让出前台压到别的应用后面）"),
        probes::isOwnApplication(front), front);
    report.check(QStringLiteral("覆盖层会话已收起"), controller.overlays().isEmpty());

    // B: a capture while the dialog is up.
    tapKey(probes::kKey1, true);
    report.check(QStringLiteral("保存面板弹着时 ⌘1 仍能进入截图"),
        dev::waitFor([&] { return !controller.overlays().isEmpty(); }, probes::kOverlayWaitMs));
    report.check(QStringLiteral("截图时保存面板仍然存在（没被关掉）"), dev::savePanelInfo(nullptr, nullptr));
    dev::pump(600);
    static dev::ModalWatchdogResult watchdog;
    watchdog.found = false;
    watchdog.rect = QRectF();
    watchdog.level = 0;
    watchdog.callbackResult = false;
    watchdog.done.store(false);
    const QString picture = QDir(dir).filePath(QString::fromLatin1(kPictureName));
    QFile::remove(picture);
    {
        // Gone before the wait ends only when the watchdog never fired:
        // then nothing of it runs later.
        QObject context;
        dev::startModalWatchdog(
            &context, 300, picture, [] { return true; }, &watchdog);
        const bool done = dev::waitFor([] { return watchdog.done.load(); }, kWatchdogWaitMs);
        report.check(QStringLiteral("看门狗在保存面板弹着时完成了截图和取消"), done,
            done ? QString() : QStringLiteral("%1 ms 内没有报告完成").arg(kWatchdogWaitMs));
        if (done) {
            const QString fault = pictureFault(picture, watchdog.rect);
            report.check(QStringLiteral("保存面板截图已写出（%1）").arg(QString::fromLatin1(kPictureName)),
                fault.isEmpty(), fault);
        }
    }
    dev::pump(500);
    report.check(QStringLiteral("取消后面板消失"), !dev::savePanelInfo(nullptr, nullptr));
    if (!controller.overlays().isEmpty()) {
        sendEscape(controller.overlays().first());
        dev::pump(300);
    }

    // C: a sheet on a plain window.
    FileAnswer answer;
    {
        auto host = std::make_unique<QWidget>();
        host->setWindowTitle(QStringLiteral("probe-host"));
        host->resize(520, 360);
        host->show();
        host->raise();
        host->activateWindow();
        dev::pump(600);
        answer.reset();
        ui::dialogs::saveFile(host.get(), QStringLiteral("probe"),
            QDir(QDir::tempPath()).filePath("probe.png"), QString::fromUtf8(kFilter), answer.callback(),
            host.get());
        dev::pump(1200);
        rect = QRectF();
        level = 0;
        const bool found = dev::savePanelInfo(&rect, &level);
        report.check(QStringLiteral("窗口级 sheet：保存面板弹出"), found,
            QStringLiteral("%1 位置=%2,%3 %4x%5")
                .arg(levelText(level), number(rect.x()), number(rect.y()), number(rect.width()),
                    number(rect.height())));
        if (found) {
            dev::cancelSavePanels();
            dev::pump(800);
        }
        report.check(QStringLiteral("窗口级 sheet：取消后回调被调用（空路径）"),
            answer.ran && answer.path.isEmpty(), answer.path);
    }

    // D: a sheet on the history window, and a capture over it.
    controller.showHistory();
    dev::pump(1200);
    QPointer<ui::HistoryWindow> history = controller.historyWindow();
    report.check(QStringLiteral("历史窗口已打开"), history && history->isVisible());
    if (history) {
        answer.reset();
        ui::dialogs::saveFile(history, QStringLiteral("probe"), QDir(QDir::tempPath()).filePath("probe2.png"),
            QString::fromUtf8(kFilter), answer.callback(), history);
        dev::pump(1500);
        rect = QRectF();
        level = 0;
        const bool found = dev::savePanelInfo(&rect, &level);
        report.check(QStringLiteral("历史窗口作 parent：保存面板弹出"), found,
            QStringLiteral("位置=%1,%2 %3x%4 窗口=%5,%6")
                .arg(number(rect.x()), number(rect.y()), number(rect.width()), number(rect.height()))
                .arg(history->x())
                .arg(history->y()));
        if (found) {
            // The dialog blocks its parent alone: a capture still opens and
            // takes the pointer.
            tapKey(probes::kKey1, true);
            const bool opened
                = dev::waitFor([&] { return !controller.overlays().isEmpty(); }, probes::kOverlayWaitMs);
            dev::pump(400);
            QPointer<ui::CaptureOverlay> second = opened ? controller.overlays().first() : nullptr;
            const bool selected = second && dragAcross(second);
            report.check(QStringLiteral("历史窗口的保存框弹着时 ⌘1 出覆盖层并能拖出选区"), opened && selected,
                QStringLiteral("覆盖层=%1 选区=%2").arg(int(opened)).arg(int(selected)));
            for (ui::CaptureOverlay* open : controller.overlays())
                sendEscape(open);
            dev::pump(300);
            dev::cancelSavePanels();
            dev::pump(800);
        }
        report.check(QStringLiteral("历史窗口作 parent：取消后回调被调用"),
            answer.ran && answer.path.isEmpty(), answer.path);
        if (history)
            history->close();
        dev::pump(300);
    }
    probes::printLeftOver(controller);
    return report.finish(QStringLiteral("SAVE DIALOG"));
}

} // namespace kivrel
