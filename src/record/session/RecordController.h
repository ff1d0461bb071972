#pragma once

#include "config/KeyCombo.h"
#include "platform/CameraRecorder.h"
#include "platform/FrameSource.h"
#include "platform/InputMonitor.h"
#include "platform/ScreenRecorder.h"
#include "platform/SecretFocus.h"
#include "record/InputBuild.h"
#include "record/InputStore.h"
#include "record/RecordTypes.h"
#include "record/session/LiveInputFiles.h"
#include "record/session/OwnClicks.h"
#include "record/session/RecordSalvage.h"
#include "ui/Theme.h"

#include <QElapsedTimer>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace kivrel {

class SettingsStore;

namespace platform {
class IWindowController;
} // namespace platform

namespace ui {
class BusyCard;
class CameraBubble;
class LiveEffectsOverlay;
class RecordToolbar;
class RegionMarker;
} // namespace ui

// One screen recording, from the chosen region to the saved file or the
// video editor: the recorder, the input monitor, the camera, the region
// marker, the toolbar and the live effects, and the roads a finished
// recording takes (quick MP4, GIF, edit package). Everything runs on the GUI
// thread except the GIF conversion, which runs on the global thread pool.
class RecordController : public QObject {
    Q_OBJECT
public:
    struct Services {
        Services() = default;
        Services(Services&&) = default;
        Services& operator=(Services&&) = default;

        std::unique_ptr<platform::IScreenRecorder> recorder; // empty: the platform's
        std::unique_ptr<platform::IInputMonitor> inputMonitor; // empty: the platform's
        std::unique_ptr<platform::ICameraRecorder> cameraRecorder; // a previewing camera, or none
        QPointer<ui::CameraBubble> cameraBubble;
        // Replaces the save dialog: (suggested path, "mp4" or "gif") -> path,
        // empty for a cancelled save.
        std::function<QString(const QString& suggestedPath, const QString& extension)> savePathProvider;
        QString recordsDir; // empty: the application data folder + "/records"
        // Tells while a password field has the keyboard focus; empty: the
        // platform's.
        std::unique_ptr<platform::ISecretFocus> secretFocus;
        // How long the recorder may take to report its first frame before
        // the recording is given up.
        int startTimeoutMs = 15000;
        // Kivrel's own global hotkeys: left out of the key captions and the
        // key file.
        QList<KeyCombo> ownHotkeys;
    };

    struct EditPayload {
        // A package holding the recording, when there is one; a fresh
        // recording has none: its folder is its project.
        QString packagePath;
        QString videoPath;
        QString mousePath;
        QString keyPath;
        QString cameraPath;
        record::InputStore input;
        QSize videoSize { -1, -1 };
        double durationSec = 0;
    };

    // The session's states.
    enum State : int {
        SetUp = 0,
        Starting = 1,
        Recording = 2,
        Paused = 3,
        Finishing = 4,
        SavePending = 5,
        Closed = 6
    };

    RecordController(SettingsStore* settings, platform::IWindowController* windows, Services services,
        QObject* parent = nullptr);
    ~RecordController() override;

    void begin(const record::RecordRequest& request, const platform::DisplayInfo& display, bool autoStart);
    void startRecording(bool continueSegment);
    void togglePause();
    void stopAndSave();
    void stopAndDelete();
    void restart();
    void cancel();
    void toggleMic();
    void closeAll();
    // For the application's end, without asking anything: the recorder's
    // file is finished and joined with the parts recorded before a resume,
    // as a stop joins them. Returns the recording's file (the offered GIF
    // when the user was asked where to save one), empty when there is none
    // or the user threw it away. The session is of no further use.
    QString finishAtEnd();

    qint64 elapsedMs() const;
    bool quickEffective() const;

    // For the application, tests and self-tests.
    int state() const { return m_state; }
    QString workFolder() const { return m_workFolder; }
    QStringList segmentsForTest() const { return m_segments; }
    QString saveSourceForTest() const { return m_saveSource; }
    ui::RecordToolbar* toolbarForTest() const;
    ui::RegionMarker* markerForTest() const;
    ui::LiveEffectsOverlay* liveEffectsForTest() const;
    ui::BusyCard* busyCardForTest() const;
    platform::IScreenRecorder* recorderForTest() const { return m_recorder.get(); }
    record::RecordRequest requestForTest() const { return m_request; }

