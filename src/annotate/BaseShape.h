#pragma once

#include "annotate/AnnotationTypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QPen;

namespace kivrel {

struct RenderContext;

// An annotation object on a canvas: what every shape shares (identity, tool,
// colour, stroke width, opacity, composition, arrow style, selection) and the
// operations through which the annotation manager draws, hit-tests, creates,
// drags, reshapes, turns and stores it. Geometry is in annotation
// coordinates, logical pixels of the canvas image.
class BaseShape {
public:
    explicit BaseShape(ToolType type);
    virtual ~BaseShape() = default;

    BaseShape(const BaseShape&) = delete;
    BaseShape& operator=(const BaseShape&) = delete;

    virtual void draw(QPainter& painter, const RenderContext& ctx) const = 0;
    virtual bool isHit(double x, double y) const = 0;
    // Sets the geometry from the press point and the current pointer point
    // while the shape is being created.
    virtual void update(double x1, double y1, double x2, double y2) = 0;
    virtual void move(double dx, double dy) = 0;
    // The handles the user can drag; none by default.
    virtual QList<QPointF> controlPoints() const;
    virtual void updateOneControlPoint(int index, double x, double y);
    // The extent of the shape; by default the box of its control points.
    virtual std::optional<QRectF> bounds() const;
    // Called when a press starts dragging this shape.
    virtual void onPressAt(double x, double y);
    // A clockwise quarter turn of an image of height h: (x, y) -> (h - y, x).
    virtual void transformRotate90(double h);
    // A counter-clockwise quarter turn of an image of width w: (x, y) -> (y, w - x).
    virtual void transformRotate90CCW(double w);
    // A mirror of an image of width w: (x, y) -> (w - x, y).
    virtual void transformFlipH(double w);
    virtual QJsonObject toJson() const = 0;

    // --- drawing from kept layers (see ShapeLayers)
    // One laying-down of a shape's layer: at this alpha, in this mode.
    struct LayerPass {
        double alpha = 1;
        bool multiply = false; // over the canvas otherwise
    };
    // Everything the drawing of the shape can touch, in annotation
    // coordinates; none when the shape cannot tell, and it is then drawn
    // whatever part of the canvas is repainted.
    virtual std::optional<QRectF> paintBounds(const RenderContext& ctx) const;
    // Everything draw() can touch, for a canvas that draws only part of
    // itself (RenderContext::drawArea) and skips the shapes that miss it:
    // paintBounds() by default. A shape may tell it here without giving
    // paintBounds(), which also promises that its pixels follow from
    // drawState() (see ShapeLayers).
    virtual std::optional<QRectF> drawnArea(const RenderContext& ctx) const;
    // Everything draw() depends on besides `selected` and the context, as
    // bytes to compare: by default the stored state (toJson()); a shape may
    // give a cheaper one that tells as much.
    virtual QByteArray drawState() const;
    // Whether draw() gives the same pixels whenever drawState() does, under
    // the same transform and whatever else the context holds: then a canvas
    // may keep the shape's pixels in a layer and lay that down again. Only
    // shapes that give paintBounds() are asked. Selected shapes say no
    // (their handles follow the canvas zoom, and they are the ones being
    // changed).
    virtual bool drawsFromStoredState() const;
    // How the layer is laid down; draw() must give the pixels of
    // drawLayerContent() into an empty layer laid over the canvas in these
    // passes. By default once, opaque, over.
    virtual QList<LayerPass> layerPasses() const;
    // What goes into the layer; by default the shape's own drawing.
    virtual void drawLayerContent(QPainter& painter, const RenderContext& ctx) const;

    // The bounds of the shape grown by `margin`, or none when they or the
    // margin are not finite.
    std::optional<QRectF> boundsGrownBy(double margin) const;
    // Half the stroke width plus a pixel for antialiasing, plus the reach of
    // selection handles at the context's handle unit when selected.
    double strokeReach(const RenderContext& ctx) const;

    // A new 7-character identity of 0-9 and a-z.
    static QString newId();
    static std::optional<QRectF> boundsOf(const QList<QPointF>& points);
    // "#RRGGBB", "#AARRGGBB" (alpha first) or "#RGB", with or without the
    // "#"; anything else is opaque black.
    static QColor hexToColor(const QString& text);
    // The colour moved toward white by t (0..1), alpha kept.
    static QColor hexToLightColor(const QString& text, double t);
    // An outline colour that stays visible around a fill of the colour.
    static QColor hexToStrokeColor(const QString& text);
    // Distance from p to the segment a-b (to a when it has no length), and
    // its square, which hit tests compare without a square root.
    static double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b);
    static double squaredDistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b);
    // A font size rounded to whole pixels: never below 0 nor above 100000,
    // and 0 when it is not a number, since damaged documents hold such sizes.
    static int roundedPixelSize(double size);
    // The colour every new shape starts with.
    static const QString& defaultColor();

    // The base fields as JSON keys, and reading them back.
    QJsonObject baseJson() const;
    void readBaseJson(const QJsonObject& object);

    QString id;
    ToolType type;
    QString color;
    double thickness = 3;
    bool selected = false;
    double opacity = 1.0;
    QString compositeOperation;
    ArrowStyle arrowStyle = ArrowStyle::Standard;

protected:
    using PointMap = std::function<QPointF(const QPointF&)>;

    // Gives the shape the geometry mapped point for point; the three
    // transforms call it. By default every control point is mapped once and
    // handed to setMappedControlPoints.
    virtual void mapGeometry(const PointMap& map);
    // Takes the mapped control points, in the order controlPoints() gives
    // them. By default each goes through updateOneControlPoint.
    virtual void setMappedControlPoints(const QList<QPointF>& points);

    // The stroke pen of the shape: its colour with the alpha scaled by
    // `alphaFactor`, its thickness, round caps and joins.
    QPen makeShapePen(double alphaFactor) const;
    // drawState() helpers: the base fields, and values appended as bytes.
    void appendBaseDrawState(QByteArray& out) const;
    static void appendDrawState(QByteArray& out, const QString& text);
    template <typename... Values> static void appendDrawState(QByteArray& out, const Values&... values)
    {
        (out.append(reinterpret_cast<const char*>(&values), qsizetype(sizeof values)), ...);
    }
};

} // namespace kivrel
