// The running half of a recording: set-up, start, pause, stop and the user's
// commands. What follows the recorder's result is in RecordFinish.cpp.

#include "record/session/RecordController.h"
#include "record/session/OwnHotkeys.h"

#include "config/SettingsStore.h"
#include "platform/CameraRecorder.h"
#include "platform/HostClock.h"
#include "platform/SecretFocus.h"
#include "platform/WindowController.h"
#include "record/session/RecordFolders.h"
#include "record/ui/CameraBubble.h"
#include "record/ui/LiveEffectsOverlay.h"
#include "record/ui/RecordPainting.h"
#include "record/ui/RecordToolbar.h"
#include "record/ui/RegionMarker.h"
#include "ui/BusyCard.h"

#include <QDateTime>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <utility>

namespace kivrel {

Q_LOGGING_CATEGORY(lcRecord, "kivrel.record")

namespace {

using Toolbar = ui::RecordToolbar;

// Room between the toolbar and the region, and the display's edge.
constexpr int kGap = 12;
constexpr int kEdge = 8;
// How often an edit recording's input files are brought up to date, and how
// long a heard key waits before it is written: the password-field watch
// hears a focus change a moment after it happened.
constexpr int kLiveInputIntervalMs = 2000;
constexpr double kLiveInputSettleMs = 1000;

QRect displayFor(const QRect& geometry)
{
    return geometry.isValid() ? geometry : QRect(0, 0, 1, 1);
}

} // namespace

RecordController::RecordController(
    SettingsStore* settings, platform::IWindowController* windows, Services services, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_windows(windows)
    , m_recorder(std::move(services.recorder))
    , m_inputMonitor(std::move(services.inputMonitor))
    , m_cameraRecorder(std::move(services.cameraRecorder))
    , m_secretFocus(std::move(services.secretFocus))
    , m_ownHotkeys(std::move(services.ownHotkeys))
    , m_cameraBubble(services.cameraBubble)
    , m_savePathProvider(std::move(services.savePathProvider))
    , m_recordsDir(services.recordsDir)
    , m_startTimeoutMs(services.startTimeoutMs)
{
    qRegisterMetaType<EditPayload>();
    qRegisterMetaType<platform::RecordResult>();
    qRegisterMetaType<platform::InputEventRecord>();
    if (!m_recorder)
        m_recorder = platform::createScreenRecorder(nullptr);
    if (!m_inputMonitor)
        m_inputMonitor = platform::createInputMonitor(nullptr);
    if (!m_secretFocus)
        m_secretFocus = platform::createSecretFocus();
    if (m_recorder)
        m_recorder->setParent(this);
    if (m_inputMonitor) {
        m_inputMonitor->setParent(this);
        // Heard on the monitor's thread, judged on the GUI thread, where the
        // windows are.
        connect(m_inputMonitor.get(), &platform::IInputMonitor::eventRecorded, &m_ownClicks,
            [this](const platform::InputEventRecord& event) {
                if (m_monitorRunning)
                    m_ownClicks.hear(event);
            });
    }
    if (m_cameraRecorder) {
        m_cameraRecorder->setParent(this);
        // By name: the recorders' meta-objects live in the media library,
        // which is opened on first use rather than linked.
        connect(m_cameraRecorder.get(), SIGNAL(recordingFinished(bool, QString, double, QString)), this,
            SLOT(onCameraFinished(bool, QString, double, QString)));
    }
    if (m_recorder) {
        connect(m_recorder.get(), SIGNAL(started()), this, SLOT(onStarted()));
        connect(m_recorder.get(), SIGNAL(finished(kivrel::platform::RecordResult)), this,
            SLOT(onFinished(kivrel::platform::RecordResult)));
        connect(m_recorder.get(), SIGNAL(micLevel(double)), this, SLOT(onMicLevel(double)));
    }
    m_tickTimer.setInterval(200);
    connect(&m_tickTimer, &QTimer::timeout, this, &RecordController::tick);
    m_startWatchdog.setSingleShot(true);
    connect(&m_startWatchdog, &QTimer::timeout, this, &RecordController::onStartTimeout);
    m_liveInputTimer.setInterval(kLiveInputIntervalMs);
    connect(&m_liveInputTimer, &QTimer::timeout, this, &RecordController::writeLiveInput);
}

RecordController::~RecordController()
{
    hideLiveEffects();
    delete m_toolbar.data();
    delete m_marker.data();
    if (m_secretFocus)
        m_secretFocus->stop();
}

ui::RecordToolbar* RecordController::toolbarForTest() const
{
    return m_toolbar;
}

ui::RegionMarker* RecordController::markerForTest() const
{
    return m_marker;
}

ui::LiveEffectsOverlay* RecordController::liveEffectsForTest() const
{
    return m_liveEffects;
}

ui::BusyCard* RecordController::busyCardForTest() const
{
    return m_busyCard;
}

bool RecordController::quickEffective() const
{
    return m_request.mode == record::RecordMode::Quick || m_request.kind == record::RecordKind::Gif;
}

qint64 RecordController::elapsedMs() const
{
    qint64 ms = m_accumulatedMs;
    if (m_state == Recording && m_clock.isValid())
        ms += m_clock.elapsed();
    return ms;
}

void RecordController::configureWindow(QWidget* window)
{
    if (window && m_windows && window->windowHandle())
        m_windows->configure(window->windowHandle(), platform::IWindowController::Panel);
}

void RecordController::begin(
    const record::RecordRequest& request, const platform::DisplayInfo& display, bool autoStart)
{
    m_request = request;
    m_display = display;
    const QRect geometry = displayFor(display.geometry);
    QRect region = geometry;
    if (request.region.isValid()) {
        const QRect clipped = request.region.intersected(geometry);
        if (clipped.isValid())
            region = clipped;
    }
    m_request.region = region;
    m_localRegion = region.translated(-geometry.topLeft());
    m_theme = ui::Theme::fromMode(m_settings ? m_settings->config().theme : QStringLiteral("system"));

    m_marker = new ui::RegionMarker(region, nullptr);
    record::showFloating(m_marker, m_windows);

    m_toolbar = new Toolbar(nullptr);
    m_toolbar->setTheme(m_theme);
    m_toolbar->setQuick(request.mode == record::RecordMode::Quick);
    m_toolbar->setKind(m_request.kind);
    applyPrefsToToolbar();
    connect(m_toolbar, &Toolbar::startRequested, this, [this] { startRecording(false); });
    connect(m_toolbar, &Toolbar::pauseToggled, this, &RecordController::togglePause);
    connect(m_toolbar, &Toolbar::stopConfirmed, this, &RecordController::stopAndSave);
    connect(m_toolbar, &Toolbar::deleteConfirmed, this, &RecordController::stopAndDelete);
    connect(m_toolbar, &Toolbar::restartConfirmed, this, &RecordController::restart);
    connect(m_toolbar, &Toolbar::closeRequested, this, &RecordController::cancel);
    connect(m_toolbar, &Toolbar::micToggled, this, &RecordController::toggleMic);
    // While a question is open the recording waits for the answer: the
    // clock stands still and the time spent deciding is not recorded.
    connect(m_toolbar, &Toolbar::confirmOpened, this, [this] {
        if (m_state != Recording)
            return;
        togglePause();
        m_pausedForQuestion = true;
    });
    connect(m_toolbar, &Toolbar::confirmDismissed, this, [this] {
        if (std::exchange(m_pausedForQuestion, false) && m_state == Paused)
            togglePause();
    });
    m_toolbar->setStopKeyText(stopKeyText());
    connect(m_toolbar, &Toolbar::systemAudioToggled, this, [this] {
        if (m_state != SetUp)
            return;
        m_request.prefs.systemAudio = !m_request.prefs.systemAudio;
        applyPrefsToToolbar();
    });
    connect(m_toolbar, &Toolbar::kindToggled, this, [this] {
        if (m_state != SetUp || !m_toolbar)
            return;
        m_request.kind = m_request.kind == record::RecordKind::Video ? record::RecordKind::Gif
                                                                     : record::RecordKind::Video;
        m_toolbar->setKind(m_request.kind);
    });
    positionToolbar();
    record::showFloating(m_toolbar, m_windows);

    if (m_cameraBubble) {
        m_cameraBubble->show();
        m_cameraBubble->raise();
        configureWindow(m_cameraBubble);
    }
    m_state = SetUp;
    if (autoStart) {
        m_toolbar->setState(Toolbar::Starting);
        QTimer::singleShot(220, this, [this] {
            if (m_state == SetUp)
                startRecording(false);
        });
    }
    // Once the set-up windows are on screen.
    QTimer::singleShot(0, this, [this] {
        if (m_state == SetUp)
            prepareStart();
    });
}

QString RecordController::stopKeyText() const
{
    if (!m_settings)
        return {};
    // The stop key, else the record key, which stops a running recording.
    const SettingsConfig config = m_settings->config();
    for (const HotkeyConfig* hotkey : { &config.recordStopHotkey, &config.recordHotkey }) {
        if (hotkey->enabled && !hotkey->combo.isEmpty())
            return hotkey->combo.toDisplayString();
    }
    return {};
}

void RecordController::positionToolbar()
{
    if (!m_toolbar)
        return;
    const QRect r = m_request.region;
    const QRect g = displayFor(m_display.geometry);
    const QSize size = m_toolbar->size();
    const int w = size.width();
    const int h = size.height();
    const int centreX = (r.left() + r.right()) / 2 - w / 2;
    QPoint at;
    bool outside = true;
    if (r.bottom() + h + kGap <= g.bottom() - kEdge) {
        at = { centreX, r.bottom() + kGap };
    } else if (r.top() - h - kGap >= g.top() + kEdge) {
        at = { centreX, r.top() - h - kGap };
    } else if (r.right() + w + kGap <= g.right() - kEdge) {
        // X11 records whatever lies over the region: beside it rather than
        // inside when neither above nor below has room.
        at = { r.right() + kGap, (r.top() + r.bottom()) / 2 - h / 2 };
    } else if (r.left() - w - kGap >= g.left() + kEdge) {
        at = { r.left() - w - kGap, (r.top() + r.bottom()) / 2 - h / 2 };
    } else {
        outside = false;
        at = { centreX, r.bottom() - h - 24 };
    }
    QRect bounds = g;
    if (!outside) {
        // The region fills its display: another display keeps the toolbar
        // out of the picture; without one it is recorded.
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect other = screen->geometry();
            if (!other.intersects(g) && other.width() > w + 2 * kEdge && other.height() > h + 2 * kEdge) {
                bounds = other;
                at = { (other.left() + other.right()) / 2 - w / 2, other.bottom() - h - 48 };
                break;
            }
        }
    }
    const int minX = bounds.left() + kEdge;
    const int minY = bounds.top() + kEdge;
    const int maxX = std::max(minX, bounds.right() - w - kEdge);
    const int maxY = std::max(minY, bounds.bottom() - h - kEdge);
    m_toolbar->move(std::clamp(at.x(), minX, maxX), std::clamp(at.y(), minY, maxY));
}

void RecordController::placeBubbleForPicture()
{
    // An edit recording composes the camera from its own file later: the
    // live bubble must not be in the screen picture, and X11 cannot leave a
    // window out, so it moves beside the region or hides.
    if (!m_cameraBubble || quickEffective())
        return;
    const QRect r = m_request.region;
    const QRect g = displayFor(m_display.geometry);
    const QSize size = m_cameraBubble->size();
    const QList<QPoint> candidates {
        { r.right() + kGap, r.bottom() - size.height() },
        { r.left() - kGap - size.width(), r.bottom() - size.height() },
        { r.right() - size.width(), r.top() - kGap - size.height() },
        { r.right() - size.width(), r.bottom() + kGap },
    };
    for (const QPoint& at : candidates) {
        const QRect place(at, size);
        if (g.contains(place) && !place.intersects(r)) {
            m_cameraBubble->move(at);
            return;
        }
    }
    m_cameraBubble->hide();
}

void RecordController::applyPrefsToToolbar()
{
    if (!m_toolbar)
        return;
    m_toolbar->setMicrophone(m_request.prefs.microphone && !m_micMuted);
    m_toolbar->setSystemAudio(m_request.prefs.systemAudio);
    m_toolbar->setMicUsable(m_state == SetUp || m_micActive);
}

void RecordController::showChrome(bool visible)
{
    if (m_marker)
        m_marker->setVisible(visible);
    if (m_toolbar)
        m_toolbar->setVisible(visible);
    if (m_cameraBubble)
        m_cameraBubble->setVisible(visible);
}

platform::RecordOptions RecordController::recordOptions() const
{
    platform::RecordOptions options;
    options.displayId = m_display.displayId;
    options.region = m_localRegion;
    options.showCursor = quickEffective();
    options.systemAudio = m_request.prefs.systemAudio;
    options.microphone = m_request.prefs.microphone;
    options.fps = m_request.kind == record::RecordKind::Gif ? 20 : 30;
    for (QWidget* w : { static_cast<QWidget*>(m_marker.data()), static_cast<QWidget*>(m_toolbar.data()),
             !quickEffective() ? static_cast<QWidget*>(m_cameraBubble.data()) : nullptr }) {
        if (w && w->windowHandle())
            options.excludeWindows.append(w->windowHandle());
    }
    return options;
}

void RecordController::prepareStart()
{
    if (m_recorder)
        m_recorder->prepare(recordOptions());
    // The watch takes a moment to reach the accessibility bus; started now,
    // it already knows where the focus is when the recording starts (and
    // keys typed before then are not recorded anyway).
    if (m_request.prefs.keyCaptions && m_secretFocus && m_inputMonitor && m_inputMonitor->hasPermission())
        m_secretFocus->start();
}

void RecordController::startRecording(bool continueSegment)
{
    if (!(m_state < Recording || (m_state == SavePending && continueSegment)))
        return;
    if (!m_recorder) {
        Q_EMIT failed(tr("录屏不可用：无法加载录制组件"));
        closeAll();
        return;
    }
    if (continueSegment && !m_workFolder.isEmpty()) {
        m_outputPath = record::freshPartPath(m_workFolder, m_segments.size() + 1);
    } else {
        QString error;
        m_workFolder = record::createRecordingFolder(
            workDir(), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")), &error);
        if (m_workFolder.isEmpty()) {
            Q_EMIT failed(tr("无法创建录制文件夹：%1").arg(error));
            closeAll();
            return;
        }
        if (!m_folderLock.lock(m_workFolder))
            qCWarning(lcRecord) << "cannot lock the recording folder" << m_workFolder;
        m_outputPath = m_workFolder + QStringLiteral("/video.mp4");
        m_segments.clear();
    }

    platform::RecordOptions options = recordOptions();
    options.outputPath = m_outputPath;
    // An edit video composes the camera from its own file later.
    const bool bubbleOut = !quickEffective();

    QString error;
    if (!m_recorder->start(options, &error)) {
        Q_EMIT failed(error);
        closeAll();
        return;
    }
    m_cameraDone = true;
    m_screenDone = false;
    m_cameraOk = false;
    if (m_cameraRecorder && m_cameraRecorder->isPreviewing() && bubbleOut && m_request.prefs.camera
        && !continueSegment) {
        m_cameraPath = m_workFolder + QStringLiteral("/camera.mp4");
        QString cameraError;
        if (m_cameraRecorder->startRecording(m_cameraPath, &cameraError)) {
            m_cameraRecording = true;
            m_cameraDone = false;
        } else {
            Q_EMIT permissionHint(tr("摄像头无法录制：%1").arg(cameraError));
        }
    }
    m_micActive = m_request.prefs.microphone;
    m_micMuted = false;
    m_state = Starting;
    m_startWatchdog.start(std::max(1000, m_startTimeoutMs));
    if (m_toolbar) {
        m_toolbar->setState(Toolbar::Starting);
        m_toolbar->setMicrophone(m_micActive);
        m_toolbar->setMicUsable(m_micActive);
        m_toolbar->setMicLevel(0);
        if (continueSegment)
            m_toolbar->setElapsedMs(m_accumulatedMs);
    }
    if (!continueSegment)
        m_accumulatedMs = 0;
    m_events.clear();
    showChrome(true);
    placeBubbleForPicture();

    m_monitorRunning = false;
    if ((m_request.prefs.clickEffect || m_request.prefs.keyCaptions) && m_inputMonitor) {
        if (m_inputMonitor->hasPermission()) {
            QString monitorError;
            m_monitorRunning = m_inputMonitor->start(&monitorError);
            if (m_monitorRunning) {
                m_ownClicks.start();
                if (m_request.prefs.keyCaptions && m_secretFocus)
                    m_secretFocus->start();
                if (quickEffective())
                    startLiveEffects();
                else
                    openLiveInput();
            } else {
                Q_EMIT permissionHint(monitorError);
            }
        } else {
            m_inputMonitor->requestPermission();
            Q_EMIT permissionHint(
                tr("未授予输入监控权限：本次录制不会记录鼠标 / 按键。可在 系统设置 › 隐私与安全性 › "
                   "输入监控 里允许 Kivrel 后重新录制。"));
        }
    }
}

void RecordController::onStarted()
{
    if (m_state != Starting)
        return;
    m_startWatchdog.stop();
    m_state = Recording;
    m_clock.start();
    if (m_toolbar)
        m_toolbar->setState(Toolbar::Recording);
    m_tickTimer.start();
    if (m_liveInput.isOpen()) {
        m_liveStartHostMs = platform::hostNowMs();
        m_liveInputTimer.start();
    }
}

record::InputBuildOptions RecordController::inputOptions() const
{
    record::InputBuildOptions options;
    options.region = m_request.region;
    options.clickEffect = m_request.prefs.clickEffect;
    options.keyCaptions = m_request.prefs.keyCaptions;
    return options;
}

void RecordController::dropUnrecorded(QList<platform::InputEventRecord>& events) const
{
    record::dropOwnHotkeys(events, m_ownHotkeys);
    m_ownClicks.drop(events);
    if (!m_secretFocus)
        return;
    const platform::ISecretFocus* secrets = m_secretFocus.get();
    events.removeIf([secrets](const platform::InputEventRecord& e) {
        return (e.kind == platform::InputEventRecord::KeyDown || e.kind == platform::InputEventRecord::KeyUp)
            && secrets->secretAt(e.hostMs);
    });
}

platform::RecordResult RecordController::liveResult() const
{
    platform::RecordResult result;
    const double scale = m_display.devicePixelRatio > 0 ? m_display.devicePixelRatio : 1.0;
    result.scale = scale;
    result.size = QSize(qRound(m_localRegion.width() * scale), qRound(m_localRegion.height() * scale));
    result.firstFrameHostMs = m_liveStartHostMs;
    result.pauses = m_livePauses;
    result.hasSystemAudio = m_request.prefs.systemAudio;
    result.hasMicrophone = m_request.prefs.microphone;
    return result;
}

void RecordController::openLiveInput()
{
    m_liveStartHostMs = 0;
    m_livePauses.clear();
    m_liveCursorMs = 0;
    m_liveAtCursor = 0;
    const record::InputStore header = record::buildInputStore({}, liveResult(), m_display, inputOptions());
    if (!m_liveInput.open(m_workFolder, header))
        qCWarning(lcRecord) << "cannot write the input files in" << m_workFolder;
}

void RecordController::writeLiveInput()
{
    if (!m_liveInput.isOpen() || !m_monitorRunning || m_liveStartHostMs <= 0)
        return;
    const QList<platform::InputEventRecord> heard = m_inputMonitor->heardSince(m_liveCursorMs);
    // The events at the cursor's time that the last batch took come first.
    qsizetype from = 0;
    for (int taken = 0;
         from < heard.size() && taken < m_liveAtCursor && heard.at(from).hostMs == m_liveCursorMs; ++taken)
        ++from;
    const double settled = platform::hostNowMs() - kLiveInputSettleMs;
    qsizetype to = from;
    while (to < heard.size() && heard.at(to).hostMs < settled)
        ++to;
    if (to == from)
        return;
    QList<platform::InputEventRecord> batch = heard.mid(from, to - from);
    const double last = batch.last().hostMs;
    int atLast = last == m_liveCursorMs ? m_liveAtCursor : 0;
    for (const platform::InputEventRecord& event : std::as_const(batch))
        atLast += event.hostMs == last ? 1 : 0;
    m_liveCursorMs = last;
    m_liveAtCursor = atLast;
    dropUnrecorded(batch);
    if (!m_liveInput.append(record::buildInputStore(batch, liveResult(), m_display, inputOptions())))
        qCWarning(lcRecord) << "cannot append to the input files in" << m_workFolder;
}

void RecordController::closeLiveInput()
{
    m_liveInputTimer.stop();
    m_liveInput.close();
}

void RecordController::onMicLevel(double level)
{
    // A level still on its way when the recording paused is not shown.
    if (m_toolbar && m_micActive && !m_micMuted && m_state == Recording)
        m_toolbar->setMicLevel(level);
}

void RecordController::onStartTimeout()
{
    if (m_state != Starting && !(m_state == Finishing && m_discardPending))
        return;
    // The recorder never said it began, nor that it ended: give the session
    // up rather than leave the user with a toolbar that cannot stop.
    qCWarning(lcRecord) << "the recorder did not start or stop in time";
    if (m_state == Starting)
        Q_EMIT failed(tr("录制没有开始：录制组件没有响应"));
    if (m_recorder) {
        disconnect(m_recorder.get(), nullptr, this, nullptr);
        m_recorder->stop();
    }
    m_discardPending = false;
    m_restartAfterStop = false;
    abandon();
}

void RecordController::tick()
{
    if (m_toolbar)
        m_toolbar->setElapsedMs(elapsedMs());
}

void RecordController::startLiveEffects()
{
    if (m_liveEffects || !m_inputMonitor)
        return;
    auto* overlay = new ui::LiveEffectsOverlay(
        m_request.region, m_request.prefs.clickEffect, m_request.prefs.keyCaptions, nullptr);
    m_liveEffects = overlay;
    QPointer<ui::LiveEffectsOverlay> guarded(overlay);
    platform::ISecretFocus* secrets = m_secretFocus.get();
    // Events arrive on the monitor's thread; the overlay as context brings
    // them to the GUI thread.
    connect(m_inputMonitor.get(), &platform::IInputMonitor::eventRecorded, overlay,
        [guarded, secrets, own = m_ownHotkeys](const platform::InputEventRecord& event) {
            if (!guarded)
                return;
            using Kind = platform::InputEventRecord;
            switch (event.kind) {
            case Kind::KeyDown:
                if (secrets && secrets->secretAt(event.hostMs))
                    return;
                if (record::isOwnHotkey(event, own))
                    return;
                guarded->keyDown(event.keyCode, event.keyLabel);
                break;
            case Kind::KeyUp:
                guarded->keyUp(event.keyCode);
                break;
            case Kind::Press:
                // A press on Kivrel's own window drives Kivrel: no ring.
                if (!record::ownWindowAt(event.pos))
                    guarded->addClick(event.pos, event.button);
                break;
            default:
                break;
            }
        });
    record::showFloating(overlay, m_windows);
}

void RecordController::hideLiveEffects()
{
    if (!m_liveEffects)
        return;
    m_liveEffects->hide();
    m_liveEffects->deleteLater();
    m_liveEffects = nullptr;
}

void RecordController::stopMonitor(bool keepEvents)
{
    if (!m_monitorRunning)
        return;
    closeLiveInput();
    QList<platform::InputEventRecord> events = m_inputMonitor->stop();
    // The presses heard up to the stop are judged before it counts.
    QCoreApplication::sendPostedEvents(&m_ownClicks, QEvent::MetaCall);
    m_ownClicks.stop();
    m_monitorRunning = false;
    if (keepEvents)
        m_events = std::move(events);
}

void RecordController::togglePause()
{
    switch (m_state) {
    case Recording:
        if (m_liveInput.isOpen()) {
            writeLiveInput();
            m_livePauses.append({ platform::hostNowMs(), std::numeric_limits<double>::infinity() });
        }
        m_accumulatedMs += m_clock.elapsed();
        m_state = Paused;
        m_recorder->pause();
        if (m_cameraRecording)
            m_cameraRecorder->pauseRecording();
        if (m_toolbar) {
            m_toolbar->setState(Toolbar::Paused);
            m_toolbar->setElapsedMs(elapsedMs());
            m_toolbar->setMicLevel(0); // nothing is heard while paused
        }
        qCInfo(lcRecord) << "recording paused at" << m_accumulatedMs << "ms";
        break;
    case Paused:
        if (!m_livePauses.isEmpty())
            m_livePauses.last().second = platform::hostNowMs();
        m_state = Recording;
        m_clock.restart();
        m_recorder->resume();
        if (m_cameraRecording)
            m_cameraRecorder->resumeRecording();
        if (m_toolbar)
            m_toolbar->setState(Toolbar::Recording);
        qCInfo(lcRecord) << "recording resumed";
        break;
    case SavePending: {
        // Records on into a further part. The offered file is a part only
        // when it is the recorded video: after the GIF road it is the GIF,
        // made from the video kept in extraFile.
        QString part = m_saveExt == QLatin1String("gif") ? m_extraFile : m_saveSource;
        if (m_saveExt == QLatin1String("gif")) {
            discardFile(m_saveSource);
            m_extraFile.clear();
        }
        if (!part.isEmpty() && !m_segments.contains(part))
            m_segments.append(part);
        m_saveSource.clear();
        qCInfo(lcRecord) << "recording resumed into part" << m_segments.size() + 1;
        startRecording(true);
        break;
    }
    default:
        break;
    }
}

void RecordController::stopAndSave()
{
    m_pausedForQuestion = false;
    if (m_state == SavePending) {
        if (m_saveSource.isEmpty() && !m_segments.isEmpty()) {
            // A join failed before: try it again.
            const QString last = m_segments.takeLast();
            takeRoad(last);
            return;
        }
        saveQuick();
        return;
    }
    if (m_state != Recording && m_state != Paused)
        return;
    windDown();
    m_recorder->stop();
}

void RecordController::windDown()
{
    m_pausedForQuestion = false;
    if (m_toolbar)
        m_toolbar->hideConfirm(); // a stop by its key answers the question
    m_accumulatedMs = elapsedMs();
    m_tickTimer.stop();
    hideLiveEffects();
    m_discardPending = false;
    m_state = Finishing;
    stopMonitor(true);
    if (m_toolbar) {
        m_toolbar->setState(Toolbar::Paused);
        m_toolbar->setElapsedMs(m_accumulatedMs);
    }
    stopCamera();
}

void RecordController::stopRecorderDiscarding(bool restartAfter)
{
    m_pausedForQuestion = false;
    m_tickTimer.stop();
    m_startWatchdog.stop();
    hideLiveEffects();
    m_discardPending = true;
    m_restartAfterStop = restartAfter;
    m_state = Finishing;
    stopMonitor(false);
    stopCamera();
    m_recorder->stop();
    // A recorder that does not answer the stop either is given up on.
    m_startWatchdog.start(std::max(1000, m_startTimeoutMs));
}

void RecordController::stopAndDelete()
{
    if (m_state == Recording || m_state == Paused || m_state == Starting) {
        stopRecorderDiscarding(false);
        return;
    }
    if (m_state == SavePending) {
        discardAll();
        closeAll();
    }
}

void RecordController::restart()
{
    if (m_state == Recording || m_state == Paused) {
        stopRecorderDiscarding(true);
        return;
    }
    if (m_state == SavePending) {
        discardAll();
        startOver();
    }
}

void RecordController::cancel()
{
    switch (m_state) {
    case Starting:
    case Recording:
    case Paused:
        stopAndDelete();
        break;
    case Finishing:
        // The recording is being finished (the recorder's last write, the
        // GIF conversion): close once that is over, keeping the files.
        m_closeWhenSettled = true;
        showChrome(false);
        m_restartAfterStop = false; // a restart being thrown away closes instead
        break;
    default:
        closeAll();
        break;
    }
}

void RecordController::toggleMic()
{
    if (m_state == SetUp) {
        if (m_request.prefs.microphone) {
            m_request.prefs.microphone = false;
            applyPrefsToToolbar();
            return;
        }
        if (m_recorder && m_recorder->microphoneAuthorized()) {
            m_request.prefs.microphone = true;
            applyPrefsToToolbar();
            return;
        }
        if (!m_recorder)
            return;
        QPointer<RecordController> self(this);
        m_recorder->requestMicrophoneAccess([self](bool granted) {
            if (!self || self->m_state == Closed)
                return;
            if (granted)
                self->m_request.prefs.microphone = true;
            else
                Q_EMIT self->permissionHint(
                    tr("未获得麦克风权限：请在 系统设置 › 隐私与安全性 › 麦克风 里允许 Kivrel"));
            self->applyPrefsToToolbar();
        });
        return;
    }
    if (!m_micActive)
        return;
    m_micMuted = !m_micMuted;
    m_recorder->setMicrophoneMuted(m_micMuted);
    if (m_micMuted && m_toolbar)
        m_toolbar->setMicLevel(0);
    applyPrefsToToolbar();
}

void RecordController::closeAll()
{
    if (m_state == Closed)
        return;
    m_tickTimer.stop();
    m_startWatchdog.stop();
    hideLiveEffects();
    stopMonitor(false);
    closeLiveInput();
    m_folderLock.unlock();
    if (m_secretFocus)
        m_secretFocus->stop();
    m_state = Closed;
    if (m_cameraRecorder)
        m_cameraRecorder->stopPreview();
    if (m_cameraBubble) {
        m_cameraBubble->hide();
        m_cameraBubble->deleteLater();
    }
    if (m_toolbar) {
        m_toolbar->hide();
        m_toolbar->deleteLater();
    }
    if (m_marker) {
        m_marker->hide();
        m_marker->deleteLater();
    }
    Q_EMIT finished();
}

} // namespace kivrel
