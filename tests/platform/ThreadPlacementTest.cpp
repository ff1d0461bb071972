// Moving a thread off a processor: it leaves when it is on that processor
// and may run elsewhere, and in every case keeps the processors it may use.

#include "platform/ThreadPlacement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

cpu_set_t allowedProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof(set), &set);
    return set;
}

// How often the kernel has moved the calling thread between processors
// (-1 where it does not say).
long migrations()
{
    std::ifstream sched("/proc/thread-self/sched");
    for (std::string line; std::getline(sched, line);) {
        if (line.rfind("se.nr_migrations", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    }
    return -1;
}

} // namespace

TEST(ThreadPlacement, LeavingAProcessorKeepsTheAllowedOnes)
{
    const cpu_set_t own = allowedProcessors();
    std::vector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &own))
            processors.push_back(cpu);
    }
    if (processors.size() < 2)
        GTEST_SKIP() << "this test runs on one processor";
    const struct {
        const char* name;
        int allowed; // the first this many of this process's processors
        bool leaveTheCurrent; // else another processor is named
        bool moves;
    } cases[] = {
        { "on the named processor", 2, true, true },
        { "on another processor", 2, false, false },
        { "with nowhere else to go", 1, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::thread([&] {
            cpu_set_t allowed;
            CPU_ZERO(&allowed);
            for (int i = 0; i < c.allowed; ++i)
                CPU_SET(processors[std::size_t(i)], &allowed);
            ASSERT_EQ(sched_setaffinity(0, sizeof(allowed), &allowed), 0);
            const int current = sched_getcpu();
            const int named = c.leaveTheCurrent ? current
                : current == processors[0]      ? processors[1]
                                                : processors[0];
            const long before = migrations();
            kivrel::platform::leaveProcessor(named);
            const cpu_set_t after = allowedProcessors();
            EXPECT_TRUE(CPU_EQUAL(&after, &allowed)) << "the allowed processors changed";
            if (c.moves && before >= 0) {
                EXPECT_GT(migrations(), before) << "the thread stayed on processor " << named;
            }
        }).join();
    }
}
