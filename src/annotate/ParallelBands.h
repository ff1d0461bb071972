#pragma once

#include "platform/ThreadPlacement.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace kivrel {

// The most threads a call asking for one per processor gets on this
// thread; 0: no limit.
inline thread_local int t_bandThreadLimit = 0;

// While alive, calls on this thread that ask for one thread per processor
// get at most `limit`: work in the background that leaves processors to the
// GUI thread and the X server.
class BandThreadLimit {
public:
    explicit BandThreadLimit(int limit)
        : m_previous(t_bandThreadLimit)
    {
        t_bandThreadLimit = std::max(1, limit);
    }
    ~BandThreadLimit() { t_bandThreadLimit = m_previous; }
    BandThreadLimit(const BandThreadLimit&) = delete;
    BandThreadLimit& operator=(const BandThreadLimit&) = delete;

private:
    int m_previous = 0;
};

// The number of threads a call asking for `threads` (0: one per processor
// at hand, within this thread's BandThreadLimit) uses for `count` items in
// bands of at least `minBand`.
inline int bandThreads(int count, int threads, int minBand)
{
    int wanted = threads;
    if (wanted <= 0) {
        wanted = platform::processorsAtHand();
        if (t_bandThreadLimit > 0)
            wanted = std::min(wanted, t_bandThreadLimit);
    }
    return std::clamp(wanted, 1, std::max(1, count / std::max(1, minBand)));
}

// Runs `band(begin, end)` over 0 .. count split into contiguous bands, one per
// thread (see bandThreads); returns when every band is done. The bands
// depend only on count and the thread count; a band whose thread cannot be
// started runs on this thread.
template <typename BandFn> void forEachBand(int count, int threads, int minBand, const BandFn& band)
{
    const int n = bandThreads(count, threads, minBand);
    if (n == 1) {
        band(0, count);
        return;
    }
    const auto edge = [&](int t) { return int(static_cast<long long>(count) * t / n); };
    std::vector<std::thread> workers;
    workers.reserve(size_t(n - 1));
    int started = 1;
    for (; started < n; ++started) {
        try {
            workers.emplace_back([&, t = started] { band(edge(t), edge(t + 1)); });
        } catch (const std::system_error&) {
            break;
        }
    }
    for (int t = started; t < n; ++t)
        band(edge(t), edge(t + 1));
    band(0, edge(1));
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace kivrel
