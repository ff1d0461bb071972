// The viewer's full renders: made on the window's own worker thread, the
// newest request first and older ones dropped, the last few kept, and the
// tile under the pointer rendered ahead.
#include "annotate/ParallelBands.h"
#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "history/ImageFileReader.h"
#include "history/ImageShrink.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryWindow.h"
#include "history/browser/MediaPreview.h"
#include "history/browser/ZoomView.h"
#include "ocr/OcrService.h"
#include "ocr/PpOcrEngine.h"
#include "platform/GuiThread.h"

#include <QApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWindow>

#include <algorithm>

namespace kivrel::ui {

namespace {

// A record stepped past quickly is not recognised: recognition takes the
// processors the next render needs, and its result reloads the window.
constexpr int kOcrDelayMs = 400;

// A full render waits for the thumbnail's paint at most this long (a view
// covered by another window may get none).
constexpr int kRenderStartLatestMs = 100;

// What the full render of a record depends on; a change of any of them
// makes a kept render stale.
QString renderKey(const HistoryRecord& record)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(record.id)
        .arg(record.modifiedAt)
        .arg(record.editedAt)
        .arg(record.imageFile, record.renderedFile)
        .arg(qHash(record.annotations))
        .arg(record.rect.width());
}

} // namespace

const HistoryWindow::ViewerRender* HistoryWindow::keptRender(const QString& key) const
{
    for (const ViewerRender& render : m_renders) {
        if (render.key == key)
            return &render;
    }
    return nullptr;
}

QImage HistoryWindow::keptOutput(const HistoryRecord& record, double* ratio) const
{
    if (record.isMedia())
        return {};
    const ViewerRender* kept = keptRender(renderKey(record));
    if (!kept)
        return {};
    *ratio = kept->outputRatio;
    return kept->full;
}

bool HistoryWindow::hasKeptRender(qint64 id) const
{
    const QString prefix = QStringLiteral("%1|").arg(id);
    return std::any_of(m_renders.cbegin(), m_renders.cend(),
        [&](const ViewerRender& render) { return render.key.startsWith(prefix); });
}

void HistoryWindow::renderViewerImage(const HistoryRecord& record)
{
    const CaptureHistory history(m_dir);
    if (record.isMedia()) {
        ++m_viewerGeneration;
        m_renderWanted->store(++m_renderSerial);
        m_wantedRenderKey.clear();
        m_zoom->hide();
        m_media->show();
        // A reload of the same record leaves what plays alone.
        if (m_lastRenderedId == record.id && m_media->kind() != MediaPreview::None)
            return;
        m_lastRenderedId = record.id;
        const QImage poster = history.loadThumbnail(record);
        if (record.kind == QLatin1String("gif"))
            m_media->showGif(record.mediaPath, poster);
        else if (record.kind == QLatin1String("video"))
            m_media->showVideo(record.mediaPath, poster, QSize(record.outW, record.outH));
        else
            m_media->showSteps(record.mediaPath);
        return;
    }
    m_media->clear();
    m_media->hide();
    m_zoom->show();
    ++m_viewerGeneration;
    // The picture is drawn at the record's own size from the start, so the
    // full image replaces the thumbnail in place.
    m_zoom->setSourceSize(QSize(record.outW, record.outH));
    const QString key = renderKey(record);
    const bool same = m_lastRenderedId == record.id && !m_viewerImage.isNull();
    if (const ViewerRender* kept = keptRender(key)) {
        m_renderWanted->store(++m_renderSerial);
        m_wantedRenderKey.clear();
        if (!same || m_viewerImage.cacheKey() != kept->full.cacheKey())
            showRender(record, *kept);
        return;
    }
    if (same) {
        m_zoom->update();
    } else {
        // The grid's copy when it has one: a read from disk holds up the
        // key that stepped here.
        const QImage loaded = m_model->loadedThumbnail(record.id);
        m_viewerImage = loaded.isNull() ? history.loadThumbnail(record) : loaded;
        m_zoom->setEmptyText(tr("图像缺失"));
        if (m_viewerImage.isNull())
            m_zoom->clear();
        else
            m_zoom->setImage(m_viewerImage, false);
        m_lastRenderedId = record.id;
    }
    m_wantedRenderKey = key;
    if (m_runningRenderKey == key) {
        // That render is already under way (the pointer rested on the
        // tile): let it finish rather than start again.
        m_renderWanted->store(m_runningSerial);
        m_pendingRender = {};
        return;
    }
    // Renders queued for records left behind are skipped from now on; this
    // one starts once the thumbnail is on screen: started with the paint, it
    // took a processor from the paint and the X server, and the thumbnail's
    // frame waited for it.
    m_renderWanted->store(++m_renderSerial);
    m_pendingRender = { record, key };
    if (m_zoom->isVisible() && windowHandle() && windowHandle()->isExposed()) {
        m_zoom->update();
        QTimer::singleShot(kRenderStartLatestMs, this, [this, key] { startPendingRender(key); });
    } else {
        startPendingRender(key);
    }
}

