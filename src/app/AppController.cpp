#include "app/AppController.h"

#include "app/AccountStack.h"
#include "app/FeedbackHost.h"

#include "app/AppShutdown.h"
#include "app/ClipboardCopy.h"
#include "app/CloudLinks.h"
#include "app/CloudUploads.h"
#include "app/IdleTrim.h"
#include "app/LiveTheme.h"
#include "app/MenuWindow.h"
#include "app/RecordingRecovery.h"
#include "steps/editor/StepEditorHost.h"
#include "app/TrayMenu.h"

#include "config/SettingsStore.h"
#include "capture/colors/ColorLibrary.h"
#include "capture/colors/ColorBoard.h"
#include "capture/colors/ColorLibrarySync.h"
#include "capture/overlay/ElementProbe.h"
#include "config/ZoomInput.h"
#include "edit/window/EditHomeWindow.h"
#include "edit/window/EditWindow.h"
#include "edit/window/ImageFiles.h"
#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "history/browser/HistoryWindow.h"
#include "ocr/PpOcrEngine.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "platform/ScreenRecorder.h"
#include "settings/SettingsWindow.h"
#include "settings/SidebarButton.h"
#include "settings/WelcomeWindow.h"
#include "ui/AppIcon.h"
#include "ui/BusyCard.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

