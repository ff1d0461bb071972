#include "ui/WindowBorder.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

WindowBorder::WindowBorder(const Theme& colours, QWidget* parent)
    : QWidget(parent)
    , theme(colours)
{
    setObjectName(QStringLiteral("windowBorder"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

WindowBorder::~WindowBorder() = default;

void WindowBorder::paintEvent(QPaintEvent* event)
{
    // An antialiased outline around the whole window costs more to draw than
    // the rest of a settings page: it is drawn once into a picture, and each
    // paint copies only the pieces of the bands along the edges that the
    // repaint reaches (a repaint inside the window copies nothing).
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_outline.size() != pixels || !qFuzzyCompare(m_outline.devicePixelRatio(), ratio)
        || m_outlineColour != theme.windowBorder) {
        m_outline = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_outline.setDevicePixelRatio(ratio);
        m_outline.fill(Qt::transparent);
        m_outlineColour = theme.windowBorder;
        QPainter p(&m_outline);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::NoBrush);
        const double px = 1.0 / std::max(ratio, 1.0);
        p.setPen(QPen(theme.windowBorder, px, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const double radius = kCornerRadius - px / 2;
        p.drawRoundedRect(QRectF(px / 2, px / 2, width() - px, height() - px), radius, radius);
    }
    QPainter p(this);
    const int band = int(std::ceil(kCornerRadius)) + 1;
    const int w = width();
    const int h = height();
    for (const QRect& edge : { QRect(0, 0, w, band), QRect(0, h - band, w, band),
             QRect(0, band, band, h - 2 * band), QRect(w - band, band, band, h - 2 * band) }) {
        for (const QRect& reached : event->region()) {
            const QRect area = edge & reached;
            if (!area.isEmpty())
                p.drawImage(
                    area, m_outline, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
        }
    }
}

} // namespace kivrel::ui