void HistoryWindow::startPendingRender(const QString& key)
{
    if (m_pendingRender.key != key || key.isEmpty() || m_rendersHeld)
        return;
    const HistoryRecord record = m_pendingRender.record;
    m_pendingRender = {};
    // A record opened meanwhile or a viewer closed wants it no more.
    if (m_wantedRenderKey != key || m_viewedId != record.id)
        return;
    startRender(record, key, m_zoom->fittedPixels(QSize(record.outW, record.outH)));
}

void HistoryWindow::startRender(const HistoryRecord& record, const QString& key, const QSize& previewPixels)
{
    const quint64 serial = ++m_renderSerial;
    m_renderWanted->store(serial);
    m_runningRenderKey = key;
    m_runningSerial = serial;
    QPointer<HistoryWindow> self(this);
    m_renderPool->start([self, folder = m_dir, record, key, serial, previewPixels, wanted = m_renderWanted] {
        // One processor is left to the GUI thread and the X server: a
        // render over all of them holds up every paint until it ends (on
        // two processors under a real-time scheduler, for its whole length).
        const BandThreadLimit limit(platform::processorsAtHand() - 1);
        ViewerRender render;
        render.key = key;
        // Stepping fast queues renders of records already left behind.
        if (wanted->load() == serial) {
            render.full = renderHistoryOutput(CaptureHistory(folder), record);
            render.outputRatio = render.full.devicePixelRatio();
            // Set while this thread holds the only reference: on the GUI
            // thread it would copy the whole picture.
            render.full.setDevicePixelRatio(1.0);
            if (!render.full.isNull() && previewPixels.width() >= 1 && previewPixels.height() >= 1
                && previewPixels.width() < render.full.width()) {
                // The shrink comes last, when the thumbnail is on screen and
                // the GUI thread waits for this picture: it takes every
                // processor at hand (each target line is made alone, so the
                // pixels are the same however many take part).
                const BandThreadLimit shrinkLimit(platform::processorsAtHand());
                render.preview = shrinkImage(render.full, previewPixels);
            }
        }
        // The window is reached on the GUI thread only.
        platform::onGuiThread(self, [record, serial, render = std::move(render)](HistoryWindow* window) {
            window->takeRender(record, serial, render);
        });
    });
}

void HistoryWindow::releaseHeldRender()
{
    m_rendersHeld = false;
    // A copy: the pending render is cleared as it starts.
    const QString key = m_pendingRender.key;
    startPendingRender(key);
}

