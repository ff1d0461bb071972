#include "ui/WindowBorder.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>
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

std::array<QRect, 4> WindowBorder::edgeBands() const
{
    const int band = int(std::ceil(kCornerRadius)) + 1;
    const int w = width();
    const int h = height();
    return { QRect(0, 0, w, band), QRect(0, h - band, w, band), QRect(0, band, band, h - 2 * band),
        QRect(w - band, band, band, h - 2 * band) };
}

void WindowBorder::paintEvent(QPaintEvent* event)
{
    // An antialiased outline around the whole window costs more to draw than
    // the rest of a settings page: it is drawn once into pictures of the
    // bands along the edges (the rest of the window holds none of it), and
    // each paint copies only the pieces that the repaint reaches (a repaint
    // inside the window copies nothing). A new colour (a theme switch)
    // draws the bands alone, not a picture the size of the window.
    const double ratio = devicePixelRatioF();
    const std::array<QRect, 4> edges = edgeBands();
    if (m_outlineSize != size() || !qFuzzyCompare(m_outlineRatio, ratio)
        || m_outlineColour != theme.windowBorder) {
        m_outlineSize = size();
        m_outlineRatio = ratio;
        m_outlineColour = theme.windowBorder;
        const double px = 1.0 / std::max(ratio, 1.0);
        const double radius = kCornerRadius - px / 2;
        for (size_t i = 0; i < edges.size(); ++i) {
            const QRect& edge = edges[i];
            QImage& piece = m_outline[i];
            piece = QImage((QSizeF(edge.size().expandedTo(QSize(0, 0))) * ratio).toSize(),
                QImage::Format_ARGB32_Premultiplied);
            if (piece.isNull())
                continue;
            piece.setDevicePixelRatio(ratio);
            piece.fill(Qt::transparent);
            QPainter p(&piece);
            p.translate(-edge.topLeft());
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(theme.windowBorder, px, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            p.drawRoundedRect(QRectF(px / 2, px / 2, width() - px, height() - px), radius, radius);
        }
    }
    QPainter p(this);
    for (size_t i = 0; i < edges.size(); ++i) {
        const QRect& edge = edges[i];
        if (m_outline[i].isNull())
            continue;
        for (const QRect& reached : event->region()) {
            const QRect area = edge & reached;
            if (!area.isEmpty())
                p.drawImage(area, m_outline[i],
                    QRectF(QPointF(area.topLeft() - edge.topLeft()) * ratio, QSizeF(area.size()) * ratio));
        }
    }
}

} // namespace kivrel::ui
