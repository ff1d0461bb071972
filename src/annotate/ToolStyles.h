#pragma once

#include "annotate/AnnotationTypes.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace kivrel {

class AnnotationManager;

// What a drawing tool draws with: its colour and its base stroke width and
// font size (before a canvas's size scale).
struct ToolStyle {
    QString color;
    double thickness = 3;
    double fontSize = 28;
    bool operator==(const ToolStyle&) const = default;
};

// The style each drawing tool was last used with, kept per tool (a shape's
// variants share their group's: circle with rectangle, line with arrow), so
// a thick blue arrow starts thick and blue in the next capture while the pen
// keeps its own. The application keeps them in its settings under
// "annotate/toolStyles"; values that are damaged or out of range fall back
// to the tool's default. GUI thread only.
class ToolStyles {
public:
    static constexpr const char* kSettingsKey = "annotate/toolStyles";

    // The tool whose style `tool` uses; None for tools without one.
    static ToolType groupOf(ToolType tool);
    // A tool's style before it was ever changed: the first preset colour,
    // 3 px strokes (a marker 12 px, as wide as a line of text it marks) and
    // 28 px text.
    static ToolStyle defaultFor(ToolType tool);

    ToolStyle styleFor(ToolType tool) const;
    // False when the tool has no style or already had this one.
    bool remember(ToolType tool, const ToolStyle& style);

    QJsonObject toJson() const;
    static ToolStyles fromJson(const QJsonObject& object);
    // The application's stored styles, and storing them.
    static ToolStyles load();
    void save() const;

    // The manager's current colour, width and size, and setting them as
    // the options new shapes take (shapes already drawn keep theirs).
    static ToolStyle currentOf(const AnnotationManager& manager);
    static void applyTo(AnnotationManager& manager, const ToolStyle& style);
    // Remembers the manager's current tool's style and stores the styles
    // when it changed.
    void keep(const AnnotationManager& manager);
    // Gives the manager `tool`'s style; tools without one change nothing.
    void startTool(AnnotationManager& manager, ToolType tool) const;

private:
    QHash<ToolType, ToolStyle> m_styles;
};

} // namespace kivrel
