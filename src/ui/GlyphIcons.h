#pragma once

#include "annotate/AnnotationTypes.h"

#include <QIcon>

class QColor;
class QPainter;
class QRectF;
class QString;

namespace kivrel::ui {

// The named vector glyph in `colour` on a transparent background, as a
// size x size pixmap at device pixel ratio 1 and a 2size x 2size one at
// ratio 2. Names starting with "ed_" are editor glyphs.
QIcon glyphIcon(const QString& name, const QColor& colour, int size);
QIcon editorGlyphIcon(const QString& name, const QColor& colour, int size);

// The icon of an annotation tool or tool-bar action, drawn by paintToolIcon
// into transparent pixmaps at ratio 1 and 2.
QIcon toolIcon(ToolType tool, const QColor& colour, int size);
void paintToolIcon(QPainter& painter, ToolType tool, const QRectF& rect, const QColor& colour);

} // namespace kivrel::ui
