#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kivrel::platform {

// One worker thread running posted tasks in order. The destructor runs what
// is still queued, then joins.
class SerialQueue {
public:
    explicit SerialQueue(const char* name);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void post(std::function<void()> task);
    // Runs `task` on the queue and waits for it; runs it directly when
    // called from the queue itself.
    void sync(const std::function<void()>& task);
    bool isCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    void run(const char* name);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_tasks;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace kivrel::platform
