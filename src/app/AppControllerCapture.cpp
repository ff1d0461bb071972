#include "app/AppController.h"
#include "app/CloudUploads.h"

#include "config/SettingsStore.h"
#include "platform/CaptureHops.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)
// Each screenshot's hops (see platform::CaptureHops), off unless asked for:
// QT_LOGGING_RULES="kivrel.capture.hops.debug=true".
Q_LOGGING_CATEGORY(lcCaptureHops, "kivrel.capture.hops", QtInfoMsg)

using platform::CaptureHops;
using ui::CaptureOverlay;

namespace {

// Large enough for the tips, the magnifier and a selection with its bars.
constexpr QSize kRehearsalSize(960, 540);

// The hops the screenshot about to close went through, in milliseconds
// after its first one (the key's press, else the request).
void logCaptureHops()
{
    if (!lcCaptureHops().isDebugEnabled())
        return;
    const CaptureHops::Times times = CaptureHops::noted();
    const std::int64_t start
        = times[CaptureHops::KeyPressed] > 0 ? times[CaptureHops::KeyPressed] : times[CaptureHops::Requested];
    QString text = QStringLiteral("capture hops, ms after %1 ns:").arg(start);
    for (int i = 0; i < CaptureHops::kCount; ++i) {
        if (times[size_t(i)] >= start && start > 0)
            text += QStringLiteral(" %1 %2;")
                        .arg(QLatin1String(CaptureHops::name(CaptureHops::Hop(i))))
                        .arg(double(times[size_t(i)] - start) / 1e6, 0, 'f', 2);
    }
    if (times[CaptureHops::KeyPressed] > 0)
        text += QStringLiteral(" the key's press %1 ms in the server before")
                    .arg(CaptureHops::keyInServerMs());
    qCDebug(lcCaptureHops).noquote() << text;
}

} // namespace

void AppController::startCapture()
{
    qCInfo(lcController) << "capture requested";
    if (capturePending || !sessionOverlays.isEmpty() || recording)
        return;
    blockedByModalDialog();
    if (capturer->permission() != platform::PermissionState::Granted) {
        capturer->requestPermission();
        Q_EMIT permissionRequired();
        if (permissionHelp)
            showPermissionHelp();
        return;
    }
    CaptureHops::requested();
    captureClock.start();
    capturePending = true;
    paintRehearsalDue = false;
    holdCoveredAnimations(true);
    platform::CaptureOptions options;
    options.showCursor = store->config().captureMousePointer;
    capturer->captureAll(options);
    // The window list is read while the capturer grabs on its own thread:
    // both describe the same moment, and the grab does not wait for it.
    QElapsedTimer snapshotClock;
    snapshotClock.start();
    windowSnapshot = elementDetector ? elementDetector->visibleWindows() : QList<platform::WindowInfo> {};
    qCDebug(lcController) << "window snapshot" << snapshotClock.elapsed() << "ms";
    finishOverlayUnderPointer();
    // The watchdog waits for the capturer, not for this thread's own work
    // above: it starts once the event loop can take the answer.
    captureWatchdog->start();
}

void AppController::startStepRegionPick()
{
    if (capturePending || !sessionOverlays.isEmpty() || recording || stepRecordSession)
        return;
    stepRegionPickPending = true;
    startCapture();
    if (!capturePending && sessionOverlays.isEmpty())
        stepRegionPickPending = false;
}

void AppController::setCaptureTimeoutMs(int ms)
{
    captureWatchdog->setInterval(ms);
}

void AppController::startLongCapture()
{
    startModeCapture(longCaptureModePending, &CaptureOverlay::autoLong);
}

void AppController::startOcrCapture()
{
    startModeCapture(ocrModePending, &CaptureOverlay::autoOcr);
}

// A capture that opens in a mode: a new session remembers the mode for its
// overlay; an open one switches its overlays to it. While a capture is
// pending without an overlay the request has no effect.
void AppController::startModeCapture(bool& modePending, bool CaptureOverlay::*overlayFlag)
{
    if (!capturePending && sessionOverlays.isEmpty()) {
        modePending = true;
        startCapture();
        return;
    }
    for (CaptureOverlay* overlay : overlays())
        overlay->*overlayFlag = true;
}

void AppController::pinClipboard()
{
    if (!pinManager->pinFromClipboard())
        notify(tr("贴图"), tr("剪贴板里没有可贴的内容"), false);
}

