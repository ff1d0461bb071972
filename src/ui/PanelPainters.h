#pragma once

class QColor;
class QFont;
class QPainter;
class QRectF;
class QString;

namespace kivrel::ui {

struct Theme;

// The rounded body of a floating panel: theme colour 8 (`panelFill`) with a
// 0.5-px outline of colour 9 (`panelBorder`) inside rect, corner radius 12.
// Leaves the painter's state as it was.
void paintPanelBackground(QPainter& painter, const QRectF& rect, const Theme& theme);

// A soft drop shadow under a rounded rectangle, made of 12 stacked rounded
// rectangles instead of an image blur. spread is how far the shadow reaches
// (the outermost layer spread/2 beyond rect), yOffset moves it down. Nothing
// is painted, and the painter is not touched, for spread <= 0 or a fully
// transparent colour.
void paintSoftShadow(QPainter& painter, const QRectF& rect, double radius, double spread, double yOffset,
    const QColor& colour);

// `text` broken at word boundaries into lines no wider than `width`, joined
// by "\n", for a card's text drawn on a few lines; empty when it needs more
// than `maxLines` lines or a word is wider.
QString wrappedLines(const QFont& font, const QString& text, int width, int maxLines);

} // namespace kivrel::ui
