#include "ui/ToolIcons.h"

#include "ui/IconGrid.h"
#include "ui/IconResources.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cmath>

namespace kivrel::ui {

using icons::Grid;
using icons::GridPainter;

namespace {

constexpr double kBasePenWidth = 1.8;

// Some drawings fill less of the grid than others; these are drawn a little
// larger about the centre so that the tool bar looks even.
double toolScale(ToolType tool)
{
    switch (tool) {
    case ToolType::Line:
    case ToolType::Arrow:
    case ToolType::Undo:
    case ToolType::Redo:
    case ToolType::LongScreenshot:
        return 1.06;
    case ToolType::Pen:
        return 1.07;
    case ToolType::Marker:
        return 1.08;
    case ToolType::Text:
        return 1.05;
    case ToolType::Cancel:
        return 1.1;
    case ToolType::Save:
        return 1.04;
    default:
        return 1.0;
    }
}

// Four-pointed sparkle: points `reach` away along the axes, each side a
// quadratic bow toward the centre.
void sparkle(GridPainter& ink, double cx, double cy, double reach)
{
    const double bow = 0.28 * reach;
    ink.stroke(ink.path()
                   .M(cx, cy - reach)
                   .Q(cx + bow, cy - bow, cx + reach, cy)
                   .Q(cx + bow, cy + bow, cx, cy + reach)
                   .Q(cx - bow, cy + bow, cx - reach, cy)
                   .Q(cx - bow, cy - bow, cx, cy - reach));
}

void paintTool(GridPainter& ink, ToolType tool)
{
    switch (tool) {
    case ToolType::Rect:
    case ToolType::Circle:
        ink.roundedRect(3.5, 3.5, 11, 11, 2.5);
        ink.circle(15.25, 15.25, 5.25);
        break;
    case ToolType::Line:
    case ToolType::Arrow:
        ink.line(4.5, 19.5, 19.5, 4.5);
        ink.polyline({ { 9.5, 4.5 }, { 19.5, 4.5 }, { 19.5, 14.5 } });
        break;
    case ToolType::Pen:
        ink.stroke(ink.path()
                       .M(4, 20.2)
                       .L(5, 15.5)
                       .L(15.6, 4.9)
                       .Q(17.2, 3.3, 18.8, 4.9)
                       .L(19.1, 5.2)
                       .Q(20.7, 6.8, 19.1, 8.4)
                       .L(8.5, 19)
                       .Z());
        ink.line(13.2, 7.4, 16.6, 10.8);
        break;
    case ToolType::Marker:
        ink.fillRoundedRect(3.5, 16.6, 17, 3.9, 2, 90);
        ink.fill(ink.polygonPath({ { 6.5, 7.4 }, { 17.5, 7.4 }, { 17.5, 10.8 }, { 15.3, 14.6 }, { 8.7, 14.6 },
                     { 6.5, 10.8 } }),
            90);
        ink.polygon(
            { { 6.5, 3.5 }, { 17.5, 3.5 }, { 17.5, 10.8 }, { 15.3, 14.6 }, { 8.7, 14.6 }, { 6.5, 10.8 } });
        ink.line(6.5, 7.4, 17.5, 7.4);
        break;
    case ToolType::Eraser:
        ink.stroke(ink.path()
                       .M(4.2, 14.2)
                       .L(12.8, 5.6)
                       .Q(14, 4.4, 15.2, 5.6)
                       .L(19.2, 9.6)
                       .Q(20.4, 10.8, 19.2, 12)
                       .L(11.2, 20)
                       .L(7.6, 20)
                       .L(4.2, 16.6)
                       .Q(3.2, 15.4, 4.2, 14.2)
                       .Z());
        ink.line(8.2, 10.6, 14.4, 16.8);
        ink.line(12.5, 20, 20.5, 20);
        break;
    case ToolType::Sequence:
        ink.circle(12, 12, 8.5);
        ink.polyline({ { 10.2, 10 }, { 12.6, 8.2 }, { 12.6, 16 } });
        break;
    case ToolType::Mosaic:
    case ToolType::MosaicPen:
        ink.roundedRect(3.5, 3.5, 17, 17, 2.5);
        ink.line(12, 3.5, 12, 20.5);
        ink.line(3.5, 12, 20.5, 12);
        ink.fill(ink.polygonPath({ { 14, 5.8 }, { 18.2, 5.8 }, { 18.2, 10 }, { 14, 10 } }), 150);
        ink.fill(ink.polygonPath({ { 5.8, 14 }, { 10, 14 }, { 10, 18.2 }, { 5.8, 18.2 } }), 150);
        break;
    case ToolType::SmartErase:
        ink.line(4.5, 19.5, 13, 11);
        sparkle(ink, 16.5, 7, 3.6);
        ink.line(19.5, 14, 19.5, 17.5);
        ink.line(17.75, 15.75, 21.25, 15.75);
        ink.fillCircle(7.5, 6.5, 0.9);
        break;
    case ToolType::Spotlight: {
        const QPainterPath frame = ink.roundedRectPath(3.5, 3.5, 17, 17, 3);
        const QPainterPath hole = ink.circlePath(12, 12, 4.6);
        ink.fill(frame.subtracted(hole), 40);
        ink.stroke(frame);
        ink.stroke(hole);
        break;
    }
    case ToolType::Watermark:
        ink.roundedRect(3.5, 3.5, 17, 17, 2.5);
        ink.line(7.5, 14, 16.5, 14);
        ink.line(7.5, 17.2, 13, 17.2);
        ink.fillCircle(8.6, 8.4, 1.5);
        break;
    case ToolType::Magnifier:
        ink.circle(10, 10, 6.5);
        ink.line(14.3, 14.3, 20.5, 20.5);
        ink.line(10, 7, 10, 13);
        ink.line(7, 10, 13, 10);
        break;
    case ToolType::Text:
        ink.polyline({ { 4.5, 8 }, { 4.5, 4.5 }, { 19.5, 4.5 }, { 19.5, 8 } });
        ink.line(12, 4.5, 12, 20);
        ink.line(8.5, 20, 15.5, 20);
        break;
    case ToolType::Ocr:
        ink.polyline({ { 3.5, 8.5 }, { 3.5, 5.5 }, { 5.5, 3.5 }, { 8.5, 3.5 } });
        ink.polyline({ { 15.5, 3.5 }, { 18.5, 3.5 }, { 20.5, 5.5 }, { 20.5, 8.5 } });
        ink.polyline({ { 20.5, 15.5 }, { 20.5, 18.5 }, { 18.5, 20.5 }, { 15.5, 20.5 } });
        ink.polyline({ { 8.5, 20.5 }, { 5.5, 20.5 }, { 3.5, 18.5 }, { 3.5, 15.5 } });
        ink.polyline({ { 8.8, 16.2 }, { 12, 7.8 }, { 15.2, 16.2 } });
        ink.line(10, 13.4, 14, 13.4);
        break;
    case ToolType::Record:
        ink.roundedRect(3.5, 5.5, 11.5, 13, 2.8);
        ink.polygon({ { 15, 10.2 }, { 20.5, 6.8 }, { 20.5, 17.2 }, { 15, 13.8 } });
        break;
    case ToolType::Undo:
        ink.polyline({ { 9, 5.5 }, { 4.5, 10 }, { 9, 14.5 } });
        ink.stroke(ink.path()
                       .M(4.5, 10)
                       .L(14, 10)
                       .C(18.2, 10, 20, 12.1, 20, 14.7)
                       .C(20, 16.9, 18.4, 18.5, 16, 18.5)
                       .L(12, 18.5));
        break;
    case ToolType::Redo:
        ink.polyline({ { 15, 5.5 }, { 19.5, 10 }, { 15, 14.5 } });
        ink.stroke(ink.path()
                       .M(19.5, 10)
                       .L(10, 10)
                       .C(5.8, 10, 4, 12.1, 4, 14.7)
                       .C(4, 16.9, 5.6, 18.5, 8, 18.5)
                       .L(12, 18.5));
        break;
    case ToolType::Cancel:
        ink.line(5.2, 5.2, 18.8, 18.8);
        ink.line(18.8, 5.2, 5.2, 18.8);
        break;
    case ToolType::Save:
        ink.line(12, 4, 12, 14.5);
        ink.polyline({ { 7.5, 10.5 }, { 12, 15 }, { 16.5, 10.5 } });
        ink.polyline({ { 4.5, 15.5 }, { 4.5, 19 }, { 19.5, 19 }, { 19.5, 15.5 } });
        break;
    case ToolType::Copy:
        ink.roundedRect(9, 9, 11.5, 11.5, 2.5);
        ink.polyline({ { 3.5, 15 }, { 3.5, 6 }, { 6, 3.5 }, { 15, 3.5 } });
        break;
    case ToolType::Pin:
        ink.polygon({ { 8.6, 3.5 }, { 15.4, 3.5 }, { 14.4, 9.4 }, { 18.4, 13 }, { 18.4, 14 }, { 5.6, 14 },
            { 5.6, 13 }, { 9.6, 9.4 } });
        ink.line(12, 14, 12, 20.5);
        break;
    case ToolType::LongScreenshot:
        ink.roundedRect(6.5, 3.5, 11, 11.5, 5.5);
        ink.line(12, 6.8, 12, 9.2);
        ink.polyline({ { 8.8, 17.6 }, { 12, 20.5 }, { 15.2, 17.6 } });
        break;
    case ToolType::Cloud: {
        const Grid& g = ink.grid();
        QPainterPath outline;
        outline.addEllipse(g.box(3.5, 11.6, 7.5, 7.4));
        QPainterPath puff;
        puff.addEllipse(g.box(6.6, 5, 11, 11));
        outline = outline.united(puff);
        QPainterPath right;
        right.addEllipse(g.box(13.2, 10.8, 7.3, 8.2));
        outline = outline.united(right);
        QPainterPath base;
        base.addRect(g.box(7.2, 14.6, 9.6, 4.4));
        outline = outline.united(base);
        ink.stroke(outline);
        ink.line(12, 16.2, 12, 9.8);
        ink.polyline({ { 9.5, 12.2 }, { 12, 9.7 }, { 14.5, 12.2 } });
        break;
    }
    default: // none, ai_vision and values outside the enumeration
        icons::paintFallbackCircle(ink);
        break;
    }
}

// Letter A as one path (legs over the apex, then the crossbar).
void letterA(GridPainter& ink, double apexY, double leftX, double rightX, double feetY, double barLeft,
    double barRight, double barY)
{
    ink.stroke(ink.path().M(leftX, feetY).L(12, apexY).L(rightX, feetY).M(barLeft, barY).L(barRight, barY));
}

void watermarkFrame(GridPainter& ink)
{
    ink.pen(1.6);
    ink.roundedRect(3.5, 6, 17, 12, 2.5);
}

void dimmedFrame(GridPainter& ink, int alpha)
{
    const QPainterPath frame = ink.roundedRectPath(3.5, 5.5, 17, 13, 2.5);
    const QPainterPath window = ink.roundedRectPath(8.6, 9.6, 6.8, 4.8, 4);
    ink.fill(frame.subtracted(window), alpha);
    ink.pen(1.6);
    ink.stroke(frame);
    ink.stroke(window);
}

void textBackground(GridPainter& ink, double radius)
{
    ink.fillRoundedRect(3.5, 5.5, 17, 13, radius, 55);
    ink.pen(1.5);
    ink.roundedRect(3.5, 5.5, 17, 13, radius);
    letterA(ink, 7.5, 7.2, 16.8, 16.5, 8.736, 15.264, 13.8);
}

using AttrPainter = void (*)(GridPainter& ink, const QRectF& rect);

void watermarkBlock(GridPainter& ink, double x, double y)
{
    watermarkFrame(ink);
    ink.fillRoundedRect(x, y, 5.4, 3.6, 0.8);
}

// The attribute bar's icons in list order.
const icons::NamedDrawing<AttrPainter> kAttributes[] = {
    { "rect", [](GridPainter& ink, const QRectF&) { ink.roundedRect(3.5, 6, 17, 12, 2.5); } },
    { "circle", [](GridPainter& ink, const QRectF&) { ink.ellipse(3, 6, 18, 12); } },
    { "freehand",
        [](GridPainter& ink, const QRectF&) {
            ink.stroke(
                ink.path().M(3.5, 15.5).C(6.5, 8, 9.5, 20.5, 12.5, 13).C(14.8, 7.8, 17.2, 12, 20.5, 7.5));
        } },
    { "markerRect",
        [](GridPainter& ink, const QRectF&) {
            ink.fillRoundedRect(4, 6.5, 16, 11, 2, 70);
            ink.pen(1.3, 210);
            ink.roundedRect(4, 6.5, 16, 11, 2);
        } },
    { "snapLine",
        [](GridPainter& ink, const QRectF&) {
            ink.fillRoundedRect(3.5, 7.5, 17, 9, 2.4, 70);
            ink.roundedRect(3.5, 7.5, 17, 9, 2.4);
            ink.line(7, 12, 13, 12);
            ink.line(16.8, 9.8, 16.8, 14.2);
        } },
    { "mosaicBlocks",
        [](GridPainter& ink, const QRectF&) {
            ink.pen(1.7);
            ink.roundedRect(4, 4, 7, 7, 1.2);
            ink.roundedRect(13, 13, 7, 7, 1.2);
            ink.fillRoundedRect(13, 4, 7, 7, 1.2);
            ink.fillRoundedRect(4, 13, 7, 7, 1.2);
        } },
    { "blurDrop",
        [](GridPainter& ink, const QRectF&) {
            ink.stroke(ink.path()
                           .M(12, 3.4)
                           .C(9.3, 8, 6.2, 11, 6.2, 13.8)
                           .arcTo(6.2, 8, 11.6, 11.6, 180, 180)
                           .C(17.8, 11, 14.7, 8, 12, 3.4));
        } },
    { "dim1", [](GridPainter& ink, const QRectF&) { dimmedFrame(ink, 60); } },
    { "dim2", [](GridPainter& ink, const QRectF&) { dimmedFrame(ink, 135); } },
    { "dim3", [](GridPainter& ink, const QRectF&) { dimmedFrame(ink, 215); } },
    { "textStd", [](GridPainter& ink, const QRectF&) { letterA(ink, 6.5, 6, 18, 18, 7.92, 16.08, 14.55); } },
    { "textBorder",
        [](GridPainter& ink, const QRectF&) {
            ink.pen(4.6, 90);
            letterA(ink, 6.5, 6, 18, 18, 7.92, 16.08, 14.55);
            ink.basePen();
            letterA(ink, 6.5, 6, 18, 18, 7.92, 16.08, 14.55);
        } },
    { "textBg", [](GridPainter& ink, const QRectF&) { textBackground(ink, 2); } },
    { "textRound", [](GridPainter& ink, const QRectF&) { textBackground(ink, 5.5); } },
    { "thickness",
        [](GridPainter& ink, const QRectF&) {
            const double widths[] = { 1.2, 2.2, 3.4 };
            for (int i = 0; i < 3; ++i) {
                ink.pen(widths[i]);
                ink.line(4.5, 8 + 4 * i, 19.5, 8 + 4 * i);
            }
        } },
    { "fontSize",
        [](GridPainter& ink, const QRectF&) {
            ink.pen(1.7);
            letterA(ink, 4.2, 6.8, 17.2, 13.8, 8.464, 15.536, 10.92);
            ink.pen(1.5);
            ink.line(4.6, 19.2, 19.4, 19.2);
            ink.polyline({ { 7.1, 17.3 }, { 4.6, 19.2 }, { 7.1, 21.1 } });
            ink.polyline({ { 16.9, 17.3 }, { 19.4, 19.2 }, { 16.9, 21.1 } });
        } },
    { "opacity",
        [](GridPainter& ink, const QRectF&) {
            QPainter& painter = ink.painter();
            const QRectF oval = ink.grid().box(3.5, 5.5, 17, 13);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink.colour());
            painter.drawPie(oval, 90 * 16, 180 * 16);
            ink.basePen();
            painter.drawEllipse(oval);
        } },
    { "zoom",
        [](GridPainter& ink, const QRectF& rect) {
            paintToolIcon(ink.painter(), ToolType::Magnifier, rect, ink.colour());
        } },
    { "clock",
        [](GridPainter& ink, const QRectF&) {
            ink.painter().drawArc(ink.grid().circleBox(11.5, 11.5, 8), -10 * 16, 290 * 16);
            ink.polyline({ { 11.5, 7 }, { 11.5, 11.5 }, { 14.6, 13.3 } });
            ink.line(18, 15.6, 18, 20.4);
            ink.line(15.6, 18, 20.4, 18);
        } },
    { "eraserHint",
        [](GridPainter& ink, const QRectF& rect) {
            paintToolIcon(ink.painter(), ToolType::Eraser, rect, ink.colour());
        } },
    { "smartEraseHint",
        [](GridPainter& ink, const QRectF& rect) {
            paintToolIcon(ink.painter(), ToolType::SmartErase, rect, ink.colour());
        } },
    { "eraseSubject",
        [](GridPainter& ink, const QRectF&) {
            ink.pen(1.6, -1, Qt::DashLine);
            ink.roundedRect(3.5, 3.5, 17, 17, 2.5);
            ink.fillCircle(12, 9.8, 2.4);
            ink.fill(ink.path().M(7.4, 18).C(7.4, 13.4, 16.6, 13.4, 16.6, 18).Z());
        } },
    { "eraseBox",
        [](GridPainter& ink, const QRectF&) {
            ink.roundedRect(3.5, 3.5, 17, 17, 2.5);
            ink.pen(1.5, 210);
            ink.line(7.5, 16.5, 16.5, 7.5);
            ink.line(7.5, 12, 12, 7.5);
            ink.line(12, 16.5, 16.5, 12);
        } },
    { "wmTile",
        [](GridPainter& ink, const QRectF&) {
            ink.pen(1.6, 150);
            ink.roundedRect(3.5, 6, 17, 12, 2.5);
            for (const double y : { 8.3, 13.5 }) {
                for (const double x : { 6.2, 10.6, 15.0 })
                    ink.fillRoundedRect(x, y, 2.8, 2.2, 0.8);
            }
        } },
    { "wmTL", [](GridPainter& ink, const QRectF&) { watermarkBlock(ink, 4.1, 7.2); } },
    { "wmTC", [](GridPainter& ink, const QRectF&) { watermarkBlock(ink, 9.3, 7.2); } },
    { "wmTR", [](GridPainter& ink, const QRectF&) { watermarkBlock(ink, 14.5, 7.2); } },
    { "wmBL", [](GridPainter& ink, const QRectF&) { watermarkBlock(ink, 4.1, 13.2); } },
    { "wmBC", [](GridPainter& ink, const QRectF&) { watermarkBlock(ink, 9.3, 13.2); } },
    { "wmBR", [](GridPainter& ink, const QRectF&) { watermarkBlock(ink, 14.5, 13.2); } },
    { "wmCenter",
        [](GridPainter& ink, const QRectF&) {
            watermarkFrame(ink);
            ink.fillRoundedRect(9, 10, 6, 4, 0.8);
        } },
};

QString arrowStyleResource(ArrowStyle style)
{
    switch (style) {
    case ArrowStyle::Standard:
        return QStringLiteral(":/icons/param_arrow.svg");
    case ArrowStyle::Wedge:
        return QStringLiteral(":/icons/param_arrow_xie_fille.svg");
    case ArrowStyle::WedgeOutline:
        return QStringLiteral(":/icons/param_arrow_xie_blank.svg");
    case ArrowStyle::Line:
        return QStringLiteral(":/icons/param_line.svg");
    case ArrowStyle::Double:
        return QStringLiteral(":/icons/param_arrow_double.svg");
    }
    return QString();
}

} // namespace

