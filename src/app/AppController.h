#pragma once

#include "app/AppServices.h"
#include "config/SettingsConfig.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/OverlayPool.h"
#include "capture/overlay/OverlayRehearsal.h"
#include "record/RecordTypes.h"
#include "record/session/RecordController.h"
#include "history/HistoryRecord.h"
#include "history/SaveService.h"
#include "platform/CameraRecorder.h"
#include "steps/StepRecordController.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QSystemTrayIcon>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QScreen;
class QTimer;

namespace kivrel {

class CapturerRegionFrames;

class SettingsStore;
struct HistoryRecovery;
struct SettingsConfig;

namespace platform {
class RegionGrabber;
enum class PermissionKind;
} // namespace platform
class AccountStack;
class CloudLinks;
class CloudUploads;
class AppShutdown;
class FeedbackHost;
class LiveTheme;
class MenuWindow;
class StepEditorHost;
class TrayMenu;

namespace ui {
class BusyCard;
class FeedbackDialog;
class CameraBubble;
class ElementProbe;
class PinManager;
class PinWindow;
class SettingsWindow;
class HistoryWindow;
class EditWindow;
class EditHomeWindow;
class WelcomeWindow;
class VideoEditWindow;
class StepEditorWindow;
} // namespace ui

// The process-wide pool of history jobs: one thread, jobs run one at a time
// in the order queued. Made on first use, never destroyed.
QThreadPool* historyPool();

// The composition root: owns the services and windows and routes every
// request of the user. GUI thread only, except the history jobs it queues.
class AppController : public QObject {
    Q_OBJECT
public:
    // How long a screen capture may take before the request is given up.
    static constexpr int kCaptureWatchdogMs = 5000;

    AppController(SettingsStore* store, AppServices services, QObject* parent = nullptr);
    ~AppController() override;

    // Registers the hotkeys and starts the tray and the periodic jobs; once.
    void start();

    SettingsStore* settingsStore() const { return store; }
    platform::IScreenCapturer* screenCapturer() const { return capturer.get(); }
    platform::IGlobalHotkey* hotkeys() const { return globalHotkey.get(); }
    ui::PinManager* pins() const { return pinManager; }
    QString historyFolder() const { return historyDir; }

    // The live overlays of the open capture session.
    QList<ui::CaptureOverlay*> overlays() const;
    bool isCapturePending() const { return capturePending; }
    // Whether the latest session's overlay was one kept ready, with its
    // window and buffer made (prepared at start or parked by an earlier
    // session), rather than made or finished on the spot.
    bool lastOverlayWasKept() const { return lastOverlayKept; }
    // Whether the start painted an overlay offscreen before any capture
    // (prepareOverlays).
    bool overlayPaintRehearsed() const { return paintRehearsed; }
    // A hidden overlay with its window and buffer is kept for the display
    // with `geometry`.
    bool overlayReadyFor(const QRect& geometry) const;
    QString lastHistoryUuidForTest() const { return lastHistoryUuid; }
    // Shortens the capture watchdog for tests.
    void setCaptureTimeoutMs(int ms);

    // The output image of a history record (its edited output, else the
    // capture with its annotations), loaded and rendered on the calling
    // thread under the history lock; null when its files are missing or
    // unreadable.
    QImage renderHistoryRecord(const HistoryRecord& record) const;
    // The file in which the video editor keeps its state for a recording
    // record: "edit.json" in the folder the record owns, else one named by
    // its uuid in the history's edits folder; empty when neither is usable.
    static QString editStatePath(const HistoryRecord& record, const QString& historyDir);

    // Output steps, also used by pins, the editor and the history window.
    void copyImage(const QImage& image, const FilenameContext& context);
    void saveImage(const QImage& image, const FilenameContext& context, bool saveAs, QWidget* parent);
    void showSavedNotice(const QString& path);
    // Queues a change of one history record; nothing is reported back.
    void updateHistoryAsync(const QString& uuid, std::function<void(HistoryRecord&)> change);
    // Removes the records that the retention settings no longer keep, as a
    // history job; `done` hears how many went (at once with 0 when neither
    // an age nor a size limit is set).
    void pruneHistory(std::function<void(int)> done = {});
    // Deletes, as a history job, the records kept in the history's trash
    // longer than it keeps them.
    void emptyHistoryTrash();

