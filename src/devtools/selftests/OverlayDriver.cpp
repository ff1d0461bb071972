#include "devtools/selftests/OverlayDriver.h"

#include "annotate/AnnotationManager.h"
#include "app/AppController.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/dev/Report.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryFile>
#include <QToolButton>
#include <QWindow>

namespace kivrel::selftest {

bool prepareOutputDir(CheckReporter& report, const QString& dir)
{
    QString cause;
    if (dir.isEmpty()) {
        cause = QStringLiteral("没有给出目录");
    } else if (!QDir().mkpath(dir)) {
        cause = QStringLiteral("无法创建");
    } else {
        QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".kivrel-write-XXXXXX")));
        if (!probe.open())
            cause = QStringLiteral("无法写入：%1").arg(probe.errorString());
    }
    if (cause.isEmpty())
        return true;
    report.check(QStringLiteral("输出目录可写"), false, QStringLiteral("%1 %2").arg(dir, cause));
    return false;
}

QString rectText(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void putPointerOnPrimary()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        dev::postGlobalMouseMove(screen->geometry().center());
    dev::pump(50);
}

ui::CaptureOverlay* overlayUnderTest(const AppController& controller)
{
    const QList<ui::CaptureOverlay*> overlays = controller.overlays();
    ui::CaptureOverlay* chosen = overlays.isEmpty() ? nullptr : overlays.first();
    for (ui::CaptureOverlay* overlay : overlays) {
        if (overlay && overlay->showsPrimaryDisplay())
            chosen = overlay;
    }
    return chosen;
}

OverlayDriver::OverlayDriver(CheckReporter& report, QString dir)
    : m_report(report)
    , m_dir(std::move(dir))
{ }

OverlayDriver::~OverlayDriver()
{
    if (m_buttonDown)
        dev::postGlobalMouseButton(dev::globalCursorPosition(), false);
}

bool OverlayDriver::startSession(AppController& controller)
{
    putPointerOnPrimary();
    controller.startCapture();
    const bool opened = dev::waitFor([&] { return !controller.overlays().isEmpty(); }, kWaitMs);
    if (!m_report.check(QStringLiteral("截图后出现覆盖层"), opened,
            QStringLiteral("%1 个").arg(controller.overlays().size())))
        return false;
    dev::pump(400);
    m_controller = &controller;
    return take(overlayUnderTest(controller));
}

void OverlayDriver::closeSession(AppController& controller)
{
    if (m_overlay) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(m_overlay.data(), &escape);
    }
    dev::pump(300);
    m_report.check(QStringLiteral("Esc 能关闭截图会话"),
        !controller.isCapturePending() && controller.overlays().isEmpty());
}

bool OverlayDriver::take(ui::CaptureOverlay* overlay)
{
    m_overlay = overlay;
    m_had = overlay != nullptr;
    return m_report.check(QStringLiteral("找到要测的覆盖层"), m_had);
}

bool OverlayDriver::alive()
{
    if (m_overlay && m_overlay->isVisible()
        && (!m_controller || m_controller->overlays().contains(m_overlay.data())))
        return true;
    if (!m_lossReported) {
        m_lossReported = true;
        m_report.check(QStringLiteral("覆盖层在测试中一直开着"), false,
            m_had ? QStringLiteral("等待时被关闭或隐藏") : QStringLiteral("没有覆盖层"));
    }
    return false;
}

bool OverlayDriver::wait(int ms)
{
    dev::pump(ms);
    return alive();
}

bool OverlayDriver::mouse(dev::NativeMouse kind, const QPointF& local)
{
    if (!alive())
        return false;
    if (dev::postNativeMouse(m_overlay->windowHandle(), kind, local)) {
        if (kind == dev::NativeMouse::Press || kind == dev::NativeMouse::Release)
            m_buttonDown = kind == dev::NativeMouse::Press;
        return true;
    }
    m_report.check(QStringLiteral("覆盖层窗口收得到原生鼠标事件"), false);
    return false;
}

