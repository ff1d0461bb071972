#pragma once

#include <cstdint>
#include <ctime>

namespace kivrel::platform {

// Milliseconds of the host's monotonic clock. X server event times,
// PulseAudio and V4L2 time stamps run on the same clock, so input events,
// recorded frames and camera frames line up without conversion.
inline double hostNowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

// The same clock in whole nanoseconds.
inline std::int64_t hostNowNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace kivrel::platform
