#include "edit/BackgroundSettings.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kivrel::edit {

namespace {

struct TypeName {
    BackgroundType value;
    const char* name;
};

constexpr std::array<TypeName, 5> kTypeNames { {
    { BackgroundType::Transparent, "transparent" },
    { BackgroundType::Color, "color" },
    { BackgroundType::Image, "image" },
    { BackgroundType::Blurred, "blurred" },
    { BackgroundType::Generated, "generated" },
} };

struct PositionName {
    BackgroundPosition value;
    const char* name;
};

constexpr std::array<PositionName, 10> kPositionNames { {
    { BackgroundPosition::Center, "center" },
    { BackgroundPosition::TopLeft, "topLeft" },
    { BackgroundPosition::Top, "top" },
    { BackgroundPosition::TopRight, "topRight" },
    { BackgroundPosition::Left, "left" },
    { BackgroundPosition::Right, "right" },
    { BackgroundPosition::BottomLeft, "bottomLeft" },
    { BackgroundPosition::Bottom, "bottom" },
    { BackgroundPosition::BottomRight, "bottomRight" },
    { BackgroundPosition::Custom, "custom" },
} };

template <typename Table, typename Value> QString nameOf(const Table& table, Value value)
{
    for (const auto& row : table) {
        if (row.value == value)
            return QString::fromLatin1(row.name);
    }
    return QString::fromLatin1(table.front().name);
}

// Case-sensitive; anything else (also a non-string) is the first row.
template <typename Table> auto valueOf(const Table& table, const QJsonValue& json)
{
    if (json.isString()) {
        const QString text = json.toString();
        for (const auto& row : table) {
            if (text == QLatin1String(row.name))
                return row.value;
        }
    }
    return table.front().value;
}

// A stored number, or `fallback` when it is absent, not a number or not
// finite; then held to low..high.
double readNumber(const QJsonObject& json, QLatin1String key, double fallback, double low, double high)
{
    const QJsonValue value = json.value(key);
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return fallback;
    return std::clamp(value.toDouble(), low, high);
}

QString readString(const QJsonObject& json, QLatin1String key, const QString& fallback)
{
    const QJsonValue value = json.value(key);
    return value.isString() ? value.toString() : fallback;
}

} // namespace

double BackgroundSettings::ratioValue() const
{
    if (aspectRatio == QLatin1String("auto"))
        return 0;
    const QStringList parts = aspectRatio.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return 0;
    const double width = parts.at(0).toDouble();
    const double height = parts.at(1).toDouble();
    if (!(width > 0 && height > 0))
        return 0;
    // "inf:1" or "1e300:1e-300" would make an endless canvas.
    const double ratio = width / height;
    return std::isfinite(ratio) ? ratio : 0;
}

QJsonObject BackgroundSettings::toJson() const
{
    QJsonArray colours;
    for (const QString& colour : genColors)
        colours.append(colour);
    QJsonObject params;
    for (auto it = genParams.constBegin(); it != genParams.constEnd(); ++it)
        params.insert(it.key(), it.value());
    return QJsonObject {
        { QStringLiteral("type"), nameOf(kTypeNames, type) },
        { QStringLiteral("color"), color },
        { QStringLiteral("cornerRadius"), cornerRadius },
        { QStringLiteral("shadowSize"), shadowSize },
        { QStringLiteral("padding"), padding },
        { QStringLiteral("position"), nameOf(kPositionNames, position) },
        { QStringLiteral("customFX"), customFX },
        { QStringLiteral("customFY"), customFY },
        { QStringLiteral("aspectRatio"), aspectRatio },
        { QStringLiteral("blurIntensity"), blurIntensity },
        { QStringLiteral("bgBlur"), bgBlur },
        { QStringLiteral("genStyle"), genStyle },
        { QStringLiteral("genSeed"), genSeed },
        { QStringLiteral("genColors"), colours },
        { QStringLiteral("genParams"), params },
    };
}

BackgroundSettings BackgroundSettings::fromJson(const QJsonObject& json)
{
    BackgroundSettings s;
    s.type = valueOf(kTypeNames, json.value(QLatin1String("type")));
    s.color = readString(json, QLatin1String("color"), s.color);
    s.cornerRadius = readNumber(json, QLatin1String("cornerRadius"), s.cornerRadius, 0, kMaxCornerRadius);
    s.shadowSize = readNumber(json, QLatin1String("shadowSize"), s.shadowSize, 0, kMaxShadowSize);
    s.padding = readNumber(json, QLatin1String("padding"), s.padding, 0, kMaxPadding);
    s.position = valueOf(kPositionNames, json.value(QLatin1String("position")));
    s.customFX = readNumber(json, QLatin1String("customFX"), s.customFX, 0, 1);
    s.customFY = readNumber(json, QLatin1String("customFY"), s.customFY, 0, 1);
    s.aspectRatio = readString(json, QLatin1String("aspectRatio"), s.aspectRatio);
    s.blurIntensity = readNumber(json, QLatin1String("blurIntensity"), s.blurIntensity, 0, kMaxBlur);
    // Documents from before "bgBlur" existed blurred only the blurred type,
    // by its own strength.
    const double blurFallback = s.type == BackgroundType::Blurred ? s.blurIntensity : 0;
    if (json.contains(QLatin1String("bgBlur")))
        s.bgBlur = readNumber(json, QLatin1String("bgBlur"), 0, 0, kMaxBlur);
    else
        s.bgBlur = blurFallback;
    s.genStyle = readString(json, QLatin1String("genStyle"), s.genStyle);

    const QJsonValue seed = json.value(QLatin1String("genSeed"));
    if (seed.isDouble()) {
        const double number = seed.toDouble();
        if (std::isfinite(number) && number == std::floor(number)
            && number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max())
            s.genSeed = qint32(number);
    }

    const QJsonValue colours = json.value(QLatin1String("genColors"));
    if (colours.isArray()) {
        const QJsonArray list = colours.toArray();
        for (const QJsonValue& colour : list)
            s.genColors.append(colour.toString());
    }

    const QJsonValue params = json.value(QLatin1String("genParams"));
    if (params.isObject()) {
        const QJsonObject table = params.toObject();
        for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
            const double number = it.value().toDouble(0);
            s.genParams.insert(it.key(), std::isfinite(number) ? number : 0);
        }
    }
    return s;
}

QPointF positionAnchor(BackgroundPosition position, double customFX, double customFY)
{
    switch (position) {
    case BackgroundPosition::TopLeft:
        return { 0, 0 };
    case BackgroundPosition::Top:
        return { 0.5, 0 };
    case BackgroundPosition::TopRight:
        return { 1, 0 };
    case BackgroundPosition::Left:
        return { 0, 0.5 };
    case BackgroundPosition::Right:
        return { 1, 0.5 };
    case BackgroundPosition::BottomLeft:
        return { 0, 1 };
    case BackgroundPosition::Bottom:
        return { 0.5, 1 };
    case BackgroundPosition::BottomRight:
        return { 1, 1 };
    case BackgroundPosition::Custom: {
        const auto unit = [](double v) { return std::isnan(v) ? 0.5 : std::clamp(v, 0.0, 1.0); };
        return { unit(customFX), unit(customFY) };
    }
    case BackgroundPosition::Center:
        break;
    }
    return { 0.5, 0.5 };
}

} // namespace kivrel::edit
