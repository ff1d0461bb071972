#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kivrel {

// From here on a fatal signal (a segmentation fault, a bus error, an illegal
// instruction, an arithmetic fault, an abort) first writes a line naming it,
// and the stack it came from as glibc reads it, to stderr and to the log at
// `logPath` (empty: stderr only); the signal then ends the process as it
// would have, with the same exit status and core dump. A fault of the main
// thread's stack running out is reported too. Nothing in sanitizer builds,
// whose own reports say far more. Installing twice keeps the first log.
void installCrashReport(const QString& logPath);

// Whether installCrashReport reports in this build.
bool crashReportAvailable();

// The time stamp the report's log line starts with, for `epochSeconds` and
// `milliseconds` after 1970 (UTC) at `utcOffsetSeconds` east of it: the
// log's format, counted by hand as a crashing process may not use the C
// library's calendar (the handler takes the offset as it was at
// installation).
QByteArray crashLogTimeStamp(qint64 epochSeconds, int milliseconds, long utcOffsetSeconds);

} // namespace kivrel
