#include "annotate/AnnotationTypes.h"

#include <array>
#include <cmath>

namespace kivrel {
namespace {

constexpr std::array<const char*, kToolTypeCount> kToolNames = {
    "none",
    "rect",
    "circle",
    "line",
    "arrow",
    "pen",
    "marker",
    "eraser",
    "sequence",
    "mosaic",
    "mosaic_pen",
    "smart_erase",
    "spotlight",
    "watermark",
    "magnifier",
    "text",
    "ocr",
    "ai_vision",
    "record",
    "undo",
    "redo",
    "cancel",
    "save",
    "copy",
    "pin",
    "long_screenshot",
    "cloud",
};

constexpr std::array<const char*, kArrowStyleCount> kArrowStyleNames = {
    "standard",
    "wedge",
    "wedge_outline",
    "line",
    "double",
};
constexpr std::array<const char*, kSequenceNumberTypeCount> kSequenceNumberTypeNames = {
    "arabic",
    "upper_letter",
    "lower_letter",
    "chinese",
    "roman_upper",
    "roman_lower",
};
constexpr std::array<const char*, kMarkerStyleCount> kMarkerStyleNames = { "freehand", "rect" };
constexpr std::array<const char*, kTextStyleCount> kTextStyleNames = {
    "standard",
    "border",
    "background",
    "round_bg",
};
constexpr std::array<const char*, kMosaicModeCount> kMosaicModeNames = { "mosaic", "blur" };

template <typename Enum, size_t N> QString nameOf(const std::array<const char*, N>& names, Enum value)
{
    const auto index = static_cast<qint32>(value);
    if (index < 0 || index >= static_cast<qint32>(N))
        return {};
    return QString::fromLatin1(names[static_cast<size_t>(index)]);
}

// Index of the row named `name`, or -1. An empty name never matches.
template <size_t N> int indexOf(const std::array<const char*, N>& names, const QString& name)
{
    if (name.isEmpty())
        return -1;
    for (size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i]))
            return static_cast<int>(i);
    }
    return -1;
}

template <typename Enum, size_t N>
Enum valueOf(const std::array<const char*, N>& names, const QString& name, Enum fallback)
{
    const int index = indexOf(names, name);
    return index < 0 ? fallback : static_cast<Enum>(index);
}

} // namespace

QString enumToString(ToolType tool)
{
    return nameOf(kToolNames, tool);
}

ToolType toolTypeFromString(const QString& name, bool* ok)
{
    const int index = indexOf(kToolNames, name);
    if (ok)
        *ok = index >= 0;
    return index < 0 ? ToolType::None : static_cast<ToolType>(index);
}

const QList<QColor>& annotationColors()
{
    static const QList<QColor> colours = [] {
        QList<QColor> list;
        for (const char* hex : { "#F93442", "#FF8C00", "#FFE103", "#40D651", "#2ECFC1", "#007AFF", "#8A51FF",
                 "#FE2E6B", "#FFFFFF", "#000000" })
            list.append(QColor(QLatin1String(hex)));
        return list;
    }();
    return colours;
}

QString enumToString(ArrowStyle style)
{
    return nameOf(kArrowStyleNames, style);
}
QString enumToString(SequenceNumberType type)
{
    return nameOf(kSequenceNumberTypeNames, type);
}
QString enumToString(MarkerStyle style)
{
    return nameOf(kMarkerStyleNames, style);
}
QString enumToString(TextStyle style)
{
    return nameOf(kTextStyleNames, style);
}
QString enumToString(MosaicMode mode)
{
    return nameOf(kMosaicModeNames, mode);
}

ArrowStyle arrowStyleFromString(const QString& name, ArrowStyle fallback)
{
    return valueOf(kArrowStyleNames, name, fallback);
}

SequenceNumberType sequenceNumberTypeFromString(const QString& name, SequenceNumberType fallback)
{
    return valueOf(kSequenceNumberTypeNames, name, fallback);
}

TextStyle textStyleFromString(const QString& name, TextStyle fallback)
{
    return valueOf(kTextStyleNames, name, fallback);
}

MosaicMode mosaicModeFromString(const QString& name, MosaicMode fallback)
{
    return valueOf(kMosaicModeNames, name, fallback);
}

QString swatchStrokeColor(const QString& hex)
{
    QString digits = hex.startsWith(QLatin1Char('#')) ? hex.mid(1) : hex;
    if (digits.size() == 3) {
        QString doubled;
        for (const QChar c : std::as_const(digits))
            doubled += QString(2, c);
        digits = doubled;
    }
    if (digits.size() < 6)
        return hex;
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        channels[i] = digits.mid(i * 2, 2).toInt(&ok, 16);
        // toInt accepts a sign or spaces; a swatch colour is two plain digits.
        if (!ok || !digits.at(i * 2).isLetterOrNumber() || !digits.at(i * 2 + 1).isLetterOrNumber())
            return hex;
    }
    const double luma = 0.299 * channels[0] + 0.587 * channels[1] + 0.114 * channels[2];
    QString out = QStringLiteral("#");
    for (const int c : channels) {
        const double v = luma < 60 ? c + (255 - c) * 0.28 : c * 0.7;
        out += QStringLiteral("%1").arg(static_cast<int>(std::lround(v)), 2, 16, QLatin1Char('0'));
    }
    return out;
}

} // namespace kivrel
