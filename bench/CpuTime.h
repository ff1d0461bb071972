#pragma once

// Processor time for the benchmarks that weigh it against the wall clock.

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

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

// Processor time of the calling thread in ms: on a shared machine the wall
// clock also counts the time other processes held the processor.
inline double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Time the calling thread has spent runnable but waiting for a processor,
// in ms, from the kernel's scheduler statistics (0 where it keeps none):
// what a stall on a busy machine owes to other work rather than to waiting
// on files, locks or replies.
inline double threadRunQueueMs()
{
    std::FILE* file = std::fopen("/proc/thread-self/schedstat", "r");
    if (!file)
        return 0.0;
    unsigned long long runNs = 0;
    unsigned long long waitNs = 0;
    const int read = std::fscanf(file, "%llu %llu", &runNs, &waitNs);
    std::fclose(file);
    return read == 2 ? static_cast<double>(waitNs) / 1e6 : 0.0;
}

// Moves the calling process off the cores it was pinned to (inherited from
// a parent started with `taskset`) onto the others, where there are others:
// a scene painted there leaves the pinned cores to what is measured.
inline void moveOffPinnedCores()
{
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    sched_getaffinity(0, sizeof pinned, &pinned);
    cpu_set_t others;
    CPU_ZERO(&others);
    const int count = static_cast<int>(std::thread::hardware_concurrency());
    for (int i = 0; i < count; ++i) {
        if (!CPU_ISSET(i, &pinned))
            CPU_SET(i, &others);
    }
    if (CPU_COUNT(&others) > 0)
        sched_setaffinity(0, sizeof others, &others);
}

// The value at or below which `share` of the samples lie (nearest rank).
inline double percentile(std::vector<double> samples, double share)
{
    if (samples.empty())
        return 0.0;
    const size_t rank = std::min(samples.size() - 1,
        static_cast<size_t>(std::max(1.0, std::ceil(share * static_cast<double>(samples.size())))) - 1);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank), samples.end());
    return samples[rank];
}

} // namespace kivrel::bench
