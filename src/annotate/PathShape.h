#pragma once

#include "annotate/BaseShape.h"

class QPainterPath;

namespace kivrel {

// A freehand stroke (tool pen, and tool marker in its freehand style). It has
// no handles; it grows by one point per pointer move while it is drawn.
class PathShape : public BaseShape {
public:
    explicit PathShape(ToolType type = ToolType::Pen);

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    bool isHit(double x, double y) const override;
    void update(double x1, double y1, double x2, double y2) override;
    void move(double dx, double dy) override;
    // The box of the points grown by half the stroke width; none when empty.
    std::optional<QRectF> bounds() const override;
    QJsonObject toJson() const override;
    QByteArray drawState() const override;
    std::optional<QRectF> paintBounds(const RenderContext& ctx) const override;
    // Translucent and multiply strokes: the opaque stroke, laid down in passes.
    QList<LayerPass> layerPasses() const override;
    void drawLayerContent(QPainter& painter, const RenderContext& ctx) const override;

    // The points joined by quadratic curves through their midpoints.
    QPainterPath smoothedPath() const;
    // The same curve with only the pieces that can meet `visible` (an
    // invalid rectangle: all of it); inside `visible` it paints the same.
    QPainterPath smoothedPath(const QRectF& visible) const;

    QList<QPointF> points;

protected:
    // A stroke turns and mirrors with the image under it.
    void mapGeometry(const PointMap& map) override;
    // "points" added to the base keys.
    QJsonObject pathJson() const;
};

} // namespace kivrel