    // One full hotkey registration pass.
    void registerHotkeys();
    void syncRecordStopHotkey(bool on);
    bool blockedByModalDialog() const;

    void updateDockPresence();
    void markUpdateShutdownBusy(bool busy);

public Q_SLOTS:
    void startCapture();
    // Before start(): a capture asked for with the start (kivrel --capture),
    // the event loop's first work; the start-up work start() queues waits
    // for it or gives way to it.
    void startCaptureAtStart();
    void startLongCapture();
    void startOcrCapture();
    void pinClipboard();
    void closeSession();
    void quit();
    // The process ends right after this controller, without the application
    // object's teardown: its hidden capture overlays are not deleted but
    // left to the display server, which frees them with the connection
    // (ui::OverlayPool::leaveToProcessEnd).
    void leaveOverlaysToProcessEnd();

    // Windows and flows built elsewhere; here they only log the request.
    void showHistory();
    void showSettings();
    void showWelcome();
    // The one feedback dialog: opened, or brought forward.
    void showFeedback();
    void showEditHome();
    void openEditor(const QImage& image = {});
    void toggleRecording();
    void toggleStepRecording();
    // Step guides (AppControllerSteps.cpp).
    void startStepRecording(const kivrel::StepRecordController::Options& options = {});
    void openStepDocument(const QString& folder);
    StepRecordController* stepRecordSessionForTest() const { return stepRecordSession; }
    // The step editor window while one exists.
    ui::StepEditorWindow* stepEditorWindowForTest() const;
    // Keeps the history record of a guide folder: made once (true), or its
    // title and step count refreshed (false).
    void syncStepsHistory(const QString& folder, bool keepExisting);
    // Opens a recording package or video in the video editor; without a
    // path the file panel asks for one (AppControllerVideo.cpp).
    Q_INVOKABLE void openRecording(
        const QString& path = {}, const QString& historyUuid = {}, const QString& statePath = {});
    // Adds the recordings and guides on disk that the history lacks.
    void backfillMediaHistory();
    void retranslateUi();
    // Screen recordings (AppControllerRecord.cpp).
    Q_INVOKABLE void startRecordCapture();
    // A capture whose selection becomes the region a new guide records.
    Q_INVOKABLE void startStepRegionPick();
    Q_INVOKABLE kivrel::RecordController* recordSession() const { return recording; }
    void startRecordSession(const record::RecordRequest& request, const platform::DisplayInfo& display);
    void startCameraPreview(const QRect& region, const QRect& screenRect);
    void stopCameraPreview();
    void requestMediaPermission(platform::PermissionKind kind, std::function<void(bool)> done);
    // Queues the history record of a recording; its uuid, or empty when
    // nothing is queued.
    // `poster`, when given, stands for the picture read from the file.
    QString recordMediaHistory(HistoryRecord record, bool force, const QImage& poster = QImage());
    void openVideoEditor(const kivrel::RecordController::EditPayload& payload);
    // The video editor (AppControllerVideo.cpp). The main editor window,
    // made and wired when needed; a visible one is kept and a new one opens.
    ui::VideoEditWindow* ensureVideoWindow();
    Q_INVOKABLE ui::VideoEditWindow* videoWindow() const;
    int videoWindowCountForTest() const;
    ui::CameraBubble* cameraBubbleForTest() const;

