#pragma once

// Processor time for the benchmarks that weigh it against the wall clock.

#include <sys/resource.h>

namespace kivrel::bench {

// CPU seconds (user and system) of this process, or of its finished
// children with RUSAGE_CHILDREN.
inline double cpuSeconds(int who = RUSAGE_SELF)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace kivrel::bench