void HistoryWindow::takeRender(const HistoryRecord& record, quint64 serial, const ViewerRender& render)
{
    if (m_runningSerial == serial)
        m_runningRenderKey.clear();
    if (render.full.isNull())
        return;
    m_renders.removeIf([&](const ViewerRender& kept) { return kept.key == render.key; });
    m_renders.prepend(render);
    QList<ViewerRender> dropped;
    while (m_renders.size() > kKeptRenders)
        dropped << m_renders.takeLast();
    readyRenderMemory(QSize(record.sourceW, record.sourceH), 0, std::move(dropped));
    if (m_viewedId == record.id && m_wantedRenderKey == render.key) {
        m_wantedRenderKey.clear();
        showRender(record, render);
    }
}

void HistoryWindow::readyRenderMemory(
    const QSize& picturePixels, qint64 fileBytes, QList<ViewerRender> dropped)
{
    const quint64 wantedNow = m_renderWanted->load();
    m_renderPool->start([dropped = std::move(dropped), picturePixels, fileBytes, wantedNow,
                            wanted = m_renderWanted]() mutable {
        // Pictures let go are given back off the GUI thread: to the system
        // that takes longer than a frame on a busy machine.
        dropped.clear();
        if (fileBytes > 0)
            readyImageFileReading(std::size_t(fileBytes));
        // The next render's picture then finds its memory touched already.
        // A render asked for meanwhile goes first.
        if (picturePixels.width() > 0 && picturePixels.height() > 0)
            platform::LargeBlockReuse::prepareImage(picturePixels, QImage::Format_ARGB32_Premultiplied,
                [&] { return wanted->load() != wantedNow; });
    });
}

void HistoryWindow::showRender(const HistoryRecord& record, const ViewerRender& render)
{
    const bool keepView = m_lastRenderedId == record.id && !m_viewerImage.isNull();
    m_viewerImage = render.full;
    m_lastRenderedId = record.id;
    m_zoom->setEmptyText(tr("图像缺失"));
    m_zoom->setSourceSize(render.full.size());
    m_zoom->setImage(render.full, keepView, render.preview);
    if (!record.ocrState.isEmpty() || !ocr::PpOcrEngine::isAvailable() || m_ocrPendingId == record.id)
        return;
    const quint64 generation = m_viewerGeneration;
    QTimer::singleShot(kOcrDelayMs, this, [this, record, generation] {
        if (m_viewedId != record.id || m_viewerGeneration != generation || m_ocrPendingId == record.id)
            return;
        m_ocrPendingId = record.id;
        runViewerOcr(record);
    });
}

void HistoryWindow::prefetchRender(qint64 id)
{
    if (m_viewedId != 0 || id == 0)
        return;
    const QList<HistoryRecord> records = recordsOf({ id });
    if (records.isEmpty() || records.first().isMedia())
        return;
    const HistoryRecord& record = records.first();
    const QString key = renderKey(record);
    if (keptRender(key) || m_runningRenderKey == key)
        return;
    startRender(record, key, m_zoom->fittedPixels(QSize(record.outW, record.outH)));
}

void HistoryWindow::runViewerOcr(const HistoryRecord& record)
{
    const qint64 id = record.id;
    ocr::OcrService::instance()->recognize(m_viewerImage, this, [this, id](const ocr::OcrResult& result) {
        const QString text = result.ok ? result.text() : QString();
        const QString state = result.ok ? QStringLiteral("done") : QStringLiteral("failed");
        // Shown at once; the store is written on a worker, as a running
        // history job holds its lock for as long as its write takes. The
        // record stays pending until then, so it is not recognised again.
        if (m_viewedId == id) {
            HistoryRecord shown = viewedRecord();
            shown.ocrText = text;
            shown.ocrState = state;
            fillOcrSection(shown);
        }
        changeStore(
            [id, text, state](const QString& dir) {
                CaptureHistory(dir).update(id, [&](HistoryRecord& r) {
                    r.ocrText = text;
                    r.ocrState = state;
                });
            },
            [this, id] {
                if (m_ocrPendingId == id)
                    m_ocrPendingId = 0;
                reload();
            });
    });
}

} // namespace kivrel::ui
