#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRectF>

#include <functional>
#include <memory>

class QPainter;

namespace kivrel {

class CaptureHistory;
struct EraseRegion;
struct HistoryRecord;
namespace erase {
class EraseSource;
}

// What an output rendering hands to the annotations it paints.
struct OutputPaintContext {
    // The whole source image (with its device pixel ratio), not the cut-out.
    const QImage* source = nullptr;
    // The smart-erase result over the whole source image, with the regions
    // of the annotations already filled.
    erase::EraseSource* erase = nullptr;
    // The cut-out in logical pixels of the source image: the canvas that
    // spotlight, magnifier and watermark shapes draw against.
    QRectF canvasRect;
};

// The annotations of one output as the renderer needs them. The annotation
// manager of the canvas implements it; an implementation paints its shapes
// only, never a selection frame, handles or hover marks.
class OutputAnnotations {
public:
    virtual ~OutputAnnotations() = default;
    virtual bool isEmpty() const = 0;
    // Smart-erase requests in device pixels of the source image.
    virtual QList<EraseRegion> eraseRegions(double devicePixelRatio, QPoint offset) const = 0;
    // Draws every shape in logical pixels of the source image; the painter
    // is already scaled and moved so that those land on the output.
    virtual void paint(QPainter& painter, const OutputPaintContext& context) const = 0;
};

// Makes the annotations of a stored record from its annotation and
// sequence-counter JSON.
using OutputAnnotationsLoader =
    std::function<std::unique_ptr<OutputAnnotations>(const QString& annotations, const QString& seqCounter)>;

class ExportService {
public:
    // The selection (logical pixels) in device pixels of `image`, clipped to it.
    static QRect physicalRect(const QImage& image, const QRectF& selection);
    // The selection cut out at device pixels with the annotations painted on,
    // keeping the image's device pixel ratio; null when nothing is selected.
    static QImage renderSelection(const QImage& image, const QRectF& selection, const OutputAnnotations* annotations);
};

// Installs the process-wide loader that renderHistoryOutput(history, record)
// uses for stored annotations; the application sets it once at start.
void setOutputAnnotationsLoader(OutputAnnotationsLoader loader);

// The output image of a screenshot record: its edited output when there is
// one, else the captured image rendered with its selection and annotations.
// Null when its files are missing.
QImage renderHistoryOutput(const CaptureHistory& history, const HistoryRecord& record);
QImage renderHistoryOutput(const CaptureHistory& history, const HistoryRecord& record,
                           const OutputAnnotationsLoader& loader);

struct OutputOptions {
    bool scaleRetinaTo1x = false; // one image pixel per logical pixel
    bool addImageBorder = false;  // darken the outermost ring of device pixels
};

QImage applyOutputOptions(const QImage& image, const OutputOptions& options);

} // namespace kivrel
