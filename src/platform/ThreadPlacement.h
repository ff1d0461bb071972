#pragma once

// Where and how eagerly the calling thread runs: the processors it may use
// and a lower priority for background work.

#include <QThreadPool>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace kivrel::platform {

// The processors the calling thread may run on: fewer than the machine has
// when it is pinned to some (taskset, a container's cpuset), where more
// threads than these only take turns and crowd out the GUI thread.
inline int processorsAtHand()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// Lowers the calling thread alone `steps` nice steps below where it runs
// (at most to 19), which needs no privilege: when processors are short, the
// GUI thread and the X server run first. Threads it starts afterwards
// inherit the lower priority.
inline void lowerThisThreadPriority(int steps)
{
    constexpr int kLowestNice = 19;
    const auto tid = static_cast<id_t>(::gettid());
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, tid);
    if (errno == 0 && nice < kLowestNice)
        ::setpriority(PRIO_PROCESS, tid, std::min(nice + steps, kLowestNice));
}

// lowerThisThreadPriority the first time it is called on this thread, and
// nothing after: for workers of a pool, where each job asks and the thread
// keeps what the first one set.
inline void lowerThisThreadPriorityOnce(int steps)
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    lowerThisThreadPriority(steps);
}

// Moves the calling thread off `processor` to another it may run on, if it
// is there and may run elsewhere; the processors it may use stay as they
// were. For a thread that works beside the one on `processor`: the
// scheduler places a new or woken thread next to the thread that started
// or woke it, and on a machine whose other processors look busy at its
// balancing times (a GUI thread waking every few milliseconds) it leaves the
// two taking turns on one processor while another idles.
inline void leaveProcessor(int processor)
{
    if (processor < 0 || ::sched_getcpu() != processor)
        return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof(allowed), &allowed) != 0 || !CPU_ISSET(processor, &allowed)
        || CPU_COUNT(&allowed) < 2)
        return;
    cpu_set_t elsewhere = allowed;
    CPU_CLR(processor, &elsewhere);
    if (::sched_setaffinity(0, sizeof(elsewhere), &elsewhere) == 0)
        ::sched_setaffinity(0, sizeof(allowed), &allowed);
}

// Starts `work` on `pool`, the worker first leaving the calling thread's
// processor: woken there, it would take the caller's place for a slice of
// its work (several milliseconds on a busy machine) — for work the GUI
// thread hands off.
template <typename Work> void startOffThisProcessor(QThreadPool& pool, Work work)
{
    const int here = ::sched_getcpu();
    pool.start([work = std::move(work), here]() mutable {
        leaveProcessor(here);
        work();
    });
}

} // namespace kivrel::platform
