// The history window: made on the first request, themed and raised on
// every one; its requests come back here.
#include "app/AppController.h"
#include "ui/ClosedWindow.h"
#include "app/CloudUploads.h"
#include "app/ClipboardCopy.h"
#include "app/CloudLinks.h"

#include "config/SettingsStore.h"
#include "history/CaptureHistory.h"
#include "record/session/RecordFolders.h"
#include "history/HistoryOutput.h"
#include "history/browser/HistoryWindow.h"
#include "ocr/PpOcrEngine.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "platform/GuiThread.h"
#include "platform/ThreadPlacement.h"
#include "platform/WindowController.h"
#include "ui/Theme.h"
#include "ui/WindowPlacement.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QScreen>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

namespace {

// Under the history lock, as a running history job may be writing the
// record's files; `onLocked` runs once the lock is taken.
QImage renderLocked(
    const QString& historyDir, const HistoryRecord& record, const std::function<void()>& onLocked = {})
{
    QMutexLocker lock(&historyMutex());
    if (onLocked)
        onLocked();
    return renderHistoryOutput(CaptureHistory(historyDir), record);
}

// Renders for the history window's requests are background work. A few
// steps down in priority the GUI thread takes a processor from the render
// as soon as it wakes, also on a machine with two processors both busy with
// it and Qt's raster threads. Raising the nice value needs no privilege and
// is kept by the thread; on Linux it is the calling thread's alone, and
// threads this one starts (Qt's pool threads made during a render) inherit
// it. The history jobs keep their priority: the GUI thread waits for their
// lock when it changes or deletes records.
void lowerHistoryRenderPriority()
{
    constexpr int kHistoryRenderNiceSteps = 10;
    platform::lowerThisThreadPriorityOnce(kHistoryRenderNiceSteps);
}

} // namespace

void AppController::showHistory()
{
    qCInfo(lcController) << "history window requested";
    const SettingsConfig& config = store->config();
    const ui::Theme theme = ui::Theme::fromMode(config.theme);
    ui::forgetClosedWindow(historyWin);
    if (historyWin) {
        historyWin->applyTheme(theme);
    } else {
        qCInfo(lcController) << "history window opened";
        historyWin = new ui::HistoryWindow(historyDir, theme, nullptr);
        historyWin->setAttribute(Qt::WA_DeleteOnClose);
        if (historyWin->winId()) {
            windowController->configure(historyWin->windowHandle(), platform::IWindowController::Document);
            windowController->setTitlebarHeight(historyWin->windowHandle(), 52);
        }
        connectHistoryWindow();
    }
    historyWin->setOcrIndexEnabled(config.historyOcrIndex && ocr::PpOcrEngine::isAvailable());
    backfillMediaHistory();
    ui::keepOnPointerScreen(historyWin);
    historyWin->show();
    historyWin->raise();
    historyWin->activateWindow();
    ++activationSerial;
    windowController->activateApplication(historyWin->windowHandle());
}

ui::HistoryWindow* AppController::historyWindow() const
{
    return historyWin;
}

