#pragma once

#include "annotate/RectGeometryShape.h"

class QPainterPath;

namespace kivrel {

// A lit rectangle or ellipse (tool spotlight): the rest of the canvas is
// darkened. All spotlights of a document share one dark layer with a hole
// per spotlight, drawn once by the first of them.
class SpotlightShape : public RectGeometryShape {
public:
    SpotlightShape();

    // The lit area: the ellipse in `rect` when round, else `rect`.
    QPainterPath holePath() const;
    // Darkens `canvas` (a 200000-wide square around the origin when empty)
    // outside the holes of every spotlight of the list, with the strongest
    // dim of the list. Entries that are not spotlights are ignored.
    static void drawDim(QPainter& painter, const QList<const BaseShape*>& spotlights, const QRectF& canvas);

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    // Near the outline only: the lit inside is not a hit.
    bool isHit(double x, double y) const override;
    QJsonObject toJson() const override;

    bool isRound = false;
    double dim = 0.6;
};

} // namespace kivrel
