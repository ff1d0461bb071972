// The video editor: the windows that show recordings, opening finished
// recordings and recording files, and the history records the editor's
// signals keep up to date; the backfill of recordings and guides on disk.
#include "app/AppController.h"
#include "ui/ClosedWindow.h"
#include "app/CloudUploads.h"

#include "app/IdleTrim.h"
#include "config/SettingsStore.h"
#include "platform/WindowController.h"
#include "history/CaptureHistory.h"
#include "record/session/RecordFolders.h"
#include "steps/StepDocStore.h"
#include "ui/BusyCard.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/WindowPlacement.h"
#include "ui/Theme.h"
#include "video/editor/VideoCanvas.h"
#include "video/window/VideoEditWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QPointer>
#include <QUuid>

#include <memory>
#include <utility>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

using ui::VideoEditWindow;

namespace {

const char* const kHistoryUuidProperty = "historyUuid";

QString historyUuidOf(const QPointer<VideoEditWindow>& window)
{
    return window ? window->property(kHistoryUuidProperty).toString() : QString();
}

bool openVideoFile(VideoEditWindow* window, const QString& path, const QString& recordsDir, QString* error)
{
    // A video in a recording folder of ours opens with what was recorded
    // beside it: that folder is the recording's project.
    const QString records = QFileInfo(RecordController::recordsFolderPath(recordsDir)).canonicalFilePath();
    const QString folder = QFileInfo(path).canonicalPath();
    if (records.isEmpty() || !folder.startsWith(records + u'/'))
        return window->open(path, {}, {}, {}, error);
    const record::FilesBeside beside = record::recordingFilesBeside(path);
    record::InputStore input;
    QString inputError;
    if (!beside.mousePath.isEmpty()
        && !record::readInputStore(beside.mousePath, beside.keyPath, &input, &inputError)) {
        qCWarning(lcController) << "the recorded input beside" << path << "cannot be read:" << inputError;
        input = record::InputStore();
    }
    return window->open(path, input, beside.cameraPath, {}, error);
}

// The record of a file the editor made from a recording: an exported
// video or GIF, or a saved project (a package that reopens in the editor).
HistoryRecord exportRecord(const QString& path, bool project)
{
    HistoryRecord record;
    record.kind = !project && path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)
        ? QStringLiteral("gif")
        : QStringLiteral("video");
    record.mediaPath = path;
    if (project)
        record.projectPath = path;
    record.action = QStringLiteral("export");
    record.sourceTitle = QFileInfo(path).completeBaseName();
    return record;
}

} // namespace

VideoEditWindow* AppController::ensureVideoWindow()
{
    moreVideoWindows.removeIf([](const QPointer<VideoEditWindow>& window) { return window.isNull(); });
    // A closed editor deletes itself once its event is over: the new
    // recording's window would go with it.
    ui::forgetClosedWindow(videoWin);
    if (videoWin && videoWin->isVisible()) {
        // A visible editor keeps its recording: the next one opens beside it.
        moreVideoWindows.append(videoWin);
        videoWin = nullptr;
    }
    if (videoWin) {
        videoWin->applyConfig(store->config());
        return videoWin;
    }
    auto* window = new VideoEditWindow(store->config(), nullptr);
    videoWin = window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    ui::keepOnPointerScreen(window);
    window->winId();
    idleTrim->watch(window);
    const QPointer<VideoEditWindow> guard(window);
    connect(window, &VideoEditWindow::shareFileRequested, this,
        [this, guard](const QString& path) { uploads->shareFile(path, false, historyUuidOf(guard)); });
    connect(window, &VideoEditWindow::stateEdited, this, [this, guard](const QImage& poster) {
        const QString uuid = historyUuidOf(guard);
        if (uuid.isEmpty())
            return;
        const QString dir = historyDir;
        historyPool()->start([dir, uuid, poster] {
            QMutexLocker lock(&historyMutex());
            CaptureHistory(dir).touchEdited(uuid, poster);
        });
    });
    connect(window, &VideoEditWindow::exported, this, [this](const QString& path) {
        ui::BusyCard* card = ensureCloudCard();
        card->setCancellable(false);
        card->setSettingsVisible(false);
        card->showNotice(tr("导出完成"), QFileInfo(path).fileName());
        showFloatingCard(card);
        // The export is a file of its own: a record of its own, made now.
        recordMediaHistory(exportRecord(path, false), false);
    });
    connect(window, &VideoEditWindow::projectSaved, this, [this, guard](const QString& path) {
        if (!guard)
            return;
        // A package is no video a reader opens: the editor tells its size,
        // length and picture.
        HistoryRecord record = exportRecord(path, true);
        const QSize size = guard->videoSize();
        record.sourceW = record.outW = size.width();
        record.sourceH = record.outH = size.height();
        record.durationMs = qint64(guard->segments().keptDuration());
        recordMediaHistory(record, false, guard->canvas()->renderThumbnail(720));
    });
    return window;
}

VideoEditWindow* AppController::videoWindow() const
{
    return videoWin;
}

int AppController::videoWindowCountForTest() const
{
    int count = videoWin ? 1 : 0;
    for (const QPointer<VideoEditWindow>& window : moreVideoWindows)
        count += window ? 1 : 0;
    return count;
}

