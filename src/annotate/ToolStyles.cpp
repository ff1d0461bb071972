#include "annotate/ToolStyles.h"

#include "annotate/AnnotationManager.h"
#include "annotate/BaseShape.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>

#include <cmath>

namespace kivrel {

namespace {

constexpr double kStyleMinThickness = 1;
constexpr double kStyleMaxThickness = 50;
constexpr double kStyleMinFontSize = 8;
constexpr double kStyleMaxFontSize = 96;

bool styleValueInRange(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

ToolType ToolStyles::groupOf(ToolType tool)
{
    switch (tool) {
    case ToolType::Rect:
    case ToolType::Circle:
        return ToolType::Rect;
    case ToolType::Arrow:
    case ToolType::Line:
        return ToolType::Arrow;
    case ToolType::Pen:
    case ToolType::Marker:
    case ToolType::Text:
    case ToolType::Sequence:
        return tool;
    default:
        return ToolType::None;
    }
}

ToolStyle ToolStyles::defaultFor(ToolType tool)
{
    ToolStyle style;
    style.color = BaseShape::defaultColor();
    if (groupOf(tool) == ToolType::Marker)
        style.thickness = 12;
    return style;
}

ToolStyle ToolStyles::styleFor(ToolType tool) const
{
    const ToolType group = groupOf(tool);
    return m_styles.value(group, defaultFor(group));
}

bool ToolStyles::remember(ToolType tool, const ToolStyle& style)
{
    const ToolType group = groupOf(tool);
    if (group == ToolType::None || styleFor(group) == style)
        return false;
    m_styles.insert(group, style);
    return true;
}

QJsonObject ToolStyles::toJson() const
{
    QJsonObject out;
    for (auto it = m_styles.cbegin(); it != m_styles.cend(); ++it) {
        out.insert(enumToString(it.key()),
            QJsonObject { { QStringLiteral("color"), it->color },
                { QStringLiteral("thickness"), it->thickness },
                { QStringLiteral("fontSize"), it->fontSize } });
    }
    return out;
}

ToolStyles ToolStyles::fromJson(const QJsonObject& object)
{
    ToolStyles styles;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        bool ok = false;
        const ToolType tool = toolTypeFromString(it.key(), &ok);
        if (!ok || groupOf(tool) != tool || !it->isObject())
            continue;
        const QJsonObject entry = it->toObject();
        // Each value on its own: a damaged one falls back to the default
        // and leaves the others as they were stored.
        ToolStyle style = defaultFor(tool);
        const QString colour = entry.value(QStringLiteral("color")).toString();
        static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
        if (hex.match(colour).hasMatch())
            style.color = colour;
        const double thickness = entry.value(QStringLiteral("thickness")).toDouble(-1);
        if (styleValueInRange(thickness, kStyleMinThickness, kStyleMaxThickness))
            style.thickness = thickness;
        const double fontSize = entry.value(QStringLiteral("fontSize")).toDouble(-1);
        if (styleValueInRange(fontSize, kStyleMinFontSize, kStyleMaxFontSize))
            style.fontSize = fontSize;
        styles.remember(tool, style);
    }
    return styles;
}

ToolStyles ToolStyles::load()
{
    const QByteArray text = QSettings().value(QLatin1String(kSettingsKey)).toByteArray();
    return fromJson(QJsonDocument::fromJson(text).object());
}

void ToolStyles::save() const
{
    QSettings settings;
    settings.setValue(QLatin1String(kSettingsKey),
        QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact)));
}

ToolStyle ToolStyles::currentOf(const AnnotationManager& manager)
{
    return { manager.color, manager.baseThickness, manager.baseFontSize };
}

void ToolStyles::applyTo(AnnotationManager& manager, const ToolStyle& style)
{
    manager.color = style.color;
    manager.baseThickness = style.thickness;
    manager.baseFontSize = style.fontSize;
    manager.thickness = style.thickness * manager.sizeScale;
    manager.fontSize = style.fontSize * manager.sizeScale;
}

void ToolStyles::keep(const AnnotationManager& manager)
{
    if (remember(manager.tool, currentOf(manager)))
        save();
}

void ToolStyles::startTool(AnnotationManager& manager, ToolType tool) const
{
    if (groupOf(tool) != ToolType::None)
        applyTo(manager, styleFor(tool));
}

} // namespace kivrel
