#pragma once

#include <functional>
#include <memory>

namespace kivrel::platform::xdesk {

// libatspi keeps process-wide state and is not thread-safe: every call goes
// through this one thread, which runs the library on GLib's default main
// context, owned by it alone (GlibDefaultContext.h), with short D-Bus
// time-outs.
class AtspiThread {
public:
    static AtspiThread& instance();

    // Runs `job` on the thread and waits at most `budgetMs` for it. False
    // when the thread is busy with earlier jobs or the budget ran out; the
    // job then may still run later, so it must own what it touches.
    bool run(std::function<void()> job, int budgetMs);
    // Queues `job` without waiting for it, even behind a full queue: for
    // the few jobs that must run, however late.
    void post(std::function<void()> job);

    // How many jobs `run` was given so far: shows that a caller asked nothing.
    int jobsAsked() const;

    ~AtspiThread();
    AtspiThread(const AtspiThread&) = delete;
    AtspiThread& operator=(const AtspiThread&) = delete;

private:
    AtspiThread();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kivrel::platform::xdesk
