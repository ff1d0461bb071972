#pragma once

#include <QColor>
#include <QPen>

class QPainter;
class QPainterPath;
class QRectF;

namespace kivrel {

// The one painter of everything drawn over annotations and selections to show
// that they are selected, hovered or editable: thin frames, white corner
// brackets and edge bars, round knobs, the blue hover glow and the rotate
// icon. Every mark sits on a soft black shadow so it reads on any screenshot.
// All functions paint in the painter's current coordinates and leave its
// state as they found it.
class HandlePainter {
public:
    // Length of one screen point in the painter's current coordinates; every
    // size below is a multiple of it. Each thread has its own value, so a
    // zoomed editor and an export on a worker thread keep their own.
    static thread_local double unit;

    static const QColor kBlue; // #007DFF: thin frames
    static const QColor kLight; // #FFFFFF: brackets, bars and arcs
    static const QColor kBlueSoft; // #4DADFF: hover glow

    // Sets `unit` for the lifetime of the scope (a value of 0 or less counts
    // as 1) and puts the previous value back afterwards.
    class UnitScope {
    public:
        explicit UnitScope(double value);
        ~UnitScope();
        UnitScope(const UnitScope&) = delete;
        UnitScope& operator=(const UnitScope&) = delete;

    private:
        double m_previous;
    };

    // A pen of that colour and width with round cap and round join.
    static QPen makePen(const QColor& colour, double width);

    // The path over three black shadow passes; width 0 or less means 3.2.
    // Dashes are 6 units long with 5-unit gaps whatever the width.
    static void strokePath(
        QPainter& p, const QPainterPath& path, bool dashed, double width, const QColor& colour);
    static void strokeThinFrame(QPainter& p, const QRectF& rect, const QColor& colour);
    static void strokeHoverGlow(QPainter& p, const QRectF& rect);
    static void strokeHoverGlowPath(QPainter& p, const QPainterPath& path);
    static void strokeRect(
        QPainter& p, const QRectF& rect, bool dashed, const QColor& colour, double radius, double width);

    // An L-shaped bracket whose corner is (x, y). `corner` 0 top-left,
    // 1 top-right, 2 bottom-right, anything else bottom-left. A negative
    // `verticalArm` uses `arm` for both arms; width 0 or less means 5.
    static void drawCorner(QPainter& p, double x, double y, int corner, double arm, double width,
        const QColor& colour, double verticalArm = -1);
    // Four white brackets on the corners of the normalised rectangle.
    static void drawRectCorners(QPainter& p, const QRectF& rect);
    // A white bar of the given length centred on (x, y).
    static void drawEdge(QPainter& p, double x, double y, double length, bool vertical);
    static void drawKnob(QPainter& p, double x, double y, double radius);
    // A white arc from `startDegrees` turning `spanDegrees` clockwise on
    // screen, with an arrow head at its end.
    static void drawArcWithHead(
        QPainter& p, double cx, double cy, double radius, double startDegrees, double spanDegrees);
    static void drawRotateIcon(QPainter& p, double cx, double cy, double radius);
};

} // namespace kivrel
