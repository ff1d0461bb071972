#pragma once

#include <QString>

class QColor;
class QLabel;
class QWidget;

namespace kivrel::ui {

struct Theme;

// The one style sheet of the studio windows' side panels: labels styled by
// their dynamic property "role" ("title", "windowTitle", "body", "section",
// "hint", "value", "pill"), the "groupCard" frame, "hairline" frames, scroll
// areas and bars, check boxes, radio buttons, push and tool buttons.
QString panelStyleSheet(const Theme& theme);

// The style sheet of the capture bars (tool bar and attribute bar).
QString barStyleSheet(const Theme& theme);

// "rgba(r,g,b,a)" with the alpha as a fraction with three decimals.
QString cssRgba(const QColor& colour);

// A label owned by parent whose property "role" is `role`.
QLabel* roleLabel(const QString& text, const char* role, QWidget* parent);

} // namespace kivrel::ui
