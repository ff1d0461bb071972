// The serial queue: tasks run in order on one thread of its own, and its two
// endings, one running what is still queued, one dropping it without
// waiting for the running task (whose thread then ends by itself).

#include "platform/linux/x11/SerialQueue.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <unistd.h>

namespace {

using kivrel::platform::x11::SerialQueue;
using kivrel::test::kHangGuardMs;

// Opened once, from any thread. Waiting for it gives up after the hang
// guard, so a test that would wait forever fails instead.
class Gate {
public:
    void open()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    bool wait()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kHangGuardMs), [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

bool threadExists(pid_t tid)
{
    return std::filesystem::exists("/proc/self/task/" + std::to_string(tid));
}

} // namespace

TEST(SerialQueue, RunsTasksInOrderOnOneThreadOfItsOwn)
{
    SerialQueue queue("kivrel-queue");
    // Touched by the tasks only; read once `sync` has returned.
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    int onQueue = 0;
    constexpr int kPosted = 50;
    for (int i = 0; i < kPosted; ++i) {
        queue.post([&, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
            onQueue += queue.isCurrent() ? 1 : 0;
        });
    }
    char name[16] = {};
    bool innerRan = false;
    queue.sync([&] {
        pthread_getname_np(pthread_self(), name, sizeof(name));
        // From the queue itself: runs at once instead of waiting behind the
        // task that asks for it.
        queue.sync([&] { innerRan = queue.isCurrent(); });
        order.push_back(kPosted);
    });

    std::vector<int> expected;
    for (int i = 0; i <= kPosted; ++i)
        expected.push_back(i);
    EXPECT_EQ(order, expected);
    ASSERT_EQ(threads.size(), std::size_t(kPosted));
    for (const std::thread::id& thread : threads) {
        EXPECT_EQ(thread, threads.front());
        EXPECT_NE(thread, std::this_thread::get_id());
    }
    EXPECT_EQ(onQueue, kPosted);
    EXPECT_FALSE(queue.isCurrent());
    EXPECT_TRUE(innerRan);
    EXPECT_STREQ(name, "kivrel-queue");
}

// One task runs, held until the test lets it go, and three more wait behind
// it when the owner ends the queue (on a thread of its own, so that an end
// that wrongly waits fails the test instead of hanging it).
TEST(SerialQueue, EndingsRunOrDropWhatIsQueued)
{
    const struct {
        const char* name;
        SerialQueue::Ending ending;
        bool nearlyDone; // the running task says so before it is held
        bool endWaits; // the end returns only after the running task
        bool queuedRun;
    } cases[] = {
        { "running what is queued", SerialQueue::Ending::RunQueued, false, true, true },
        { "dropping what is queued", SerialQueue::Ending::DropQueued, false, false, false },
        { "dropping, the running task nearly done", SerialQueue::Ending::DropQueued, true, true, false },
    };
    constexpr int kQueued = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gate started;
        Gate release;
        std::atomic<pid_t> tid = 0;
        std::atomic<bool> outwaited = false;
        std::atomic<bool> runningFinished = false;
        std::atomic<int> queuedRan = 0;
        auto queue = std::make_unique<SerialQueue>("kivrel-queue", c.ending);
        queue->post([&, nearlyDone = c.nearlyDone] {
            tid = gettid();
            if (nearlyDone)
                SerialQueue::nearlyDone();
            started.open();
            outwaited = !release.wait();
            runningFinished = true;
        });
        auto held = std::make_shared<int>(0); // held by the queued tasks only
        const std::weak_ptr<int> heldByQueued = held;
        for (int i = 0; i < kQueued; ++i)
            queue->post([&queuedRan, held] { ++queuedRan; });
        held.reset();
        ASSERT_TRUE(started.wait());

        Gate ending;
        auto ended = std::async(std::launch::async, [&] {
            ending.open();
            queue.reset();
            return runningFinished.load();
        });
        ASSERT_TRUE(ending.wait());
        if (!c.queuedRun) {
            // Freed by the end itself, before the running task is let go.
            EXPECT_TRUE(kivrel::test::waitUntil([&] { return heldByQueued.expired(); }))
                << "queued tasks were kept";
        }
        if (!c.endWaits) {
            EXPECT_EQ(ended.wait_for(std::chrono::milliseconds(kHangGuardMs)), std::future_status::ready)
                << "the end waited for the running task";
        }
        release.open();
        const bool finishedBeforeTheEnd = ended.get();
        if (c.endWaits)
            EXPECT_TRUE(finishedBeforeTheEnd) << "the end returned while the task still ran";
        else
            EXPECT_FALSE(finishedBeforeTheEnd);

        // The thread ends once its task has: by the join, or by itself.
        EXPECT_TRUE(kivrel::test::waitUntil([&] { return !threadExists(tid); })) << "the thread was left";
        EXPECT_TRUE(runningFinished);
        EXPECT_FALSE(outwaited);
        EXPECT_EQ(queuedRan, c.queuedRun ? kQueued : 0);
        EXPECT_TRUE(heldByQueued.expired()) << "queued tasks were kept";
    }
}
