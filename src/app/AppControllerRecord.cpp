// Screen recordings: the record hotkey and tray entry, the record panel's
// camera and permissions, the running recording and its outcome, and the
// history records of recordings.

#include "app/AppController.h"

#include "app/HotkeyPlan.h"
#include "app/IdleTrim.h"
#include "app/TrayMenu.h"
#include "config/SettingsStore.h"
#include "history/CaptureHistory.h"
#include "platform/GuiThread.h"
#include "platform/Permissions.h"
#include "platform/VideoReader.h"
#include "platform/WindowController.h"
#include "record/ui/CameraBubble.h"
#include "record/ui/RecordPainting.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QUuid>

#include <algorithm>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

namespace {

// The poster, size and duration of a recording, read from its file.
struct MediaFacts {
    QImage poster;
    QSize size;
    qint64 durationMs = 0;
};

MediaFacts readVideoFacts(const QString& path)
{
    MediaFacts facts;
    QString error;
    const std::unique_ptr<platform::IVideoReader> reader = platform::createVideoReader(path, &error);
    if (!reader)
        return facts;
    const platform::VideoInfo info = reader->info();
    const double d = info.duration;
    const double t = d > 1 ? std::min(0.25 * d, 0.5) : 0.0;
    facts.poster = reader->frameAt(t, QSize(960, 960));
    if (facts.poster.isNull() && t > 0)
        facts.poster = reader->frameAt(0, QSize(960, 960));
    facts.size = info.size;
    facts.durationMs = qint64(d * 1000.0);
    return facts;
}

MediaFacts readGifFacts(const QString& path)
{
    MediaFacts facts;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    facts.size = reader.size();
    const int count = reader.imageCount();
    facts.poster = reader.read();
    if (facts.poster.isNull())
        return facts;
    const auto delayOf = [](int ms) { return ms < 11 ? 10 : ms; };
    qint64 total = delayOf(reader.nextImageDelay());
    const int frames = std::min(600, count);
    // Qt's GIF reader steps on only by reading the next frame.
    for (int i = 1; i < frames; ++i) {
        if (reader.read().isNull())
            break;
        total += delayOf(reader.nextImageDelay());
    }
    facts.durationMs = total;
    if (!facts.size.isValid())
        facts.size = facts.poster.size();
    return facts;
}

// The editor wrote a file again where an earlier one lay: that file's record
// takes the new file's size, length, picture and, for an earlier export, time.
// What the user gave the record (tags, favourite, note) stays. False when the
// history holds no record of the file.
bool refreshExportRecord(const CaptureHistory& history, const HistoryRecord& made, const QImage& poster)
{
    const QList<HistoryRecord> records = history.readIndex();
    const auto found = std::find_if(records.cbegin(), records.cend(),
        [&made](const HistoryRecord& r) { return r.isMedia() && r.mediaPath == made.mediaPath; });
    if (found == records.cend())
        return false;
    // A recording written over keeps the time it was recorded.
    const QDateTime madeAt
        = found->action == QLatin1String("export") ? QDateTime::currentDateTime() : found->createdAt;
    const auto refresh = [&made, &madeAt](HistoryRecord& r) {
        r.createdAt = madeAt;
        r.sourceW = made.sourceW;
        r.sourceH = made.sourceH;
        r.outW = made.outW;
        r.outH = made.outH;
        r.durationMs = made.durationMs;
    };
    // The picture first: a reader that sees the record changed finds the
    // new one. A picture of the file that was there is worse than none.
    HistoryRecord fresh = *found;
    refresh(fresh);
    if (poster.isNull())
        QFile::remove(history.thumbnailPath(fresh));
    else
        history.saveThumbnail(fresh, history.makeThumbnail(fresh, poster));
    return history.update(found->id, refresh);
}

// The history's kind of a recording's file.
QString recordingKindOf(const QString& path)
{
    return path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) ? QStringLiteral("gif")
                                                                     : QStringLiteral("video");
}

