#pragma once

#include "platform/ScreenCapturer.h"

#include <memory>

namespace kivrel::platform {

namespace x11 {
class SerialQueue;
}

// Freezes every RandR monitor at once through MIT-SHM on a worker thread with
// its own X connection, and hands the pictures back on the GUI thread.
class X11ScreenCapturer final : public IScreenCapturer {
    Q_OBJECT
public:
    // A capture whose pictures have not come after this long is answered with
    // an error, so one stuck request cannot leave its caller waiting forever.
    static constexpr int kDefaultTimeoutMs = 10000;

    explicit X11ScreenCapturer(QObject* parent = nullptr);
    ~X11ScreenCapturer() override;

    PermissionState permission() const override;
    bool requestPermission() override;
    void captureAll(const CaptureOptions& options) override;
    bool isWarmingUp() const override { return m_warmUpsDue > 0; }

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

private:
    // The one thread of the warm-up and every capture, made by the first.
    x11::SerialQueue& grabThread();
    // Queues the grabber's warm-up on the grab thread; it does what is left.
    void postWarmUp();
    // The warm-up's job on the grab thread, counted in m_warmUpsDue.
    void queueWarmUpJob();
    // A warm-up job has ended, run or not.
    void warmUpEnded();

    struct Grabbing;
    std::shared_ptr<Grabbing> m_grabbing;
    // Kept parked between captures (a thread made for each one mapped and
    // freed its stack every time). Its end does not wait for a running
    // grab: one held up by the X server must not hold up the caller.
    std::unique_ptr<x11::SerialQueue> m_grabThread;
    int m_timeoutMs = kDefaultTimeoutMs;
    // Warm-ups asked for whose jobs have not ended yet (GUI thread).
    int m_warmUpsDue = 0;
};

} // namespace kivrel::platform