// A capture that never answers must not block every later one: the request
// is given up with a message, and its answer, should it still come, is
// dropped.
void AppController::onCaptureTimeout()
{
    // An answer that arrived while this thread was busy may still wait in
    // the queue behind the timer: it is taken, not dropped.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (!capturePending)
        return;
    capturePending = false;
    ++abandonedCaptures;
    holdCoveredAnimations(false);
    const int waitedMs = captureWatchdog->interval();
    qCWarning(lcController).noquote()
        << QStringLiteral("screen grab timed out: no result within %1 ms, given up").arg(waitedMs);
    notify(tr("截图失败"), tr("屏幕抓取 %1 秒内没有完成，已取消。请再试一次。").arg(qMax(1, waitedMs / 1000)),
        true);
    // The overlays' preparation gave way to the capture.
    QTimer::singleShot(0, this, &AppController::prepareOverlays);
}

void AppController::onCaptured(const platform::CaptureResult& result)
{
    // The capturer answers in the order asked: the first answers pay for
    // requests the watchdog gave up.
    if (abandonedCaptures > 0) {
        --abandonedCaptures;
        return;
    }
    if (!capturePending)
        return;
    CaptureHops::note(CaptureHops::Answered);
    capturePending = false;
    captureWatchdog->stop();
    blockedByModalDialog();
    if (!result.error.isEmpty() || result.displays.isEmpty()) {
        holdCoveredAnimations(false);
        qCWarning(lcController).noquote() << "screen grab failed:" << result.error;
        notify(tr("截图失败"), result.error, true);
        QTimer::singleShot(0, this, &AppController::prepareOverlays);
        return;
    }
    openOverlay(result);
}

void AppController::openOverlay(const platform::CaptureResult& result)
{
    pinManager->hideAll();
    captureSessionActive = true;
    updateDockPresence();

    const QPoint cursor = QCursor::pos();
    const platform::CapturedDisplay* display = &result.displays.first();
    for (const platform::CapturedDisplay& d : result.displays) {
        if (d.geometry.contains(cursor)) {
            display = &d;
            break;
        }
    }
    const SettingsConfig& config = store->config();
    // A kept overlay of that display opens without making its window anew.
    lastOverlayKept = overlayPool.hasReady(display->geometry);
    CaptureOverlay* overlay = overlayPool.take(*display, config).release();
    CaptureHops::note(CaptureHops::Taken);
    overlay->setAttribute(Qt::WA_DeleteOnClose, false);
    sessionDisplay = *display;
    sessionDisplay.image = QImage();
    platform::IWindowController* wc = windowController.get();
    overlay->clickThroughHook = [wc](QWindow* window, bool on) { wc->setClickThrough(window, on); };
    overlay->setDetectionSources(windowSnapshot, config.detectUiElements ? elementProbe : nullptr);
    sessionOverlays.append(overlay);
    markUpdateShutdownBusy(true);
    connectOverlay(overlay);
    overlay->setRecordPrefs(recordPrefs);

    overlay->winId();
    QWindow* handle = overlay->windowHandle();
    if (handle) {
        wc->configure(handle, platform::IWindowController::Overlay);
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->windowModality() == Qt::ApplicationModal && modal->windowHandle())
            handle->setTransientParent(modal->windowHandle());
    }
    overlay->show();
    CaptureHops::note(CaptureHops::Shown);
    if (handle) {
        wc->configure(handle, platform::IWindowController::Overlay);
        wc->placeOnDisplaySpace(handle, display->geometry);
    }
    appWasActive = wc->applicationIsActive();
    const bool focusHere = display->geometry.contains(cursor);
    CaptureOverlay* focus = focusHere ? overlay : overlays().value(0);
    wc->activateApplication(focus ? focus->windowHandle() : nullptr);
    if (recordModePending) {
        recordModePending = false;
        for (CaptureOverlay* o : overlays())
            o->enterRecordMode();
    }
    if (ocrModePending) {
        ocrModePending = false;
        for (CaptureOverlay* o : overlays())
            o->autoOcr = true;
    }
    if (longCaptureModePending) {
        longCaptureModePending = false;
        for (CaptureOverlay* o : overlays())
            o->autoLong = true;
    }
    if (focus) {
        focus->raise();
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
    qCDebug(lcController) << "capture timings: grab" << result.elapsedMs << "ms, overlay shown after"
                          << captureClock.elapsed() << "ms";
    qCInfo(lcController) << "capture ready:" << result.displays.size() << "display(s)";
}