    // Text recognition of a pinned image: the pin scans, then offers the
    // lines for selection (AppControllerOcr.cpp).
    void extractTextToClipboard(ui::PinWindow* pin, const QImage& image);
    // One step of the history's text indexing, as the 2-s timer takes it.
    void indexHistoryNow();
    bool historyIndexBusy() const { return ocrIndexBusy; }
    // The tray menu as a popup at the tray icon (at the pointer when the
    // tray tells no place).
    void showTrayPopup();
    // Texts, icons and shortcut texts of the tray menu, current.
    void refreshTrayTexts();
    // Refills both guide submenus; each opening of either asks for it.
    void rebuildStepMenus();
    // The menu window that stands in for the tray (tray mode only).
    void showMenuWindow();
    // Says why a screenshot cannot be taken in this session.
    void showPermissionHelp();

    QString lastSavedPath() const { return savedPath; }
    QSystemTrayIcon* trayIcon() const { return tray; }
    QMenu* trayMenu() const;
    QWidget* menuWindowWidget() const;
    QString captureHotkeyError() const { return hotkeyStatus.value(QStringLiteral("capture")); }
    QString pinHotkeyError() const { return hotkeyStatus.value(QStringLiteral("pin")); }
    QHash<QString, QString> hotkeyErrors() const { return hotkeyStatus; }
    ui::SettingsWindow* settingsWindow() const;
    account::IAccountService* accountService() const;
    ui::FeedbackDialog* feedbackDialog() const;
    FeedbackHost* feedbackHost() const { return feedback.get(); }
    CloudUploads* cloudUploads() const { return uploads.get(); }
    CloudLinks* cloudLinks() const { return links.get(); }
    ui::HistoryWindow* historyWindow() const;
    // The open welcome window, or null (AppControllerWelcome.cpp).
    ui::WelcomeWindow* welcomeWindow() const;
    // Drops every global grab while a key recorder of the settings window
    // listens, so a registered combination reaches it; registers again
    // when it stops.
    void setHotkeysSuspended(bool suspended);

    // The image editor (AppControllerEdit.cpp). The current editor, made
    // and wired when needed; a visible one is kept and a new one opens.
    ui::EditWindow* ensureEditWindow();
    // Reopens a screenshot record in the editor, editable when it has no
    // edited output yet.
    void openHistoryRecord(const kivrel::HistoryRecord& record);
    // Records one editor output ("edit") and returns the record's uuid;
    // empty when nothing was recorded.
    QString recordEditorOutput(const QImage& image, const QString& action, ui::EditWindow* editor);
    // Lends the overlay, in pick mode, to the current editor for a
    // screenshot to stitch.
    void startStitchCapture();
    int editWindowCountForTest() const;
    ui::EditWindow* editWindowForTest() const;
    ui::EditHomeWindow* editHomeWindowForTest() const;
    // The theme as the windows are handed it.
    LiveTheme* liveThemeForTest() const { return liveTheme; }

Q_SIGNALS:
    void captureSessionClosed();
    void permissionRequired();
    // A history job could not write; `text` says what and where.
    void historyWriteFailed(const QString& text);
    // The history index was found damaged at start and recovered; `text`
    // is the notice shown to the user.
    void historyRecovered(const QString& text);

private:
    // construction and start (AppController.cpp)
    // The settings window in the new language, on the same page and spot.
    void rebuildSettingsWindow();
    // Deletes the kept settings window (at the controller's end).
    void closeSettingsWindow();
    void onSettingsChanged(const SettingsConfig& config);
    void scheduleYieldToPreviousApp();
    // A message outside any window, tray or not: Kivrel's own floating card
    // in the theme, on the pointer's screen; a warning in its failed look.
    void notify(const QString& title, const QString& text, bool warning);
    void makeCloudUploads(std::unique_ptr<cloud::ICloudService> given);
    void makeCloudLinks();
    ui::BusyCard* ensureCloudCard();
    void showFloatingCard(ui::BusyCard* card);

    // welcome window (AppControllerWelcome.cpp)
    // Shows the welcome once for every version the user has not started;
    // while a capture is asked for or its overlay is up, once it ends.
    void showWelcomeForNewVersion();
    void onWelcomeStart();
    void closeWelcome();
    // Our windows that animate under a screenshot's overlay (it shows the
    // frozen screen) hold still from the request until the session ends.
    void holdCoveredAnimations(bool hold);

