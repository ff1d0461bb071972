#pragma once

#include "annotate/AnnotationTypes.h"

#include <QList>
#include <QString>

namespace kivrel {

// One tool of the annotation tool bar and whether the user shows it.
struct ToolbarToolEntry {
    ToolType id = ToolType::None;
    bool visible = true;

    friend bool operator==(const ToolbarToolEntry&, const ToolbarToolEntry&) = default;
};

// The user's choice of tool-bar tools and their order, stored as the JSON
// text of SettingsConfig::toolbarConfig: [{"id":"rect","visible":true},...].
// The empty text stands for the default layout.
namespace toolbar_layout {

// The fifteen tools the user can arrange, in default order.
QList<ToolType> configurableTools();
// Smart erase, spotlight, watermark and magnifier start hidden.
bool defaultHidden(ToolType tool);
QList<ToolbarToolEntry> defaultEntries();

// Always a complete layout: the stored tools first, in stored order (unknown,
// repeated and non-configurable ids skipped), then every tool the text does
// not name, in default order with its default visibility.
QList<ToolbarToolEntry> parse(const QString& text);
// Compact JSON of the entries as they are, unchecked.
QString serialize(const QList<ToolbarToolEntry>& entries);
bool isDefault(const QList<ToolbarToolEntry>& entries);

} // namespace toolbar_layout
} // namespace kivrel