namespace kivrel {

Q_LOGGING_CATEGORY(lcController, "kivrel.controller")

QThreadPool* historyPool()
{
    // Never destroyed: jobs may still be queued while statics go away.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return pool;
}

namespace {

constexpr int kPruneIntervalMs = 24 * 60 * 60 * 1000;
constexpr int kFirstPruneDelayMs = 8000;

template <typename T> std::unique_ptr<T> orMade(std::unique_ptr<T> given, std::unique_ptr<T> (*factory)())
{
    return given ? std::move(given) : factory();
}

} // namespace

AppController::AppController(SettingsStore* settings, AppServices services, QObject* parent)
    : QObject(parent)
    , store(settings)
{
    ui::raiseImageReadLimit();
    screenRecorder = std::move(services.screenRecorder);
    inputMonitor = std::move(services.inputMonitor);
    recordsDir = services.recordsDir;
    stepInputMonitor = std::move(services.stepInputMonitor);
    stepFrameSource = std::move(services.stepFrameSource);
    stepsDir = services.stepsDir;
    savePathProvider = std::move(services.savePathProvider);
    trayMode = services.trayMode;
    permissionHelp = services.permissionHelp;
    longFramesFromCapturer = services.longFramesFromCapturer;

    capturer = services.screenCapturer ? std::move(services.screenCapturer)
                                       : platform::createScreenCapturer(nullptr);
    globalHotkey
        = services.globalHotkey ? std::move(services.globalHotkey) : platform::createGlobalHotkey(nullptr);
    windowController = orMade(std::move(services.windowController), &platform::createWindowController);
    fileDialogs = orMade(std::move(services.fileDialogs), &platform::createFileDialogs);
    ui::dialogs::setPlatform(windowController.get(), fileDialogs.get());
    autoStart = orMade(std::move(services.autoStart), &platform::createAutoStart);
    elementDetector = orMade(std::move(services.elementDetector), &platform::createElementDetector);
    permissions = orMade(std::move(services.permissions), &platform::createPermissions);
    updater = orMade(std::move(services.updater), &platform::createUpdater);
    accountOwned = std::move(services.accountService);
    if (!accountOwned)
        accountStack = std::make_unique<AccountStack>(store->sharedSettings());
    feedback = std::make_unique<FeedbackHost>(
        std::move(services.feedbackService), [this] { return accountService(); });
    uploadFrames = std::move(services.uploadFrames);
    historyDir = !services.historyDir.isEmpty()
        ? services.historyDir
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/history");
    makeCloudUploads(std::move(services.cloudService));
    makeCloudLinks();
    // What must be written is finished before the windows close: the pins'
    // and the capture's state, the guide being recorded.
    shutdown = new AppShutdown(
        [this] {
            pinManager->closeAll();
            closeSession();
            finishStepRecordingAtQuit();
            finishRecordingAtQuit();
        },
        this);
    connect(updater.get(), &platform::IUpdater::shutdownRequested, this, &AppController::quit,
        Qt::QueuedConnection);
    elementProbe = new ui::ElementProbe(elementDetector.get(), this);
    idleTrim = new IdleTrim(this);
    sourceUrlPool.setMaxThreadCount(1);

    capturer->setParent(this);
    globalHotkey->setParent(this);
    pinManager = new ui::PinManager(windowController.get(), this);
    pinManager->setConfig(store->config());

    connect(capturer.get(), &platform::IScreenCapturer::captured, this, &AppController::onCaptured);
    connect(capturer.get(), &platform::IScreenCapturer::warmedUp, this, &AppController::onCapturerWarmedUp);
    connect(globalHotkey.get(), &platform::IGlobalHotkey::activated, this, &AppController::onHotkey);
    connect(pinManager, &ui::PinManager::copyRequested, this,
        [this](const QImage& image) { copyImage(image, FilenameContext {}); });
    // A pin's saved path belongs to the pin's own record, not to whatever
    // output came last.
    connect(
        pinManager, &ui::PinManager::saveRequested, this, [this](ui::PinWindow* pin, const QImage& image) {
            lastHistoryUuid = pin ? pin->historyUuid : QString();
            saveImage(image, FilenameContext {}, true, nullptr);
        });
    pinManager->setOcrAvailable(ocr::PpOcrEngine::isAvailable());
    connect(
        pinManager, &ui::PinManager::editRequested, this, [this](const QImage& image) { openEditor(image); });
    connect(
        pinManager, &ui::PinManager::cloudRequested, this, [this](ui::PinWindow* pin, const QImage& image) {
            uploads->shareImage(image, pin ? pin->historyUuid : QString());
        });
    connect(pinManager, &ui::PinManager::extractTextRequested, this, &AppController::extractTextToClipboard);
    connect(pinManager, &ui::PinManager::pinsChanged, this, &AppController::refreshTrayTexts);

    const SettingsConfig& config = store->config();
    appliedSettings = config;
    recordPrefs.systemAudio = config.recordSystemAudio;
    recordPrefs.clickEffect = config.recordClickEffect;
    recordPrefs.keyCaptions = config.recordKeyOsd;
    input::setZoomReversed(config.wheelZoomReversed);
    connect(store, &SettingsStore::changed, this, &AppController::onSettingsChanged);

    captureWatchdog = new QTimer(this);
    captureWatchdog->setSingleShot(true);
    captureWatchdog->setInterval(kCaptureWatchdogMs);
    connect(captureWatchdog, &QTimer::timeout, this, &AppController::onCaptureTimeout);
}

AppController::~AppController()
{
    QElapsedTimer lap;
    lap.start();
    const auto done = [&lap](const char* what) {
        qCDebug(lcController) << "end:" << what << "in" << lap.restart() << "ms";
    };
    finishStepRecordingAtQuit();
    finishRecordingAtQuit();
    cameraHandover = false;
    stopCameraPreview();
    closeSession();
    done("recordings and the capture");
    if (overlaysLeftToProcessEnd) {
        for (std::unique_ptr<ui::CaptureOverlay>& overlay : closedOverlays)
            static_cast<void>(overlay.release());
        closedOverlays.clear();
        overlayPool.leaveToProcessEnd();
    } else {
        closedOverlays.clear();
        overlayPool.clear();
    }
    done("kept overlays");
    ui::dialogs::closeFloating();
    ui::dialogs::setPlatform(nullptr, nullptr);
    // The links go before the service of the uploads they use.
    links.reset();
    uploads.reset();
    delete cloudCard.data();
    closeSettingsWindow();
    deleteVideoWindows();
    stepEditor.reset();
    // The other windows made here go with the controller too, whether shown
    // or hidden: none is left to the process's exit.
    otherEditWindows.append(editWindow);
    for (const QPointer<ui::EditWindow>& editor : std::exchange(otherEditWindows, {}))
        delete editor.data();
    delete editHomeWindow.data();
    delete historyWin.data();
    delete welcomeWin.data();
    delete elementProbe;
    elementProbe = nullptr;
    done("windows");
    // Every queued history write is finished before the process ends: a
    // screenshot handed to the history is never lost at quit.
    historyPool()->waitForDone(-1);
    // Page-address lookups still running use the element detector.
    sourceUrlPool.waitForDone(-1);
    done("history writes");
    delete pinManager;
    pinManager = nullptr;
    if (tray)
        delete tray.data();
    delete menuWindow.data();
    done("pins and tray");
}

void AppController::start()
{
    if (started)
        return;
    started = true;
    liveTheme = new LiveTheme(store, this);
    if (store)
        ui::syncColorLibrary(*ui::ColorLibrary::instance(), *store);
    ui::installColorBoard();
    // The weekly install ping, the one telemetry this build sends, never
    // runs in tests or when the user's environment switches it off.
    if (FeedbackHost::telemetryOff())
        qCInfo(lcController) << "telemetry off (KIVREL_NO_TELEMETRY)";
    else
        feedback->startPing(store->sharedSettings(),
            [settings = QPointer<SettingsStore>(store)](const QString& key, const QVariant& value) {
                if (settings)
                    settings->storeValue(key, value);
            });
    if (trayMode) {
        buildTray();
        dockTimer = new QTimer(this);
        dockTimer->setInterval(400);
        connect(dockTimer, &QTimer::timeout, this, &AppController::updateDockPresence);
        dockTimer->start();
        // History retention: shortly after start, then once a day.
        pruneTimer = new QTimer(this);
        pruneTimer->setObjectName(QStringLiteral("pruneTimer"));
        pruneTimer->setInterval(kPruneIntervalMs);
        connect(pruneTimer, &QTimer::timeout, this, [this] {
            pruneHistory();
            emptyHistoryTrash();
        });
        pruneTimer->start();
        QTimer::singleShot(kFirstPruneDelayMs, this, [this] { pruneHistory(); });
        startHistoryIndexing();
    }
    registerHotkeys();
    // After a capture asked for with the start, which comes first (see
    // showWelcomeForNewVersion).
    if (trayMode && captureAtStart)
        QTimer::singleShot(0, this, &AppController::showWelcomeForNewVersion);
    else if (trayMode)
        showWelcomeForNewVersion();
    checkHistoryAtStart();
    RecordController::sweepEmptyFolders(recordsDir);
    // Recordings a crash or a kill cut short become recordings of their own.
    recordingRecovery = new RecordingRecovery(this);
    connect(recordingRecovery, &RecordingRecovery::recovered, this,
        [this](const QList<record::SalvagedRecording>& recordings) {
            for (const record::SalvagedRecording& recording : recordings)
                recordMediaHistory(RecordingRecovery::historyRecordOf(recording), true);
            qCInfo(lcController) << "recordings: told the user of" << recordings.size()
                                 << "salvaged recordings";
            notify(tr("录屏"), RecordingRecovery::notice(recordings), false);
        });
    recordingRecovery->start(RecordController::recordsFolderPath(recordsDir));
    // The overlays are made while nothing waits for them: the first
    // screenshot then only paints.
    QTimer::singleShot(0, this, &AppController::prepareOverlays);
    // A capture reads the window list while it grabs, its overlay asks
    // whether the desktop publishes its elements, and its record panel
    // whether there is a camera. The list's display connection sets itself
    // up on first use, so that use comes now, while nothing waits for it.
    // The other two answers are kept up to date in the background from
    // their first read on: that read comes now too, on a thread (it waits
    // for the session bus).
    QTimer::singleShot(0, this, [this] {
        if (elementDetector)
            static_cast<void>(elementDetector->visibleWindows());
    });
    platform::IElementDetector* detector = elementDetector.get();
    sourceUrlPool.start([detector] {
        if (detector)
            static_cast<void>(detector->elementsAvailable());
        static_cast<void>(platform::recordCapabilities());
    });
    const auto displaysChanged = [this] { overlayPool.clear(); };
    connect(qGuiApp, &QGuiApplication::screenAdded, this, displaysChanged);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, displaysChanged);
    qCInfo(lcController) << "controller started";
}

