#pragma once

#include <QString>

namespace kivrel {

// Routes every message of the process into the log file and returns its
// path (empty while no file log is installed).
QString installFileLogging();

} // namespace kivrel
