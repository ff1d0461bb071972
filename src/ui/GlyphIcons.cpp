#include "ui/GlyphIcons.h"

#include "ui/IconGrid.h"

#include <QPainter>

namespace kivrel::ui {

using icons::Grid;
using icons::GridPainter;

namespace {

using GlyphPainter = void (*)(GridPainter& ink, const QRectF& rect);

void hand(GridPainter& ink, const QRectF&)
{
    ink.pen(1.9);
    ink.line(12, 3, 12, 21);
    ink.line(3, 12, 21, 12);
    ink.polyline({ { 9.5, 0.5 }, { 12, 3 }, { 14.5, 0.5 } });
    ink.polyline({ { 9.5, 23.5 }, { 12, 21 }, { 14.5, 23.5 } });
    ink.polyline({ { 0.5, 9.5 }, { 3, 12 }, { 0.5, 14.5 } });
    ink.polyline({ { 23.5, 9.5 }, { 21, 12 }, { 23.5, 14.5 } });
}

void addImage(GridPainter& ink, const QRectF&)
{
    ink.roundedRect(3.5, 5.5, 14, 15, 2.5);
    ink.pen(2);
    ink.line(18, 3, 18, 11);
    ink.line(14, 7, 22, 7);
}

void restart(GridPainter& ink, const QRectF&)
{
    ink.stroke(ink.path().M(19, 12).arcTo(5, 5, 14, 14, 0, 300));
    ink.polyline({ { 15.5, 3.5 }, { 19, 7 }, { 15.5, 10.5 } });
}

void mic(GridPainter& ink, bool filled)
{
    if (filled)
        ink.fillRoundedRect(9, 3, 6, 11, 3);
    ink.roundedRect(9, 3, 6, 11, 3);
    ink.stroke(ink.path().M(5.5, 11).C(5.5, 17, 18.5, 17, 18.5, 11));
    ink.line(12, 16.5, 12, 20.5);
    ink.line(8.5, 20.5, 15.5, 20.5);
}

QPainterPath speakerBody(const GridPainter& ink)
{
    return ink.polygonPath({ { 4, 9.5 }, { 8, 9.5 }, { 13, 5 }, { 13, 19 }, { 8, 14.5 }, { 4, 14.5 } });
}

// The glyphs in sheet order. Pairs that share a drawing share a painter.
const icons::NamedDrawing<GlyphPainter> kGlyphs[] = {
    { "crop",
        [](GridPainter& ink, const QRectF&) {
            ink.polyline({ { 7, 3 }, { 7, 17 }, { 21, 17 } });
            ink.polyline({ { 3, 7 }, { 17, 7 }, { 17, 21 } });
        } },
    { "background",
        [](GridPainter& ink, const QRectF&) {
            ink.roundedRect(3.5, 4.5, 17, 15, 2.5);
            ink.fillCircle(9, 9.5, 1.5);
            ink.fill(
                ink.polygonPath({ { 4.5, 18.5 }, { 10, 12.5 }, { 14, 16 }, { 16.5, 13.5 }, { 19.5, 18.5 } }));
        } },
    { "flip",
        [](GridPainter& ink, const QRectF&) {
            ink.line(12, 3, 12, 21);
            ink.polygon({ { 9.5, 7 }, { 4, 18 }, { 9.5, 18 } });
            const QPainterPath right = ink.polygonPath({ { 14.5, 7 }, { 20, 18 }, { 14.5, 18 } });
            ink.fill(right);
            ink.stroke(right);
        } },
    { "hand", hand },
    { "move", hand },
    { "addImage", addImage },
    { "stitch", addImage },
    { "rotate",
        [](GridPainter& ink, const QRectF&) {
            ink.stroke(ink.path().M(5, 11).arcTo(5, 5, 14, 14, 180, -270));
            ink.polyline({ { 1.5, 8.5 }, { 5, 12 }, { 8.5, 8.5 } });
        } },
    { "trash",
        [](GridPainter& ink, const QRectF&) {
            ink.line(5, 7, 19, 7);
            ink.roundedRect(7, 7, 10, 13, 1.5);
            ink.line(10, 4, 14, 4);
            ink.line(10, 11, 10, 16);
            ink.line(14, 11, 14, 16);
        } },
    { "capture",
        [](GridPainter& ink, const QRectF&) {
            ink.pen(1.9);
            ink.polyline({ { 4, 9 }, { 4, 4 }, { 9, 4 } });
            ink.polyline({ { 15, 4 }, { 20, 4 }, { 20, 9 } });
            ink.polyline({ { 4, 15 }, { 4, 20 }, { 9, 20 } });
            ink.polyline({ { 15, 20 }, { 20, 20 }, { 20, 15 } });
            ink.fillCircle(12, 12, 2);
        } },
    { "record",
        [](GridPainter& ink, const QRectF& rect) {
            paintToolIcon(ink.painter(), ToolType::Record, rect, ink.colour());
        } },
    { "mic", [](GridPainter& ink, const QRectF&) { mic(ink, false); } },
    { "micFill", [](GridPainter& ink, const QRectF&) { mic(ink, true); } },
    { "speaker",
        [](GridPainter& ink, const QRectF&) {
            ink.stroke(speakerBody(ink));
            ink.stroke(ink.path().M(16, 9).C(17.6, 10.6, 17.6, 13.4, 16, 15));
            ink.stroke(ink.path().M(18.5, 6.5).C(21.5, 9.5, 21.5, 14.5, 18.5, 17.5));
        } },
    { "speakerOff",
        [](GridPainter& ink, const QRectF&) {
            ink.stroke(speakerBody(ink));
            ink.line(16.5, 9.5, 21, 14.5);
            ink.line(21, 9.5, 16.5, 14.5);
        } },
    { "camera",
        [](GridPainter& ink, const QRectF&) {
            ink.circle(12, 12, 8.5);
            ink.circle(12, 10.3, 2.8);
            ink.stroke(ink.path().M(6.6, 18.4).C(8, 14.6, 16, 14.6, 17.4, 18.4));
        } },
    { "click",
        [](GridPainter& ink, const QRectF&) {
            ink.stroke(ink.path()
                           .M(9.5, 12)
                           .L(9.5, 5.5)
                           .C(9.5, 3.8, 12.5, 3.8, 12.5, 5.5)
                           .L(12.5, 11)
                           .L(17, 12)
                           .C(18.6, 12.4, 19, 13.4, 18.8, 14.6)
                           .L(18, 18.6)
                           .C(17.7, 20, 16.8, 20.6, 15.6, 20.6)
                           .L(11.5, 20.6)
                           .C(10.4, 20.6, 9.7, 20, 9.2, 19.2)
                           .L(6.2, 14.2)
                           .C(5.6, 13, 7.2, 12, 8.2, 13)
                           .L(9.5, 14.5));
        } },
    { "keyboard",
        [](GridPainter& ink, const QRectF&) {
            ink.roundedRect(2.5, 6, 19, 12, 2.5);
            ink.pen(1.6);
            for (const double x : { 6.0, 10.0, 14.0, 18.0 })
                ink.dot(x, 10, 0.1);
            ink.line(8, 14.2, 16, 14.2);
        } },
    { "fullscreen",
        [](GridPainter& ink, const QRectF&) {
            ink.line(4.5, 4.5, 10, 10);
            ink.polyline({ { 10, 6.5 }, { 10, 10 }, { 6.5, 10 } });
            ink.line(19.5, 19.5, 14, 14);
            ink.polyline({ { 14, 17.5 }, { 14, 14 }, { 17.5, 14 } });
        } },
    { "restore",
        [](GridPainter& ink, const QRectF&) {
            ink.line(10, 10, 15.5, 15.5);
            ink.polyline({ { 15.5, 12 }, { 15.5, 15.5 }, { 12, 15.5 } });
            ink.line(14, 14, 8.5, 8.5);
            ink.polyline({ { 8.5, 12 }, { 8.5, 8.5 }, { 12, 8.5 } });
        } },
    { "minimize",
        [](GridPainter& ink, const QRectF&) {
            ink.line(5, 19, 11, 13);
            ink.polyline({ { 6, 13 }, { 11, 13 }, { 11, 18 } });
            ink.line(19, 5, 13, 11);
            ink.polyline({ { 18, 11 }, { 13, 11 }, { 13, 6 } });
        } },
    { "close",
        [](GridPainter& ink, const QRectF&) {
            ink.pen(2);
            ink.line(6.5, 6.5, 17.5, 17.5);
            ink.line(17.5, 6.5, 6.5, 17.5);
        } },
    { "play",
        [](GridPainter& ink, const QRectF&) {
            ink.fill(ink.polygonPath({ { 8, 5 }, { 19, 12 }, { 8, 19 } }));
        } },
    { "pause",
        [](GridPainter& ink, const QRectF&) {
            ink.fillRoundedRect(7, 5, 3.8, 14, 1.2);
            ink.fillRoundedRect(13.2, 5, 3.8, 14, 1.2);
        } },
    { "split",
        [](GridPainter& ink, const QRectF&) {
            ink.roundedRect(3.5, 7, 6.5, 10, 2);
            ink.roundedRect(14, 7, 6.5, 10, 2);
            ink.line(12, 3.5, 12, 20.5);
        } },
    { "restart", restart },
    { "reset", restart },
    { "video",
        [](GridPainter& ink, const QRectF&) {
            ink.roundedRect(3, 6, 13, 12, 2.5);
            ink.polyline({ { 16, 11 }, { 21, 8 }, { 21, 16 }, { 16, 13 } });
        } },
    { "info",
        [](GridPainter& ink, const QRectF&) {
            ink.circle(12, 12, 8.5);
            ink.pen(2);
            ink.line(12, 11, 12, 16.5);
            ink.line(12, 7.7, 12.05, 7.7);
        } },
    { "plus",
        [](GridPainter& ink, const QRectF&) {
            ink.pen(2);
            ink.line(12, 5.5, 12, 18.5);
            ink.line(5.5, 12, 18.5, 12);
        } },
    { "gif",
        [](GridPainter& ink, const QRectF&) {
            ink.roundedRect(2.5, 6, 19, 12, 3);
            ink.pen(1.6);
            ink.stroke(ink.path().M(9.5, 10).C(6.5, 8.5, 6.5, 15.5, 9.5, 14).L(9.5, 12.3).L(8.3, 12.3));
            ink.line(12, 9.5, 12, 14.5);
            ink.polyline({ { 18, 9.5 }, { 14.8, 9.5 }, { 14.8, 14.5 } });
            ink.line(14.8, 12, 17.5, 12);
        } },
    { "minus",
        [](GridPainter& ink, const QRectF&) {
            ink.pen(2);
            ink.line(5.5, 12, 18.5, 12);
        } },
    { "clipboard",
        [](GridPainter& ink, const QRectF&) {
            ink.roundedRect(5.5, 5.5, 13, 15, 2.5);
            ink.roundedRect(9, 3, 6, 5, 1.5);
        } },
    { "chevronDown",
        [](GridPainter& ink, const QRectF&) {
            ink.pen(2);
            ink.polyline({ { 7, 9.5 }, { 12, 14.5 }, { 17, 9.5 } });
        } },
    { "folder",
        [](GridPainter& ink, const QRectF&) {
            ink.stroke(ink.path()
                           .M(3.5, 7.5)
                           .L(3.5, 18)
                           .C(3.5, 19, 4.2, 19.5, 5, 19.5)
                           .L(19, 19.5)
                           .C(19.8, 19.5, 20.5, 19, 20.5, 18)
                           .L(20.5, 9.5)
                           .C(20.5, 8.6, 19.9, 8, 19, 8)
                           .L(11.5, 8)
                           .L(9.5, 5.5)
                           .L(5, 5.5)
                           .C(4.2, 5.5, 3.5, 6.2, 3.5, 7.5));
        } },
    { "export",
        [](GridPainter& ink, const QRectF&) {
            ink.line(12, 14.5, 12, 3.5);
            ink.polyline({ { 8, 7.5 }, { 12, 3.5 }, { 16, 7.5 } });
            ink.stroke(ink.path()
                           .M(5, 12)
                           .L(5, 18.5)
                           .C(5, 19.4, 5.6, 20, 6.5, 20)
                           .L(17.5, 20)
                           .C(18.4, 20, 19, 19.4, 19, 18.5)
                           .L(19, 12));
        } },
    { "fit",
        [](GridPainter& ink, const QRectF&) {
            ink.polyline({ { 4, 9 }, { 4, 4 }, { 9, 4 } });
            ink.polyline({ { 20, 9 }, { 20, 4 }, { 15, 4 } });
            ink.polyline({ { 4, 15 }, { 4, 20 }, { 9, 20 } });
            ink.polyline({ { 20, 15 }, { 20, 20 }, { 15, 20 } });
        } },
    { "check",
        [](GridPainter& ink, const QRectF&) {
            ink.pen(2.4);
            ink.polyline({ { 5.5, 12.5 }, { 10, 17 }, { 18.5, 7 } });
        } },
};

} // namespace

QIcon glyphIcon(const QString& name, const QColor& colour, int size)
{
    if (name.startsWith(QLatin1String("ed_")))
        return editorGlyphIcon(name, colour, size);
    const GlyphPainter paint = icons::findDrawing(kGlyphs, name);
    return icons::twoScaleIcon(size, [&](QPainter& painter, const QRectF& rect) {
        GridPainter ink(painter, Grid::square(rect), colour, 1.8);
        if (paint)
            paint(ink, rect);
        else
            icons::paintFallbackCircle(ink);
    });
}

QStringList glyphNames()
{
    return icons::drawingNames(kGlyphs);
}

} // namespace kivrel::ui