// Lets the system's permission prompt come above the capture overlays, or
// puts them back on top.
void yieldOverlays(
    const QList<ui::CaptureOverlay*>& overlays, platform::IWindowController* windows, bool yield)
{
    for (ui::CaptureOverlay* overlay : overlays) {
        if (overlay->windowHandle())
            windows->setYieldLevel(overlay->windowHandle(), yield);
    }
}

} // namespace

void AppController::toggleRecording()
{
    if (recording) {
        recording->stopAndSave();
        return;
    }
    recordModePending = true;
    startCapture();
}

void AppController::startRecordCapture()
{
    if (recording)
        return;
    recordModePending = true;
    startCapture();
}

void AppController::stopRecordingFromHotkey()
{
    if (recording)
        recording->stopAndSave();
}

void AppController::finishRecordingAtQuit()
{
    RecordController* session = recording;
    if (!session)
        return;
    // The recording is finished as a stop finishes it, every part joined,
    // and stays in its folder; the history then gets it, as a recording
    // saved by a stop does (no question, no window at the end).
    QElapsedTimer finish;
    finish.start();
    const QString folder = session->workFolder();
    disconnect(session, nullptr, this, nullptr);
    const QString media = session->finishAtEnd();
    delete session;
    markUpdateShutdownBusy(false);
    if (!media.isEmpty()) {
        HistoryRecord record;
        record.kind = recordingKindOf(media);
        record.mediaPath = QFileInfo(media).absoluteFilePath();
        record.ownedDir = folder;
        record.action = QStringLiteral("record");
        record.sourceTitle = QDir(folder).dirName();
        recordMediaHistory(record, true);
        // Its record is part of the finish: written before the windows close.
        historyPool()->waitForDone(-1);
    }
    qCInfo(lcController) << "recording finished at the end in" << finish.elapsed() << "ms";
}

void AppController::connectRecordPanel(ui::CaptureOverlay* overlay)
{
    const platform::RecordCapabilities capabilities = platform::recordCapabilities();
    overlay->setRecordMicAvailable(capabilities.microphone);
    overlay->setRecordCameraAvailable(capabilities.camera);
    connect(
        overlay, &ui::CaptureOverlay::recordRequested, this, [this](const record::RecordRequest& request) {
            recordPrefs = request.prefs;
            cameraHandover = request.prefs.camera && cameraRecorder && cameraRecorder->isPreviewing();
            const platform::DisplayInfo display { sessionDisplay.displayId, sessionDisplay.name,
                sessionDisplay.geometry, sessionDisplay.devicePixelRatio, sessionDisplay.primary };
            closeSession();
            startRecordSession(request, display);
        });
    connect(overlay, &ui::CaptureOverlay::recordPrefsChanged, this, [this](const record::RecordPrefs& prefs) {
        recordPrefs = prefs;
        if (!prefs.camera)
            stopCameraPreview();
    });
    QPointer<ui::CaptureOverlay> guarded(overlay);
    connect(overlay, &ui::CaptureOverlay::recordMicRequested, this, [this, guarded] {
        requestMediaPermission(platform::PermissionKind::Microphone, [this, guarded](bool granted) {
            if (!granted || !guarded)
                return;
            recordPrefs.microphone = true;
            guarded->setRecordPrefs(recordPrefs);
        });
    });
    connect(overlay, &ui::CaptureOverlay::recordCameraRequested, this, [this, guarded] {
        if (!cameraRecorder)
            cameraRecorder = platform::createCameraRecorder(this);
        requestMediaPermission(platform::PermissionKind::Camera, [this, guarded](bool granted) {
            if (!granted || !guarded)
                return;
            const QRect screen = sessionDisplay.geometry;
            const QRect selection = guarded->globalSelectionRect();
            const QRect anchor = selection.width() > 0 && selection.height() > 0 ? selection : screen;
            recordPrefs.camera = true;
            guarded->setRecordPrefs(recordPrefs);
            startCameraPreview(anchor, screen);
        });
    });
}

