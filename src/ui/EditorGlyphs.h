#pragma once

#include <QIcon>
#include <QStringList>

class QColor;
class QPainter;
class QRectF;
class QString;

namespace kivrel::ui {

// The editor glyph set: finer one-colour icons of the studio windows, every
// name starting with "ed_". Drawn on a 24-unit grid of width/24 on both axes
// from the rectangle's top-left; unknown names draw a small circle.
QStringList editorGlyphNames();
void paintEditorGlyph(QPainter& painter, const QString& name, const QRectF& rect, const QColor& colour);
// paintEditorGlyph into transparent size x size pixmaps at ratio 1 and 2.
QIcon editorGlyphIcon(const QString& name, const QColor& colour, int size);

} // namespace kivrel::ui
