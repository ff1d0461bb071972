#include "platform/linux/x11/ParkedThreads.h"

#include <pthread.h>

namespace kivrel::platform::x11 {

ParkedThreads::ParkedThreads(const char* name)
    : m_name(name)
{ }

ParkedThreads::~ParkedThreads()
{
    waitForAll();
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void ParkedThreads::reserve(int count)
{
    while (size() < count)
        m_threads.emplace_back([this] { run(); });
}

void ParkedThreads::post(std::function<void()> task)
{
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        ++m_unfinished;
    }
    m_wake.notify_one();
}

void ParkedThreads::waitForAll()
{
    std::unique_lock lock(m_mutex);
    m_allDone.wait(lock, [this] { return m_unfinished == 0; });
}

void ParkedThreads::run()
{
    pthread_setname_np(pthread_self(), m_name);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_tasks.empty(); });
        if (m_tasks.empty())
            return;
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
        if (--m_unfinished == 0)
            m_allDone.notify_all();
    }
}

} // namespace kivrel::platform::x11