    // tray menu and menu window (AppControllerTray.cpp)
    void buildTray();
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);
    // showTrayPopup, once the keyboard focus has finished leaving a window
    // of Kivrel's that just went (a popup opened before would close at once).
    void showTrayPopupOnceFocusSettles();
    // Shows the menu window when the tray goes, hides it when one comes.
    void syncMenuWindow();
    bool trayShown() const;

    // hotkeys (AppControllerHotkeys.cpp)
    void onHotkey(int id);

    // capture session (AppControllerCapture.cpp)
    void onCaptured(const platform::CaptureResult& result);
    void onCaptureTimeout();
    void startModeCapture(bool& modePending, bool ui::CaptureOverlay::*overlayFlag);
    void openOverlay(const platform::CaptureResult& result);
    void connectOverlay(ui::CaptureOverlay* overlay);
    void startLongCaptureFor(ui::CaptureOverlay* overlay);
    void startLongCaptureLoop();
    // The scrolling-capture frames (AppControllerLongCapture.cpp).
    void requestLongFrame();
    void onLongFrame(const QImage& pixels, const QRect& grabbed);
    void stopLongCaptureLoop();
    // Closed overlays go back to the pool once their own event handling is
    // over; a closing overlay may still be inside the emit that closed it.
    void keepClosedOverlays();
    void prepareOverlays();
    void onCapturerWarmedUp();
    // The display a capture's overlay opens on.
    static QScreen* overlayScreen();
    void finishOverlayUnderPointer();

    // history records (AppControllerHistory.cpp)
    QString recordHistory(ui::CaptureOverlay* overlay, const QString& action, const QImage& image);
    FilenameContext filenameContextFor(const ui::CaptureOverlay* overlay) const;
    std::optional<platform::WindowInfo> windowAtSelection(const ui::CaptureOverlay* overlay) const;
    bool describesLiveDesktop(const ui::CaptureOverlay* overlay) const;
    void captureSourceUrl(ui::CaptureOverlay* overlay, const QString& uuid);
    void navigateHistory(ui::CaptureOverlay* overlay, int step);
    void resetHistoryNavigation();
    // requests of the history window (AppControllerHistoryWindow.cpp)
    void connectHistoryWindow();
    void editHistoryRecord(const HistoryRecord& record);
    void copyHistoryRecord(const HistoryRecord& record);
    void saveHistoryRecord(const HistoryRecord& record);
    void pinHistoryRecord(const HistoryRecord& record);
    void pinHistoryImage(const HistoryRecord& record, const QImage& image);
    void systemShareHistoryRecord(const HistoryRecord& record, const QRect& anchor);
    // Renders a record on a worker thread under the history lock, so that a
    // running history job delays the result but never the GUI thread, then
    // hands a non-null image to `done` on the GUI thread while the
    // controller and `context` still exist.
    void renderHistoryRecordLater(
        const HistoryRecord& record, QObject* context, std::function<void(const QImage&)> done);
    void renderHistoryRecordThen(const HistoryRecord& record, QObject* context,
        std::function<std::function<void()>(const QImage&)> work);
    // Cloud sharing and the uploads of history records.
    void shareHistoryRecords(const QList<HistoryRecord>& records);
    void forgetUpload(const HistoryRecord& record, const QString& objectId);
    // Queues `job` on the history pool under the history lock; a false
    // result is reported to the user with `what`.
    void queueHistoryJob(const QString& what, std::function<bool()> job);
    void onHistoryJobFailed(const QString& what);
    // Once at start, as a history job: reads the index (recovering a
    // damaged one), gives lost records' captures back to the history and
    // sweeps leftovers; a recovery is reported.
    void checkHistoryAtStart();
    void onHistoryRecovered(const HistoryRecovery& recovery, int adopted);

    // history text indexing (AppControllerOcr.cpp)
    void startHistoryIndexing();
    void indexNextHistory();
    void recogniseHistoryRecord(const HistoryRecord& record, const QImage& image);
    void finishHistoryIndex(const HistoryRecord& record, const QString& text, bool ok);

