#include "capture/colors/EyedropperLayer.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kivrel::ui {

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

QColor EyedropperLayer::colorAt(const QPointF& p) const
{
    if (!m_sampler)
        return QColor();
    const QImage sample = m_sampler(p, 1);
    if (sample.isNull())
        return QColor();
    QColor colour = sample.pixelColor(sample.width() / 2, sample.height() / 2);
    colour.setAlpha(255);
    return colour;
}

void EyedropperLayer::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Escape && onCancel)
        onCancel();
}

void EyedropperLayer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QColor colour = event->button() == Qt::LeftButton ? colorAt(event->position()) : QColor();
    if (colour.isValid()) {
        if (onPicked)
            onPicked(colour);
    } else if (onCancel) {
        onCancel();
    }
}

} // namespace kivrel::ui
