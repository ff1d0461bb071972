#pragma once

#include <QStringList>

namespace kivrel {

// Runs the first developer tool whose flag appears anywhere in `arguments`
// and returns its result (0 or more); -1 when no developer flag is present.
int runDevProbe(const QStringList& arguments);

} // namespace kivrel
