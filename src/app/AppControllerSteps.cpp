// Step guides: starting, toggling and ending a guide recording, and the
// history record of each guide.

#include "app/AppController.h"

#include "steps/editor/StepEditorHost.h"
#include "app/TrayMenu.h"
#include "config/SettingsStore.h"
#include "history/CaptureHistory.h"
#include "record/ui/RegionMarker.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMenu>
#include <QMutexLocker>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

namespace {

// A second press of the guide hotkey closer than this is ignored.
constexpr int kStepToggleGuardMs = 500;

bool stepRecorderRunning(const StepRecordController* recorder)
{
    if (!recorder)
        return false;
    const auto state = recorder->state();
    return state == StepRecordController::Recording || state == StepRecordController::Paused
        || state == StepRecordController::Finishing;
}

} // namespace

void AppController::startStepRecording(const StepRecordController::Options& options)
{
    if (stepRecordSession)
        return;
    if (capturePending || !overlays().isEmpty()) {
        if (tray)
            notify(tr("录制指南"), tr("请先结束当前的截图或录屏。"), false);
        return;
    }
    StepRecordController::Services services;
    // Injected sources serve one recording, whether it starts or not.
    services.inputMonitor = std::move(stepInputMonitor);
    services.frameSource = std::move(stepFrameSource);
    services.stepsRoot = stepsDir;
    // A region recording shows its frame; the recorder shows, leaves out of
    // its frames, hides and deletes it.
    services.regionMarkerFactory
        = [](const QRect& region) -> QWidget* { return new ui::RegionMarker(region); };
    auto* recorder
        = new StepRecordController(windowController.get(), elementDetector.get(), std::move(services), this);

    StepRecordController::Options effective = options;
    const SettingsConfig& config = store->config();
    effective.markClicks = config.stepMarkClicks;
    effective.keyTrigger = config.stepKeyTrigger.enabled ? config.stepKeyTrigger.combo : KeyCombo();

    QString error;
    if (!recorder->begin(effective, &error)) {
        recorder->deleteLater();
        qCWarning(lcController) << "guide recording refused:" << error;
        notify(tr("录制指南"), error, true);
        return;
    }
    stepRecordSession = recorder;
    lastStepOptions = options;
    markUpdateShutdownBusy(true);
    connect(recorder, &StepRecordController::finished, this, [this, recorder](const QString& docDir, int) {
        markUpdateShutdownBusy(false);
        recorder->deleteLater();
        syncStepsHistory(docDir, true);
        // The guide opens in the editor when the settings ask for it;
        // otherwise the tray says where it went.
        if (store->config().stepOpenEditor) {
            openStepDocument(docDir);
            return;
        }
        notify(tr("录制指南"), tr("操作指南已保存，可在托盘「最近的指南」里打开。"), false);
    });
    connect(recorder, &StepRecordController::discarded, this, [this, recorder] {
        markUpdateShutdownBusy(false);
        recorder->deleteLater();
    });
    connect(recorder, &StepRecordController::saveFailed, this,
        [this, recorder](const QString& docDir, const QString& saveError) {
            markUpdateShutdownBusy(false);
            recorder->deleteLater();
            notify(tr("录制指南"),
                tr("操作指南没有保存（%1）：%2").arg(saveError, QDir::toNativeSeparators(docDir)), true);
        });
    connect(recorder, &StepRecordController::stepAdded, this, [this] {
        if (trayEntries && trayEntries->menu()->isVisible())
            refreshTrayTexts();
    });
    if (trayEntries)
        refreshTrayTexts();
}

void AppController::toggleStepRecording()
{
    // Presses closer than 500 ms to the last one that counted are ignored.
    // The guard runs from the end of that one's handling: starting a guide
    // can hold this thread for a while on a busy machine, and a second press
    // queued meanwhile is as close as it gets.
    if (stepToggleTimer.isValid() && stepToggleTimer.elapsed() < kStepToggleGuardMs)
        return;
    toggleStepRecordingNow();
    stepToggleTimer.start();
}

