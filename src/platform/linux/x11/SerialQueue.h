#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace kivrel::platform::x11 {

// One worker thread running posted tasks in order, parked between them. How
// it ends is chosen when it is made:
// - `Ending::RunQueued`: the destructor runs what is still queued, then joins.
//   The recording writer's: every frame and step posted reaches the file
//   before it closes.
// - `Ending::DropQueued`: the destructor drops what is queued and does not
//   wait for a running task; that one finishes on the thread, which then
//   ends by itself (it is not joined by the owner). An idle thread is joined.
//   The screen capturer's: a grab held up by the X server must not hold up
//   the capturer's end. Its tasks keep what they use alive themselves (by
//   shared pointers), since they may outlive the owner.
class SerialQueue {
public:
    enum class Ending { RunQueued, DropQueued };

    // `name` names the thread; it must outlive the thread (a literal).
    explicit SerialQueue(const char* name, Ending ending = Ending::RunQueued);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void post(std::function<void()> task);
    // Runs `task` on the queue and waits for it; runs it directly when
    // called from the queue itself.
    void sync(const std::function<void()>& task);
    bool isCurrent() const { return std::this_thread::get_id() == m_threadId; }

    // Called by a running task, on its queue's thread: what is left of it
    // is short (handing over its answer), so a `DropQueued` ending from now
    // on waits for it and joins the thread instead of leaving it to end
    // alone. Nothing on any other thread.
    static void nearlyDone();

private:
    struct State;
    static void run(const std::shared_ptr<State>& state, const char* name);

    // The state of the queue whose thread this is; null on other threads.
    static thread_local State* s_current;

    Ending m_ending = Ending::RunQueued;
    // Shared with the thread, which may outlive this object.
    std::shared_ptr<State> m_state;
    std::thread m_thread;
    std::thread::id m_threadId;
};

} // namespace kivrel::platform::x11