    // step guides (AppControllerSteps.cpp)
    // The guide entry of the tray: finish the running guide, else start one.
    void toggleStepRecordingNow();
    // A guide still recording at quit is finished and kept.
    void finishStepRecordingAtQuit();
    // A screen recording still running at quit is finished and kept
    // (AppControllerRecord.cpp).
    void finishRecordingAtQuit();

    // image editor (AppControllerEdit.cpp)
    void connectEditWindow(ui::EditWindow* editor);
    void beginStitchPick();
    void onStitchPicked(const QImage& image);
    void showEditorAfterPick();
    // recordings (AppControllerRecord.cpp)
    void connectRecordPanel(ui::CaptureOverlay* overlay);
    void onRecordSaved(const QString& path);
    // video editor (AppControllerVideo.cpp)
    void showRecordingInEditor(
        const RecordController::EditPayload& payload, const QString& uuid, const QString& statePath);
    void showVideoWindow(ui::VideoEditWindow* window);
    // At the controller's end: every editor window it opened goes with it,
    // its edits saved and its decoder stopped.
    void deleteVideoWindows();
    void stopRecordingFromHotkey();

    // copy and save (AppControllerOutput.cpp)
    void advanceCounter(bool usesIndex);
    void recordSavedPath(const QString& uuid, const QString& path);

    // Service bundle, in the order they are released backwards.
    std::function<QList<QByteArray>(const QString&, bool)> uploadFrames;
    SettingsStore* store = nullptr;
    std::unique_ptr<platform::IScreenCapturer> capturer;
    std::unique_ptr<platform::IGlobalHotkey> globalHotkey;
    std::unique_ptr<platform::IWindowController> windowController;
    std::unique_ptr<platform::IFileDialogs> fileDialogs;
    std::unique_ptr<platform::IAutoStart> autoStart;
    std::unique_ptr<platform::IElementDetector> elementDetector;
    // Element queries off the GUI thread, one at a time: a capture's source
    // page and icon, and the start's first question over the session bus.
    QThreadPool sourceUrlPool;
    // Renders history records for the history window's requests; one
    // thread, so requests are served in the order made.
    QThreadPool historyRenderPool;
    std::unique_ptr<platform::IPermissions> permissions;
    std::unique_ptr<platform::IUpdater> updater;
    // The account service: one handed in, or the production one.
    std::unique_ptr<account::IAccountService> accountOwned;
    std::unique_ptr<AccountStack> accountStack;
    // The feedback service and dialog, the install ping; goes before the
    // account service its reports are signed with.
    std::unique_ptr<FeedbackHost> feedback;
    std::unique_ptr<CloudUploads> uploads;
    // The links of the uploads: item refreshes, history sync, link requests.
    std::unique_ptr<CloudLinks> links;
    QPointer<ui::BusyCard> cloudCard;
    // The theme every window follows (made by start()).
    LiveTheme* liveTheme = nullptr;
    // Every quit goes through it (see quit()).
    AppShutdown* shutdown = nullptr;
    class IdleTrim* idleTrim = nullptr;
    ui::ElementProbe* elementProbe = nullptr;
    ui::PinManager* pinManager = nullptr;
    QPointer<QSystemTrayIcon> tray;
    // While a tray click waits for the focus to settle: owns that wait.
    QPointer<QObject> trayFocusWait;
    std::unique_ptr<TrayMenu> trayEntries;
    QPointer<MenuWindow> menuWindow;
    QTimer* trayWatch = nullptr; // only where the display reports no tray changes
    std::optional<bool> trayAvailable; // as last seen
    std::unique_ptr<platform::IInputMonitor> stepInputMonitor;
    std::unique_ptr<platform::IFrameSource> stepFrameSource;
    QString stepsDir;
    QTimer* dockTimer = nullptr;
    QTimer* pruneTimer = nullptr;
    QTimer* ocrIndexTimer = nullptr;
    std::unique_ptr<platform::IScreenRecorder> screenRecorder;
    std::unique_ptr<platform::IInputMonitor> inputMonitor;
    QString recordsDir;
    std::function<QString(const QString&, const QString&)> savePathProvider;
    QPointer<RecordController> recording;
    class RecordingRecovery* recordingRecovery = nullptr;
    std::unique_ptr<platform::ICameraRecorder> cameraRecorder;
    QPointer<ui::CameraBubble> cameraBubble;
    bool cameraHandover = false;
    QHash<QString, QString> hotkeyStatus;
    QStringList lastHotkeyFailures;
    bool hotkeysSuspended = false;
    QPointer<ui::SettingsWindow> settingsWin;
    QPointer<ui::HistoryWindow> historyWin;
    QPointer<ui::EditWindow> editWindow;
    QList<QPointer<ui::EditWindow>> otherEditWindows;
    QPointer<ui::EditHomeWindow> editHomeWindow;
    QPointer<ui::WelcomeWindow> welcomeWin;
    // The welcome waits for the capture that covers the screen.
    bool welcomeAfterCapture = false;
    bool captureAtStart = false;
    QPointer<ui::VideoEditWindow> videoWin;
    QList<QPointer<ui::VideoEditWindow>> moreVideoWindows;