    // The records folder: `recordsDir`, else the application data folder +
    // "/records"; made (private to the user) on every call.
    static QString recordsFolder(const QString& recordsDir);
    // The same path, nothing made.
    static QString recordsFolderPath(const QString& recordsDir);
    // Removes the empty recording folders that refused starts left in the
    // records folder; returns how many went.
    static int sweepEmptyFolders(const QString& recordsDir);

Q_SIGNALS:
    void finished();
    void editRequested(const kivrel::RecordController::EditPayload& payload);
    void saved(const QString& path);
    void failed(const QString& message);
    // A save that did not happen while the recording stays whole (a full
    // folder): it is offered again.
    void notSaved(const QString& message);
    void permissionHint(const QString& message);

private Q_SLOTS:
    // The recorders' signals, connected by name.
    void onStarted();
    void onMicLevel(double level);
    void onFinished(const kivrel::platform::RecordResult& result);
    void onCameraFinished(bool ok, const QString& path, double firstFrameHostMs, const QString& error);

private:
    // session (RecordController.cpp)
    void onStartTimeout();
    void tick();
    void positionToolbar();
    void applyPrefsToToolbar();
    // The key that stops a recording, for the toolbar's tip.
    QString stopKeyText() const;
    void showChrome(bool visible);
    void startLiveEffects();
    void hideLiveEffects();
    void configureWindow(QWidget* window);
    void stopMonitor(bool keepEvents);
    void stopRecorderDiscarding(bool restartAfter);
    // Ends everything of a recording but the recorder (monitor, camera,
    // live effects, clock) for the finishing roads.
    void windDown();
    void placeBubbleForPicture();
    // The recorder's options for the request, the output path aside.
    platform::RecordOptions recordOptions() const;
    // Readies, while the user sets up, what the start would otherwise wait
    // for: the recorder's grabbers and the password-field watch.
    void prepareStart();
    // The input files of an edit recording, kept on disk while it runs:
    // made at the start, appended with what the monitor heard every few
    // seconds, closed when the monitor stops.
    void openLiveInput();
    void writeLiveInput();
    void closeLiveInput();
    // The recorder's result as far as it is known while recording.
    platform::RecordResult liveResult() const;
    record::InputBuildOptions inputOptions() const;
    // Leaves out Kivrel's own hotkeys, the keys typed into a password field
    // and the clicks on Kivrel's own windows.
    void dropUnrecorded(QList<platform::InputEventRecord>& events) const;

    // finishing roads (RecordFinish.cpp)
    QString workDir() const;
    void saveQuick();
    void onSaveAnswer(const QString& answer);
    void discardFile(const QString& path);
    void discardAll();
    // Stops the camera's recording; its file is kept or thrown away when
    // it reports, as the session then wants.
    void stopCamera();
    // Throws away everything of this recording and closes the session.
    void abandon();
    // A fresh recording in a new folder, from the set-up state.
    void startOver();
    // Back to the decision after a stop: the chrome shows, the toolbar
    // paused.
    void offerAgain();
    void maybeFinalize();
    void takeRoad(const QString& video);
    void finishEdit(const QString& video);
    record::InputStore buildInput(const platform::RecordResult& result);
    QString mergeSegments(const QString& last, QString* error);
    void convertGifThenSave(const QString& video);
    void onGifDone(bool ok, const QString& error, const QString& gifPath, const QString& video);

    SettingsStore* m_settings = nullptr;
    platform::IWindowController* m_windows = nullptr;
    std::unique_ptr<platform::IScreenRecorder> m_recorder;
    std::unique_ptr<platform::IInputMonitor> m_inputMonitor;
    std::unique_ptr<platform::ICameraRecorder> m_cameraRecorder;
    std::unique_ptr<platform::ISecretFocus> m_secretFocus;
    QList<KeyCombo> m_ownHotkeys;
    QPointer<ui::CameraBubble> m_cameraBubble;
    bool m_cameraRecording = false;
    bool m_cameraDone = true;
    bool m_screenDone = false;
    QString m_cameraPath;
    double m_cameraFirstFrameMs = 0;
    bool m_cameraOk = false;
    std::function<QString(const QString&, const QString&)> m_savePathProvider;
    QString m_recordsDir;
    int m_startTimeoutMs = 15000;
    record::RecordRequest m_request;
    platform::DisplayInfo m_display;
    QRect m_localRegion;
    ui::Theme m_theme = ui::Theme::light();
    QPointer<ui::RecordToolbar> m_toolbar;
    QPointer<ui::RegionMarker> m_marker;
    QPointer<ui::LiveEffectsOverlay> m_liveEffects;
    QTimer m_tickTimer;
    QTimer m_startWatchdog;
    QElapsedTimer m_clock;
    qint64 m_accumulatedMs = 0;
    int m_state = SetUp;
    QString m_outputPath;
    QString m_workFolder;
    bool m_discardPending = false;
    bool m_restartAfterStop = false;
    // Closing was asked while the recording was finishing: the road ends
    // without asking the user and the files stay.
    bool m_closeWhenSettled = false;
    bool m_micActive = false;
    bool m_micMuted = false;
    // The recording was paused only while the toolbar asks a question.
    bool m_pausedForQuestion = false;
    bool m_monitorRunning = false;
    QList<platform::InputEventRecord> m_events;
    // The presses on Kivrel's own windows while the monitor runs.
    record::OwnClicks m_ownClicks;
    platform::RecordResult m_lastResult;
    QString m_saveSource;
    QString m_saveExt;
    QString m_extraFile;
    QStringList m_segments;
    QPointer<ui::BusyCard> m_busyCard;
    // Held while the session has a folder: the next start's salvage of
    // cut-short recordings leaves it alone.
    record::RecordingFolderLock m_folderLock;
    record::LiveInputFiles m_liveInput;
    QTimer m_liveInputTimer;
    double m_liveStartHostMs = 0; // when the recorder said it began; 0 before
    QList<std::pair<double, double>> m_livePauses; // the open one ends at infinity
    double m_liveCursorMs = 0; // host time of the last event written
    int m_liveAtCursor = 0; // events at that time written
};

} // namespace kivrel

Q_DECLARE_METATYPE(kivrel::RecordController::EditPayload)
