#pragma once

#include "annotate/AnnotationTypes.h"

#include <QIcon>
#include <QString>

class QColor;

namespace kivrel::ui {

// Names an icon: a glyph name, or, when the name is empty, a tool's icon.
// An empty name with ToolType::None means no icon at all.
struct IconRef {
    QString name;
    ToolType tool = ToolType::None;

    bool isEmpty() const { return name.isEmpty() && tool == ToolType::None; }
};

// The icon painted in `colour` at `size` logical pixels, painted once per
// name, colour (full ARGB) and size and then served from one process-wide
// cache. The cache keeps the most recently used kIconCacheCapacity icons,
// so colours that change all the time cannot grow it without limit.
// GUI thread only.
QIcon cachedIcon(const IconRef& icon, const QColor& colour, int size);

inline constexpr int kIconCacheCapacity = 512;

// The cache key of an icon, e.g. "ed_link|ff007dff|20" or "#4|ff444444|16".
QString iconCacheKey(const IconRef& icon, const QColor& colour, int size);

// Number of icons the cache now holds.
int iconCacheSize();

} // namespace kivrel::ui
