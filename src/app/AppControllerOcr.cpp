// Text recognition for the controller: a pin's text extraction, and the
// history's text indexing, one record at a time.
#include "app/AppController.h"

#include "app/HistoryOcrBands.h"
#include "config/SettingsStore.h"
#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "ocr/OcrService.h"
#include "ocr/PpOcrEngine.h"
#include "pin/PinWindow.h"
#include "platform/GuiThread.h"

#include <QLoggingCategory>
#include <QMutexLocker>
#include <QTimer>

#include <memory>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

namespace {

constexpr int kIndexIntervalMs = 2000;

// What the record's text was recognised from: when any of it changed while
// the text was being made, the text describes an image the record no
// longer shows.
bool sameOutput(const HistoryRecord& a, const HistoryRecord& b)
{
    return a.imageFile == b.imageFile && a.renderedFile == b.renderedFile && a.editedAt == b.editedAt
        && a.annotations == b.annotations && a.rect == b.rect;
}

// A record's image in the parts it is recognised in, one after another.
struct BandRun {
    QImage image;
    QList<OcrBand> bands;
    qsizetype next = 0;
    QStringList lines;
};

enum class IndexOutcome { Done, Failed, Paused };

// Recognises the run's bands in order, each as a request of its own, so a
// user's request waits behind at most one band, never a whole tall page.
// `done` hears the joined text; Paused when the engine cannot run at all,
// which is no fault of the record. Nothing is heard once `receiver` is gone.
void recogniseBands(QObject* receiver, const std::shared_ptr<BandRun>& run,
    const std::function<void(const QString&, IndexOutcome)>& done)
{
    const OcrBand band = run->bands.at(run->next);
    const QImage part = band.rect == run->image.rect() ? run->image : run->image.copy(band.rect);
    ocr::OcrService::instance()->recognize(
        part, receiver, [receiver, run, band, done](const ocr::OcrResult& result) {
            if (!result.ok) {
                done({},
                    ocr::OcrService::instance()->modelLoadFailed() ? IndexOutcome::Paused
                                                                   : IndexOutcome::Failed);
                return;
            }
            run->lines += keptBandLines(band, result);
            if (++run->next < run->bands.size())
                recogniseBands(receiver, run, done);
            else
                done(run->lines.join(u'\n'), IndexOutcome::Done);
        });
}

} // namespace

void AppController::extractTextToClipboard(ui::PinWindow* pin, const QImage& image)
{
    if (!pin || image.isNull() || !ocr::PpOcrEngine::isAvailable() || pin->isTextScanning())
        return;
    pin->beginTextScan();
    const QPointer<ui::PinWindow> guard(pin);
    ocr::OcrService::instance()->recognize(image, this, [guard](const ocr::OcrResult& result) {
        if (guard)
            guard->finishTextScan(result);
    });
}

void AppController::startHistoryIndexing()
{
    if (ocrIndexTimer)
        return;
    ocrIndexTimer = new QTimer(this);
    ocrIndexTimer->setObjectName(QStringLiteral("ocrIndexTimer"));
    ocrIndexTimer->setInterval(kIndexIntervalMs);
    connect(ocrIndexTimer, &QTimer::timeout, this, &AppController::indexNextHistory);
    ocrIndexTimer->start();
}

void AppController::indexHistoryNow()
{
    indexNextHistory();
}

void AppController::indexNextHistory()
{
    if (ocrIndexBusy || !store->config().historyOcrIndex || !ocr::PpOcrEngine::isAvailable())
        return;
    if (capturePending || !sessionOverlays.isEmpty())
        return;
    // Without its models the engine fails every request: the records wait
    // for a model folder (or the next start) instead of all failing.
    if (ocr::OcrService::instance()->modelLoadFailed())
        return;
    ocrIndexBusy = true;
    const QPointer<AppController> self(this);
    const QString dir = historyDir;
    // A long history takes a while to read and sort: the record is looked
    // for on a worker, with its picture.
    QThreadPool::globalInstance()->start([self, dir] {
        const QList<HistoryRecord> all = CaptureHistory(dir).loadAll();
        const auto next = std::find_if(
            all.cbegin(), all.cend(), [](const HistoryRecord& r) { return r.ocrState.isEmpty(); });
        if (next == all.cend()) {
            platform::onGuiThread(self, [](AppController* controller) { controller->ocrIndexBusy = false; });
            return;
        }
        const HistoryRecord record = *next;
        // Recordings, GIFs and guides have no picture to read.
        if (record.isMedia()) {
            platform::onGuiThread(self,
                [record](AppController* controller) { controller->finishHistoryIndex(record, {}, false); });
            return;
        }
        // The captured pixels: what annotations cover is still found.
        const QImage image = renderHistoryCapture(CaptureHistory(dir), record);
        platform::onGuiThread(self, [record, image](AppController* controller) {
            controller->recogniseHistoryRecord(record, image);
        });
    });
}

void AppController::recogniseHistoryRecord(const HistoryRecord& record, const QImage& image)
{
    if (image.isNull()) {
        finishHistoryIndex(record, {}, false);
        return;
    }
    auto run = std::make_shared<BandRun>();
    run->image = image;
    run->image.setDevicePixelRatio(1.0);
    run->bands = historyOcrBands(run->image.size());
    recogniseBands(this, run, [this, record](const QString& text, IndexOutcome outcome) {
        if (outcome == IndexOutcome::Paused)
            ocrIndexBusy = false;
        else
            finishHistoryIndex(record,
                outcome == IndexOutcome::Done ? withTypedTexts(text, historyTypedTexts(record)) : text,
                outcome == IndexOutcome::Done);
    });
}

// The outcome goes into the record by a history job; the next record is
// taken only once that job has run, so no tick picks this one again.
void AppController::finishHistoryIndex(const HistoryRecord& record, const QString& text, bool ok)
{
    const QPointer<AppController> self(this);
    const QString dir = historyDir;
    historyPool()->start([self, dir, record, text, ok] {
        {
            QMutexLocker lock(&historyMutex());
            CaptureHistory(dir).updateByUuid(record.uuid, [&](HistoryRecord& stored) {
                if (!sameOutput(stored, record))
                    return; // rewritten meanwhile: indexed again later
                stored.ocrText = text;
                stored.ocrState = ok ? QStringLiteral("done") : QStringLiteral("failed");
            });
        }
        platform::onGuiThread(self, [](AppController* controller) { controller->ocrIndexBusy = false; });
    });
}

} // namespace kivrel
