#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace kivrel {

// Size past which the log is moved to "<log>.1" before the next line.
inline constexpr qint64 kLogRotateBytes = 1024 * 1024;

// Routes every message of the process into "kivrel.log" in the user's state
// folder (created 0600) and on to the handler installed before; returns the
// log path. Installing twice keeps the first installation.
QString installFileLogging();

// Debug lines of Kivrel's categories (timings, paint rehearsal steps) are
// off unless `verbose`; QT_LOGGING_RULES, read after these rules, still
// turns any category on or off. Without `verbose` (or QT_LOGGING_RULES) the
// terminal shows only warnings and errors of the log and the lines meant for
// the user (tellUser); the log file keeps every line that is on.
void applyLogVerbosity(bool verbose);

// A line for the person who started Kivrel: `userText` (in the interface
// language) goes to the terminal, `logText` (English, for bug reports) to
// the log file only.
void tellUser(QtMsgType type, const QString& logText, const QString& userText);

// The current log path; empty before installFileLogging().
QString logFilePath();

// One log line as written: local time, level field, the escaped message and
// a line feed.
QByteArray formatLogLine(QtMsgType type, const QString& message);

// The message as it may appear in the log: control characters escaped so a
// message cannot start a line of its own, and secret values masked.
QString sanitizeLogMessage(const QString& message);

// Version, platform, OS, CPU architecture and UI locale for feedback reports.
QJsonObject feedbackDiagnostics();
QString feedbackDiagnosticsText(const QJsonObject& diagnostics);

// At most the last maxBytes bytes of the log, starting at a line start.
QByteArray recentLogTail(qint64 maxBytes);

} // namespace kivrel
