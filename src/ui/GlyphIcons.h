#pragma once

#include "ui/EditorGlyphs.h"
#include "ui/ToolIcons.h"

#include <QIcon>

class QColor;
class QString;

namespace kivrel::ui {

// The named vector glyph in `colour` on a transparent background, as a
// size x size pixmap at device pixel ratio 1 and a 2size x 2size one at
// ratio 2. Names starting with "ed_" are editor glyphs (editorGlyphIcon);
// an unknown name draws a small circle.
QIcon glyphIcon(const QString& name, const QColor& colour, int size);

// The names glyphIcon draws besides the editor glyphs, in sheet order.
QStringList glyphNames();

} // namespace kivrel::ui