void paintToolIcon(QPainter& painter, ToolType tool, const QRectF& rect, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    GridPainter ink(painter, Grid::stretched(rect, toolScale(tool)), colour, kBasePenWidth);
    paintTool(ink, tool);
    painter.restore();
}

QIcon toolIcon(ToolType tool, const QColor& colour, int size)
{
    return icons::twoScaleIcon(
        size, [&](QPainter& painter, const QRectF& rect) { paintToolIcon(painter, tool, rect, colour); });
}

bool hasBrandIcon(ToolType)
{
    return false;
}

void paintGearIcon(QPainter& painter, const QRectF& rect, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double unit = rect.width() / 24.0;
    GridPainter ink(painter, Grid::stretched(rect), colour, kBasePenWidth);
    const QPointF centre = rect.center();
    const auto at = [&](double radius, double degrees) {
        const double angle = degrees * M_PI / 180.0;
        return centre + QPointF(std::cos(angle), std::sin(angle)) * radius * unit;
    };
    constexpr double kRoot = 7.2;
    constexpr double kTip = 9.4;
    QPainterPath outline;
    outline.moveTo(at(kRoot, -90.0 - 12.15));
    for (int k = 0; k < 8; ++k) {
        const double theta = -90.0 + 45.0 * k;
        outline.lineTo(at(kTip, theta - 7.65));
        outline.lineTo(at(kTip, theta + 7.65));
        outline.lineTo(at(kRoot, theta + 12.15));
        const double from = theta + 12.15;
        const double to = theta + 45.0 - 12.15;
        for (int step = 1; step <= 3; ++step)
            outline.lineTo(at(kRoot, from + (to - from) * step / 4.0));
        if (k < 7)
            outline.lineTo(at(kRoot, to));
    }
    outline.closeSubpath();
    painter.drawPath(outline);
    painter.drawEllipse(centre, 3 * unit, 3 * unit);
    painter.restore();
}

