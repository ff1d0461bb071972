#include "config/ToolbarLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kivrel::toolbar_layout {

QList<ToolType> configurableTools()
{
    return { ToolType::Rect, ToolType::Arrow, ToolType::Pen, ToolType::Marker, ToolType::Eraser,
        ToolType::SmartErase, ToolType::Spotlight, ToolType::Magnifier, ToolType::Watermark, ToolType::Mosaic,
        ToolType::Text, ToolType::Sequence, ToolType::Ocr, ToolType::Record, ToolType::LongScreenshot };
}

bool defaultHidden(ToolType tool)
{
    return tool >= ToolType::SmartErase && tool <= ToolType::Magnifier;
}

QList<ToolbarToolEntry> defaultEntries()
{
    QList<ToolbarToolEntry> entries;
    for (ToolType tool : configurableTools())
        entries.append({ tool, !defaultHidden(tool) });
    return entries;
}

QList<ToolbarToolEntry> parse(const QString& text)
{
    if (text.trimmed().isEmpty())
        return defaultEntries();
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        return defaultEntries();

    const QList<ToolType> configurable = configurableTools();
    QList<ToolbarToolEntry> entries;
    const auto listed = [&](ToolType tool) {
        return std::any_of(
            entries.cbegin(), entries.cend(), [tool](const ToolbarToolEntry& e) { return e.id == tool; });
    };
    for (const QJsonValue& item : document.array()) {
        const QJsonObject object = item.toObject();
        bool known = false;
        const ToolType tool = toolTypeFromString(object.value(QLatin1String("id")).toString(), &known);
        if (!known || !configurable.contains(tool) || listed(tool))
            continue;
        const QJsonValue visible = object.value(QLatin1String("visible"));
        entries.append({ tool, visible.isBool() ? visible.toBool() : true });
    }
    for (const ToolbarToolEntry& entry : defaultEntries()) {
        if (!listed(entry.id))
            entries.append(entry);
    }
    return entries;
}

QString serialize(const QList<ToolbarToolEntry>& entries)
{
    QJsonArray array;
    for (const ToolbarToolEntry& entry : entries)
        array.append(QJsonObject {
            { QStringLiteral("id"), enumToString(entry.id) }, { QStringLiteral("visible"), entry.visible } });
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

bool isDefault(const QList<ToolbarToolEntry>& entries)
{
    return entries == defaultEntries();
}

} // namespace kivrel::toolbar_layout
