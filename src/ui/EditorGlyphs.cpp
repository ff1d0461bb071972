#include "ui/EditorGlyphs.h"

#include "ui/IconGrid.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace kivrel::ui {

using icons::Grid;
using icons::GridPainter;

namespace {

constexpr double kBasePenWidth = 1.75;
constexpr int kTint = 70;

using GlyphPainter = void (*)(GridPainter& ink);

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

// Arc of the circle centred (12, 12) radius 7.2 from `start` sweeping
// `sweep` degrees, with an arrow head at its end: two strokes 4.2 long at
// 38 degrees either side of the way back along the arc.
void arcArrow(GridPainter& ink, double start, double sweep)
{
    constexpr double kCentre = 12.0;
    constexpr double kRadius = 7.2;
    ink.stroke(ink.path().arcMoveTo(4.8, 4.8, 14.4, 14.4, start).arcTo(4.8, 4.8, 14.4, 14.4, start, sweep));

    const double end = radians(start + sweep);
    const double ex = kCentre + kRadius * std::cos(end);
    const double ey = kCentre - kRadius * std::sin(end);
    // Screen direction of travel for growing angles is (-sin, -cos); the way
    // back is the opposite, flipped again for a negative sweep.
    const double sign = sweep < 0 ? -1.0 : 1.0;
    const double back = std::atan2(sign * std::cos(end), sign * std::sin(end));
    constexpr double kArm = 4.2;
    const double spread = radians(38.0);
    ink.polyline({ { ex + kArm * std::cos(back - spread), ey + kArm * std::sin(back - spread) }, { ex, ey },
        { ex + kArm * std::cos(back + spread), ey + kArm * std::sin(back + spread) } });
}

void speakerBody(GridPainter& ink)
{
    ink.polygon({ { 4, 9.8 }, { 7.6, 9.8 }, { 12.4, 5.8 }, { 12.4, 18.2 }, { 7.6, 14.2 }, { 4, 14.2 } });
}

void mic(GridPainter& ink)
{
    ink.roundedRect(9, 3.5, 6, 10.1, 3);
    ink.stroke(ink.path().M(6.3, 11).Q(6.3, 17.2, 12, 17.2).Q(17.7, 17.2, 17.7, 11));
    ink.line(12, 17.2, 12, 20.5);
    ink.line(8.8, 20.5, 15.2, 20.5);
}

void background(GridPainter& ink)
{
    ink.roundedRect(3.5, 4.5, 17, 15, 3);
    ink.circle(8.8, 9.6, 1.8);
    ink.polyline({ { 4.5, 17.2 }, { 9.6, 12.4 }, { 13.2, 15.8 }, { 15.6, 13.6 }, { 19.5, 17.4 } });
}

void chevron(GridPainter& ink, std::initializer_list<QPointF> points)
{
    ink.pen(2);
    ink.polyline(points);
}

void sidebarFrame(GridPainter& ink)
{
    ink.roundedRect(3.5, 5, 17, 14, 3);
    ink.line(9.5, 5, 9.5, 19);
}

QPainterPath cloudOutline(const GridPainter& ink)
{
    QPainterPath outline = ink.circlePath(7.3, 13.9, 3.6);
    outline = outline.united(ink.circlePath(11.9, 10.7, 4.7));
    outline = outline.united(ink.circlePath(16.9, 13.8, 3.6));
    QPainterPath base;
    base.addRect(ink.grid().box(7.3, 13.9, 9.6, 3.6));
    return outline.united(base).simplified();
}

void eye(GridPainter& ink)
{
    ink.stroke(ink.path()
                   .M(2.8, 12)
                   .C(5.4, 6.6, 8.6, 5.2, 12, 5.2)
                   .C(15.4, 5.2, 18.6, 6.6, 21.2, 12)
                   .C(18.6, 17.4, 15.4, 18.8, 12, 18.8)
                   .C(8.6, 18.8, 5.4, 17.4, 2.8, 12));
    ink.circle(12, 12, 3.1);
}

// Corner brackets of a square from `lo` to `hi` with arms `arm` long.
void brackets(GridPainter& ink, double lo, double hi, double arm)
{
    ink.polyline({ { lo, lo + arm }, { lo, lo }, { lo + arm, lo } });
    ink.polyline({ { hi - arm, lo }, { hi, lo }, { hi, lo + arm } });
    ink.polyline({ { hi, hi - arm }, { hi, hi }, { hi - arm, hi } });
    ink.polyline({ { lo + arm, hi }, { lo, hi }, { lo, hi - arm } });
}

// The glyph set in list order.
const icons::NamedDrawing<GlyphPainter> kGlyphs[] = {
    { "ed_edit",
        [](GridPainter& ink) {
            ink.polygon({ { 14.6, 5.4 }, { 18.6, 9.4 }, { 9.2, 18.8 }, { 4.6, 19.4 }, { 5.2, 14.8 } });
            ink.line(12.4, 7.6, 16.4, 11.6);
        } },
    { "ed_crop",
        [](GridPainter& ink) {
            ink.polyline({ { 6.5, 3.5 }, { 6.5, 17.5 }, { 20.5, 17.5 } });
            ink.polyline({ { 3.5, 6.5 }, { 17.5, 6.5 }, { 17.5, 20.5 } });
        } },
    { "ed_background", background },
    { "ed_stitch",
        [](GridPainter& ink) {
            ink.roundedRect(5, 3.5, 14, 7.1, 2.6);
            ink.roundedRect(5, 13.4, 14, 7.1, 2.6);
        } },
    { "ed_cursor",
        [](GridPainter& ink) {
            ink.polygon({ { 6.5, 4 }, { 6.5, 18 }, { 10.2, 14.6 }, { 12.9, 20 }, { 15.3, 18.9 },
                { 12.7, 13.6 }, { 17.8, 13.3 } });
        } },
    { "ed_camera",
        [](GridPainter& ink) {
            ink.roundedRect(3.5, 7, 17, 12.5, 3.2);
            ink.circle(12, 13.2, 3.3);
            ink.polyline({ { 8.4, 7 }, { 9.7, 4.8 }, { 14.3, 4.8 }, { 15.6, 7 } });
        } },
    { "ed_keyboard",
        [](GridPainter& ink) {
            ink.roundedRect(2.8, 6.2, 18.4, 11.6, 2.8);
            for (const double x : { 6.5, 10.2, 13.8, 17.5 })
                ink.dot(x, 10.2);
            ink.line(8, 14.2, 16, 14.2);
        } },
    { "ed_zoom",
        [](GridPainter& ink) {
            ink.circle(10.5, 10.5, 6.4);
            ink.line(15.3, 15.3, 20.2, 20.2);
            ink.line(8, 10.5, 13, 10.5);
            ink.line(10.5, 8, 10.5, 13);
        } },
    { "ed_split",
        [](GridPainter& ink) {
            ink.roundedRect(3.5, 8, 6.3, 8, 2.2);
            ink.roundedRect(14.2, 8, 6.3, 8, 2.2);
            ink.line(12, 4, 12, 20);
        } },
    { "ed_trash",
        [](GridPainter& ink) {
            ink.line(4.8, 6.8, 19.2, 6.8);
            ink.polyline({ { 9.5, 6.8 }, { 9.5, 4.6 }, { 14.5, 4.6 }, { 14.5, 6.8 } });
            ink.stroke(ink.path()
                           .M(6.6, 6.8)
                           .L(7.5, 18.2)
                           .Q(7.6, 19.6, 9, 19.6)
                           .L(15, 19.6)
                           .Q(16.4, 19.6, 16.5, 18.2)
                           .L(17.4, 6.8));
            ink.line(10.2, 10.6, 10.2, 16);
            ink.line(13.8, 10.6, 13.8, 16);
        } },
    { "ed_loop",
        [](GridPainter& ink) {
            ink.stroke(ink.path().M(4.5, 12).L(4.5, 10.5).Q(4.5, 7.5, 7.5, 7.5).L(19.5, 7.5));
            ink.polyline({ { 16.5, 4.5 }, { 19.5, 7.5 }, { 16.5, 10.5 } });
            ink.stroke(ink.path().M(19.5, 12).L(19.5, 13.5).Q(19.5, 16.5, 16.5, 16.5).L(4.5, 16.5));
            ink.polyline({ { 7.5, 13.5 }, { 4.5, 16.5 }, { 7.5, 19.5 } });
        } },
    { "ed_speaker",
        [](GridPainter& ink) {
            speakerBody(ink);
            ink.stroke(ink.path().M(15.6, 9.3).Q(17.6, 12, 15.6, 14.7));
            ink.stroke(ink.path().M(18.3, 6.6).Q(21.7, 12, 18.3, 17.4));
        } },
    { "ed_speakerOff",
        [](GridPainter& ink) {
            speakerBody(ink);
            ink.line(15.8, 9.6, 20.4, 14.4);
            ink.line(20.4, 9.6, 15.8, 14.4);
        } },
    { "ed_mic", mic },
    { "ed_micOff",
        [](GridPainter& ink) {
            mic(ink);
            ink.pen(1.9);
            ink.line(4.5, 4.5, 19.5, 19.5);
        } },
    { "ed_play",
        [](GridPainter& ink) {
            const QPainterPath triangle = ink.polygonPath({ { 8.4, 5.9 }, { 18.2, 12 }, { 8.4, 18.1 } });
            ink.fill(triangle);
            ink.pen(2.6);
            ink.stroke(triangle);
        } },
    { "ed_pause",
        [](GridPainter& ink) {
            ink.fillRoundedRect(7, 5.5, 3.6, 13, 1.6);
            ink.fillRoundedRect(13.4, 5.5, 3.6, 13, 1.6);
        } },
    { "ed_move",
        [](GridPainter& ink) {
            ink.line(12, 5, 12, 19);
            ink.line(5, 12, 19, 12);
            ink.polyline({ { 9.6, 7.4 }, { 12, 5 }, { 14.4, 7.4 } });
            ink.polyline({ { 9.6, 16.6 }, { 12, 19 }, { 14.4, 16.6 } });
            ink.polyline({ { 7.4, 9.6 }, { 5, 12 }, { 7.4, 14.4 } });
            ink.polyline({ { 16.6, 9.6 }, { 19, 12 }, { 16.6, 14.4 } });
        } },
    { "ed_fit", [](GridPainter& ink) { brackets(ink, 4.5, 19.5, 4.6); } },
    { "ed_plus",
        [](GridPainter& ink) {
            ink.line(12, 6, 12, 18);
            ink.line(6, 12, 18, 12);
        } },
    { "ed_minus", [](GridPainter& ink) { ink.line(6, 12, 18, 12); } },
    { "ed_export",
        [](GridPainter& ink) {
            ink.line(12, 14, 12, 4.6);
            ink.polyline({ { 8.3, 8.2 }, { 12, 4.6 }, { 15.7, 8.2 } });
            ink.stroke(ink.path()
                           .M(5.5, 12.5)
                           .L(5.5, 18)
                           .Q(5.5, 19.6, 7.1, 19.6)
                           .L(16.9, 19.6)
                           .Q(18.5, 19.6, 18.5, 18)
                           .L(18.5, 12.5));
        } },
    { "ed_rotate", [](GridPainter& ink) { arcArrow(ink, 230, 280); } },
    { "ed_reset", [](GridPainter& ink) { arcArrow(ink, 130, -280); } },
    { "ed_flip",
        [](GridPainter& ink) {
            ink.line(12, 3.5, 12, 20.5);
            ink.polygon({ { 9.3, 7.2 }, { 4.2, 18 }, { 9.3, 18 } });
            ink.polygon({ { 14.7, 7.2 }, { 19.8, 18 }, { 14.7, 18 } });
        } },
    { "ed_pick",
        [](GridPainter& ink) {
            brackets(ink, 4, 20, 4.6);
            ink.fillCircle(12, 12, 1.9);
        } },
    { "ed_addImage",
        [](GridPainter& ink) {
            ink.roundedRect(3.5, 9, 12, 11.5, 2.8);
            ink.line(17.9, 3.6, 17.9, 9.2);
            ink.line(15.1, 6.4, 20.7, 6.4);
            ink.polyline({ { 5.4, 18 }, { 9.4, 13.8 }, { 12.2, 16.6 }, { 13.8, 15.2 } });
        } },
    { "ed_folder",
        [](GridPainter& ink) {
            ink.stroke(ink.path()
                           .M(3.5, 7.8)
                           .L(3.5, 17.8)
                           .Q(3.5, 19.5, 5.2, 19.5)
                           .L(18.8, 19.5)
                           .Q(20.5, 19.5, 20.5, 17.8)
                           .L(20.5, 10)
                           .Q(20.5, 8.4, 18.8, 8.4)
                           .L(11.6, 8.4)
                           .L(9.6, 5.8)
                           .L(5.2, 5.8)
                           .Q(3.5, 5.8, 3.5, 7.8));
        } },
    { "ed_clipboard",
        [](GridPainter& ink) {
            ink.roundedRect(5.5, 5.5, 13, 15, 2.6);
            ink.roundedRect(9, 3, 6, 4.6, 1.6);
        } },
    { "ed_check",
        [](GridPainter& ink) {
            ink.pen(2.1);
            ink.polyline({ { 5.5, 12.6 }, { 10, 17 }, { 18.5, 7.6 } });
        } },
    { "ed_auto",
        [](GridPainter& ink) {
            ink.pen(1.6);
            ink.stroke(icons::starPath(ink.grid(), 10, 13.4, 8, 6.8, 2.4));
            ink.stroke(icons::starPath(ink.grid(), 18.2, 6, 8, 3, 1.1));
        } },
    { "ed_undo",
        [](GridPainter& ink) {
            ink.stroke(ink.path()
                           .M(5, 10.5)
                           .L(13.6, 10.5)
                           .Q(19.5, 10.5, 19.5, 15.2)
                           .Q(19.5, 19.6, 14.8, 19.6)
                           .L(9.5, 19.6));
            ink.polyline({ { 9, 6 }, { 5, 10.5 }, { 9, 15 } });
        } },
    { "ed_redo",
        [](GridPainter& ink) {
            ink.stroke(ink.path()
                           .M(19, 10.5)
                           .L(10.4, 10.5)
                           .Q(4.5, 10.5, 4.5, 15.2)
                           .Q(4.5, 19.6, 9.2, 19.6)
                           .L(14.5, 19.6));
            ink.polyline({ { 15, 6 }, { 19, 10.5 }, { 15, 15 } });
        } },
    { "ed_pin",
        [](GridPainter& ink) {
            ink.line(9.4, 4, 14.6, 4);
            ink.polyline({ { 9.9, 4 }, { 9.9, 9.8 }, { 7, 13 }, { 17, 13 }, { 14.1, 9.8 }, { 14.1, 4 } });
            ink.line(12, 13, 12, 20.4);
        } },
    { "ed_save",
        [](GridPainter& ink) {
            ink.line(12, 4.4, 12, 14);
            ink.polyline({ { 8.3, 10.4 }, { 12, 14 }, { 15.7, 10.4 } });
            ink.stroke(ink.path()
                           .M(5.5, 13.5)
                           .L(5.5, 18)
                           .Q(5.5, 19.6, 7.1, 19.6)
                           .L(16.9, 19.6)
                           .Q(18.5, 19.6, 18.5, 18)
                           .L(18.5, 13.5));
        } },
    { "ed_copy",
        [](GridPainter& ink) {
            ink.roundedRect(8.6, 8.6, 11, 11, 2.6);
            ink.stroke(ink.path()
                           .M(15.4, 8.6)
                           .L(15.4, 6.9)
                           .Q(15.4, 4.4, 12.9, 4.4)
                           .L(6.9, 4.4)
                           .Q(4.4, 4.4, 4.4, 6.9)
                           .L(4.4, 12.9)
                           .Q(4.4, 15.4, 6.9, 15.4)
                           .L(8.6, 15.4));
        } },
    { "ed_close",
        [](GridPainter& ink) {
            ink.pen(1.9);
            ink.line(6.5, 6.5, 17.5, 17.5);
            ink.line(17.5, 6.5, 6.5, 17.5);
        } },
    { "ed_chevronDown",
        [](GridPainter& ink) {
            chevron(ink, { { 7, 9.5 }, { 12, 14.5 }, { 17, 9.5 } });
        } },
    { "ed_chevronUp",
        [](GridPainter& ink) {
            chevron(ink, { { 7, 14.5 }, { 12, 9.5 }, { 17, 14.5 } });
        } },
    { "ed_sidebar",
        [](GridPainter& ink) {
            QPainter& painter = ink.painter();
            const Grid& grid = ink.grid();
            // Tint only the left pane; the clip ends before the strokes.
            painter.save();
            painter.setClipRect(
                QRectF(grid.origin.x(), grid.origin.y(), 9.5 * grid.unit, 24 * grid.unit), Qt::IntersectClip);
            ink.fill(ink.roundedRectPath(3.5, 5, 17, 14, 3), kTint);
            painter.restore();
            sidebarFrame(ink);
        } },
    { "ed_sidebarOff", sidebarFrame },
    { "ed_cloud",
        [](GridPainter& ink) {
            ink.stroke(cloudOutline(ink));
            ink.line(12, 15.4, 12, 10.2);
            ink.polyline({ { 9.6, 12.5 }, { 12, 10.1 }, { 14.4, 12.5 } });
        } },
    { "ed_search",
        [](GridPainter& ink) {
            ink.circle(9.75, 9.75, 5.25);
            ink.line(13.6, 13.6, 19.6, 19.6);
        } },
    { "ed_star",
        [](GridPainter& ink) {
            ink.pen(1.6);
            ink.stroke(icons::starPath(ink.grid(), 12, 12.6, 10, 8, 3.5));
        } },
    { "ed_starFill",
        [](GridPainter& ink) {
            const QPainterPath star = icons::starPath(ink.grid(), 12, 12.6, 10, 8, 3.5);
            ink.fill(star);
            ink.pen(1.6);
            ink.stroke(star);
        } },
    { "ed_tag",
        [](GridPainter& ink) {
            ink.polygon({ { 4.5, 5.5 }, { 12.4, 5.5 }, { 19.5, 12.6 }, { 12.6, 19.5 }, { 4.5, 11.6 } });
            ink.fillCircle(8.6, 9.4, 1.3);
        } },
    { "ed_link",
        [](GridPainter& ink) {
            QPainter& painter = ink.painter();
            const double u = ink.grid().unit;
            painter.save();
            painter.translate(ink.grid().p(12, 12));
            painter.rotate(-45);
            painter.drawRoundedRect(QRectF(-7.6 * u, -3.1 * u, 10.8 * u, 6.2 * u), 3.1 * u, 3.1 * u);
            painter.drawRoundedRect(QRectF(-3.2 * u, -3.1 * u, 10.8 * u, 6.2 * u), 3.1 * u, 3.1 * u);
            painter.restore();
        } },
    { "ed_reveal",
        [](GridPainter& ink) {
            ink.polygon(
                { { 3.8, 7.4 }, { 3.8, 18.6 }, { 20.2, 18.6 }, { 20.2, 9.4 }, { 11.6, 9.4 }, { 9.8, 7.4 } });
        } },
    { "ed_chevronLeft",
        [](GridPainter& ink) {
            chevron(ink, { { 14.5, 7 }, { 9.5, 12 }, { 14.5, 17 } });
        } },
    { "ed_chevronRight",
        [](GridPainter& ink) {
            chevron(ink, { { 9.5, 7 }, { 14.5, 12 }, { 9.5, 17 } });
        } },
    { "ed_layoutGrid",
        [](GridPainter& ink) {
            for (const double y : { 4.5, 13.0 }) {
                for (const double x : { 4.5, 13.0 })
                    ink.roundedRect(x, y, 6.5, 6.5, 1.6);
            }
        } },
    { "ed_layoutJustified",
        [](GridPainter& ink) {
            ink.roundedRect(4.5, 5, 6, 6, 1.6);
            ink.roundedRect(12.5, 5, 7, 6, 1.6);
            ink.roundedRect(4.5, 13, 9, 6, 1.6);
            ink.roundedRect(15.5, 13, 4, 6, 1.6);
        } },
    { "ed_layoutList",
        [](GridPainter& ink) {
            for (const double y : { 5.2, 10.2, 15.2 }) {
                ink.roundedRect(4.5, y, 4, 3.6, 1.2);
                ink.line(11.5, y + 1.8, 19.5, y + 1.8);
            }
        } },
    { "ed_share",
        [](GridPainter& ink) {
            ink.polyline(
                { { 9, 10.5 }, { 6.5, 10.5 }, { 6.5, 19.5 }, { 17.5, 19.5 }, { 17.5, 10.5 }, { 15, 10.5 } });
            ink.line(12, 4.5, 12, 14.5);
            ink.polyline({ { 8.8, 7.6 }, { 12, 4.4 }, { 15.2, 7.6 } });
        } },
    { "ed_eye", eye },
    { "ed_eyeOff",
        [](GridPainter& ink) {
            eye(ink);
            ink.line(4.6, 4.6, 19.4, 19.4);
        } },
    { "ed_grip",
        [](GridPainter& ink) {
            ink.pen(2.6);
            for (const double y : { 7.0, 12.0, 17.0 }) {
                ink.dot(9.2, y);
                ink.dot(14.8, y);
            }
        } },
    { "ed_steps",
        [](GridPainter& ink) {
            ink.pen(2.4);
            for (const double y : { 6.4, 12.0, 17.6 })
                ink.dot(5, y);
            ink.basePen();
            ink.line(9.2, 6.4, 19.5, 6.4);
            ink.line(9.2, 12, 19.5, 12);
            ink.line(9.2, 17.6, 16.2, 17.6);
        } },
    { "ed_image", background },
    { "ed_video",
        [](GridPainter& ink) {
            ink.roundedRect(3.5, 5.5, 17, 13, 3);
            const QPainterPath play = ink.path().M(10.2, 9.4).L(10.2, 14.6).L(14.8, 12).Z();
            ink.fill(play);
            ink.stroke(play);
        } },
    { "ed_gif",
        [](GridPainter& ink) {
            ink.roundedRect(2.8, 6, 18.4, 12, 3);
            QPainter& painter = ink.painter();
            QFont font = painter.font();
            font.setPixelSize(std::max(6, static_cast<int>(std::lround(7.4 * ink.grid().unit))));
            font.setWeight(QFont::Bold);
            painter.setFont(font);
            painter.setPen(ink.colour());
            painter.drawText(ink.grid().box(2.8, 6, 18.4, 12), Qt::AlignCenter, QStringLiteral("GIF"));
        } },
    { "ed_calendar",
        [](GridPainter& ink) {
            ink.roundedRect(3.5, 5.5, 17, 15, 3);
            ink.line(3.5, 10.4, 20.5, 10.4);
            ink.line(8, 3.6, 8, 7.2);
            ink.line(16, 3.6, 16, 7.2);
        } },
    { "ed_cloudOff",
        [](GridPainter& ink) {
            ink.stroke(cloudOutline(ink));
            ink.line(5, 5.2, 19, 19.2);
        } },
    { "ed_history",
        [](GridPainter& ink) {
            ink.circle(12, 12, 8);
            ink.polyline({ { 12, 7.4 }, { 12, 12 }, { 15.2, 14 } });
        } },
    { "ed_text",
        [](GridPainter& ink) {
            ink.line(4.5, 6.4, 19.5, 6.4);
            ink.line(4.5, 12, 19.5, 12);
            ink.line(4.5, 17.6, 13.8, 17.6);
        } },
    { "ed_tip",
        [](GridPainter& ink) {
            ink.circle(12, 9.6, 4.7);
            ink.line(10.1, 15.8, 13.9, 15.8);
            ink.line(10.9, 18.8, 13.1, 18.8);
        } },
    { "ed_warning",
        [](GridPainter& ink) {
            ink.polygon({ { 12, 4.4 }, { 20.3, 19.2 }, { 3.7, 19.2 } });
            ink.line(12, 9.8, 12, 13.9);
            ink.pen(2.2);
            ink.dot(12, 16.7);
        } },
    { "ed_info",
        [](GridPainter& ink) {
            ink.circle(12, 12, 8);
            ink.line(12, 10.9, 12, 16.1);
            ink.pen(2.2);
            ink.dot(12, 7.8);
        } },
    { "ed_bold",
        [](GridPainter& ink) {
            ink.stroke(ink.path()
                           .M(6, 12)
                           .L(15, 12)
                           .C(17.2, 12, 19, 13.8, 19, 16)
                           .C(19, 18.2, 17.2, 20, 15, 20)
                           .L(7, 20)
                           .Q(6, 20, 6, 19)
                           .L(6, 5)
                           .Q(6, 4, 7, 4)
                           .L(14, 4)
                           .C(16.2, 4, 18, 5.8, 18, 8)
                           .C(18, 10.2, 16.2, 12, 14, 12));
        } },
    { "ed_italic",
        [](GridPainter& ink) {
            ink.pen(1.9);
            ink.line(19, 4, 10, 4);
            ink.line(14, 20, 5, 20);
            ink.line(15, 4, 9, 20);
        } },
    { "ed_strike",
        [](GridPainter& ink) {
            ink.stroke(ink.path()
                           .M(16, 4)
                           .L(9, 4)
                           .C(6.8, 4, 5.4, 5.4, 5.4, 7.6)
                           .M(14, 12)
                           .C(16.2, 12, 18, 13.8, 18, 16)
                           .C(18, 18.2, 16.2, 20, 14, 20)
                           .L(6, 20));
            ink.pen(1.9);
            ink.line(4, 12, 20, 12);
        } },
    { "ed_listBullet",
        [](GridPainter& ink) {
            ink.pen(1.9);
            for (const double y : { 6.0, 12.0, 18.0 })
                ink.line(8.6, y, 20.4, y);
            ink.pen(2);
            for (const double y : { 6.0, 12.0, 18.0 })
                ink.dot(4, y);
        } },
    { "ed_listNumbered",
        [](GridPainter& ink) {
            ink.pen(1.9);
            for (const double y : { 6.0, 12.0, 18.0 })
                ink.line(10.2, y, 20.4, y);
            ink.pen(1.7);
            ink.polyline({ { 4.1, 4.9 }, { 5.5, 3.9 }, { 5.5, 8.1 } });
            ink.line(4, 8.1, 6.8, 8.1);
            ink.stroke(ink.path()
                           .M(4.2, 16.1)
                           .C(4.5, 15.5, 5.5, 15.3, 6, 15.8)
                           .C(6.6, 16.3, 6.3, 17.2, 5.7, 17.7)
                           .L(4.1, 20)
                           .L(6.8, 20));
        } },
    { "ed_clearFormat",
        [](GridPainter& ink) {
            ink.pen(1.8);
            ink.polyline({ { 4.2, 7.8 }, { 4.2, 4.5 }, { 19.6, 4.5 }, { 19.6, 7.8 } });
            ink.line(13.2, 4.5, 9.4, 20);
            ink.line(5.6, 20, 10.4, 20);
            ink.line(7.6, 13.8, 14.6, 13.8);
            ink.line(15.2, 15.2, 20.2, 20.2);
            ink.line(20.2, 15.2, 15.2, 20.2);
        } },
};

} // namespace

QStringList editorGlyphNames()
{
    return icons::drawingNames(kGlyphs);
}

void paintEditorGlyph(QPainter& painter, const QString& name, const QRectF& rect, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    GridPainter ink(painter, Grid::square(rect), colour, kBasePenWidth);
    if (const GlyphPainter paint = icons::findDrawing(kGlyphs, name))
        paint(ink);
    else
        icons::paintFallbackCircle(ink);
    painter.restore();
}

QIcon editorGlyphIcon(const QString& name, const QColor& colour, int size)
{
    return icons::twoScaleIcon(
        size, [&](QPainter& painter, const QRectF& rect) { paintEditorGlyph(painter, name, rect, colour); });
}

} // namespace kivrel::ui
