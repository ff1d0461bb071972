#pragma once

#include "annotate/RectGeometryShape.h"
#include "annotate/erase/EraseSource.h"

namespace kivrel {

// A box whose content smart erase removes (tool smart_erase). The shape does
// no image work: the canvas's EraseSource computes the erased image for all
// boxes, and the shape copies the erased pixels of its own box, or shows a
// translucent placeholder while they are missing.
class SmartEraseShape : public RectGeometryShape {
public:
    SmartEraseShape();

    // The box in pixels of an image of that device pixel ratio (1 when 0 or
    // less): left, top, width and height each scaled and rounded.
    QRect physicalRect(double ratio) const;
    // The blue placeholder, with a sweeping sheen while `processing`.
    void drawPlaceholder(QPainter& painter, const QRectF& area) const;

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    // The box, with its corner handles when selected.
    std::optional<QRectF> drawnArea(const RenderContext& ctx) const override;
    // Inside the box grown by 4, edges included.
    bool isHit(double x, double y) const override;
    QJsonObject toJson() const override;

    EraseSolver eraseSolver = EraseSolver::Auto;
    // Set by the canvas while the engine has not produced this box; not
    // stored.
    bool processing = false;
};

} // namespace kivrel
