#pragma once

#include "annotate/BaseShape.h"

#include <QFont>

namespace kivrel {

// A text box (tool text): lines of text in a padded box, turned about its
// centre, in one of four styles (plain, outlined, on a rectangle, on a
// rounded rectangle). A canvas edits the text in place: it reads font() for
// its editor, sets `editing` while the editor is open and calls
// updateSizeByText() after every change. The box is widened from its side
// handles, scaled from its corner handle and turned from a handle above it.
//
// Local frame: origin at the box centre, x along the turned box's width.
class TextShape : public BaseShape {
public:
    // Scale of the selection frame and handles when the render context does
    // not give one; 0 or less counts as 1. Each thread has its own.
    static thread_local double selScale;

    TextShape();

    // Line height: 1.2 times the font size.
    double lineHeight() const;
    // The text split at '\n', empty lines kept (an empty text is one line).
    QList<QString> lines() const;
    // The application font (or fontFamily) at the rounded font size, at
    // least 1 pixel.
    QFont font() const;
    // Pads of 12 and 8 times `scale` (1 when 0 or less).
    void applyPadScale(double scale);
    // The widest line in font() (an empty line counts half the font size),
    // at least the font size.
    double naturalTextWidth() const;
    double minBoxWidth() const;
    // Widens the box to its text (never narrows it) and sets its height to
    // the lines.
    void updateSizeByText();
    // Top of the first line's row in the local frame.
    double blockTop() const;
    // The baseline, from the top of a line's row, that centres the ink of
    // the written lines in the rows they occupy.
    double inkCenteredBaseline(const QFont& font, const QList<QString>& lines, double lineHeight) const;
    // The filled rectangle of the background styles, in the local frame.
    void drawStyleBackground(QPainter& painter) const;
    // Side dots, turn handle and corner grip at scale s, in the local frame.
    void drawHandles(QPainter& painter, double s) const;

    // Widens the box from side handle 0 (left) or 1 (right); the opposite
    // edge stays, and the box is never narrower than its text.
    void resizeWidthByHandle(int index, double px, double py);
    // Scales the font and box by the pointer's distance from the fixed
    // top-left corner, relative to the diagonal (0.5 to 2 per call).
    void scaleByCorner(double px, double py);

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    // The turned box with the lines as written (which pass a box not fitted
    // to them yet), the handles when selected, and ink beyond the lines'
    // advances: outlines, italics, accents.
    std::optional<QRectF> drawnArea(const RenderContext& ctx) const override;
    // Inside the turned box grown by 10.
    bool isHit(double x, double y) const override;
    // A new box whose first line starts at the click; selects the shape.
    void update(double x1, double y1, double x2, double y2) override;
    void move(double dx, double dy) override;
    // Left-edge middle, right-edge middle, turn handle, bottom-right corner.
    QList<QPointF> controlPoints() const override;
    void updateOneControlPoint(int index, double x, double y) override;
    // The unturned box.
    std::optional<QRectF> bounds() const override;
    QJsonObject toJson() const override;

    double x = 0;
    double y = 0;
    double w = 20;
    double h = 30;
    QString text;
    double fontSize = 28;
    // Clockwise on screen, in radians, about the box centre.
    double rotation = 0;
    // Set while a canvas edits the text; not stored.
    bool editing = false;
    TextStyle textStyle = TextStyle::Standard;
    QString fontFamily;
    double padX = 12;
    double padY = 8;

protected:
    // The box centre moves with the image and the box turns with it; a
    // mirrored image keeps the text readable.
    void mapGeometry(const PointMap& map) override;

private:
    QPointF centre() const;
    // A local vector in canvas orientation.
    QPointF turned(double lx, double ly) const;
    void placeCentre(const QPointF& c);
};

} // namespace kivrel
