#pragma once

#include "annotate/BaseShape.h"

namespace kivrel {

// A numbered marker (tool sequence): a filled round badge with its number, an
// optional pointer from the badge to a dragged point and an optional one-line
// description to the right of the badge. Everything scales with fontSize.
class SequenceShape : public BaseShape {
public:
    SequenceShape();

    // Decimal digits, with a minus sign for negative numbers.
    static QString formatArabic(int n);
    // Bijective base 26: 1 A, 26 Z, 27 AA. Empty below 1.
    static QString formatUpperLetter(int n);
    // Chinese numerals for 0 to 99, decimal digits otherwise.
    static QString formatChinese(int n);
    // Upper-case Roman numerals for 1 to 3999; empty otherwise, since
    // larger numbers would only repeat M.
    static QString formatRoman(int n);
    // The number in the numbering style; a number the style cannot write
    // (zero or negative letters and numerals, Roman above 3999, an unknown
    // style) is written in decimal digits.
    static QString formatNumber(int n, SequenceNumberType type);

    // The number, then ". " and the description when there is one.
    QString displayText() const;
    // Badge radius: 0.6 of the font size, at least 4.
    double radius() const;
    // Left end of the description's baseline, and the baseline.
    double descriptionTextAnchorX() const;
    double descriptionTextBaselineY() const;
    // Where the description's drag handle sits.
    QPointF textHandle() const;

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    // Only the badge (with 8 pixels of slop) is hit, not the pointer or text.
    bool isHit(double x, double y) const override;
    // Badge at the press point, pointer to the current point.
    void update(double x1, double y1, double x2, double y2) override;
    void move(double dx, double dy) override;
    // Centre (0), pointer tip (1) and, with a description, its handle (2).
    QList<QPointF> controlPoints() const override;
    void updateOneControlPoint(int index, double x, double y) override;
    std::optional<QRectF> bounds() const override;
    QJsonObject toJson() const override;
    QByteArray drawState() const override;
    std::optional<QRectF> paintBounds(const RenderContext& ctx) const override;
    // Not while its description is edited in place.
    bool drawsFromStoredState() const override;

    QPointF centre;
    QPointF end;
    bool hasArrow = false;
    QPointF textOff;
    int seqNumber = 1;
    SequenceNumberType numberType = SequenceNumberType::Arabic;
    QString seqText;
    double fontSize = 28;
    // Set while a canvas edits the description in place; not stored.
    bool editing = false;

private:
    // The pointer is drawn and has a knob only when it reaches past the badge.
    bool pointerVisible() const;
};

} // namespace kivrel
