#pragma once

// Holds the test desktop's window manager stopped (SIGSTOP) for its
// lifetime, as a machine too busy to give it a turn would: what clients ask
// of it meanwhile waits, and it handles everything in one go once it runs
// again. scripts/test-desktop names the manager's process in
// KIVREL_TEST_WM_PID.

#include <QByteArray>

#include <csignal>
#include <sys/types.h>

namespace kivrel::test {

class StoppedWindowManager {
public:
    StoppedWindowManager()
    {
        bool ok = false;
        const long pid = qEnvironmentVariable("KIVREL_TEST_WM_PID").toLong(&ok);
        if (ok && pid > 1 && ::kill(pid_t(pid), SIGSTOP) == 0)
            m_pid = pid_t(pid);
    }
    ~StoppedWindowManager() { resume(); }
    StoppedWindowManager(const StoppedWindowManager&) = delete;
    StoppedWindowManager& operator=(const StoppedWindowManager&) = delete;

    // False without a window manager to stop (KIVREL_TEST_DESKTOP_NO_WM).
    bool isValid() const { return m_pid > 0; }
    void resume()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
        m_pid = 0;
    }

private:
    pid_t m_pid = 0;
};

} // namespace kivrel::test
