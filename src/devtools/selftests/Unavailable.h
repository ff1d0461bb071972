#pragma once

#include "devtools/dev/Report.h"

#include <QString>

namespace kivrel {

// A suite or self-test that this build does not carry reports one failed
// check, so that a caller never mistakes a missing suite for a passing one.
inline int unavailable(const char* name, const QString& dir)
{
    stdoutStream() << "FAIL " << name << " [not available in this build; output folder " << dir << "]\n";
    stdoutStream().flush();
    return 1;
}

} // namespace kivrel
