#include "record/ui/CameraBubble.h"

#include "record/ui/RecordPainting.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

#include <algorithm>

namespace kivrel::ui {
namespace {

const QRect kContentRect(
    CameraBubble::kMargin, CameraBubble::kMargin, CameraBubble::kContent, CameraBubble::kContent);

int clampToScreen(int value, int low, int last)
{
    if (value < low)
        return low;
    return std::min(value, std::max(last - (CameraBubble::kContent - 1), low));
}

} // namespace

CameraBubble::CameraBubble(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cameraBubble"));
    record::makeFloatingWindow(this, false);
    setFixedSize(kContent + 2 * kMargin, kContent + 2 * kMargin);
    setCursor(Qt::OpenHandCursor);
    record::shapeWithoutCompositor(this, QRegion(kContentRect, QRegion::Ellipse));
}

void CameraBubble::setFrame(const QImage& frame)
{
    m_frame = frame;
    update();
}

void CameraBubble::setMirrored(bool mirrored)
{
    m_mirrored = mirrored;
    update();
}

QRect CameraBubble::contentGeometry() const
{
    return QRect(pos() + QPoint(kMargin, kMargin), QSize(kContent, kContent));
}

QPoint CameraBubble::contentOriginFor(const QRect& region, const QRect& screen)
{
    const int x = std::max(region.left(), region.right() - 195);
    const int y = std::max(region.top(), std::min(region.top() + 16, region.bottom() - 179));
    return { clampToScreen(x, screen.left(), screen.right()),
        clampToScreen(y, screen.top(), screen.bottom()) };
}

void CameraBubble::placeInRegion(const QRect& region, const QRect& screen)
{
    move(contentOriginFor(region, screen) - QPoint(kMargin, kMargin));
}

QRectF CameraBubble::sourceRectFor(const QSize& frame)
{
    const double w = frame.width();
    const double h = frame.height();
    const double scale = std::max(kContent / w, kContent / h);
    const double side = kContent / scale;
    return { (w - side) / 2, (h - side) / 2, side, side };
}

void CameraBubble::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.save();
    QPainterPath circle;
    circle.addEllipse(QRectF(kContentRect));
    p.setClipPath(circle);
    if (m_frame.isNull() || m_frame.width() < 1 || m_frame.height() < 1) {
        p.fillRect(kContentRect, QColor(0x28, 0x28, 0x2C));
    } else {
        if (m_mirrored) {
            const QPointF c = QRectF(kContentRect).center();
            p.translate(c);
            p.scale(-1, 1);
            p.translate(-c);
        }
        p.drawImage(QRectF(kContentRect), m_frame, sourceRectFor(m_frame.size()));
    }
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(kContentRect).adjusted(1, 1, -1, -1));
}

void CameraBubble::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool systemMove = windowHandle() && windowHandle()->startSystemMove();
    m_following = !systemMove;
    m_pressGlobal = event->globalPosition().toPoint();
    m_pressOrigin = pos();
}

void CameraBubble::mouseMoveEvent(QMouseEvent* event)
{
    if (m_following && event->buttons().testFlag(Qt::LeftButton))
        move(m_pressOrigin + event->globalPosition().toPoint() - m_pressGlobal);
}

void CameraBubble::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_following = false;
}

} // namespace kivrel::ui
