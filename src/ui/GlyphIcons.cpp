#include "ui/GlyphIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

// Simple line drawings on a 24-unit grid: enough to tell the icons apart
// until the full glyph set is drawn.

namespace kivrel::ui {

namespace {

using Painting = std::function<void(QPainter&, const QRectF&)>;

QIcon iconFrom(int size, const Painting& paint)
{
    QIcon icon;
    if (size <= 0)
        return icon;
    for (const int ratio : {1, 2}) {
        QPixmap pixmap(size * ratio, size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        paint(painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Maps the 24-unit grid onto rect and sets a stroke pen of `colour`.
void beginGrid(QPainter& painter, const QRectF& rect, const QColor& colour)
{
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / 24.0, rect.height() / 24.0);
    QPen pen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

void paintLetter(QPainter& painter, const QString& text)
{
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, text.left(1).toUpper());
}

void paintGlyph(QPainter& painter, const QString& name, const QRectF& rect, const QColor& colour)
{
    painter.save();
    beginGrid(painter, rect, colour);
    const QString base = name.startsWith(QLatin1String("ed_")) ? name.mid(3) : name;
    if (base == QLatin1String("check")) {
        painter.drawPolyline(QPolygonF({{5, 12.5}, {10, 17.5}, {19, 7}}));
    } else if (base.startsWith(QLatin1String("chevron"))) {
        const QString way = base.mid(7);
        QPolygonF chevron({{7, 10}, {12, 15}, {17, 10}});
        if (way == QLatin1String("Up"))
            chevron = QPolygonF({{7, 14}, {12, 9}, {17, 14}});
        else if (way == QLatin1String("Left"))
            chevron = QPolygonF({{14, 7}, {9, 12}, {14, 17}});
        else if (way == QLatin1String("Right"))
            chevron = QPolygonF({{10, 7}, {15, 12}, {10, 17}});
        painter.drawPolyline(chevron);
    } else if (base == QLatin1String("close")) {
        painter.drawLine(QPointF(7, 7), QPointF(17, 17));
        painter.drawLine(QPointF(17, 7), QPointF(7, 17));
    } else if (base == QLatin1String("plus")) {
        painter.drawLine(QPointF(12, 6), QPointF(12, 18));
        painter.drawLine(QPointF(6, 12), QPointF(18, 12));
    } else {
        painter.setPen(colour);
        paintLetter(painter, base.isEmpty() ? QStringLiteral("?") : base);
    }
    painter.restore();
}

} // namespace

QIcon glyphIcon(const QString& name, const QColor& colour, int size)
{
    if (name.startsWith(QLatin1String("ed_")))
        return editorGlyphIcon(name, colour, size);
    return iconFrom(size, [&](QPainter& painter, const QRectF& rect) { paintGlyph(painter, name, rect, colour); });
}

QIcon editorGlyphIcon(const QString& name, const QColor& colour, int size)
{
    return iconFrom(size, [&](QPainter& painter, const QRectF& rect) { paintGlyph(painter, name, rect, colour); });
}

QIcon toolIcon(ToolType tool, const QColor& colour, int size)
{
    return iconFrom(size, [&](QPainter& painter, const QRectF& rect) { paintToolIcon(painter, tool, rect, colour); });
}

void paintToolIcon(QPainter& painter, ToolType tool, const QRectF& rect, const QColor& colour)
{
    if (tool == ToolType::None)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    beginGrid(painter, rect, colour);
    switch (tool) {
    case ToolType::Rect:
        painter.drawRoundedRect(QRectF(4, 6, 16, 12), 2, 2);
        break;
    case ToolType::Circle:
        painter.drawEllipse(QRectF(4, 5, 16, 14));
        break;
    case ToolType::Line:
        painter.drawLine(QPointF(5, 19), QPointF(19, 5));
        break;
    case ToolType::Arrow:
        painter.drawLine(QPointF(5, 19), QPointF(18, 6));
        painter.drawPolyline(QPolygonF({{10, 6}, {18, 6}, {18, 14}}));
        break;
    case ToolType::Pen: {
        QPainterPath path(QPointF(4, 17));
        path.cubicTo(QPointF(8, 6), QPointF(13, 22), QPointF(20, 7));
        painter.drawPath(path);
        break;
    }
    case ToolType::Undo:
        painter.drawArc(QRectF(6, 7, 13, 11), 90 * 16, -200 * 16);
        painter.drawPolyline(QPolygonF({{9, 4}, {6, 7.5}, {9.5, 10}}));
        break;
    case ToolType::Redo:
        painter.drawArc(QRectF(5, 7, 13, 11), 90 * 16, 200 * 16);
        painter.drawPolyline(QPolygonF({{15, 4}, {18, 7.5}, {14.5, 10}}));
        break;
    case ToolType::Cancel:
        painter.drawLine(QPointF(6, 6), QPointF(18, 18));
        painter.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    default:
        painter.setPen(colour);
        paintLetter(painter, enumToString(tool));
        break;
    }
    painter.restore();
}

} // namespace kivrel::ui