void AppController::deleteVideoWindows()
{
    // They have no parent: left alone, they would outlive the application
    // object with their decoder threads running through the process's exit,
    // and an edit still waiting for its save would be lost.
    moreVideoWindows.append(videoWin);
    videoWin = nullptr;
    for (const QPointer<VideoEditWindow>& window : std::exchange(moreVideoWindows, {}))
        delete window.data();
}

void AppController::showVideoWindow(VideoEditWindow* window)
{
    qCInfo(lcController) << "recording opened in the editor:" << window->videoPath();
    // The log says when the picture is there, once per opening.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window, &VideoEditWindow::frameShown, this, [connection](double ms) {
        qCInfo(lcController) << "video editor shows the recording at" << ms << "ms";
        QObject::disconnect(*connection);
    });
    window->show();
    window->raise();
    window->activateWindow();
    windowController->activateApplication(window->windowHandle());
}

void AppController::showRecordingInEditor(
    const RecordController::EditPayload& payload, const QString& uuid, const QString& statePath)
{
    VideoEditWindow* window = ensureVideoWindow();
    window->setStatePath(statePath);
    window->setProperty(kHistoryUuidProperty, uuid);
    QString error;
    if (window->open(payload.videoPath, payload.input, payload.cameraPath, payload.packagePath, &error)) {
        showVideoWindow(window);
        return;
    }
    qCWarning(lcController).noquote()
        << "the video editor cannot open the recording:" << payload.videoPath << error;
    notify(tr("无法打开录像"), payload.videoPath, true);
}

void AppController::openRecording(const QString& path, const QString& historyUuid, const QString& statePath)
{
    if (path.isEmpty()) {
        ui::dialogs::openFile(
            nullptr, tr("打开录像"), {}, tr("Kivrel 录制 / 视频 (*.kivrel *.mp4 *.mov)"),
            [this](const QString& chosen) {
                if (!chosen.isEmpty())
                    openRecording(chosen);
            },
            this);
        return;
    }
    qCInfo(lcController) << "recording requested:" << path;
    VideoEditWindow* window = ensureVideoWindow();
    window->setStatePath(statePath);
    window->setProperty(kHistoryUuidProperty, historyUuid);
    QString error;
    bool opened = false;
    const QFileInfo file(path);
    if (!file.exists())
        error = tr("没有这个文件：%1").arg(QDir::toNativeSeparators(path));
    else if (!file.isFile()) // a folder, or a pipe whose reading would wait for ever
        error = tr("这不是一个文件：%1").arg(QDir::toNativeSeparators(path));
    else if (path.endsWith(QLatin1String(".kivrel"), Qt::CaseInsensitive))
        opened = window->openKivrel(path, &error);
    else
        opened = openVideoFile(window, path, recordsDir, &error);
    if (opened) {
        showVideoWindow(window);
        return;
    }
    qCWarning(lcController) << "cannot open the recording:" << path << error;
    const QString nativePath = QDir::toNativeSeparators(path);
    // Errors that already name the file say it once.
    const QString text = error.isEmpty() ? nativePath
        : error.contains(nativePath)     ? error
                                         : nativePath + u'\n' + error;
    // One card at a time: a newer failure replaces the card still open. The
    // card sits over the window the request came from (the history viewer,
    // an editor), else on its own.
    static QPointer<ui::dialogs::DialogCard> failureCard;
    QWidget* over = QApplication::activeWindow();
    if (failureCard) {
        if (over == failureCard->window())
            over = nullptr;
        failureCard->done(0);
    }
    failureCard = ui::dialogs::message(over, ui::Theme::fromMode(store->config().theme),
        ui::dialogs::Icon::Warning, tr("无法打开录像"), text, {}, this);
    if (!window->isVisible()) {
        // Going, so no later opening takes it (it keeps WA_DeleteOnClose,
        // which forgetClosedWindow goes by).
        if (videoWin == window)
            videoWin = nullptr;
        window->deleteLater();
    }
}

void AppController::backfillMediaHistory()
{
    if (!store->config().saveHistory)
        return;
    const QString guides = stepsDir.isEmpty() ? steps::StepDocStore::defaultRoot() : stepsDir;
    const QString recordingGuide = stepRecordSession ? stepRecordSession->folder() : QString();
    const QStringList docs = steps::StepDocStore::recentDocs(guides, 200);
    for (const QString& folder : docs) {
        if (!folder.isEmpty() && folder != recordingGuide)
            syncStepsHistory(folder, true);
    }
    const QDir records(RecordController::recordsFolderPath(recordsDir));
    const QStringList folders = records.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : folders) {
        const QDir folder(records.filePath(name));
        const QString video = folder.filePath(QStringLiteral("video.mp4"));
        if (!QFileInfo::exists(video))
            continue;
        const QFileInfo info(folder.absolutePath());
        HistoryRecord record;
        record.kind = QStringLiteral("video");
        record.mediaPath = video;
        const QString package = folder.filePath(QStringLiteral("recording.kivrel"));
        record.projectPath = QFileInfo::exists(package) ? package : QString();
        record.ownedDir = folder.absolutePath();
        record.action = QStringLiteral("record");
        const QDateTime born = info.birthTime();
        record.createdAt = born.isValid() ? born : info.lastModified();
        record.sourceTitle = name;
        recordMediaHistory(record, false);
    }
}

} // namespace kivrel
