#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace kivrel::test {

// The private folder every test process gets as HOME (with its XDG folders
// below it), made before QApplication exists.
QString privateHome();

// How long a test waits for what must happen before it calls it a hang. Far
// beyond what any step takes on a busy machine: a passing test never waits
// this long, so no test depends on how fast the machine is.
constexpr int kHangGuardMs = 60000;

// Processes Qt events until `condition` holds. False only when it still does
// not after `timeoutMs`: report that as a hang.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kHangGuardMs);

// Path of a program built by this project (e.g. "kivrel").
QString builtProgram(const QString& name);

// True when the tests run on a real X11 display.
bool haveX11Display();

struct ProcessResult {
    int exitCode = -1;
    bool finished = false; // false: timed out (and killed) or failed to start
    QByteArray out;
    QByteArray err;
    // How a run that did not finish ended (it did not start, was killed at
    // the time limit, or died of a signal), for a test's report.
    QString ending;
};

// Success when the run ended by itself; else a failure saying how it ended
// (not started, killed at its limit, a signal) with the end of its stderr,
// where a dying program's last log lines are.
::testing::AssertionResult ranToEnd(const ProcessResult& result);

// Ends a started process: asked to terminate, killed when it does not
// within 5 s. Nothing for a process that is not running.
void stopProcess(QProcess& process);

// Runs a program to its end and returns what it printed.
ProcessResult runProgram(const QString& program, const QStringList& arguments,
    std::chrono::milliseconds timeout = std::chrono::milliseconds(kHangGuardMs),
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Runs the current test case again in a child process of this test binary,
// with `environment` added to the inherited one (for settings that only take
// effect when a process starts, e.g. QT_SCREEN_SCALE_FACTORS). True when the
// child ran exactly that one test and it passed; `output` gets its output.
bool rerunCurrentTestInChild(const QProcessEnvironment& environment, QByteArray* output = nullptr);

// Whether this process is such a child.
bool isRerunChild();

} // namespace kivrel::test
