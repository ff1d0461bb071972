#pragma once

#include <QByteArray>
#include <QString>

class QProcess;

namespace kivrel::test {

// A session bus of the test's own, for cases that change what the session
// shares (the desktop's accessibility switch): the current test runs again
// in a child process on a private dbus-daemon, so the other tests never see
// the change.

// True in that child.
bool onPrivateSessionBus();
// Runs the current test again on a private bus; true when it passed there.
// `output` gets what the child printed.
bool rerunCurrentTestOnPrivateSessionBus(QByteArray* output);

// Starts, in `bus`, a session bus of its own in `folder` that can start no
// service (no keyring, no portal); returns its address, or empty.
QString startBareSessionBus(const QString& folder, QProcess& bus);

// The AT-SPI bus launcher of at-spi2-core, which holds the accessibility
// switch; empty when it is not installed.
QString atSpiBusLauncher();
// Sets the session's accessibility switch, as a user could; true when the
// bus took it.
bool setSessionAccessibility(bool on);

} // namespace kivrel::test
