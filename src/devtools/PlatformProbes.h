#pragma once

#include "config/KeyCombo.h"

#include <QString>
#include <QStringList>

namespace kivrel {

// The probes of the platform services, run from the developer tools'
// module in place of the application. Each takes the whole argument list
// and returns the process exit code; its lines go to stdoutStream().
int captureProbe(const QStringList& arguments);
int elementsProbe(const QStringList& arguments);
int detectProbe(const QStringList& arguments);
int hotkeySelftest(const QStringList& arguments);
int hotkeyProbe(const QStringList& arguments);
int hardwareProbe(const QStringList& arguments);
int recordProbe(const QStringList& arguments);
int stepFrameProbe(const QStringList& arguments);
// The step recorder driven by real clicks and the trigger key at a window
// of its own, over the whole screen and over a region; the first step image
// of each run and both guides stay in the output folder.
int stepRecordSelftest(const QStringList& arguments);
// The permission states, start at login switched and put back, and the
// settings window's direct children: reports that always end with 0.
int permissionsProbe(const QStringList& arguments);
int autoStartProbe(const QStringList& arguments);
int settingsChildrenProbe(const QStringList& arguments);
// Sign-in with a mailed code, profile, sign-out and the revoked refresh
// token against a test API server (--account-e2e <address> --api <url>
// --otp-log <the server's mail log>): one line per check, 0 when all passed.
int accountE2eProbe(const QStringList& arguments);

namespace devtools {

// The key code of the ANSI keyboard layout that kivrel::dev's key
// functions take for a Qt key: letters, digits, comma, period, Escape and
// Return; -1 for any other key.
int ansiKeyCodeForQtKey(int qtKey);

// Command (the Ctrl key here) with the digit key: the probes' hot keys.
KeyCombo commandDigitCombo(int digit);

// Waits `ms` milliseconds in a local event loop on a precise timer, so that
// queued signals and callbacks arrive meanwhile.
void pauseMs(int ms);

// False, after printing "<what> 需要 X11 会话" as one line, when this is no
// X11 session: global capture, hot keys and input need one.
bool requireX11Session(const char* what);

} // namespace devtools
} // namespace kivrel
