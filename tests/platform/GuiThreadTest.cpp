// Handing a worker's result back to the GUI thread: the call runs there,
// later, in order with everything else queued there; it is dropped when its
// object goes first, and nothing at all is queued without an application.

#include "platform/GuiThread.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

using kivrel::platform::onGuiThread;

namespace {

// A call handed over before the application exists, with its object alive
// all along: were it queued anyway, the application's first round of events
// would run it.
struct EarlyCall {
    QObject object;
    bool ran = false;
};

EarlyCall& earlyCall()
{
    static EarlyCall call;
    return call;
}

// Runs `hand` on the GUI thread itself or on a worker that has ended by the
// time this returns.
void handOver(bool fromWorker, const std::function<void()>& hand)
{
    if (fromWorker)
        std::thread(hand).join();
    else
        hand();
}

// Waits until everything queued on the GUI thread so far has run.
bool drainGuiThread()
{
    QObject marker;
    bool reached = false;
    onGuiThread(QPointer<QObject>(&marker), [&reached](QObject*) { reached = true; });
    return kivrel::test::waitUntil([&] { return reached; });
}

} // namespace

void kivrelTestBeforeApplication()
{
    EarlyCall& call = earlyCall();
    onGuiThread(QPointer<QObject>(&call.object), [&call](QObject*) { call.ran = true; });
}

TEST(GuiThread, RunsLaterOnTheGuiThreadInOrderWithOtherQueuedCalls)
{
    for (const bool fromWorker : { false, true }) {
        SCOPED_TRACE(fromWorker ? "handed over from a worker" : "handed over on the GUI thread");
        QObject receiver;
        const QPointer<QObject> guard(&receiver);
        std::vector<int> order;
        std::vector<QObject*> objects;
        std::vector<QThread*> threads;
        const auto record = [&](int step) {
            return [&, step](QObject* object) {
                order.push_back(step);
                objects.push_back(object);
                threads.push_back(QThread::currentThread());
            };
        };
        handOver(fromWorker, [&] {
            onGuiThread(guard, record(1));
            QMetaObject::invokeMethod(
                qApp, [&] { order.push_back(2); }, Qt::QueuedConnection);
            onGuiThread(guard, record(3));
        });
        EXPECT_TRUE(order.empty());
        // Queued on the application, not on the object: a flush of the
        // object's own queued calls leaves them waiting.
        QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
        EXPECT_TRUE(order.empty());
        ASSERT_TRUE(kivrel::test::waitUntil([&] { return order.size() == 3; }));
        EXPECT_EQ(order, (std::vector<int> { 1, 2, 3 }));
        EXPECT_EQ(objects, (std::vector<QObject*> { &receiver, &receiver }));
        EXPECT_EQ(threads, (std::vector<QThread*> { qApp->thread(), qApp->thread() }));
    }
}

TEST(GuiThread, DroppedWhenTheObjectGoesFirst)
{
    const struct {
        const char* name;
        bool goneBeforeHandOver;
    } cases[] = {
        { "gone before the call is handed over", true },
        { "gone while the call waits in the queue", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto receiver = std::make_unique<QObject>();
        const QPointer<QObject> guard(receiver.get());
        if (c.goneBeforeHandOver)
            receiver.reset();
        bool ran = false;
        std::thread([&] { onGuiThread(guard, [&ran](QObject*) { ran = true; }); }).join();
        receiver.reset();
        ASSERT_TRUE(drainGuiThread());
        EXPECT_FALSE(ran);
    }
}

TEST(GuiThread, NothingIsQueuedWithoutAnApplication)
{
    ASSERT_TRUE(drainGuiThread());
    EXPECT_FALSE(earlyCall().ran);
}
