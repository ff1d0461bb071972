#pragma once

// This process's memory figures from /proc/self/status, for benchmarks that
// report peak memory.

#include <fstream>
#include <string>

namespace kivrel::bench {

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when absent.
inline long long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::string(field).size()));
    }
    return -1;
}

// Starts the peak (VmHWM) again from the current resident size.
inline void restartPeakRss()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace kivrel::bench