void AppController::startCaptureAtStart()
{
    captureAtStart = true;
    QTimer::singleShot(0, this, &AppController::startCapture);
}

void AppController::leaveOverlaysToProcessEnd()
{
    overlaysLeftToProcessEnd = true;
}

void AppController::quit()
{
    shutdown->request();
}

void AppController::onSettingsChanged(const SettingsConfig& config)
{
    // Pins made later take the theme from here.
    pinManager->setConfig(config);
    // A change of the theme alone is the live theme's: the hot keys, the
    // tray's texts and the overlays' bars stay as they are.
    SettingsConfig themeAside = config;
    themeAside.theme = appliedSettings.theme;
    if (themeAside == appliedSettings)
        return;
    appliedSettings = config;
    input::setZoomReversed(config.wheelZoomReversed);
    recordPrefs.systemAudio = config.recordSystemAudio;
    recordPrefs.clickEffect = config.recordClickEffect;
    recordPrefs.keyCaptions = config.recordKeyOsd;
    registerHotkeys();
    for (const QPointer<ui::CaptureOverlay>& overlay : std::as_const(sessionOverlays)) {
        if (overlay)
            overlay->applyConfig(config);
    }
}

void AppController::updateDockPresence()
{
    // Linux desktops have no dock icon of their own to hide; the rule still
    // runs so the window controller hears of every change. The windows that
    // show the icon are added with the windows made on demand.
    const bool wanted = false;
    if (captureSessionActive || wanted == dockShown)
        return;
    dockShown = wanted;
    windowController->setDockVisible(wanted);
}