void AppController::toggleStepRecordingNow()
{
    if (stepRecorderRunning(stepRecordSession)) {
        stepRecordSession->finish();
        return;
    }
    startStepRecording(lastStepOptions);
}

void AppController::openStepDocument(const QString& folder)
{
    if (!stepEditor) {
        StepEditorHost::Hooks hooks;
        hooks.config = [this] { return store->config(); };
        hooks.prepareWindow = [this](QWidget* window) {
            if (!window->winId())
                return;
            windowController->configure(window->windowHandle(), platform::IWindowController::Document);
            windowController->setTitlebarHeight(window->windowHandle(), 52);
        };
        // The window has saved the guide for the last time: its record
        // takes the title and count it has now.
        hooks.guideClosed = [this](const QString& dir) { syncStepsHistory(dir, false); };
        hooks.openFailed = [this](const QString& error) {
            notify(tr("操作指南"), tr("无法打开操作指南：%1").arg(error), true);
        };
        stepEditor = std::make_unique<StepEditorHost>(std::move(hooks));
    }
    stepEditor->open(folder);
}

ui::StepEditorWindow* AppController::stepEditorWindowForTest() const
{
    return stepEditor ? stepEditor->window() : nullptr;
}

void AppController::finishStepRecordingAtQuit()
{
    StepRecordController* recorder = stepRecordSession;
    if (!recorder)
        return;
    // Destroying the recorder finishes the guide; at quit it only goes to
    // the history, with no message or window.
    disconnect(recorder, nullptr, this, nullptr);
    connect(recorder, &StepRecordController::finished, this,
        [this](const QString& docDir, int) { syncStepsHistory(docDir, true); });
    delete recorder;
    markUpdateShutdownBusy(false);
}

void AppController::syncStepsHistory(const QString& folder, bool keepExisting)
{
    if (!store->config().saveHistory || folder.isEmpty())
        return;
    const QString dir = historyDir;
    const QString root = stepsDir;
    historyPool()->start([dir, root, folder, keepExisting] {
        steps::StepDocument document;
        if (!steps::StepDocStore::load(folder, &document, nullptr) || document.visibleCount() == 0)
            return;
        QImage poster;
        for (const steps::Step& step : std::as_const(document.steps)) {
            if (step.hidden || step.image.isEmpty())
                continue;
            poster = steps::StepDocStore::readImage(folder, step.image);
            if (!poster.isNull())
                break;
        }
        const QString title = document.title.isEmpty() ? QFileInfo(folder).fileName() : document.title;
        const int visible = document.visibleCount();
        QMutexLocker lock(&historyMutex());
        const CaptureHistory history(dir, root.isEmpty() ? QStringList() : QStringList { root });
        if (history.hasMedia(folder)) {
            if (keepExisting)
                return;
            const QList<HistoryRecord> all = history.loadAll();
            for (const HistoryRecord& record : all) {
                if (!record.isMedia() || record.mediaPath != folder)
                    continue;
                const QString app = document.appName;
                history.update(record.id, [title, app, visible](HistoryRecord& r) {
                    r.sourceTitle = title;
                    r.sourceApp = app;
                    r.stepCount = visible;
                });
                return;
            }
            return;
        }
        HistoryRecord record;
        record.kind = QStringLiteral("steps");
        record.action = QStringLiteral("steps");
        record.mediaPath = folder;
        record.ownedDir = folder;
        record.createdAt = document.created;
        record.sourceTitle = title;
        record.sourceApp = document.appName;
        record.stepCount = visible;
        record.sourceW = record.outW = poster.isNull() ? 0 : poster.width();
        record.sourceH = record.outH = poster.isNull() ? 0 : poster.height();
        history.addMedia(record, poster);
    });
}

} // namespace kivrel
