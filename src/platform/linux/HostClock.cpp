#include "platform/HostClock.h"

#include <ctime>

namespace kivrel::platform {

double hostNowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

} // namespace kivrel::platform
