// The derived sources of the editing canvas: the sampling picture with its
// mosaic and smart-erase sources, and the text lines that freehand marker
// strokes snap to.

#include "edit/EditCanvas.h"

#include "annotate/MosaicSource.h"
#include "annotate/SmartEraseShape.h"
#include "annotate/erase/EraseSource.h"
#include "edit/EditOps.h"
#include "ocr/OcrService.h"
#include "ocr/PpOcrEngine.h"

#include <QPointer>
#include <QTimer>

namespace kivrel::ui {

void EditCanvas::rebuildSources()
{
    if (document.base.isNull()) {
        mosaicSource.reset();
        eraseSource.reset();
        return;
    }
    QPoint origin;
    QImage sampling = edit::ops::samplingBase(document, &origin);
    // Sources made of this very picture (annotations replaced over an
    // unchanged document) stay, with what they worked out: making an erase
    // source reads the whole picture.
    const bool samePicture = mosaicSource && eraseSource && !sampling.isNull()
        && sampling.cacheKey() == samplingImage.cacheKey() && origin == samplingOrigin
        && sampling.devicePixelRatio() == samplingImage.devicePixelRatio();
    samplingImage = std::move(sampling);
    samplingOrigin = origin;
    if (!samePicture) {
        // The sources share the sampling picture's pixels; whatever they
        // change detaches their own copy.
        mosaicSource = std::make_unique<MosaicSource>(samplingImage);
        eraseSource = std::make_unique<erase::EraseSource>(samplingImage);
    }
    eraseSource->setRegions(annotations.eraseRegions(1.0, samplingOrigin));
    requestSmartEraseUpdate();
}

bool EditCanvas::markSmartEraseProcessing()
{
    if (!eraseSource)
        return false;
    bool waiting = false;
    for (const auto& shape : annotations.shapes) {
        auto* erase = dynamic_cast<SmartEraseShape*>(shape.get());
        if (!erase)
            continue;
        const QRect region = erase->physicalRect(1.0).translated(-samplingOrigin);
        if (eraseSource->affectedRectFor(region).isEmpty()) {
            erase->processing = true;
            waiting = true;
        }
    }
    return waiting;
}

void EditCanvas::clearSmartEraseProcessing()
{
    for (const auto& shape : annotations.shapes)
        if (auto* erase = dynamic_cast<SmartEraseShape*>(shape.get()))
            erase->processing = false;
}

void EditCanvas::requestSmartEraseUpdate()
{
    if (!eraseSource)
        return;
    if (markSmartEraseProcessing()) {
        eraseDirty = true;
        if (!eraseTimer->isActive())
            eraseTimer->start();
        update();
        return;
    }
    eraseSource->setRegions(annotations.eraseRegions(1.0, samplingOrigin));
    update();
}

void EditCanvas::onSmartEraseTick()
{
    if (eraseDirty && eraseSource) {
        eraseDirty = false;
        eraseSource->setRegions(annotations.eraseRegions(1.0, samplingOrigin));
        clearSmartEraseProcessing();
    }
    if (!markSmartEraseProcessing())
        eraseTimer->stop();
    update();
}

void EditCanvas::ensureSnapLines()
{
    if (!annotations.markerSnapText || annotations.tool != ToolType::Marker
        || annotations.markerStyle != MarkerStyle::Freehand || document.base.isNull() || textLinesPending
        || textLinesKey == document.base.cacheKey())
        return;
    if (!ocr::PpOcrEngine::isAvailable()) {
        Q_EMIT toast(tr("本版本不含文字识别组件"));
        return;
    }
    const QImage picture = document.base.copy();
    const qint64 key = document.base.cacheKey();
    textLinesPending = true;
    ++recognitionsStarted;
    ocr::OcrService::instance()->recognize(picture, this, [this, key](const ocr::OcrResult& result) {
        QList<QRectF> lines;
        for (const ocr::OcrLine& line : result.lines)
            if (!line.text.trimmed().isEmpty())
                lines << QRectF(line.box);
        onRecognised(key, lines, result.ok);
    });
}

void EditCanvas::onRecognised(qint64 key, const QList<QRectF>& lines, bool ok)
{
    textLinesPending = false;
    // A failed recognition (no models, say) is held for this picture too, as
    // no lines: it is tried again when the picture changes, not at every
    // marker press.
    textLines = ok ? lines : QList<QRectF>();
    textLinesKey = key;
    if (document.base.cacheKey() != key)
        ensureSnapLines();
}

} // namespace kivrel::ui