bool OverlayDriver::dragRest(const QPointF& from, const QPointF& to, int steps, int stepWaitMs)
{
    for (int k = 1; k <= steps; ++k) {
        if (!mouse(dev::NativeMouse::Drag, from + (to - from) * k / steps) || !wait(stepWaitMs))
            return false;
    }
    return mouse(dev::NativeMouse::Release, to);
}

bool OverlayDriver::dragSelection(const QPointF& fromShare, const QPointF& toShare, int steps, int settleMs)
{
    if (!alive())
        return false;
    const QPointF from(fromShare.x() * m_overlay->width(), fromShare.y() * m_overlay->height());
    const QPointF to(toShare.x() * m_overlay->width(), toShare.y() * m_overlay->height());
    return mouse(dev::NativeMouse::Press, from) && wait(60) && dragRest(from, to, steps, 20)
        && wait(settleMs);
}

bool OverlayDriver::click(QWidget* widget, int pressWaitMs, int releaseWaitMs)
{
    if (!alive() || !widget)
        return alive();
    const QPointF at = widget->mapTo(m_overlay.data(), widget->rect().center());
    return mouse(dev::NativeMouse::Press, at) && wait(pressWaitMs) && mouse(dev::NativeMouse::Release, at)
        && wait(releaseWaitMs);
}

bool OverlayDriver::drawWithTool(ToolType tool, const QPointF& from, const QPointF& to)
{
    if (!alive())
        return false;
    m_overlay->setTool(tool);
    return mouse(dev::NativeMouse::Press, from) && wait(40) && dragRest(from, to, 6, 20) && wait(120);
}

bool OverlayDriver::hover(const QPointF& local)
{
    if (!alive())
        return false;
    m_hoverReturn = dev::globalCursorPosition();
    dev::warpCursor(m_overlay->mapToGlobal(local.toPoint()));
    return mouse(dev::NativeMouse::Move, local) && wait(200);
}

QToolButton* OverlayDriver::toolButton(ToolType tool) const
{
    if (!m_overlay || !m_overlay->toolbarWidget())
        return nullptr;
    QToolButton* found = nullptr;
    for (QToolButton* button : m_overlay->toolbarWidget()->findChildren<QToolButton*>()) {
        bool ok = false;
        if (button->property("kivrelTool").toInt(&ok) == int(tool) && ok)
            found = button;
    }
    return found;
}

std::pair<bool, QString> OverlayDriver::attributeBarFits(const QString& placement, ToolType tool) const
{
    if (!m_overlay)
        return { false, placement };
    QWidget* attr = m_overlay->attributeBarWidget();
    QWidget* bar = m_overlay->toolbarWidget();
    const QRect a = attr ? attr->geometry() : QRect();
    const QRect t = bar ? bar->geometry() : QRect();
    const bool visible = attr && attr->isVisible();
    const bool inside = QRect(QPoint(0, 0), m_overlay->size()).contains(a);
    const bool overlap = a.intersects(t);
    const bool passed = visible && inside && !overlap && m_overlay->annotationManager().tool != ToolType::None
        && a.width() > 40 && a.height() > 25;
    const QString detail
        = QStringLiteral("%1/%2 visible=%3 inside=%4 overlap=%5 attr=%6,%7 %8x%9 toolbar=%10,%11 %12x%13")
              .arg(placement)
              .arg(int(tool))
              .arg(int(visible))
              .arg(int(inside))
              .arg(int(overlap))
              .arg(a.x())
              .arg(a.y())
              .arg(a.width())
              .arg(a.height())
              .arg(t.x())
              .arg(t.y())
              .arg(t.width())
              .arg(t.height());
    return { passed, detail };
}

void OverlayDriver::grabWindow(const QString& name) const
{
    QPixmap pixmap;
    if (m_overlay && m_overlay->screen())
        pixmap = m_overlay->screen()->grabWindow(m_overlay->winId());
    const bool saved = !pixmap.isNull() && pixmap.save(QDir(m_dir).filePath(name));
    stdoutStream() << "window_grab " << name << ' ' << pixmap.width() << 'x' << pixmap.height()
                   << (saved ? " saved" : " FAILED") << '\n';
    stdoutStream().flush();
}

} // namespace kivrel::selftest