void AppController::connectOverlay(CaptureOverlay* overlay)
{
    connect(overlay, &CaptureOverlay::selectionStarted, this, [this, overlay] {
        for (CaptureOverlay* other : overlays()) {
            if (other != overlay)
                other->resetSelection();
        }
    });
    connect(overlay, &CaptureOverlay::copyRequested, this, [this, overlay](const QImage& image) {
        recordHistory(overlay, QStringLiteral("copy"), image);
        const FilenameContext context = filenameContextFor(overlay);
        closeSession();
        copyImage(image, context);
    });
    connect(overlay, &CaptureOverlay::saveRequested, this, [this, overlay](const QImage& image) {
        recordHistory(overlay, QStringLiteral("save"), image);
        const FilenameContext context = filenameContextFor(overlay);
        closeSession();
        saveImage(image, context, false, nullptr);
    });
    connect(overlay, &CaptureOverlay::cloudRequested, this, [this, overlay](const QImage& image) {
        const QString uuid = recordHistory(overlay, QStringLiteral("cloud"), image);
        closeSession();
        lastHistoryUuid = uuid;
        uploads->shareImage(image, uuid);
    });
    connect(overlay, &CaptureOverlay::pinRequested, this,
        [this, overlay](const QImage& image, const QRect& rect) {
            const QString uuid = recordHistory(overlay, QStringLiteral("pin"), image);
            closeSession();
            if (ui::PinWindow* pin = pinManager->pin(image, rect))
                pin->historyUuid = uuid;
        });
    connect(overlay, &CaptureOverlay::historyNavigate, this,
        [this, overlay](int step) { navigateHistory(overlay, step); });
    connect(overlay, &CaptureOverlay::editRequested, this, [this](const QImage& image) {
        closeSession();
        openEditor(image);
    });
    connect(overlay, &CaptureOverlay::closeRequested, this, &AppController::closeSession);
    connect(overlay, &CaptureOverlay::colorCopied, this, &AppController::closeSession);
    if (stitchPickPending) {
        overlay->setPickMode(true);
        connect(overlay, &CaptureOverlay::regionPicked, this, [this](const QImage& image) {
            closeSession();
            onStitchPicked(image);
        });
    }
    if (stepRegionPickPending) {
        overlay->setPickMode(true);
        connect(overlay, &CaptureOverlay::regionRectPicked, this, [this](const QRect& rect) {
            closeSession();
            if (rect.width() < 24 || rect.height() < 24)
                return;
            StepRecordController::Options options;
            options.scope = steps::RecordScope::Region;
            options.region = rect;
            // The overlay is gone from the frames by the time the guide starts.
            QTimer::singleShot(120, this, [this, options] { startStepRecording(options); });
        });
    }
    connect(overlay, &CaptureOverlay::longCaptureStarted, this,
        [this, overlay] { startLongCaptureFor(overlay); });
    connect(overlay, &CaptureOverlay::longCaptureFinished, this, &AppController::stopLongCaptureLoop);
    connectRecordPanel(overlay);
    connect(overlay, &CaptureOverlay::toolbarConfigChanged, this, [this](const QString& json) {
        if (json == store->config().toolbarConfig)
            return;
        SettingsConfig config = store->config();
        config.toolbarConfig = json;
        store->update(config);
    });
    connect(overlay, &CaptureOverlay::toolGuideDismissed, this, [this] {
        if (store->config().toolGuideShown)
            return;
        SettingsConfig config = store->config();
        config.toolGuideShown = true;
        store->update(config);
    });
    connect(overlay, &CaptureOverlay::markerSnapChanged, this, [this](bool on) {
        if (on == store->config().markerSnapText)
            return;
        SettingsConfig config = store->config();
        config.markerSnapText = on;
        store->update(config);
    });
}

void AppController::closeSession()
{
    stopLongCaptureLoop();
    if (capturePending)
        ++abandonedCaptures;
    capturePending = false;
    captureWatchdog->stop();
    holdCoveredAnimations(false);
    stepRegionPickPending = false;
    resetHistoryNavigation();
    const bool stitchPick = std::exchange(stitchPickPending, false);
    stopCameraPreview();
    pinManager->restoreAll();
    if (captureSessionActive) {
        logCaptureHops();
        captureSessionActive = false;
        updateDockPresence();
    }
    markUpdateShutdownBusy(false);
    if (stitchPick)
        showEditorAfterPick();
    if (sessionOverlays.isEmpty())
        return;
    const QList<QPointer<CaptureOverlay>> closing = std::exchange(sessionOverlays, {});
    for (const QPointer<CaptureOverlay>& overlay : closing) {
        if (!overlay)
            continue;
        overlay->hide();
        closedOverlays.emplace_back(overlay.data());
    }
    QMetaObject::invokeMethod(this, &AppController::keepClosedOverlays, Qt::QueuedConnection);
    Q_EMIT captureSessionClosed();
    scheduleYieldToPreviousApp();
}

void AppController::keepClosedOverlays()
{
    for (std::unique_ptr<CaptureOverlay>& overlay : std::exchange(closedOverlays, {}))
        overlayPool.giveBack(std::move(overlay));
    // A session that came early cut the preparation of the other displays.
    QTimer::singleShot(0, this, &AppController::prepareOverlays);
}

