// Smart erase and marker snapping in the capture overlay. Erasing is slow
// enough to be felt, so a new box first paints its processing sheen and the
// erased result follows on the next tick of a short timer. The marker snaps
// to text lines recognised once per selection.

#include "capture/overlay/CaptureOverlay.h"

#include "annotate/ExportService.h"
#include "annotate/SmartEraseShape.h"
#include "ocr/OcrService.h"
#include "ocr/PpOcrEngine.h"

#include <QLoggingCategory>
#include <QTimer>

namespace kivrel::ui {

namespace {

Q_LOGGING_CATEGORY(lcOverlaySnap, "kivrel.overlay.snap")

constexpr int kSmartEraseTickMs = 50;
// Selections this narrow or low have no lines worth recognising.
constexpr double kSnapMinSide = 10;

} // namespace

void CaptureOverlay::createSmartEraseTimer()
{
    smartEraseTimer = new QTimer(this);
    smartEraseTimer->setInterval(kSmartEraseTickMs);
    connect(smartEraseTimer, &QTimer::timeout, this, &CaptureOverlay::onSmartEraseTick);
    resetSmartEraseAndSnap();
}

// A new image or a new document: no pending erase, no lines of the old
// image, and the text-line source installed on the (possibly new) manager.
void CaptureOverlay::resetSmartEraseAndSnap()
{
    smartEraseTimer->stop();
    smartEraseSyncPending = false;
    snapRect = QRectF();
    snapLines.clear();
    snapOcrRunning = false;
    ++snapGeneration;
    annotations.textLineProvider = [this] { return snapRect == selection ? snapLines : QList<QRectF>(); };
}

bool CaptureOverlay::smartEraseTimerActive() const
{
    return smartEraseTimer->isActive();
}

QList<QRectF> CaptureOverlay::markerSnapLines() const
{
    return annotations.textLineProvider ? annotations.textLineProvider() : QList<QRectF>();
}

double CaptureOverlay::eraseDpr() const
{
    const double r = frozen.devicePixelRatio();
    return r > 0 ? r : 1.0;
}

bool CaptureOverlay::markSmartEraseProcessing()
{
    bool flagged = false;
    for (const auto& shape : annotations.shapes) {
        auto* box = dynamic_cast<SmartEraseShape*>(shape.get());
        if (!box)
            continue;
        if (!erase.affectedRectFor(box->physicalRect(eraseDpr())).isValid()) {
            box->processing = true;
            flagged = true;
        }
    }
    return flagged;
}

void CaptureOverlay::clearSmartEraseProcessing()
{
    for (const auto& shape : annotations.shapes) {
        if (auto* box = dynamic_cast<SmartEraseShape*>(shape.get()))
            box->processing = false;
    }
}

// The erase source copies the whole frozen image, so it is made when the
// first smart-erase shape needs it rather than when the overlay opens.
void CaptureOverlay::syncEraseRegions()
{
    const QList<EraseRegion> regions = annotations.eraseRegions(eraseDpr(), QPoint(0, 0));
    if (regions.isEmpty() && erase.image().isNull())
        return;
    if (erase.image().isNull())
        erase = erase::EraseSource(frozen);
    erase.setRegions(regions);
}

void CaptureOverlay::requestSmartEraseUpdate()
{
    if (markSmartEraseProcessing()) {
        smartEraseSyncPending = true;
        if (!smartEraseTimer->isActive())
            smartEraseTimer->start();
    } else {
        syncEraseRegions();
    }
    refresh();
}

void CaptureOverlay::onSmartEraseTick()
{
    if (smartEraseSyncPending) {
        smartEraseSyncPending = false;
        syncEraseRegions();
        clearSmartEraseProcessing();
    }
    // A box still without a result stays flagged and keeps the timer going.
    if (!markSmartEraseProcessing())
        smartEraseTimer->stop();
    refresh();
}

void CaptureOverlay::ensureSnapLines()
{
    if (!annotations.markerSnapText || annotations.tool != ToolType::Marker
        || annotations.markerStyle != MarkerStyle::Freehand)
        return;
    if (!(selection.width() > kSnapMinSide && selection.height() > kSnapMinSide))
        return;
    if (snapRect == selection || snapOcrRunning)
        return;
    if (!ocr::PpOcrEngine::isAvailable()) {
        showHint(tr("本版本不含文字识别组件"));
        return;
    }
    const QImage image = ExportService::renderSelection(frozen, selection, nullptr);
    if (image.isNull() || selection.width() <= 0)
        return;
    const double scale = image.width() / selection.width();
    const QRectF asked = selection;
    const quint64 generation = snapGeneration;
    snapOcrRunning = true;
    ++snapRecognitions;
    ocr::OcrService::instance()->recognize(
        image, this, [this, asked, scale, generation](const ocr::OcrResult& result) {
            if (generation != snapGeneration)
                return; // recognised on an image that is no longer shown
            snapOcrRunning = false;
            if (!result.ok) {
                qCWarning(lcOverlaySnap).noquote() << "whole-line OCR failed:" << result.error;
                return;
            }
            QList<QRectF> lines;
            for (const ocr::OcrLine& line : result.lines) {
                if (line.text.trimmed().isEmpty())
                    continue;
                const QRect& box = line.box;
                lines.append(QRectF(asked.x() + box.x() / scale, asked.y() + box.y() / scale,
                    box.width() / scale, box.height() / scale));
            }
            snapLines = lines;
            snapRect = asked;
            // The user moved on meanwhile: the lines stay with their
            // selection and the new one is recognised.
            if (asked != selection)
                ensureSnapLines();
        });
}

void CaptureOverlay::onAttributesChangedForSnap()
{
    if (annotations.markerSnapText != config.markerSnapText) {
        config.markerSnapText = annotations.markerSnapText;
        Q_EMIT markerSnapChanged(config.markerSnapText);
    }
    ensureSnapLines();
}

} // namespace kivrel::ui
