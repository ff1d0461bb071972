// The pin's text mode: the scan animation while recognition runs elsewhere,
// the recognised lines made selectable, their pointer gestures, highlights
// and copying.
#include "pin/PinWindow.h"

#include "config/SettingsConfig.h"
#include "ocr/OcrResult.h"
#include "ui/Clipboard.h"

#include <QLinearGradient>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace kivrel::ui {

bool PinWindow::textModePress(QMouseEvent* event)
{
    if (!m_textMode)
        return false;
    const QPointF pos = event->position();
    const QPointF imagePoint = toImagePoint(pos);
    if (imageRect().contains(pos) && m_textSelection.lineAt(imagePoint) >= 0) {
        const bool extend = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier);
        m_textSelection.press(imagePoint, extend);
        m_selecting = true;
        update();
        return true;
    }
    if (m_textSelection.hasSelection()) {
        m_textSelection.clearSelection();
        update();
    }
    return false;
}

void PinWindow::textModeHover(const QPointF& pos)
{
    const bool overLine = imageRect().contains(pos) && m_textSelection.lineAt(toImagePoint(pos)) >= 0;
    setCursor(overLine ? Qt::IBeamCursor : Qt::ArrowCursor);
}

bool PinWindow::textModeSwallowsDoubleClick(const QPointF& pos) const
{
    return m_textMode && imageRect().contains(pos) && m_textSelection.lineAt(toImagePoint(pos)) >= 0;
}

void PinWindow::beginTextScan()
{
    if (m_scanning)
        return;
    exitTextMode();
    m_scanning = true;
    m_flashing = false;
    m_animClock.restart();
    if (!m_animTimer) {
        m_animTimer = new QTimer(this);
        m_animTimer->setInterval(kAnimationIntervalMs);
        connect(m_animTimer, &QTimer::timeout, this, &PinWindow::tickAnimation);
    }
    m_animTimer->start();
    showToast(tr("正在识别文字…"), 0);
}

void PinWindow::finishTextScan(const ocr::OcrResult& result)
{
    if (!m_scanning)
        return;
    m_scanning = false;
    if (!result.ok) {
        showToast(tr("文字识别失败"), kToastResultMs);
        tickAnimation();
        return;
    }
    const double d = devicePixelRatio();
    QList<OcrTextSelection::Line> lines;
    for (const ocr::OcrLine& line : result.lines) {
        if (line.text.trimmed().isEmpty())
            continue;
        const QRect& box = line.box;
        lines.append({ QRectF(box.x() / d - 2, box.y() / d - 1, box.width() / d + 4, box.height() / d + 2),
            line.text });
    }
    if (lines.isEmpty()) {
        showToast(tr("没有识别到文字"), kToastResultMs);
        tickAnimation();
        return;
    }
    m_textSelection.setLines(lines, font());
    m_textMode = true;
    m_flashing = true;
    m_animClock.restart();
    if (m_animTimer)
        m_animTimer->start();
    const QString copyKey = QKeySequence(QStringLiteral("Ctrl+C")).toString(QKeySequence::NativeText);
    showToast(tr("拖动选取文字 · %1 复制 · Esc 退出").arg(copyKey), kToastHintMs);
}

void PinWindow::cancelTextScan()
{
    if (!m_scanning)
        return;
    m_scanning = false;
    clearToast();
    tickAnimation();
}

void PinWindow::exitTextMode()
{
    if (!m_textMode)
        return;
    m_textMode = false;
    m_selecting = false;
    m_flashing = false;
    m_textSelection.clear();
    unsetCursor();
    clearToast();
    update();
}

void PinWindow::selectAllText()
{
    if (!m_textMode)
        return;
    m_textSelection.selectAll();
    update();
}

QRectF PinWindow::textLineRect(int index) const
{
    const QList<OcrTextSelection::Line>& lines = m_textSelection.lines();
    if (index < 0 || index >= lines.size())
        return {};
    const QRectF& r = lines[index].rect;
    return QRectF(r.topLeft() * m_scale + QPointF(kMargin, kMargin), r.size() * m_scale);
}

void PinWindow::tickAnimation()
{
    if (m_flashing && m_animClock.elapsed() > m_textSelection.flashDurationMs())
        m_flashing = false;
    if (!m_scanning && !m_flashing && m_animTimer)
        m_animTimer->stop();
    update(imageRect().toAlignedRect().adjusted(-2, -2, 2, 2));
}

void PinWindow::copyText()
{
    if (!m_textMode)
        return;
    const bool selection = m_textSelection.hasSelection();
    setClipboardText(m_textSelection.text(true));
    showToast(selection ? tr("已复制所选文字") : tr("已复制全部文字"), kToastResultMs);
}

void PinWindow::paintTextLayer(QPainter& painter) const
{
    const QRectF rect = imageRect();
    const QColor blue(kBrandBlue);
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(rect, cornerRadius(), cornerRadius());
    painter.setClipPath(clip);
    if (m_textMode) {
        painter.save();
        painter.translate(kMargin, kMargin);
        painter.scale(m_scale, m_scale);
        m_textSelection.paintSelection(painter, blue);
        if (m_flashing)
            m_textSelection.paintFlash(painter, blue, m_animClock.elapsed());
        painter.restore();
    }
    if (m_scanning) {
        const double t = double(m_animClock.elapsed() % kScanPeriodMs);
        QColor tint = blue;
        tint.setAlpha(18);
        painter.fillRect(rect, tint);
        const double band = std::clamp(0.35 * rect.height(), 36.0, 90.0);
        const double top = (rect.y() - band) + (band + rect.height()) * t / kScanPeriodMs;
        QLinearGradient gradient(0, top, 0, top + band);
        QColor clear = blue;
        clear.setAlpha(0);
        QColor strong = blue;
        strong.setAlpha(120);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(1, strong);
        painter.fillRect(QRectF(rect.x(), top, rect.width(), band), gradient);
        painter.fillRect(QRectF(rect.x(), top + band - 1.5, rect.width(), 1.5), QColor(255, 255, 255, 190));
    }
    painter.restore();
}

} // namespace kivrel::ui