QIcon arrowStyleIcon(ArrowStyle style, const QColor& colour, int size)
{
    ensureIconResources();
    const QString path = arrowStyleResource(style);
    QIcon icon;
    if (size <= 0)
        return icon;
    for (const int ratio : { 1, 2 }) {
        const int pixels = ratio * size;
        QPixmap pixmap(pixels, pixels);
        pixmap.fill(Qt::transparent);
        if (!path.isEmpty()) {
            QSvgRenderer renderer(path);
            if (renderer.isValid()) {
                QPainter painter(&pixmap);
                painter.setRenderHint(QPainter::Antialiasing, true);
                renderer.render(&painter, QRectF(0, 0, pixels, pixels));
                // Keep the drawing's coverage, take the colour from `colour`.
                painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
                painter.fillRect(pixmap.rect(), colour);
                painter.end();
            }
        }
        pixmap.setDevicePixelRatio(ratio);
        icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    }
    return icon;
}

QStringList attrIconNames()
{
    return icons::drawingNames(kAttributes);
}

void paintAttrIcon(QPainter& painter, const QString& name, const QRectF& rect, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    GridPainter ink(painter, Grid::stretched(rect), colour, kBasePenWidth);
    if (const AttrPainter paint = icons::findDrawing(kAttributes, name))
        paint(ink, rect);
    painter.restore();
}

QIcon attrIcon(const QString& name, const QColor& colour, int size)
{
    return icons::twoScaleIcon(
        size, [&](QPainter& painter, const QRectF& rect) { paintAttrIcon(painter, name, rect, colour); });
}

} // namespace kivrel::ui
