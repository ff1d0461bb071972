#include "app/AppController.h"
#include "app/CaptureSource.h"

#include "config/SettingsStore.h"
#include "history/CaptureHistory.h"
#include "platform/GuiThread.h"
#include "platform/ThreadPlacement.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QScreen>
#include <QUuid>

namespace kivrel {

namespace {

// Records trashed before this time have been kept long enough.
qint64 trashCutOffMs()
{
    return QDateTime::currentMSecsSinceEpoch() - qint64(CaptureHistory::kTrashKeepDays) * 24 * 3600 * 1000;
}

} // namespace

Q_DECLARE_LOGGING_CATEGORY(lcController)

using ui::CaptureOverlay;

void AppController::queueHistoryJob(const QString& what, std::function<bool()> job)
{
    QPointer<AppController> self(this);
    // A whole index may be written for one record's change.
    platform::startOffThisProcessor(*historyPool(), [self, what, job = std::move(job)] {
        bool ok = false;
        {
            QMutexLocker lock(&historyMutex());
            ok = job();
        }
        if (ok)
            return;
        qCWarning(lcController).noquote() << "writing the capture history failed:" << what;
        // Reported on the GUI thread while the controller is still there.
        platform::onGuiThread(
            self, [what](AppController* controller) { controller->onHistoryJobFailed(what); });
    });
}

void AppController::onHistoryJobFailed(const QString& what)
{
    const QString text
        = tr("截图没有存进历史记录（%1）。请检查磁盘空间和文件夹 %2 的写入权限。").arg(what, historyDir);
    Q_EMIT historyWriteFailed(text);
    notify(tr("截图历史"), text, true);
}

void AppController::checkHistoryAtStart()
{
    QPointer<AppController> self(this);
    const QString dir = historyDir;
    historyPool()->start([self, dir] {
        if (!QFileInfo(dir).isDir())
            return;
        HistoryRecovery recovery;
        int adopted = 0;
        int swept = 0;
        {
            QMutexLocker lock(&historyMutex());
            const CaptureHistory history(dir);
            history.readIndex();
            recovery = history.takeRecovery();
            if (!recovery.isNull())
                adopted = history.adoptOrphans();
            history.emptyTrash(trashCutOffMs());
            swept = history.sweepOrphans();
        }
        if (swept > 0)
            qCInfo(lcController) << "history: removed" << swept << "leftover files";
        if (recovery.isNull())
            return;
        platform::onGuiThread(self, [recovery, adopted](AppController* controller) {
            controller->onHistoryRecovered(recovery, adopted);
        });
    });
}

void AppController::onHistoryRecovered(const HistoryRecovery& recovery, int adopted)
{
    qCWarning(lcController).noquote()
        << QStringLiteral(
               "history index could not be read as it was; %1 %2 (restored from backup: %3, records: "
               "%4, captures given back: %5)")
               .arg(recovery.repairedText ? QStringLiteral("damaged text replaced, original kept as")
                                          : QStringLiteral("moved to"),
                   recovery.quarantinedPath,
                   recovery.restoredFromBackup ? QStringLiteral("yes") : QStringLiteral("no"))
               .arg(recovery.restoredRecords)
               .arg(adopted);
    QString text = recovery.repairedText
        ? tr("截图历史的索引文件中有损坏的文字，已用替换字符读出全部 %n 条记录；原文件另存为 %1。", nullptr,
            recovery.restoredRecords)
              .arg(recovery.quarantinedPath)
        : recovery.restoredFromBackup
        ? tr("截图历史的索引文件已损坏，已移到 %1，并从备份恢复了 %n 条记录。", nullptr,
            recovery.restoredRecords)
              .arg(recovery.quarantinedPath)
        : tr("截图历史的索引文件已损坏，已移到 %1；没有可用的备份。").arg(recovery.quarantinedPath);
    if (adopted > 0)
        text += u' ' + tr("另找回了 %n 张截图。", nullptr, adopted);
    Q_EMIT historyRecovered(text);
    notify(tr("截图历史"), text, true);
}

void AppController::updateHistoryAsync(const QString& uuid, std::function<void(HistoryRecord&)> change)
{
    if (uuid.isEmpty() || !change)
        return;
    const QString dir = historyDir;
    queueHistoryJob(tr("更新记录"), [dir, uuid, change = std::move(change)] {
        CaptureHistory(dir).updateByUuid(uuid, change);
        return true; // a record removed meanwhile is no failure
    });
}

QString AppController::recordHistory(CaptureOverlay* overlay, const QString& action, const QImage& image)
{
    lastHistoryUuid.clear();
    if (!overlay)
        return {};
    if (!store->config().saveHistory && action != QLatin1String("cloud"))
        return {};
    CaptureOverlay::HistoryState state = overlay->captureState();
    // A scrolling capture's record is the stitched page itself, whole and
    // without shapes: the frozen display holds only its first screen.
    const bool stitched = overlay->hasLongCaptureResult() && !image.isNull();
    if (stitched) {
        const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
        state.image = image;
        state.selection = QRectF(0, 0, image.width() / ratio, image.height() / ratio);
        state.annotations = QStringLiteral("[]");
        state.seqCounter = QStringLiteral("{}");
        state.history.clear();
        state.historyIndex = 0;
    }
    if (state.image.isNull() || !(state.selection.width() > 0) || !(state.selection.height() > 0))
        return {};

    const QString dir = historyDir;
    // A page stitched over an earlier record shown in the overlay is a new
    // capture: the shown record keeps its picture and its shapes.
    if (!stitched && historyNavIndex >= 0 && historyNavIndex < historyNavList.size()
        && historyNavOverlay == overlay) {
        const HistoryRecord& entry = historyNavList.at(historyNavIndex);
        const qint64 id = entry.id;
        queueHistoryJob(tr("更新记录"), [dir, id, state, action, image] {
            return CaptureHistory(dir).updateAnnotations(
                id, state.annotations, state.seqCounter, state.history, state.historyIndex, action, image);
        });
        lastHistoryUuid = entry.uuid;
        return entry.uuid;
    }

    HistoryRecord record;
    record.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.displayId = qint32(sessionDisplay.displayId);
    record.rect = state.selection;
    record.annotations = state.annotations;
    record.seqCounter = state.seqCounter;
    record.undoHistory = state.history;
    record.undoIndex = state.historyIndex;
    record.action = action;
    const FilenameContext context = filenameContextFor(overlay);
    record.sourceApp = context.appName;
    record.sourceTitle = context.windowTitle;
    const QImage source = state.image;
    queueHistoryJob(tr("新截图"),
        [dir, record, source, image] { return CaptureHistory(dir).add(record, source, image).id != 0; });
    lastHistoryUuid = record.uuid;
    captureSourceUrl(overlay, record.uuid);
    return record.uuid;
}

namespace {

// The displays of the desktop; a live capture session covers all of them.
QList<CaptureDisplayArea> desktopDisplays()
{
    QList<CaptureDisplayArea> displays;
    for (const QScreen* screen : QGuiApplication::screens())
        displays.append({ screen->name(), screen->geometry() });
    return displays;
}

} // namespace

bool AppController::describesLiveDesktop(const CaptureOverlay* overlay) const
{
    // An earlier record shown in the overlay has no windows of its own: the
    // desktop of the live capture does not describe it.
    return overlay && !(historyNavIndex >= 0 && historyNavOverlay == overlay);
}

std::optional<platform::WindowInfo> AppController::windowAtSelection(const CaptureOverlay* overlay) const
{
    if (!describesLiveDesktop(overlay))
        return std::nullopt;
    return windowShownBy(overlay->globalSelectionRect(), windowSnapshot, desktopDisplays());
}

FilenameContext AppController::filenameContextFor(const CaptureOverlay* overlay) const
{
    if (!describesLiveDesktop(overlay))
        return {};
    return captureSourceContext(overlay->globalSelectionRect(), windowSnapshot, desktopDisplays());
}

void AppController::captureSourceUrl(CaptureOverlay* overlay, const QString& uuid)
{
    if (!overlay || !elementDetector)
        return;
    const auto window = windowAtSelection(overlay);
    if (!window || window->pid < 1)
        return;
    const bool wantUrl = store->config().recordSourceUrl && elementDetector->elementsAvailable();
    const QString owner = window->appName;
    const bool needIcon = !owner.isEmpty() && !CaptureHistory(historyDir).hasAppIcon(owner);
    if (!wantUrl && !needIcon)
        return;
    const QPointF point = QPointF(overlay->globalSelectionRect().center());
    QPointer<AppController> self(this);
    platform::IElementDetector* detector = elementDetector.get();
    const qint64 pid = window->pid;
    const QString dir = historyDir;
    sourceUrlPool.start([self, detector, point, pid, uuid, owner, dir, wantUrl, needIcon] {
        if (needIcon)
            CaptureHistory(dir).saveAppIcon(owner, detector->appIconForPid(pid, 64));
        const QString url = wantUrl ? detector->pageUrlAt(point, pid) : QString();
        if (url.isEmpty() || !self)
            return;
        platform::onGuiThread(self, [uuid, url](AppController* controller) {
            controller->updateHistoryAsync(uuid, [url](HistoryRecord& record) { record.sourceUrl = url; });
        });
    });
}

void AppController::navigateHistory(CaptureOverlay* overlay, int step)
{
    if (step == 0 || !overlay)
        return;
    if (historyNavOverlay && historyNavOverlay != overlay)
        return;
    if (historyNavIndex == -1 && !historyLiveState) {
        // The list is read after a running history job: the screenshot it
        // is adding, the latest one, is the first step back.
        QMutexLocker lock(&historyMutex());
        historyNavList.clear();
        const QList<HistoryRecord> all = CaptureHistory(historyDir).loadAll();
        for (const HistoryRecord& record : all) {
            if (record.kind.isEmpty() || record.kind == QLatin1String("image"))
                historyNavList.append(record);
        }
    }
    if (historyNavList.isEmpty())
        return;
    const int next = std::clamp(historyNavIndex + (step > 0 ? -1 : 1), -1, int(historyNavList.size()) - 1);
    if (next == historyNavIndex)
        return;
    if (historyNavIndex == -1) {
        historyLiveState = overlay->captureState();
        historyNavOverlay = overlay;
    }
    if (next == -1) {
        if (historyLiveState)
            overlay->restoreState(std::move(*historyLiveState));
        historyNavIndex = -1;
        historyLiveState.reset();
        historyNavOverlay.clear();
        return;
    }
    const HistoryRecord& entry = historyNavList.at(next);
    // Without the lock: a record's captured file is written once, through
    // a save file, before its record is listed, so a step does not wait for
    // a running history job. A record removed meanwhile reads as missing.
    QImage image = CaptureHistory(historyDir).loadImage(entry, true);
    if (image.isNull()) {
        notify(tr("截图历史"), tr("该历史记录的图像文件缺失"), true);
        return;
    }
    CaptureOverlay::HistoryState state;
    state.image = std::move(image);
    state.selection = entry.rect;
    state.annotations = entry.annotations;
    state.seqCounter = entry.seqCounter;
    state.history = entry.undoHistory;
    state.historyIndex = entry.undoIndex;
    overlay->restoreState(std::move(state));
    historyNavIndex = next;
}

void AppController::pruneHistory(std::function<void(int)> done)
{
    const SettingsConfig& config = store->config();
    CaptureHistory::PrunePolicy policy;
    policy.maxAgeDays = config.historyRetentionDays;
    policy.maxBytes = qint64(config.historyMaxMegabytes) << 20;
    if (policy.maxAgeDays < 1 && policy.maxBytes < 1) {
        if (done)
            done(0);
        return;
    }
    QPointer<AppController> self(this);
    const QString dir = historyDir;
    historyPool()->start([self, dir, policy, done = std::move(done)] {
        int removed = 0;
        {
            QMutexLocker lock(&historyMutex());
            removed = CaptureHistory(dir).prune(policy);
        }
        if (!self)
            return;
        platform::onGuiThread(self, [removed, done](AppController* controller) {
            // A record being stepped through may be gone: the next step
            // loads the list again.
            if (removed > 0 && !controller->capturePending && controller->sessionOverlays.isEmpty())
                controller->resetHistoryNavigation();
            if (done)
                done(removed);
        });
    });
}

void AppController::emptyHistoryTrash()
{
    const QString dir = historyDir;
    historyPool()->start([dir] {
        QMutexLocker lock(&historyMutex());
        const int emptied = CaptureHistory(dir).emptyTrash(trashCutOffMs());
        if (emptied > 0)
            qCInfo(lcController) << "history: emptied" << emptied << "records from the trash";
    });
}

void AppController::resetHistoryNavigation()
{
    historyNavList.clear();
    historyNavIndex = -1;
    historyLiveState.reset();
    historyNavOverlay.clear();
}

} // namespace kivrel