void AppController::markUpdateShutdownBusy(bool busy)
{
    if (updater)
        updater->setIdle(!busy);
}

void AppController::scheduleYieldToPreviousApp()
{
    const quint32 serial = activationSerial;
    QTimer::singleShot(150, this, [this, serial] {
        if (serial != activationSerial || !sessionOverlays.isEmpty())
            return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->isActiveWindow())
                return;
        }
        windowController->yieldToPreviousApp();
    });
}

void AppController::notify(const QString& title, const QString& text, bool warning)
{
    qCInfo(lcController).noquote() << title + u' ' + text;
    // A card that shows a running operation keeps showing it.
    if (cloudCard && cloudCard->isVisible() && cloudCard->look() == ui::BusyCard::Look::Progress)
        return;
    ui::BusyCard* card = ensureCloudCard();
    card->setCancellable(false);
    card->setSettingsVisible(false);
    if (warning)
        card->showFailed(title, text);
    else
        card->showNotice(title, text);
    showFloatingCard(card);
}

void AppController::makeCloudUploads(std::unique_ptr<cloud::ICloudService> given)
{
    CloudUploads::Host host;
    host.card = [this] { return ensureCloudCard(); };
    host.showCard = [this](ui::BusyCard* card) { showFloatingCard(card); };
    host.warn = [this](const QString& title, const QString& text) { notify(title, text, true); };
    host.openAccountPage = [this] {
        showSettings();
        if (settingsWin)
            settingsWin->showPage(ui::SidebarButton::Account);
    };
    host.expiryDays = [this] { return store->config().cloudShareExpiryDays; };
    host.outputOptions = [this] { return outputOptionsOf(store->config()); };
    host.updateHistory = [this](const QString& uuid, std::function<void(HistoryRecord&)> change) {
        updateHistoryAsync(uuid, std::move(change));
    };
    host.findRecord = [dir = historyDir](const QString& uuid, HistoryRecord* record) {
        // Read without the history lock: the index is replaced whole. In
        // file order: a lookup needs no newest first.
        for (const HistoryRecord& stored : CaptureHistory(dir).readIndex()) {
            if (stored.uuid == uuid) {
                *record = stored;
                return true;
            }
        }
        return false;
    };
    host.renderRecord = [dir = historyDir](const HistoryRecord& record) {
        QMutexLocker lock(&historyMutex());
        return renderHistoryOutput(CaptureHistory(dir), record);
    };
    host.tray = [this]() -> QSystemTrayIcon* { return trayShown() ? tray.data() : nullptr; };
    host.uploadFrames = uploadFrames;
    uploads = std::make_unique<CloudUploads>(std::move(given), accountService(), std::move(host));
}

