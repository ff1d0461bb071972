#pragma once
// The editor of one screen recording: preview canvas, transport bar and
// timeline, a rail of section buttons with its side panel, aspect-ratio
// chips and the export menu. It opens a video (with its recorded input and
// camera video) or a ".kivrel" package, plays the kept clips with sound,
// keeps the edit in a state file of the recording and the look of the edit
// as the defaults of the next recording, and saves the recording as a
// package.
#include "config/SettingsConfig.h"
#include "record/InputStore.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"
#include "video/VideoEffects.h"
#include "video/VideoScene.h"
#include "video/VideoSegments.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QTemporaryDir;
class QTimer;

namespace kivrel {
enum class ExportQuality; // underlying type int
struct VideoExportOptions;
} // namespace kivrel

namespace kivrel::platform {
class IAudioPlayer;
}

namespace kivrel::video {
struct AudioTrackLayout;
struct StateFile;
} // namespace kivrel::video

namespace kivrel::ui {

class ActionButton;
class BackgroundPanel;
class BusyCard;
class FrameSource;
class MenuPanel;
class PanelResizeHandle;
class RailIconButton;
class SegmentedControl;
class ShellBar;
class ShellHeadBar;
class ShellPanel;
class VideoCanvas;
class VideoTimeline;
class WindowChrome;

class VideoEditWindow : public QWidget, public ThemeTarget {
    Q_OBJECT
public:
    enum Section : qint32 {
        Background = 0,
        Cursor = 1,
        Keys = 2,
        Zoom = 3,
        Camera = 4,
        Audio = 5,
    };
    Q_ENUM(Section)

    static constexpr int kBaseBottomHeight = 215;
    static constexpr int kMaxBottomHeight = 560;
    // Quiet time after the last edit before the state file is written.
    static constexpr int kStateSaveDelayMs = 500;
    // While a seek's frame is on its way, newer seeks wait for it (the
    // newest one only), so scrubbing shows frames as it goes instead of
    // cancelling every decode; a frame that does not come within this time
    // lets the newest seek through anyway.
    static constexpr int kSeekPatienceMs = 250;
    // A state file written for a duration further off than this belongs to
    // another recording (or another cut of it).
    static constexpr double kStateDurationSlackMs = 50;

    VideoEditWindow(const SettingsConfig& config, QWidget* parent = nullptr);
    ~VideoEditWindow() override;

    void applyConfig(const SettingsConfig& config);
    void setTheme(const Theme& theme) override;
    void setSection(Section s);
    void setPanelVisible(bool visible);
    void rebuildPanel(Section s);
    int minBottomHeight() const;
    void setBottomHeight(int h);

    // Opening and saving.
    bool open(const QString& videoPath, const record::InputStore& input, const QString& cameraPath,
        const QString& packagePath, QString* error = nullptr);
    // Opens a package with the edit it holds; the window's own state file,
    // when it has one for this recording, is the later edit and wins. A
    // package whose edit cannot be read is refused with the reason.
    bool openKivrel(const QString& path, QString* error);
    bool attachCamera(const QString& path);
    void saveKivrel();
    // Packs the recording with its edit as it stands. False with the
    // reason in *error (also shown in a card) when the package could not
    // be written.
    bool saveKivrelTo(const QString& path, QString* error = nullptr);

    // The state file and the effect defaults.
    void setStatePath(const QString& path);
    void scheduleStateSave();
    void saveState(bool notify);
    bool restoreState();
    // The state file's bytes of the recording on show.
    QByteArray stateBytes() const;
    void persistPrefs();

    // Transport and playback.
    void togglePlay();
    void seekTo(double ms);
    void setLoop(bool on);
    void setAudioEnabled(bool system, bool microphone);
    void updateTimeLabel();
    void updatePlaybackAudio(bool force);
    void refreshTransport();

    // Follow-ups of every edit.
    void effectsChanged(bool rebuildZoom);
    // The follow-ups of an edit of the look alone (cursor, key captions,
    // background), none of which the timeline shows.
    void lookChanged();
    // What the zoom lane shows: the zoom segments while smart zoom is on,
    // none while it is off.
    const QList<video::ZoomSegment>* laneZoomSegments() const;
    void syncSegments();
    void rebuildTrack();
    void regenerateBackground();
    // Replaces the zoom segments by those found from the recorded clicks;
    // the number found.
    int autoDetectZoom();
    // Picks aspect chip i as a click would.
    void chooseAspect(int index);

