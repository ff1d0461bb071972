#pragma once

#include <QString>

namespace kivrel {

class AppController;

// The QA suites: scripted user flows through the running application's real
// windows with real input. Each prints one line per check ("OK   ", "FAIL ",
// "NOTE "), ends with its verdict line, keeps its evidence in `dir` and
// returns 0 when every check passed, else 1.
int runQaFlows(AppController& controller, const QString& dir);
int runQaWindows(AppController& controller, const QString& dir);
int runQaPins(AppController& controller, const QString& dir);
int runQaVideo(AppController& controller, const QString& dir);
int runQaTray(AppController& controller, const QString& dir);
int runQaHotkeys(AppController& controller, const QString& dir);
int runQaAttrTyping(AppController& controller, const QString& dir);

} // namespace kivrel
