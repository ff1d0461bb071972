#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace kivrel {

// Annotation tools and tool-bar actions. The storage names below are written
// into annotation JSON and the tool-bar layout, so they never change.
enum class ToolType : qint32 {
    None = 0,
    Rect = 1,
    Circle = 2,
    Line = 3,
    Arrow = 4,
    Pen = 5,
    Marker = 6,
    Eraser = 7,
    Sequence = 8,
    Mosaic = 9,
    MosaicPen = 10,
    SmartErase = 11,
    Spotlight = 12,
    Watermark = 13,
    Magnifier = 14,
    Text = 15,
    Ocr = 16,
    AiVision = 17,
    Record = 18,
    Undo = 19,
    Redo = 20,
    Cancel = 21,
    Save = 22,
    Copy = 23,
    Pin = 24,
    LongScreenshot = 25,
    Cloud = 26,
};

inline constexpr int kToolTypeCount = 27;

// Storage name of a tool; empty for a value outside the table.
QString enumToString(ToolType tool);

// The tool whose storage name equals `name` exactly (case-sensitive). An
// unknown name gives ToolType::None and sets *ok to false.
ToolType toolTypeFromString(const QString& name, bool* ok = nullptr);

// The ten preset annotation colours, in palette order. The first is the
// colour every new annotation starts with.
const QList<QColor>& annotationColors();

// Head style of an arrow. Stored by name on every shape.
enum class ArrowStyle : qint32 {
    Standard = 0,
    Wedge = 1,
    WedgeOutline = 2,
    Line = 3,
    Double = 4,
};

// How a numbered marker writes its number.
enum class SequenceNumberType : qint32 {
    Arabic = 0,
    UpperLetter = 1,
    LowerLetter = 2,
    Chinese = 3,
    RomanUpper = 4,
    RomanLower = 5,
};

// Which shape the marker tool draws.
enum class MarkerStyle : qint32 {
    Freehand = 0,
    Rect = 1,
};

// Drawing style of a text box.
enum class TextStyle : qint32 {
    Standard = 0,
    Border = 1,
    Background = 2,
    RoundBackground = 3,
};

// What a mosaic shape does to the pixels beneath it.
enum class MosaicMode : qint32 {
    Mosaic = 0,
    Blur = 1,
};

inline constexpr int kArrowStyleCount = 5;
inline constexpr int kSequenceNumberTypeCount = 6;
inline constexpr int kMarkerStyleCount = 2;
inline constexpr int kTextStyleCount = 4;
inline constexpr int kMosaicModeCount = 2;

// Storage names of the style values; empty for a value outside the table.
QString enumToString(ArrowStyle style);
QString enumToString(SequenceNumberType type);
QString enumToString(MarkerStyle style);
QString enumToString(TextStyle style);
QString enumToString(MosaicMode mode);

// The value whose storage name equals `name` exactly, else `fallback` (an
// empty or unknown name, another case, surrounding spaces).
ArrowStyle arrowStyleFromString(const QString& name, ArrowStyle fallback = ArrowStyle::Standard);
SequenceNumberType sequenceNumberTypeFromString(
    const QString& name, SequenceNumberType fallback = SequenceNumberType::Arabic);
TextStyle textStyleFromString(const QString& name, TextStyle fallback = TextStyle::Standard);
MosaicMode mosaicModeFromString(const QString& name, MosaicMode fallback = MosaicMode::Mosaic);

// Outline colour for a colour swatch filled with `hex` ("#RRGGBB", "RGB",
// "#AARRGGBB" read by its first three pairs): dark fills get a lighter
// outline, the others a darker one, as "#rrggbb". Text it cannot read comes
// back unchanged.
QString swatchStrokeColor(const QString& hex);

} // namespace kivrel