    // Undo: whole snapshots of the editable timeline state.
    struct EditSnapshot {
        video::TimeRanges segments;
        QList<video::ZoomSegment> zoomSegments;
        bool zoomEnabled = false;
        video::CameraEffects camera;
        QList<video::CameraSegment> cameraSegments;
        video::AudioLane sysAudio;
        video::AudioLane micAudio;

        bool operator==(const EditSnapshot&) const = default;
    };
    static constexpr int kMaxUndoSteps = 30;
    // Edits under one key at most this far apart are one undo step.
    static constexpr qint64 kUndoMergeMs = 899;
    EditSnapshot snapshot() const;
    void applySnapshot(const EditSnapshot& s);
    void pushUndo(const QString& key);
    void undo();
    void redo();
    int undoCount() const { return int(m_undoStack.size()); }
    int redoCount() const { return int(m_redoStack.size()); }
    // The monotonic clock (ms) that times the merging of undo steps.
    void setUndoClock(std::function<qint64()> nowMs);

    // Clips and zoom segments.
    void selectSegment(int index);
    void addZoomSegmentAt(double ms);
    void focusSelectedTo(bool toCursor);
    void deleteSelectedSegment();
    // Empty when done, else the reason (for the hint label).
    QString splitAtPlayhead();
    bool deleteVideoSegment(int index);
    void selectVideoSegment(int index);
    int selectedSegment() const { return m_selectedSegment; }
    int selectedVideoSegment() const { return m_selectedVideoSegment; }

    // Track lanes: "video" (the clips), "camera", "sys" and "mic".
    video::AudioTrackLayout audioLayout() const;
    bool hasTrackLane(const QString& lane) const;
    int trackBlockCount(const QString& lane) const;
    int editableTrackBlock(const QString& lane) const;
    video::CameraEffects* cameraEditTarget();
    void setActiveLane(const QString& lane);
    const QString& activeLane() const { return m_activeLane; }
    int selectedTrackBlock(const QString& lane) const { return m_selectedTrackBlocks.value(lane, -1); }
    void refreshTrackLanes();
    void selectTrackBlock(const QString& lane, int index);
    QString splitTrackAtPlayhead(const QString& lane);
    bool mergeTrackBlock(const QString& lane, int index);
    void toggleTrackBlock(const QString& lane, int index);
    void moveTrackBoundary(const QString& lane, int boundary, double ms, bool finished);
    // Name of the spot a camera bubble anchored at (fx, fy) sits in.
    static QString positionName(double fx, double fy);

    // Export: Escape cancels a running one.
    bool exportRunning() const;
    void requestExportCancel();