void AppController::startRecordSession(
    const record::RecordRequest& request, const platform::DisplayInfo& display)
{
    if (recording)
        return;
    RecordController::Services services;
    if (cameraHandover) {
        services.cameraRecorder = std::move(cameraRecorder);
        services.cameraBubble = cameraBubble;
        cameraBubble = nullptr;
        cameraHandover = false;
    } else {
        stopCameraPreview();
    }
    // Injected services serve the first recording only.
    services.recorder = std::move(screenRecorder);
    services.inputMonitor = std::move(inputMonitor);
    services.savePathProvider = savePathProvider;
    services.recordsDir = recordsDir;
    services.ownHotkeys = ownGlobalHotkeys(store->config());
    auto* session = new RecordController(store, windowController.get(), std::move(services), this);
    recording = session;
    idleTrim->watch(session);
    markUpdateShutdownBusy(true);
    updateDockPresence();
    connect(session, &RecordController::finished, this, [this, session] {
        globalHotkey->unregisterHotkey(kRecordStopHotkeyId);
        markUpdateShutdownBusy(false);
        session->deleteLater();
        // Ended: the menus offer a new recording, not its stop.
        if (recording == session)
            recording = nullptr;
        refreshTrayTexts();
    });
    connect(session, &RecordController::editRequested, this, &AppController::openVideoEditor);
    connect(session, &RecordController::failed, this, [this](const QString& message) {
        qCWarning(lcController).noquote() << "recording failed:" << message;
        notify(tr("录屏失败"), message, true);
    });
    connect(session, &RecordController::notSaved, this, [this](const QString& message) {
        qCWarning(lcController).noquote() << "recording not saved:" << message;
        notify(tr("录像未保存"), message, true);
    });
    connect(session, &RecordController::permissionHint, this,
        [this](const QString& message) { notify(tr("录屏权限"), message, true); });
    connect(session, &RecordController::saved, this, &AppController::onRecordSaved);
    session->begin(request, display, true);
    syncRecordStopHotkey(true);
    refreshTrayTexts();
}

void AppController::onRecordSaved(const QString& path)
{
    qCInfo(lcController).noquote() << "recording saved:" << path;
    // The same card as a saved screenshot or an exported video.
    showSavedNotice(path);
    HistoryRecord record;
    record.kind = recordingKindOf(path);
    record.mediaPath = path;
    record.action = QStringLiteral("record");
    record.sourceTitle = QFileInfo(path).completeBaseName();
    recordMediaHistory(record, true);
}

void AppController::openVideoEditor(const RecordController::EditPayload& payload)
{
    const QFileInfo video(payload.videoPath);
    HistoryRecord record;
    record.kind = QStringLiteral("video");
    record.mediaPath = payload.videoPath;
    record.projectPath = payload.packagePath;
    record.ownedDir = video.absolutePath();
    record.action = QStringLiteral("record");
    record.durationMs = qint64(payload.durationSec * 1000.0);
    record.sourceW = record.outW = payload.videoSize.width();
    record.sourceH = record.outH = payload.videoSize.height();
    record.sourceTitle = video.absoluteDir().dirName();
    record.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString uuid = recordMediaHistory(record, false);
    showRecordingInEditor(payload, uuid, editStatePath(record, historyDir));
}

