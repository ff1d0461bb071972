#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kivrel::platform::x11 {

// A fixed crew of threads that wait parked between batches of tasks: for
// work that recurs (every screenshot's conversion), where starting threads
// anew each time maps and frees their stacks every time. Used by one thread
// at a time; the destructor lets the posted tasks finish and ends the crew.
class ParkedThreads {
public:
    explicit ParkedThreads(const char* name);
    ~ParkedThreads();
    ParkedThreads(const ParkedThreads&) = delete;
    ParkedThreads& operator=(const ParkedThreads&) = delete;

    // Makes threads until there are at least `count`; never ends any.
    void reserve(int count);
    int size() const { return static_cast<int>(m_threads.size()); }
    // Runs `task` on the first thread free.
    void post(std::function<void()> task);
    // Returns once every task posted so far has run.
    void waitForAll();

private:
    void run();

    const char* m_name = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_allDone;
    std::deque<std::function<void()>> m_tasks;
    // Posted and not yet finished.
    int m_unfinished = 0;
    bool m_quit = false;
    std::vector<std::thread> m_threads;
};

} // namespace kivrel::platform::x11
