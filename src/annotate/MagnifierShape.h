#pragma once

#include "annotate/BaseShape.h"
#include "annotate/RenderContext.h"

#include <QSizeF>

namespace kivrel {

// A magnifier (tool magnifier): a lens beside a source area of the canvas
// image shows that area enlarged by `zoom`, joined to it by a connector line.
// The lens finds a place beside the source inside the canvas until the user
// drags the lens; from then on it keeps its offset from the source.
class MagnifierShape : public BaseShape {
public:
    // The lens is never larger than this on its longer side.
    static constexpr double kMaxLensSize = 900;
    // Gap between the source and an automatically placed lens.
    static constexpr double kLensGap = 16;

    MagnifierShape();

    // The source area, normalised from the corners a and b.
    QRectF source() const;
    // The source size times zoom, capped at kMaxLensSize, at least 1 x 1.
    QSizeF destSize() const;
    // The lens centre: the hand-placed offset, else the first place beside
    // the source that fits in `canvas` (right, below, left, above), else the
    // right-hand place clamped into it. No canvas: the right-hand place.
    QPointF destCenter(const QRectF& canvas = CanvasBounds::s_rect) const;
    QRectF destRect(const QRectF& canvas = CanvasBounds::s_rect) const;

    // Inside the lens, or the source, grown by `tolerance`.
    bool inDest(double x, double y, double tolerance) const;
    bool inSrc(double x, double y, double tolerance) const;

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    bool isHit(double x, double y) const override;
    void update(double x1, double y1, double x2, double y2) override;
    // Moves the whole magnifier, or only the lens when the drag began in the
    // lens outside the source.
    void move(double dx, double dy) override;
    // The four source corners (top-left first, clockwise), then the lens
    // centre.
    QList<QPointF> controlPoints() const override;
    void updateOneControlPoint(int index, double x, double y) override;
    std::optional<QRectF> bounds() const override;
    void onPressAt(double x, double y) override;
    void transformRotate90(double h) override;
    void transformRotate90CCW(double w) override;
    void transformFlipH(double w) override;
    QJsonObject toJson() const override;

    double ax = 0;
    double ay = 0;
    double bx = 0;
    double by = 0;
    bool isRound = false;
    double zoom = 2;
    double offX = 0;
    double offY = 0;
    bool hasOffset = false;
    double dash = 7;
    // The drag in progress moves only the lens; not stored.
    bool dragsLens = false;
};

} // namespace kivrel