void AppController::connectHistoryWindow()
{
    using ui::HistoryWindow;
    HistoryWindow* window = historyWin;
    connect(window, &HistoryWindow::editRequested, this, &AppController::editHistoryRecord);
    connect(window, &HistoryWindow::copyRequested, this, &AppController::copyHistoryRecord);
    connect(window, &HistoryWindow::saveRequested, this, &AppController::saveHistoryRecord);
    connect(window, &HistoryWindow::pinRequested, this, &AppController::pinHistoryRecord);
    // Without a share sheet on the desktop the window keeps its button hidden.
    window->setSystemShareSupported(windowController->canShareFiles());
    connect(window, &HistoryWindow::systemShareRequested, this, &AppController::systemShareHistoryRecord);
    connect(window, &HistoryWindow::shareRequested, this, &AppController::shareHistoryRecords);
    const auto listChanged = [this](const QList<qint64>&) {
        // A record being stepped through in an open overlay stays on
        // screen; otherwise the next step reads the list again.
        if (!capturePending && !captureSessionActive)
            resetHistoryNavigation();
    };
    connect(window, &HistoryWindow::recordsDeleted, this, listChanged);
    connect(window, &HistoryWindow::recordsRestored, this, listChanged);
    CloudLinks* cloud = links.get();
    connect(window, &HistoryWindow::cloudStatusWanted, cloud, &CloudLinks::refreshCloudStatus);
    connect(window, &HistoryWindow::uploadSettingsRequested, cloud, &CloudLinks::openUploadSettings);
    connect(window, &HistoryWindow::uploadRevokeRequested, cloud, &CloudLinks::revokeUpload);
    connect(window, &HistoryWindow::uploadDeleteRequested, cloud, &CloudLinks::deleteFromCloud);
    connect(window, &HistoryWindow::uploadForgetRequested, this, &AppController::forgetUpload);
    connect(window, &HistoryWindow::uploadRenameRequested, cloud, &CloudLinks::renameUpload);
}

QImage AppController::renderHistoryRecord(const HistoryRecord& record) const
{
    return renderLocked(historyDir, record);
}

void AppController::renderHistoryRecordLater(
    const HistoryRecord& record, QObject* context, std::function<void(const QImage&)> done)
{
    renderHistoryRecordThen(record, context, [done = std::move(done)](const QImage& image) {
        return std::function<void()>([done, image] { done(image); });
    });
}

// `work` runs on the render worker with the rendered image; what it returns
// runs on the GUI thread while the controller and `context` still exist.
// The record is read and rendered while a history job may still hold the
// lock; once the worker has the lock it only checks that the record and its
// files are unchanged (else it renders again). From then until its result
// is back, the window's reloads after changes of the store wait (while the
// render only waits for a history job, they go on as usual). A record the
// viewer has rendered as it is now needs no render: its picture is handed
// on without reading files, so without waiting for a history job.
void AppController::renderHistoryRecordThen(
    const HistoryRecord& record, QObject* context, std::function<std::function<void()>(const QImage&)> work)
{
    historyRenderPool.setMaxThreadCount(1);
    const QPointer<AppController> self(this);
    const QPointer<QObject> receiver(context);
    const QPointer<ui::HistoryWindow> window(historyWin);
    const QString dir = historyDir;
    double keptRatio = 1.0;
    QImage kept = historyWin ? historyWin->keptOutput(record, &keptRatio) : QImage();
    historyRenderPool.start([self, receiver, window, dir, record, kept = std::move(kept), keptRatio,
                                work = std::move(work)]() mutable {
        lowerHistoryRenderPriority();
        const bool rendered = kept.isNull();
        QImage image;
        if (rendered) {
            // Posted ahead of the result, so the window sees the hold first.
            const auto holdReloads
                = [window] { platform::onGuiThread(window, [](ui::HistoryWindow* w) { w->holdReloads(); }); };
            // Read and rendered while a running history job writes; with
            // the lock only checked to be unchanged.
            image = renderHistoryOutputAhead(CaptureHistory(dir), record, historyMutex(), holdReloads);
        } else {
            image = std::move(kept);
            // The window keeps its picture at ratio 1; the output's own
            // ratio costs a copy of it here rather than on the GUI thread.
            image.setDevicePixelRatio(keptRatio);
        }
        std::function<void()> finish;
        if (image.isNull()) {
            // Missing or damaged files, or a record removed meanwhile: the
            // request ends here, as there is nothing to hand on.
            qCInfo(lcController) << "history record" << record.id << "has no image to render";
        } else {
            finish = work(image);
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, receiver, window, rendered, finish = std::move(finish)] {
                // Released first: a save panel may run its own event loop.
                if (window && rendered)
                    window->releaseReloads();
                if (finish && self && receiver)
                    finish();
            },
            Qt::QueuedConnection);
    });
}

