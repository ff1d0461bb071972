#include "annotate/AnnotationTypes.h"

#include <array>

namespace kivrel {
namespace {

constexpr std::array<const char*, kToolTypeCount> kToolNames = {
    "none", "rect", "circle", "line", "arrow", "pen", "marker", "eraser", "sequence",
    "mosaic", "mosaic_pen", "smart_erase", "spotlight", "watermark", "magnifier", "text",
    "ocr", "ai_vision", "record", "undo", "redo", "cancel", "save", "copy", "pin",
    "long_screenshot", "cloud",
};

} // namespace

QString enumToString(ToolType tool)
{
    const auto index = static_cast<qint32>(tool);
    if (index < 0 || index >= kToolTypeCount)
        return {};
    return QString::fromLatin1(kToolNames[static_cast<size_t>(index)]);
}

ToolType toolTypeFromString(const QString& name, bool* ok)
{
    for (int i = 0; i < kToolTypeCount; ++i) {
        if (name == QLatin1String(kToolNames[static_cast<size_t>(i)])) {
            if (ok)
                *ok = true;
            return static_cast<ToolType>(i);
        }
    }
    if (ok)
        *ok = false;
    return ToolType::None;
}

const QList<QColor>& annotationColors()
{
    static const QList<QColor> colours = [] {
        QList<QColor> list;
        for (const char* hex : {"#F93442", "#FF8C00", "#FFE103", "#40D651", "#2ECFC1", "#007AFF",
                                "#8A51FF", "#FE2E6B", "#FFFFFF", "#000000"})
            list.append(QColor(QLatin1String(hex)));
        return list;
    }();
    return colours;
}

} // namespace kivrel
