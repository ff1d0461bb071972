#pragma once

#include "annotate/AnnotationTypes.h"

#include <QIcon>
#include <QStringList>

class QColor;
class QPainter;
class QRectF;
class QString;

namespace kivrel::ui {

// Icons of the annotation tools and tool-bar actions, drawn as strokes in one
// colour on a 24-unit grid over `rect` (x in width/24, y in height/24; pen
// widths in width/24). Unknown tools and ToolType::None draw a small circle.
void paintToolIcon(QPainter& painter, ToolType tool, const QRectF& rect, const QColor& colour);
// paintToolIcon into transparent size x size pixmaps at ratio 1 and 2.
QIcon toolIcon(ToolType tool, const QColor& colour, int size);
// Whether a tool shows a brand image instead of its drawing (none does).
bool hasBrandIcon(ToolType tool);

// The settings gear, centred in `rect`.
void paintGearIcon(QPainter& painter, const QRectF& rect, const QColor& colour);

// The arrow head style's icon from the icon resources, tinted to `colour`.
// Styles outside the enumeration give two transparent pixmaps.
QIcon arrowStyleIcon(ArrowStyle style, const QColor& colour, int size);

// The 31 icons of the annotation attribute bar, by name (exact match).
// Unknown names draw nothing.
QStringList attrIconNames();
void paintAttrIcon(QPainter& painter, const QString& name, const QRectF& rect, const QColor& colour);
QIcon attrIcon(const QString& name, const QColor& colour, int size);

} // namespace kivrel::ui
