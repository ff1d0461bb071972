#include "app/AppController.h"

#include "app/CapturerRegionFrames.h"
#include "platform/linux/RegionGrabber.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

using ui::CaptureOverlay;

// --- Scrolling capture: every 30 ms a grab of the region alone, never two
// in flight, handed to the overlay that runs the capture.

void AppController::startLongCaptureFor(CaptureOverlay* overlay)
{
    longCaptureOverlay = overlay;
    longCaptureKeepWindows.clear();
    if (elementDetector) {
        const QRectF selection
            = overlay->selectionRect().translated(QPointF(sessionDisplay.geometry.topLeft()));
        const qint64 pid = QCoreApplication::applicationPid();
        for (const platform::WindowInfo& window : elementDetector->allWindows()) {
            if (window.pid == pid && window.bounds.intersects(selection))
                longCaptureKeepWindows.append(window.windowId);
        }
    }
    if (!appWasActive && longCaptureKeepWindows.isEmpty())
        windowController->sendNormalWindowsToBack();
    startLongCaptureLoop();
}

void AppController::startLongCaptureLoop()
{
    if (longFramesFromCapturer) {
        if (!capturerFrames) {
            capturerFrames = new CapturerRegionFrames(capturer.get(), this);
            connect(capturerFrames, &CapturerRegionFrames::grabbed, this, &AppController::onLongFrame);
        }
    } else if (!regionGrabber) {
        regionGrabber = new platform::RegionGrabber(this);
        connect(regionGrabber, &platform::RegionGrabber::grabbed, this, &AppController::onLongFrame);
    }
    if (!longCaptureTimer) {
        longCaptureTimer = new QTimer(this);
        longCaptureTimer->setInterval(30);
        connect(longCaptureTimer, &QTimer::timeout, this, &AppController::requestLongFrame);
    }
    if (!longCaptureTimer->isActive())
        longCaptureTimer->start();
    requestLongFrame();
}

void AppController::requestLongFrame()
{
    if (longFramePending || !longCaptureOverlay || (!regionGrabber && !capturerFrames))
        return;
    const QRect rect = longCaptureOverlay->longGrabRect();
    if (rect.isEmpty())
        return;
    // A grab of an earlier capture may still be under way: a tick finding
    // the grabber busy is skipped.
    longFramePending = capturerFrames ? capturerFrames->request(rect, sessionDisplay.devicePixelRatio)
                                      : regionGrabber->request(rect, sessionDisplay.devicePixelRatio);
}

// A failed grab is dropped and the next tick tries again; a grab of another
// rectangle (of an earlier capture) is no frame of this one.
void AppController::onLongFrame(const QImage& pixels, const QRect& grabbed)
{
    longFramePending = false;
    if (!longCaptureOverlay || pixels.isNull() || grabbed != longCaptureOverlay->longGrabRect())
        return;
    longCaptureOverlay->addLongRegionFrame(pixels);
}

void AppController::stopLongCaptureLoop()
{
    if (longCaptureTimer)
        longCaptureTimer->stop();
    longFramePending = false;
    longCaptureOverlay.clear();
    longCaptureKeepWindows.clear();
}

} // namespace kivrel
