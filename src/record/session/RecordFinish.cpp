// What follows the recorder's result: joining the parts, and the three roads
// (edit package, quick MP4, GIF), with the recording folder's clean-up.

#include "record/session/RecordController.h"

#include "config/AtomicFile.h"
#include "config/SettingsStore.h"
#include "history/SaveService.h"
#include "platform/CameraRecorder.h"
#include "platform/GuiThread.h"
#include "platform/SecretFocus.h"
#include "platform/VideoJoin.h"
#include "platform/WindowController.h"
#include "record/InputBuild.h"
#include "record/session/RecordFolders.h"
#include "record/ui/CameraBubble.h"
#include "record/ui/RecordPainting.h"
#include "record/ui/RecordToolbar.h"
#include "ui/BusyCard.h"
#include "ui/Dialogs.h"
#include "video/gif/GifExport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThreadPool>

#include <utility>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcRecord)

namespace {

// The files of a recording are private to the user.
constexpr int kPrivateFileMode = 0600;

void keepPrivate(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString RecordController::recordsFolderPath(const QString& recordsDir)
{
    return recordsDir.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/records")
        : recordsDir;
}

QString RecordController::recordsFolder(const QString& recordsDir)
{
    const QString folder = recordsFolderPath(recordsDir);
    if (QDir().mkpath(folder))
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

int RecordController::sweepEmptyFolders(const QString& recordsDir)
{
    return record::removeEmptyRecordingFolders(recordsFolderPath(recordsDir));
}

QString RecordController::workDir() const
{
    return recordsFolder(m_recordsDir);
}

void RecordController::discardFile(const QString& path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

void RecordController::discardAll()
{
    discardFile(m_saveSource);
    discardFile(m_extraFile);
    for (const QString& part : std::as_const(m_segments))
        discardFile(part);
    if (!m_workFolder.isEmpty())
        QDir(m_workFolder).removeRecursively();
    m_folderLock.unlock();
    m_saveSource.clear();
    m_extraFile.clear();
    m_segments.clear();
    m_workFolder.clear();
}

void RecordController::stopCamera()
{
    if (!m_cameraRecording)
        return;
    m_cameraRecording = false;
    m_cameraRecorder->stopRecording();
}

void RecordController::onFinished(const platform::RecordResult& result)
{
    m_startWatchdog.stop();
    if (m_state == Starting) {
        if (!result.ok && !result.error.isEmpty())
            Q_EMIT failed(result.error);
        abandon();
        return;
    }
    if (m_discardPending) {
        discardFile(result.path.isEmpty() ? m_outputPath : result.path);
        discardAll();
        m_discardPending = false;
        if (std::exchange(m_restartAfterStop, false))
            startOver();
        else
            closeAll();
        return;
    }
    if (m_state == Closed)
        return;
    if (result.ok) {
        m_lastResult = result;
        m_screenDone = true;
        maybeFinalize();
        return;
    }
    Q_EMIT failed(result.error.isEmpty() ? tr("录制失败") : result.error);
    if (result.kept && QFileInfo::exists(result.path)) {
        // The recorder gave up mid-way (a full disk, a lost screen) but
        // kept what it had: that takes the recording's road as if stopped
        // there.
        if (m_state == Recording || m_state == Paused)
            windDown();
        m_lastResult = result;
        m_lastResult.ok = true;
        m_lastResult.kept = false;
        m_screenDone = true;
        maybeFinalize();
        return;
    }
    abandon();
}

void RecordController::abandon()
{
    stopCamera();
    discardFile(m_outputPath);
    discardAll();
    closeAll();
}

void RecordController::startOver()
{
    m_state = SetUp;
    if (m_toolbar)
        m_toolbar->setState(ui::RecordToolbar::SetUp);
    startRecording(false);
}

void RecordController::offerAgain()
{
    showChrome(true);
    if (m_toolbar)
        m_toolbar->setState(ui::RecordToolbar::Paused);
}

void RecordController::onCameraFinished(
    bool ok, const QString& path, double firstFrameHostMs, const QString& error)
{
    if (std::exchange(m_cameraRecording, false)) {
        // Not asked to stop: the camera went away mid-recording. The screen
        // records on; what the camera recorded until then is kept.
        Q_EMIT permissionHint(tr("摄像头无法录制：%1").arg(error));
    }
    m_cameraDone = true;
    m_cameraOk = ok;
    m_cameraPath = path;
    m_cameraFirstFrameMs = firstFrameHostMs;
    if (!ok || m_discardPending) {
        discardFile(path);
        m_cameraOk = false;
    }
    maybeFinalize();
}

void RecordController::maybeFinalize()
{
    if (!m_screenDone || !m_cameraDone || m_discardPending || m_state == Closed)
        return;
    m_screenDone = false;
    const QString source = m_lastResult.path.isEmpty() ? m_outputPath : m_lastResult.path;
    keepPrivate(source);
    takeRoad(source);
}

void RecordController::takeRoad(const QString& source)
{
    QString joinError;
    const QString video = mergeSegments(source, &joinError);
    if (video.isEmpty()) {
        // Every part stays, the last one with the others; stop offers the
        // join again, resume records on, delete throws all of it away.
        m_segments.append(source);
        m_saveSource.clear();
        m_state = SavePending;
        Q_EMIT failed(tr("片段拼接失败：%1").arg(joinError));
        if (m_closeWhenSettled) {
            closeAll();
            return;
        }
        offerAgain();
        return;
    }
    m_lastResult.path = video;
    if (m_request.kind == record::RecordKind::Gif) {
        convertGifThenSave(video);
        return;
    }
    if (m_request.mode == record::RecordMode::Quick) {
        m_saveSource = video;
        m_saveExt = QStringLiteral("mp4");
        saveQuick();
        return;
    }
    finishEdit(video);
}

void RecordController::finishEdit(const QString& video)
{
    const platform::RecordResult& result = m_lastResult;
    EditPayload payload;
    payload.input = buildInput(result);
    if (m_cameraOk && QFileInfo::exists(m_cameraPath)) {
        payload.cameraPath = m_cameraPath;
        keepPrivate(m_cameraPath);
        payload.input.co = m_cameraFirstFrameMs - result.firstFrameHostMs;
    }
    payload.videoPath = video;
    payload.mousePath = m_workFolder + QStringLiteral("/mouse.json");
    payload.keyPath = m_workFolder + QStringLiteral("/key.json");
    if (!writeFileAtomically(payload.mousePath, record::serializeMouse(payload.input), kPrivateFileMode))
        qCWarning(lcRecord) << "cannot write" << payload.mousePath;
    if (!writeFileAtomically(payload.keyPath, record::serializeKey(payload.input), kPrivateFileMode))
        qCWarning(lcRecord) << "cannot write" << payload.keyPath;
    // The folder is the recording's project: the editor opens the video
    // with the files beside it. A package is made only when the user saves
    // one, so the video is not kept twice.
    payload.videoSize = result.size;
    payload.durationSec = result.seconds;
    closeAll();
    Q_EMIT editRequested(payload);
}

record::InputStore RecordController::buildInput(const platform::RecordResult& result)
{
    QList<platform::InputEventRecord> events = m_events;
    // Kivrel's own hotkeys, keys typed into a password field and clicks on
    // Kivrel's own windows are not part of the recording.
    dropUnrecorded(events);
    return record::buildInputStore(events, result, m_display, inputOptions());
}

QString RecordController::finishAtEnd()
{
    if (m_state == SetUp || m_state == Closed || m_discardPending)
        return {};
    m_tickTimer.stop();
    m_startWatchdog.stop();
    QString last;
    if (m_recorder && m_recorder->isRecording()) {
        // Running, paused, or stopped and still writing: the recorder
        // finishes its file when it goes (without a signal).
        stopMonitor(true);
        stopCamera();
        m_recorder.reset();
        last = m_outputPath;
    } else if (m_state == SavePending) {
        last = m_saveSource;
        if (last.isEmpty() && !m_segments.isEmpty())
            last = m_segments.takeLast(); // a join that failed: tried again
    } else if (m_state == Finishing) {
        // Stopped and waiting for the camera, or making the GIF from the
        // joined video.
        last = m_lastResult.path.isEmpty() ? m_outputPath : m_lastResult.path;
    }
    if (last.isEmpty() || !QFileInfo::exists(last))
        last.clear();
    if (last.isEmpty() && m_segments.isEmpty())
        return {};
    if (last.isEmpty())
        last = m_segments.takeLast();
    keepPrivate(last);
    QString error;
    const QString whole = mergeSegments(last, &error);
    m_state = Closed;
    if (whole.isEmpty()) {
        // Every part stays in the recording's folder; the newest stands
        // for them.
        qCWarning(lcRecord).noquote() << "the parts could not be joined at the end:" << error;
        return last;
    }
    return whole;
}

QString RecordController::mergeSegments(const QString& last, QString* error)
{
    if (m_segments.isEmpty())
        return last;
    QStringList parts = m_segments;
    parts.append(last);
    const QString target = record::freshJoinPath(m_workFolder);
    QString joinError;
    if (!platform::concatVideos(parts, target, &joinError)) {
        qCWarning(lcRecord).noquote() << "joining the segments failed:" << joinError;
        QFile::remove(target);
        *error = joinError.isEmpty() ? QStringLiteral("join failed") : joinError;
        return {};
    }
    for (const QString& part : std::as_const(parts))
        QFile::remove(part);
    m_segments.clear();
    return target;
}

void RecordController::saveQuick()
{
    const QString name = SaveService::expandFilenameTemplate(
        m_settings ? m_settings->config().filenameFormat : QStringLiteral("Kivrel_{{yyyyMMdd}}_{{HHmmss}}"),
        QDateTime::currentDateTime(), FilenameContext());
    const QString dir = m_settings ? m_settings->effectiveSaveDirectory() : QDir::homePath();
    const QString suggested = SaveService::uniquePath(dir, name, m_saveExt);
    const bool isGif = m_saveExt == QLatin1String("gif");
    m_state = SavePending;
    showChrome(false);
    if (m_closeWhenSettled) {
        // Closed while finishing: the file stays in the recording folder.
        closeAll();
        return;
    }
    if (m_savePathProvider) {
        onSaveAnswer(m_savePathProvider(suggested, m_saveExt));
        return;
    }
    ui::dialogs::saveFile(
        nullptr, isGif ? tr("保存 GIF") : tr("保存录像"), suggested,
        isGif ? tr("GIF 动图 (*.gif)") : tr("MP4 视频 (*.mp4)"),
        [this](const QString& path) { onSaveAnswer(path); }, this);
}

void RecordController::onSaveAnswer(const QString& answer)
{
    if (m_state != SavePending)
        return;
    if (answer.isEmpty()) {
        offerAgain();
        return;
    }
    QString path = answer;
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + m_saveExt;
    QString error;
    if (!record::moveIntoPlace(m_saveSource, path, &error)) {
        qCWarning(lcRecord).noquote() << "cannot save the recording to" << path << error;
        const QString folder = QFileInfo(path).absolutePath();
        if (record::lacksRoomFor(folder, QFileInfo(m_saveSource).size())) {
            // Nothing is wrong with the recording: it waits, whole, for a
            // place with room, and the save panel asks for one at once.
            Q_EMIT notSaved(tr("%1 已满，录像没有保存（它仍完好保留）。请另选一个位置。")
                                .arg(QDir::toNativeSeparators(folder)));
            saveQuick();
            return;
        }
        offerAgain();
        Q_EMIT failed(tr("无法写入：%1").arg(path));
        return;
    }
    const bool inPlace = QFileInfo(m_saveSource).canonicalFilePath() == QFileInfo(path).canonicalFilePath();
    if (inPlace) {
        // The user kept the offered file where it is: the folder stays
        // with it, only the other files go.
        discardFile(m_extraFile);
        m_extraFile.clear();
        m_saveSource.clear();
        m_workFolder.clear();
    } else {
        discardAll();
    }
    Q_EMIT saved(path);
    closeAll();
}

void RecordController::convertGifThenSave(const QString& video)
{
    m_state = Finishing;
    showChrome(false);
    if (!m_busyCard) {
        m_busyCard = new ui::BusyCard(nullptr);
        m_busyCard->setTheme(m_theme);
    }
    m_busyCard->setText(tr("正在合成 GIF…"));
    m_busyCard->setProgress(0);
    m_busyCard->centerOn(m_request.region);
    record::showFloating(m_busyCard, m_windows);

    GifExportOptions options;
    options.sourcePath = video;
    options.outputPath = QFileInfo(video).absolutePath() + QStringLiteral("/clip.gif");
    options.startSec = 0;
    options.endSec = -1;
    options.maxWidth = 800;
    options.fps = 0;
    QPointer<RecordController> self(this);
    QThreadPool::globalInstance()->start([self, options, video] {
        const auto progress = [self](double fraction) {
            if (!self)
                return false;
            platform::onGuiThread(self, [fraction](RecordController* controller) {
                if (controller->m_busyCard)
                    controller->m_busyCard->setProgress(fraction);
            });
            return true;
        };
        QString error;
        const bool ok = exportGif(options, progress, &error);
        if (!ok)
            QFile::remove(options.outputPath);
        // Once the session is gone, nobody takes the result.
        platform::onGuiThread(
            self, [ok, error, gif = options.outputPath, video](RecordController* controller) {
                controller->onGifDone(ok, error, gif, video);
            });
    });
}

void RecordController::onGifDone(bool ok, const QString& error, const QString& gifPath, const QString& video)
{
    if (m_busyCard) {
        m_busyCard->hide();
        m_busyCard->deleteLater();
        m_busyCard = nullptr;
    }
    if (m_state == Closed)
        return;
    if (ok) {
        keepPrivate(gifPath);
        m_saveSource = gifPath;
        m_saveExt = QStringLiteral("gif");
        m_extraFile = video;
    } else {
        Q_EMIT failed(tr("GIF 合成失败：%1").arg(error));
        m_saveSource = video;
        m_saveExt = QStringLiteral("mp4");
        m_extraFile.clear();
    }
    saveQuick();
}

} // namespace kivrel