    // Plain state.
    QString savedPath;
    QString lastHistoryUuid;
    QString historyDir;
    QList<HistoryRecord> historyNavList;
    int historyNavIndex = -1;
    std::optional<ui::CaptureOverlay::HistoryState> historyLiveState;
    QPointer<ui::CaptureOverlay> historyNavOverlay;
    quint32 activationSerial = 0;
    QList<QPointer<ui::CaptureOverlay>> sessionOverlays;
    // Overlays kept hidden between screenshots (one per display), and the
    // ones just closed on their way back there. The controller owns both.
    ui::OverlayPool overlayPool;
    bool lastOverlayKept = false;
    // The offscreen paint is still to come: no capture has been asked for.
    bool paintRehearsalDue = true;
    std::unique_ptr<ui::OverlayRehearsal> rehearsal;
    bool paintRehearsed = false;
    // The preparation stopped until the capturer's warm-up ends.
    bool preparationAwaitsWarmUp = false;
    std::vector<std::unique_ptr<ui::CaptureOverlay>> closedOverlays;
    bool overlaysLeftToProcessEnd = false;
    platform::CapturedDisplay sessionDisplay; // without its image
    bool capturePending = false;
    int abandonedCaptures = 0; // answers still due for requests given up
    QTimer* captureWatchdog = nullptr;
    QElapsedTimer captureClock;
    QList<platform::WindowInfo> windowSnapshot;
    bool ocrModePending = false;
    bool longCaptureModePending = false;
    bool recordModePending = false;
    bool stepRegionPickPending = false;
    bool stitchPickPending = false;
    bool appWasActive = true;
    record::RecordPrefs recordPrefs;
    // The settings as the controller last took them in, theme aside (the
    // live theme hands that round).
    SettingsConfig appliedSettings;
    bool captureSessionActive = false;
    bool dockShown = false;
    QTimer* longCaptureTimer = nullptr;
    bool longFramePending = false;
    QPointer<ui::CaptureOverlay> longCaptureOverlay;
    QList<quint32> longCaptureKeepWindows;
    platform::RegionGrabber* regionGrabber = nullptr;
    CapturerRegionFrames* capturerFrames = nullptr;
    bool longFramesFromCapturer = false;
    QElapsedTimer stepToggleTimer;
    QPointer<StepRecordController> stepRecordSession;
    std::unique_ptr<StepEditorHost> stepEditor;
    StepRecordController::Options lastStepOptions;
    bool trayMode = true;
    bool permissionHelp = true;
    bool started = false;
    // One history record is being indexed (rendered, recognised or written).
    bool ocrIndexBusy = false;
};

} // namespace kivrel
