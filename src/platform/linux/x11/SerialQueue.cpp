#include "platform/linux/x11/SerialQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include <pthread.h>

namespace kivrel::platform::x11 {

struct SerialQueue::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> tasks;
    bool quit = false;
    // A task runs and has not said it is nearly done.
    bool busy = false;
};

thread_local SerialQueue::State* SerialQueue::s_current = nullptr;

SerialQueue::SerialQueue(const char* name, Ending ending)
    : m_ending(ending)
    , m_state(std::make_shared<State>())
    , m_thread([state = m_state, name] { run(state, name); })
    , m_threadId(m_thread.get_id())
{ }

SerialQueue::~SerialQueue()
{
    // Dropped tasks are freed outside the lock (what they hold may post
    // elsewhere as it goes) and before the join.
    std::deque<std::function<void()>> dropped;
    bool join = true;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->quit = true;
        if (m_ending == Ending::DropQueued) {
            dropped.swap(m_state->tasks);
            join = !m_state->busy;
        }
    }
    m_state->changed.notify_all();
    dropped.clear();
    if (join)
        m_thread.join();
    else
        m_thread.detach();
}

void SerialQueue::post(std::function<void()> task)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->tasks.push_back(std::move(task));
    }
    m_state->changed.notify_one();
}

void SerialQueue::sync(const std::function<void()>& task)
{
    if (isCurrent()) {
        task();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;
    post([&] {
        task();
        std::lock_guard lock(doneMutex);
        done = true;
        doneChanged.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneChanged.wait(lock, [&] { return done; });
}

void SerialQueue::nearlyDone()
{
    State* state = s_current;
    if (!state)
        return;
    std::lock_guard lock(state->mutex);
    state->busy = false;
}

void SerialQueue::run(const std::shared_ptr<State>& state, const char* name)
{
    pthread_setname_np(pthread_self(), name);
    s_current = state.get();
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->changed.wait(lock, [&] { return state->quit || !state->tasks.empty(); });
        if (state->tasks.empty())
            return;
        std::function<void()> task = std::move(state->tasks.front());
        state->tasks.pop_front();
        state->busy = true;
        lock.unlock();
        task();
        // Freed before the thread counts as idle: an owner that joins it
        // then finds nothing of the task left.
        task = nullptr;
        lock.lock();
        state->busy = false;
    }
}

} // namespace kivrel::platform::x11