QString AppController::recordMediaHistory(HistoryRecord record, bool force, const QImage& poster)
{
    if (!force && !store->config().saveHistory)
        return {};
    if (record.mediaPath.isEmpty())
        return {};
    if (record.uuid.isEmpty())
        record.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString uuid = record.uuid;
    const QString dir = historyDir;
    QPointer<AppController> self(this);
    historyPool()->start([self, dir, record, poster]() mutable {
        // An export is a file written just now, perhaps over an earlier one
        // whose record must not keep telling of that one.
        const bool written = record.action == QLatin1String("export");
        if (!written) {
            QMutexLocker lock(&historyMutex());
            if (CaptureHistory(dir).hasMedia(record.mediaPath))
                return;
        }
        if (!QFileInfo::exists(record.mediaPath))
            return;
        MediaFacts facts;
        if (!poster.isNull())
            facts.poster = poster;
        else if (record.kind == QLatin1String("video"))
            facts = readVideoFacts(record.mediaPath);
        else if (record.kind == QLatin1String("gif"))
            facts = readGifFacts(record.mediaPath);
        if (facts.size.width() >= 1 && facts.size.height() >= 1) {
            record.sourceW = record.outW = facts.size.width();
            record.sourceH = record.outH = facts.size.height();
        }
        if (record.durationMs < 1)
            record.durationMs = facts.durationMs;
        bool ok = false;
        {
            QMutexLocker lock(&historyMutex());
            // Two jobs for one file run one after the other: the second
            // finds the first one's record.
            const CaptureHistory history(dir);
            if (!history.hasMedia(record.mediaPath))
                ok = history.addMedia(record, facts.poster).id != 0;
            else
                ok = !written || refreshExportRecord(history, record, facts.poster);
        }
        if (ok)
            return;
        qCWarning(lcController) << "cannot add the recording to the history:" << record.mediaPath;
        platform::onGuiThread(
            self, [](AppController* controller) { controller->onHistoryJobFailed(tr("录像")); });
    });
    return uuid;
}

void AppController::startCameraPreview(const QRect& region, const QRect& screenRect)
{
    if (!cameraRecorder)
        cameraRecorder = platform::createCameraRecorder(this);
    if (!cameraRecorder)
        return;
    if (!cameraRecorder->isPreviewing()) {
        QString error;
        if (!cameraRecorder->startPreview(&error)) {
            qCWarning(lcController).noquote() << "camera preview failed:" << error;
            recordPrefs.camera = false;
            notify(tr("摄像头不可用"), error, true);
            return;
        }
    }
    if (!cameraBubble) {
        cameraBubble = new ui::CameraBubble(nullptr);
        // By name: the camera's meta-object lives in the media library,
        // which is opened on first use rather than linked.
        connect(
            cameraRecorder.get(), SIGNAL(previewFrame(QImage)), cameraBubble.data(), SLOT(setFrame(QImage)));
    }
    cameraBubble->placeInRegion(region, screenRect);
    record::showFloating(cameraBubble, windowController.get());
    cameraBubble->raise();
}

void AppController::stopCameraPreview()
{
    if (cameraHandover)
        return;
    if (cameraRecorder)
        cameraRecorder->stopPreview();
    if (cameraBubble) {
        cameraBubble->hide();
        cameraBubble->deleteLater();
        cameraBubble = nullptr;
    }
    cameraRecorder.reset();
}

ui::CameraBubble* AppController::cameraBubbleForTest() const
{
    return cameraBubble;
}

void AppController::requestMediaPermission(platform::PermissionKind kind, std::function<void(bool)> done)
{
    if (!permissions || !permissions->supported(kind)) {
        done(true);
        return;
    }
    const platform::PermissionState state = permissions->state(kind);
    if (state == platform::PermissionState::Granted) {
        done(true);
        return;
    }
    const bool microphone = kind == platform::PermissionKind::Microphone;
    if (state == platform::PermissionState::Denied) {
        notify(microphone ? tr("没有麦克风权限") : tr("没有摄像头权限"),
            microphone ? tr("请在系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel，然后重新开始录制")
                       : tr("请在系统设置 › 隐私与安全性 › 摄像头 里允许 Kivrel，然后重新开始录制"),
            true);
        closeSession();
        permissions->openSettings(kind);
        done(false);
        return;
    }
    yieldOverlays(overlays(), windowController.get(), true);
    QPointer<AppController> self(this);
    permissions->request(kind, [self, done = std::move(done)](platform::PermissionState answer) {
        if (!self)
            return;
        yieldOverlays(self->overlays(), self->windowController.get(), false);
        const bool granted = answer == platform::PermissionState::Granted;
        if (!granted)
            self->notify(tr("没有获得权限"), tr("可以在系统设置 › 隐私与安全性 里稍后再开启"), true);
        done(granted);
    });
}

} // namespace kivrel
