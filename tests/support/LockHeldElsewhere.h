#pragma once
// A lock held by another thread, as a running background job holds it: taken
// on construction (the constructor returns once it is held) and kept until
// the test lets go, or until `limitMs` (kHangGuardMs unless given) have
// passed, so code that wrongly waits for it fails instead of hanging. `beforeRelease` runs on the holding
// thread just before the lock goes: the job's own change of what the lock
// guards.
#include "support/TestEnv.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace kivrel::test {

class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(
        QMutex& mutex, std::function<void()> beforeRelease = {}, int limitMs = kHangGuardMs)
        : m_thread([this, &mutex, beforeRelease = std::move(beforeRelease), limitMs] {
            QMutexLocker lock(&mutex);
            m_locked = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
            while (!m_release && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_outwaited = !m_release;
            if (beforeRelease)
                beforeRelease();
        })
    {
        while (!m_locked)
            std::this_thread::yield();
    }

    ~LockHeldElsewhere() { release(); }

    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;

    // Lets go (after `beforeRelease`) and waits until the lock is free.
    void release()
    {
        m_release = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    // True once released when the guard, not the test, ended the hold.
    bool outwaited() const { return m_outwaited; }

private:
    std::atomic<bool> m_locked { false };
    std::atomic<bool> m_release { false };
    std::atomic<bool> m_outwaited { false };
    std::thread m_thread;
};

} // namespace kivrel::test
