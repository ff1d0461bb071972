#pragma once

#include <functional>
#include <memory>

using GMainContext = struct _GMainContext;
using GSource = struct _GSource;

namespace kivrel::platform::xdesk {

// One thread that follows what the desktop announces (bus signals, device
// folder changes) on a GLib main context of its own, never Qt's: answers the
// GUI thread needs at once are kept up to date there instead of asked for
// when needed. Jobs posted here run in order on that thread; sources they
// attach to `context()` (signal subscriptions, file monitors) dispatch
// there too. The thread ends with the process.
class DesktopWatchThread {
public:
    static DesktopWatchThread& instance();

    // Runs `job` on the thread, after the jobs posted before it.
    void post(std::function<void()> job);
    // Runs `job` on the thread once `delayMs` have passed.
    void postAfter(int delayMs, std::function<void()> job);
    GMainContext* context() const;

    ~DesktopWatchThread();
    DesktopWatchThread(const DesktopWatchThread&) = delete;
    DesktopWatchThread& operator=(const DesktopWatchThread&) = delete;

private:
    DesktopWatchThread();
    void attach(GSource* source, std::function<void()> job);
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kivrel::platform::xdesk
