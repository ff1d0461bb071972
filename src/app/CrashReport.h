#pragma once

#include <QString>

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

} // namespace kivrel
