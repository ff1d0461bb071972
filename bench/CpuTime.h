#pragma once

// Processor time for the benchmarks that weigh it against the wall clock.

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// The cores of a list like taskset's ("4-10", "2,5-7"); all of them when
// `list` is null or empty.
inline cpu_set_t coresListed(const char* list, int count)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (!list || !*list) {
        for (int i = 0; i < count; ++i)
            CPU_SET(i, &cores);
        return cores;
    }
    const char* at = list;
    while (*at) {
        char* end = nullptr;
        const long first = std::strtol(at, &end, 10);
        long last = first;
        if (end == at)
            break;
        if (*end == '-') {
            at = end + 1;
            last = std::strtol(at, &end, 10);
            if (end == at)
                break;
        }
        for (long i = std::max(0L, first); i <= last && i < count; ++i)
            CPU_SET(static_cast<int>(i), &cores);
        at = *end == ',' ? end + 1 : end;
        if (end == at && *at)
            break; // neither a number nor a separator
    }
    return cores;
}

// Moves the calling process off the cores it was pinned to (inherited from
// a parent started with `taskset`) onto the others, where there are others:
// a scene painted there leaves the pinned cores to what is measured. On a
// machine shared with other work, KIVREL_BENCH_SCENE_CORES (a list like
// taskset's) keeps "the others" to those cores.
inline void moveOffPinnedCores()
{
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    sched_getaffinity(0, sizeof pinned, &pinned);
    const int count = static_cast<int>(std::thread::hardware_concurrency());
    const cpu_set_t allowed = coresListed(std::getenv("KIVREL_BENCH_SCENE_CORES"), count);
    cpu_set_t others;
    CPU_ZERO(&others);
    for (int i = 0; i < count; ++i) {
        if (!CPU_ISSET(i, &pinned) && CPU_ISSET(i, &allowed))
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
