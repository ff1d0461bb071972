#include "history/HistoryOutput.h"

#include "annotate/AnnotationManager.h"
#include "annotate/ExportService.h"
#include "history/CaptureHistory.h"
#include "history/HistoryRecord.h"

#include <utility>

namespace kivrel {

QImage renderHistoryOutput(const CaptureHistory& history, const HistoryRecord& record)
{
    const QImage rendered = history.loadRendered(record);
    if (!rendered.isNull())
        return rendered;
    // Loaded ready to paint on: the annotated copy needs no conversion.
    QImage image = history.loadImage(record, true);
    if (image.isNull())
        return {};
    QRectF selection = record.rect;
    if (selection.width() <= 0 || selection.height() <= 0) {
        const double r = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
        selection = QRectF(0, 0, image.width() / r, image.height() / r);
    }
    AnnotationManager annotations;
    annotations.loadFromJson(record.annotations, record.seqCounter, {}, 0);
    // The loaded picture is this call's own: shapes may be drawn on it.
    return ExportService::renderSelection(std::move(image), selection, &annotations);
}

} // namespace kivrel