    // What the window holds, for the controller and for tests.
    bool hasRecording() const { return !m_videoPath.isEmpty() && m_frameSource; }
    const QString& videoPath() const { return m_videoPath; }
    const QString& packagePath() const { return m_packagePath; }
    const QString& cameraPath() const { return m_cameraPath; }
    QString extractDir() const;
    const QString& statePath() const { return m_statePath; }
    QSize videoSize() const { return m_videoSize; }
    double durationMs() const { return m_durationMs; }
    int audioTrackCount() const { return m_audioTrackCount; }
    double playhead() const { return m_playhead; }
    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_loop; }
    Section section() const { return m_section; }
    bool panelVisible() const { return m_panelVisible; }
    int bottomHeight() const { return m_bottomHeight; }
    const video::VideoEffects& effects() const { return m_effects; }
    video::VideoEffects& effects() { return m_effects; }
    const video::VideoSegments& segments() const { return m_segments; }
    void setSegments(const video::VideoSegments& segments);
    const record::InputStore& input() const { return m_input; }
    // The zoom path the canvas shows (empty with zoom off).
    const video::ZoomTrack& zoomTrack() const { return m_scene.zoomTrack; }
    FrameSource* frameSource() const { return m_frameSource; }
    platform::IAudioPlayer* audioPlayer() const { return m_audioPlayer.get(); }
    VideoCanvas* canvas() const { return m_canvas; }
    VideoTimeline* timeline() const { return m_timeline; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* hintLabel() const { return m_hintLabel; }
    SegmentedControl* aspectChips() const { return m_aspectChips; }
    const QStringList& aspectKeys() const { return m_aspectKeys; }
    ActionButton* exportButton() const { return m_exportButton; }
    MenuPanel* exportMenu() const { return m_exportMenu; }
    ActionButton* playButton() const { return m_playButton; }
    ActionButton* loopButton() const { return m_loopButton; }
    ActionButton* speakerButton() const { return m_speakerButton; }
    ActionButton* micButton() const { return m_micButton; }
    ActionButton* zoomInButton() const { return m_zoomInButton; }
    ActionButton* zoomOutButton() const { return m_zoomOutButton; }
    ActionButton* undoButton() const { return m_undoButton; }
    ActionButton* redoButton() const { return m_redoButton; }
    ActionButton* splitButton() const { return m_splitButton; }
    ActionButton* trashButton() const { return m_trashButton; }
    QWidget* topBar() const;
    // Frames shown so far, in the order shown (source ms), for checks of
    // what playback put on screen; only counted while recording is on.
    void recordShownFrames(bool on);
    const QList<double>& shownFrames() const { return m_shownFrames; }

    // Export: the quality dialog, the save panel and the background job.
    void startExport(bool gif);
    void showExportConfig(bool fromMenu);
    void exportWithOptions(
        bool gif, ExportQuality quality, bool includeSystem, bool includeMicrophone, const QString& path);
    // The export entry of sharing: a medium-quality MP4 whose success is
    // announced by shareFileRequested.
    void startShareExport();
    // Synchronous export on the calling thread, for self-tests.
    bool exportTo(const QString& path, bool gif, QString* error);
    // Asks the running export to stop at its next progress step.
    void cancelExport();
    bool isExporting() const { return m_exporting; }
    bool isSaveDialogOpen() const { return m_saveDialogOpen; }
    bool sharesAfterExport() const { return m_shareAfterExport; }
    // Exports keep the recording at 100 % (a larger output) rather than
    // drawing the canvas at its width; the quality dialog's choice.
    bool keepsVideoScale() const { return m_keepVideoScale; }
    BusyCard* exportCard() const;

    // Where unpacked packages and the files of a package being written go:
    // a private folder per use, under the user's runtime folder.
    static QString scratchRoot();
    static QString scratchPrefix() { return QStringLiteral("kivrel-open-"); }
    // Removes scratch folders left by runs of the program that were killed.
    static int sweepScratchLeftovers();

Q_SIGNALS:
    void closed();
    void exported(const QString& path);
    // The recording was saved as a package at `path`.
    void projectSaved(const QString& path);
    void shareFileRequested(const QString& path);
    void stateEdited(const QImage& thumbnail);
    // A frame reached the canvas (source ms).
    void frameShown(double ms);

    // --- Side-panel pages (src/video/window/pages/).
public:
    // The page on show for a section (null outside 0..5).
    QWidget* page(Section s) const;
    BackgroundPanel* backgroundEditor() const { return m_backgroundEditor; }
    const QImage& backgroundPhoto() const { return m_backgroundPhoto; }
    // The file the background photo was chosen from; empty for none or the
    // wallpaper. Kept in the state so that an edit without its photo can
    // find it again.
    const QString& backgroundPhotoPath() const { return m_backgroundPhotoPath; }
    // What the last opened recording said about a background photo it could
    // not find (also shown on a card); empty when nothing was missing.
    const QString& backgroundNotice() const { return m_backgroundNotice; }
    const QImage& blurSource() const { return m_blurSource; }

private:
    BackgroundPanel* buildBackgroundPanel();
    QWidget* buildSectionPage(Section s);
    // Puts an empty page in a section's place until it is rebuilt; the
    // page it replaces is deleted, so it must not be running a handler.
    void blankPage(Section s);
    // Puts `fresh` in a section's place in the panel and returns the page it
    // replaced, out of the panel but not deleted.
    QWidget* putPage(Section s, QWidget* fresh);
    QWidget* buildMousePanel();
    QWidget* buildKeysPanel();
    QWidget* buildZoomPanel();
    QWidget* buildCameraPanel();
    QWidget* buildAudioPanel();
    // Undoable; `live` (a step of a drag) leaves the defaults to the drag's end.
    void applyCameraEdit(
        const std::function<void(video::CameraEffects&)>& change, bool rebuild, bool live = false);
    void chooseCameraVideo();
    void applyAnchorEdit(Section s, double fx, double fy, bool final);

    BackgroundPanel* m_backgroundEditor = nullptr;
    QImage m_blurSource;
    bool m_cursorMoreOpen = false;
    bool m_keysMoreOpen = false;
    bool m_zoomMoreOpen = false;
    bool m_cameraMoreOpen = false;
    // --- End of the side-panel pages.

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    void buildTopBar();
    void buildRail();
    void buildBottomPanel();
    void restyle();
    void applyChromeLayout();
    void placeBottomHandle();
    void applyBottomHeight(int wanted);
    void selectAspectChip();
    void connectInput();
    void loadPrefs();
    void onFrame(const QImage& frame, double ms);
    void onPlaybackFinished();
    void syncTrackStateToPlayhead();
    double firstKeptStart() const;
    double lastKeptEnd() const;
    std::unique_ptr<QTemporaryDir> makeScratchDir() const;
    void stopSources();
    void issuePendingSeek();
    void keepShownRecording();
    // `open` with the edit a package brought (none when absent): read for
    // the decoded duration before anything on show is replaced.
    bool openRecording(const QString& videoPath, const record::InputStore& input, const QString& cameraPath,
        const QString& packagePath, const std::optional<QByteArray>& packageState, QString* error);
    void applyState(const video::StateFile& state);
    // Finds the photo of an image background the state asks for: unpacked
    // from the package, else at the file it was chosen from; when neither
    // reads, the background turns to a colour and a card says so.
    void restoreBackgroundPhoto(const QString& statedPath);
    // Copies the photo file `from` beside the state file, once for each
    // photo chosen or opened.
    void keepBackgroundPhoto(const QString& from);
    void connectEditInput();
    void onClipRangeChanged(int index, double startMs, double endMs, bool finished);
    void onZoomRangeChanged(int index, double startMs, double endMs, bool finished);
    void onZoomCreated(double startMs, double endMs);
    void onZoomTapped(double srcMs);
    void onOverlayMoved(int target, double fx, double fy, bool finished);
    void onFocusDragged(int index, double cx, double cy, bool finished);
    void seekIntoKeptSpan();
    void showRefusal(const QString& reason);
    qint64 undoNowMs() const;

    SettingsConfig m_settingsConfig;
    Theme m_theme = Theme::light();
    WindowChrome* m_chrome = nullptr;

    // The recording.
    QString m_videoPath;
    QString m_packagePath;
    QString m_cameraPath;
    std::unique_ptr<QTemporaryDir> m_extractDir;
    record::InputStore m_input;
    QSize m_videoSize { -1, -1 };
    double m_durationMs = 0;
    int m_audioTrackCount = 0;
    FrameSource* m_frameSource = nullptr;
    FrameSource* m_cameraSource = nullptr;
    std::unique_ptr<platform::IAudioPlayer> m_audioPlayer;

    // The edit.
    video::VideoEffects m_effects;
    video::VideoSegments m_segments;
    video::VideoScene m_scene;
    // What the zoom path on show was built from: an edit that leaves all of
    // it alone (a split, a lane's block) keeps the path.
    struct TrackInputs {
        QList<video::ZoomSegment> segments;
        QSize videoSize;
        double spanStartMs = 0;
        double spanEndMs = 0;
        double smoothness = 0;
        quint64 inputGeneration = 0;

        bool operator==(const TrackInputs&) const = default;
    };
    std::optional<TrackInputs> m_trackInputs; // none while no path is built
    quint64 m_inputGeneration = 0; // counts the recorded inputs opened
    QImage m_backgroundPhoto;
    QString m_backgroundPhotoPath;
    // The photo unpacked from the package being opened, for applyState.
    QString m_packagedPhotoPath;
    bool m_packagedPhotoTooLarge = false;
    // The state path and chosen photo the kept copy beside the state is of.
    QString m_keptPhotoKey;
    QString m_backgroundNotice;
    QImage m_generatedBackground;
    int m_selectedSegment = -1;
    int m_selectedVideoSegment = -1;
    QString m_activeLane = QStringLiteral("video");
    QHash<QString, int> m_selectedTrackBlocks;

    // Undo.
    QList<EditSnapshot> m_undoStack;
    QList<EditSnapshot> m_redoStack;
    QString m_lastUndoKey;
    qint64 m_lastUndoMs = 0;
    QElapsedTimer m_undoClock;
    std::function<qint64()> m_undoNow;

    // Playback.
    double m_playhead = 0;
    bool m_playing = false;
    bool m_loop = false;
    bool m_skippingGap = false;
    int m_lastSysOn = -1;
    int m_lastMicOn = -1;
    bool m_seekInFlight = false;
    double m_pendingSeekMs = -1; // < 0: none
    QElapsedTimer m_seekClock;
    QTimer* m_seekPatience = nullptr;
    bool m_recordShown = false;
    QList<double> m_shownFrames;

    // The state file.
    QString m_statePath;
    QByteArray m_lastSavedState;
    QTimer* m_stateSaveTimer = nullptr;
    // The state file of the recording on show, with what was last written
    // to it: a path handed over for a recording that then fails to open is
    // given up for these.
    QString m_openedStatePath;
    QByteArray m_openedLastSaved;
    bool m_statePathIsShown = false; // m_statePath is the shown recording's

    // Layout.
    Section m_section = Background;
    // Side pages built in an earlier theme, or blank in their place: rebuilt
    // when they are next shown.
    QList<Section> m_pagesInOldTheme;
    bool m_panelVisible = true;
    int m_bottomHeight = kBaseBottomHeight;
    QGridLayout* m_grid = nullptr;
    ShellBar* m_topBar = nullptr;
    QHBoxLayout* m_topLayout = nullptr;
    QLabel* m_titleLabel = nullptr;
    ActionButton* m_expandButton = nullptr;
    QLabel* m_hintLabel = nullptr;
    SegmentedControl* m_aspectChips = nullptr;
    QStringList m_aspectKeys;
    ActionButton* m_exportButton = nullptr;
    MenuPanel* m_exportMenu = nullptr; // child of the window
    ShellHeadBar* m_sideHeader = nullptr;
    QLabel* m_sideTitleLabel = nullptr;
    ShellPanel* m_rail = nullptr;
    QList<RailIconButton*> m_railButtons;
    ShellPanel* m_sidePanel = nullptr;
    QStackedWidget* m_panelStack = nullptr;
    QList<QWidget*> m_pages;
    VideoCanvas* m_canvas = nullptr;
    VideoTimeline* m_timeline = nullptr;
    ShellPanel* m_bottomPanel = nullptr;
    PanelResizeHandle* m_bottomHandle = nullptr;
    ActionButton* m_playButton = nullptr;
    ActionButton* m_undoButton = nullptr;
    ActionButton* m_redoButton = nullptr;
    ActionButton* m_splitButton = nullptr;
    ActionButton* m_trashButton = nullptr;
    ActionButton* m_loopButton = nullptr;
    ActionButton* m_speakerButton = nullptr;
    ActionButton* m_micButton = nullptr;
    ActionButton* m_zoomOutButton = nullptr;
    ActionButton* m_zoomInButton = nullptr;
    QLabel* m_timeLabel = nullptr;

    // Export.
    struct ExportResult;
    void finishExport(const ExportResult& result);
    QString exportTargetRefusal(const QString& path) const;
    VideoExportOptions exportOptions(const QString& path, bool gif) const;
    bool m_exporting = false;
    std::shared_ptr<std::atomic_bool> m_exportCancel;
    QPointer<BusyCard> m_exportCard;
    bool m_saveDialogOpen = false;
    bool m_shareAfterExport = false;
    bool m_keepVideoScale = true;
};

} // namespace kivrel::ui
