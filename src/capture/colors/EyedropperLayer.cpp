#include "capture/colors/EyedropperLayer.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

constexpr double kOffset = 24;
constexpr double kLoupeMargin = 8;
constexpr double kLabelMargin = 4;
constexpr double kLabelHeight = 28;

} // namespace

EyedropperLayer::EyedropperLayer(
    QWidget* parent, std::function<QImage(const QPointF&, int)> sampler, const Theme& theme)
    : QWidget(parent)
    , m_sampler(std::move(sampler))
    , m_theme(theme)
{
    setObjectName(QStringLiteral("eyedropperLayer"));
    if (parent)
        setGeometry(0, 0, parent->width(), parent->height());
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    raise();
    show();
    setFocus(Qt::OtherFocusReason);
}

void EyedropperLayer::sampleAt(const QPointF& p)
{
    const QRegion before = paintedRegion();
    m_hover = p;
    m_sample = m_sampler ? m_sampler(p, kSampleSide) : QImage();
    m_hasSample = false;
    if (m_sample.width() == kSampleSide && m_sample.height() == kSampleSide) {
        const QColor centre = m_sample.pixelColor(kSampleSide / 2, kSampleSide / 2);
        if (centre.alpha() > 0) {
            m_hasSample = true;
            m_color = QColor(centre.red(), centre.green(), centre.blue());
        }
    }
    // Only the old and the new loupe: the layer lies over a whole screen.
    update(before | paintedRegion());
}

QRectF EyedropperLayer::loupeRect() const
{
    const double w = width();
    const double h = height();
    const double px = m_hover.x();
    const double py = m_hover.y();
    double x = px + kOffset;
    double y = py + kOffset;
    if (px + kOffset + kLoupeSide > w - kLoupeMargin)
        x = px - kOffset - kLoupeSide;
    if (py + kOffset + kLoupeSide + kLoupeMargin + kLabelHeight + 4 > h - kLoupeMargin)
        y = py - (kOffset + kLoupeSide + kLoupeMargin + kLabelHeight + 4);
    x = x < kLoupeMargin ? kLoupeMargin : std::min(x, std::max(kLoupeMargin, w - kLoupeMargin - kLoupeSide));
    y = y < kLoupeMargin ? kLoupeMargin
                         : std::min(y, std::max(kLoupeMargin, h - kLoupeMargin - kLoupeSide - 36));
    return QRectF(x, y, kLoupeSide, kLoupeSide);
}

QString EyedropperLayer::labelText() const
{
    return QStringLiteral("#%1").arg(m_color.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QFont EyedropperLayer::labelFont() const
{
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::Bold);
    return f;
}

QRectF EyedropperLayer::labelRect() const
{
    const QRectF loupe = loupeRect();
    const double t = QFontMetricsF(labelFont()).horizontalAdvance(labelText());
    const double b = t + 38;
    double by = loupe.bottom() + kLoupeMargin;
    if (by + kLabelHeight > height() - kLabelMargin)
        by = loupe.top() - kLoupeMargin - kLabelHeight;
    const double bx0 = loupe.left() + kLoupeSide / 2.0 - b / 2;
    const double m = width() - b - kLabelMargin > kLabelMargin ? width() - b - kLabelMargin : kLabelMargin;
    const double bx = bx0 < kLabelMargin ? kLabelMargin : std::min(bx0, m);
    return QRectF(bx, by, b, kLabelHeight);
}

QRegion EyedropperLayer::paintedRegion() const
{
    if (!m_hasSample)
        return QRegion();
    // The rims and the shadow reach a few pixels past the loupe.
    const QRect loupe = loupeRect().adjusted(-4, -4, 4, 4).toAlignedRect();
    const QRect label = labelRect().adjusted(-1, -1, 1, 1).toAlignedRect();
    return QRegion(loupe) | QRegion(label);
}

void EyedropperLayer::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    sampleAt(event->position());
}

void EyedropperLayer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        sampleAt(event->position());
        if (m_hasSample && onPicked) {
            // A copy: the callback may delete the layer.
            const auto picked = onPicked;
            picked(m_color);
        }
        return;
    }
    if (onCancel) {
        const auto cancel = onCancel;
        cancel();
    }
}

void EyedropperLayer::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void EyedropperLayer::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void EyedropperLayer::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Escape && onCancel) {
        const auto cancel = onCancel;
        cancel();
    }
}

void EyedropperLayer::leaveEvent(QEvent*)
{
    const QRegion before = paintedRegion();
    m_hasSample = false;
    update(before);
}

void EyedropperLayer::paintEvent(QPaintEvent*)
{
    if (!m_hasSample)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF loupe = loupeRect();
    const double x = loupe.x();
    const double y = loupe.y();

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 55));
    painter.drawEllipse(QRectF(x - 1, y + 1, kLoupeSide + 2, kLoupeSide + 2));

    painter.save();
    QPainterPath circle;
    circle.addEllipse(loupe);
    painter.setClipPath(circle);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(loupe, m_sample);
    painter.setPen(QPen(QColor(0, 0, 0, 28), 1));
    for (int k = kZoom; k < kLoupeSide; k += kZoom) {
        painter.drawLine(QPointF(x + k, y), QPointF(x + k, y + kLoupeSide));
        painter.drawLine(QPointF(x, y + k), QPointF(x + kLoupeSide, y + k));
    }
    painter.restore();

    const double centre = (kSampleSide / 2) * kZoom;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 200), 2));
    painter.drawRect(QRectF(x + centre - 1, y + centre - 1, kZoom + 2, kZoom + 2));
    painter.setPen(QPen(Qt::white, 1.2));
    painter.drawRect(QRectF(x + centre, y + centre, kZoom, kZoom));

    painter.setPen(QPen(QColor(255, 255, 255, 235), 3));
    painter.drawEllipse(loupe);
    painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    painter.drawEllipse(loupe.adjusted(-2, -2, 2, 2));

    const QRectF label = labelRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(28, 28, 30, 230));
    painter.drawRoundedRect(label, kLabelHeight / 2, kLabelHeight / 2);
    painter.setBrush(m_color);
    painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
    painter.drawEllipse(QPointF(label.x() + 15, label.y() + 14), 6, 6);
    painter.setFont(labelFont());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(label.x() + 26, label.y(), label.width() - 28, kLabelHeight),
        Qt::AlignLeft | Qt::AlignVCenter, labelText());
}

} // namespace kivrel::ui