// The output options, the PNG encoding and the clipboard file are done on
// the worker too: only setting the clipboard is left to the GUI thread.
void AppController::copyHistoryRecord(const HistoryRecord& record)
{
    renderHistoryRecordThen(record, this, [config = store->config()](const QImage& image) {
        const ClipboardCopy copy = prepareClipboardCopy(image, config, FilenameContext {});
        return std::function<void()>([copy] { deliverClipboardCopy(copy); });
    });
}

void AppController::saveHistoryRecord(const HistoryRecord& record)
{
    if (!historyWin)
        return;
    const QString uuid = record.uuid;
    FilenameContext context;
    context.windowTitle = record.sourceTitle;
    context.appName = record.sourceApp;
    renderHistoryRecordLater(record, historyWin, [this, uuid, context](const QImage& image) {
        // The save writes its path into this record.
        lastHistoryUuid = uuid;
        saveImage(image, context, true, historyWin);
    });
}

void AppController::pinHistoryRecord(const HistoryRecord& record)
{
    renderHistoryRecordLater(
        record, this, [this, record](const QImage& image) { pinHistoryImage(record, image); });
}

// Centred on the screen under the pointer, at the image's logical size.
void AppController::pinHistoryImage(const HistoryRecord& record, const QImage& image)
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    QRect rect(0, 0, qRound(image.width() / ratio), qRound(image.height() / ratio));
    rect.moveCenter(screen->geometry().center());
    if (ui::PinWindow* pin = pinManager->pin(image, rect))
        pin->historyUuid = record.uuid;
}

void AppController::editHistoryRecord(const HistoryRecord& record)
{
    if (record.kind == QLatin1String("steps")) {
        openStepDocument(record.mediaPath);
        return;
    }
    if (record.kind == QLatin1String("video")) {
        // A recording in a folder of its own opens from that folder (the
        // video with its input beside it; a package there, from older
        // versions, holds only copies of them). Elsewhere the project keeps
        // the recording's inputs; without it the video alone opens.
        const QFileInfo media(record.mediaPath);
        const bool inFolder = !record.ownedDir.isEmpty() && media.isFile()
            && media.absolutePath() == QDir::cleanPath(record.ownedDir)
            && !record::recordingFilesBeside(record.mediaPath).mousePath.isEmpty();
        const bool hasProject = !record.projectPath.isEmpty() && QFileInfo::exists(record.projectPath);
        openRecording(inFolder || !hasProject ? record.mediaPath : record.projectPath, record.uuid,
            editStatePath(record, historyDir));
        return;
    }
    if (record.isMedia())
        return; // a GIF has no editor
    // A screenshot opens with its annotations still editable, and the
    // editor's outputs update this record instead of making a new one.
    openHistoryRecord(record);
}

QString AppController::editStatePath(const HistoryRecord& record, const QString& historyDir)
{
    if (!record.ownedDir.isEmpty())
        return QDir(record.ownedDir).filePath(QStringLiteral("edit.json"));
    // The store refuses a uuid that would name a file outside its folder.
    return CaptureHistory(historyDir).editsPath(record.uuid);
}

void AppController::systemShareHistoryRecord(const HistoryRecord& record, const QRect& anchor)
{
    // The desktop has no share sheet: the window hides its button, and a
    // request that still arrives writes nothing.
    if (!windowController->canShareFiles()) {
        qCInfo(lcController) << "system share of history record" << record.id << "is not available";
        return;
    }
    qCInfo(lcController) << "system share of history record" << record.id << "requested at" << anchor;
}

void AppController::shareHistoryRecords(const QList<HistoryRecord>& records)
{
    uploads->shareHistoryRecords(records);
}

// Only the local entry goes; the cloud object and its link stay.
void AppController::forgetUpload(const HistoryRecord& record, const QString& objectId)
{
    if (record.uuid.isEmpty() || objectId.isEmpty())
        return;
    updateHistoryAsync(record.uuid, [objectId](HistoryRecord& stored) { stored.removeUpload(objectId); });
}

} // namespace kivrel
