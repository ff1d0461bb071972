#pragma once

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kivrel::test {

class XTestInput;

// A kivrel_test_window process, shut down with the object.
class TestWindowProcess {
public:
    // Starts it and waits until the window is shown.
    explicit TestWindowProcess(const QStringList& arguments);
    ~TestWindowProcess();

    bool isReady() const { return m_pid > 0; }
    qint64 pid() const { return m_pid; }
    quint32 windowId() const { return m_windowId; }
    // What the window printed since the last call (after its ready line).
    QByteArray readOutput();
    // Clicks `at` (again every 5 s) until the window prints `said`, such as
    // the guide window's "focus password"; false after the hang guard.
    bool clickUntilSaid(XTestInput& input, const QPoint& at, const QByteArray& said);

private:
    QProcess m_process;
    qint64 m_pid = 0;
    quint32 m_windowId = 0;
    QByteArray m_pending;
};

} // namespace kivrel::test