void AppController::makeCloudLinks()
{
    CloudLinks::Host host;
    host.card = [this] { return ensureCloudCard(); };
    host.showCard = [this](ui::BusyCard* card) { showFloatingCard(card); };
    host.updateHistory = [this](const QString& uuid, std::function<void(HistoryRecord&)> change) {
        updateHistoryAsync(uuid, std::move(change));
    };
    // Read without the history lock: the index is replaced whole. In file
    // order: no one here needs the newest first, and an unchanged index
    // comes from the store's cache without a copy. Also called on a worker.
    host.loadHistory = [dir = historyDir] { return CaptureHistory(dir).readIndex(); };
    host.theme = [this] { return ui::Theme::fromMode(store->config().theme); };
    host.activated = [this](QWidget* window) {
        ++activationSerial;
        if (window->winId() && window->windowHandle())
            windowController->activateApplication(window->windowHandle());
    };
    host.uploadsChanged = [this] {
        if (historyWin)
            historyWin->refreshCloudUploads();
    };
    host.trayMessage = [this](const QString& title, const QString& text) {
        if (tray && trayShown())
            tray->showMessage(title, text, QSystemTrayIcon::Warning, 8000);
    };
    host.trayMode = trayMode;
    links = std::make_unique<CloudLinks>(uploads ? uploads->service() : nullptr, std::move(host));
    // The card's 设置密码 button opens the settings of the link it shows.
    if (uploads)
        connect(
            uploads.get(), &CloudUploads::uploadSettingsRequested, links.get(), &CloudLinks::openSettingsOf);
}

ui::BusyCard* AppController::ensureCloudCard()
{
    if (!cloudCard) {
        cloudCard = new ui::BusyCard(nullptr);
        cloudCard->setObjectName(QStringLiteral("cloudCard"));
        connect(cloudCard, &ui::BusyCard::cancelRequested, uploads.get(), &CloudUploads::cancel);
        connect(cloudCard, &ui::BusyCard::copyRequested, this, [this] {
            // After a link change the card shows that link, else the upload's.
            if (links && !links->cardLink().isEmpty())
                ui::setClipboardText(links->cardLink());
            else if (uploads)
                uploads->copyCardText();
        });
        connect(
            cloudCard, &ui::BusyCard::settingsRequested, uploads.get(), &CloudUploads::requestLinkSettings);
    }
    cloudCard->setTheme(ui::Theme::fromMode(store->config().theme));
    return cloudCard;
}

void AppController::showFloatingCard(ui::BusyCard* card)
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        card->moveToTopRight(screen->availableGeometry(), 16);
    if (card->winId())
        windowController->configure(card->windowHandle(), platform::IWindowController::Panel);
    card->show();
    card->raise();
}

} // namespace kivrel
