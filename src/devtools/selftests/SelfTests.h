#pragma once

#include <QString>

namespace kivrel {

class AppController;

// Self-tests and probes of the running application. Each drives
// the real windows, writes its evidence into `dir`, prints one line per check
// ("OK   ", "FAIL ", "NOTE ") and returns 0 when every check passed, else 1
// (2 for the scrolling and overlay tests when the folder cannot be written).
int runOverlaySelfTest(AppController& controller, const QString& dir, bool fakeCapture);
int runRecordSelfTest(AppController& controller, const QString& dir, const QString& mode);
int runLongSelfTest(AppController& controller, const QString& dir);
int runLongOwnProbe(AppController& controller, const QString& dir);
int runLongHistoryProbe(AppController& controller, const QString& dir);
int runPinSelfTest(AppController& controller, const QString& dir);
int runHistoryKeyProbe(AppController& controller, const QString& dir);
int runImeProbe(AppController& controller, const QString& dir);
int runStepDogfood(AppController& controller, const QString& dir, const QString& textsJson);
int runActivationProbe(AppController& controller, const QString& dir);
int runSessionSwitchProbe(AppController& controller, const QString& dir);
int runDisplaySpaceProbe(AppController& controller, const QString& dir);
int runSpaceProbe(AppController& controller, const QString& dir);
int runPinOffscreenProbe(AppController& controller, const QString& dir);
int runSaveDialogProbe(AppController& controller, const QString& dir);
int runHidToggleProbe(AppController& controller, const QString& dir);

// Prints the held modifier state, releases every modifier, waits 400 ms and
// prints it again; 1 when modifiers are still held.
int runModifierState(const QString& unused);

} // namespace kivrel