// Makes the hidden overlay of every display ahead of the first screenshot;
// a display change drops the kept ones, which no longer fit. One step per
// turn of the event loop, the display under the pointer first: a request
// that arrives meanwhile (a hotkey, a hand-over, a quit signal) waits for one
// step, not for every display (seconds over a 4K display on a busy machine).
// What a capture needs comes first: the overlay it opens (the one of the
// display under the pointer) and the capturer's own warm-up, side by side.
// The other displays' overlays and the rehearsal below wait for the
// warm-up's end: their memory and the display server's reads of it would
// otherwise share the processors and the server with it, and a capture
// asked for then would wait for both.
void AppController::prepareOverlays()
{
    // Overlays just closed are on their way back to the pool, which then
    // goes on from here: made anew now, one of them would be thrown away.
    if (capturePending || !sessionOverlays.isEmpty() || !closedOverlays.empty())
        return;
    QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* first = overlayScreen())
        std::stable_partition(screens.begin(), screens.end(), [first](QScreen* s) { return s == first; });
    // While the warm-up runs, the steps that wait for it go on from its end.
    const auto holdForWarmUp = [this] {
        if (!capturer->isWarmingUp())
            return false;
        preparationAwaitsWarmUp = true;
        return true;
    };
    // The first display's overlay is made whole in one turn: of all a
    // capture needs, its window's buffer takes longest to ready (its pages'
    // first touches, on the pool's thread), so that starts as early as it
    // can. The others go one step per turn.
    for (QScreen* screen : screens) {
        const bool first = screen == screens.first();
        if (!first && holdForWarmUp())
            return;
        const QRect geometry = screen->geometry();
        const double ratio = screen->devicePixelRatio();
        if (first ? overlayPool.finish(geometry, ratio) > 0 : overlayPool.prepare(geometry, ratio)) {
            QTimer::singleShot(0, this, &AppController::prepareOverlays);
            return;
        }
    }
    if (holdForWarmUp())
        return;
    // Then, once, before any capture: an overlay painted offscreen, so that
    // the first screenshot's paint is not the first of its kind in the
    // process (on a usual start nothing else has painted text or images).
    // One step per turn of the event loop, as above.
    if (!paintRehearsalDue) {
        rehearsal.reset();
        return;
    }
    if (!rehearsal)
        rehearsal = std::make_unique<ui::OverlayRehearsal>(kRehearsalSize);
    QElapsedTimer clock;
    clock.start();
    if (rehearsal->step()) {
        qCDebug(lcController) << "overlay paint rehearsal step:" << clock.elapsed() << "ms";
        QTimer::singleShot(0, this, &AppController::prepareOverlays);
        return;
    }
    rehearsal.reset();
    paintRehearsalDue = false;
    paintRehearsed = true;
}

void AppController::onCapturerWarmedUp()
{
    if (!std::exchange(preparationAwaitsWarmUp, false))
        return;
    qCDebug(lcController) << "capturer warmed up: the overlays' preparation goes on";
    QTimer::singleShot(0, this, &AppController::prepareOverlays);
}

QScreen* AppController::overlayScreen()
{
    // The one under the pointer, else the main one, which the capturer puts
    // first.
    QScreen* pointed = QGuiApplication::screenAt(QCursor::pos());
    return pointed ? pointed : QGuiApplication::primaryScreen();
}

// While the capturer grabs on its own thread, the overlay of the display
// under the pointer is made ready: finished, when the capture was asked for
// before the start made it, and started over for the new screenshot. The
// picture then opens in a ready window.
void AppController::finishOverlayUnderPointer()
{
    QScreen* pointed = overlayScreen();
    if (!pointed)
        return;
    QElapsedTimer clock;
    clock.start();
    const int steps = overlayPool.finish(pointed->geometry(), pointed->devicePixelRatio());
    if (steps > 0)
        qCDebug(lcController) << "overlay finished during the grab:" << steps << "steps," << clock.elapsed()
                              << "ms";
    // What does not depend on the picture is done now too: when the grab
    // answers, only the picture is left to take.
    overlayPool.prepareFor(pointed->geometry(), store->config());
}

bool AppController::overlayReadyFor(const QRect& geometry) const
{
    return overlayPool.hasReady(geometry);
}

QList<CaptureOverlay*> AppController::overlays() const
{
    QList<CaptureOverlay*> live;
    for (const QPointer<CaptureOverlay>& overlay : sessionOverlays) {
        if (overlay)
            live.append(overlay.data());
    }
    return live;
}

} // namespace kivrel
