#pragma once

#include "platform/ScreenCapturer.h"

#include <memory>

namespace kivrel::platform {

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

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

private:
    struct Worker;
    std::shared_ptr<Worker> m_worker;
    int m_timeoutMs = kDefaultTimeoutMs;
};

} // namespace kivrel::platform
