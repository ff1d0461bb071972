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

// Head style of an arrow; stored as "standard", "wedge", "wedge_outline",
// "line" and "double".
enum class ArrowStyle : qint32 {
    Standard = 0,
    Wedge = 1,
    WedgeOutline = 2,
    Line = 3,
    Double = 4,
};

// Storage name of a tool; empty for a value outside the table.
QString enumToString(ToolType tool);

// The tool whose storage name equals `name` exactly (case-sensitive). An
// unknown name gives ToolType::None and sets *ok to false.
ToolType toolTypeFromString(const QString& name, bool* ok = nullptr);

// The ten preset annotation colours, in palette order.
const QList<QColor>& annotationColors();

} // namespace kivrel
