#include "platform/linux/desktop/AtspiThread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <atspi/atspi.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace kivrel::platform::xdesk {

namespace {
constexpr size_t kMaxQueued = 4;
constexpr int kCallTimeoutMs = 250;
} // namespace

struct AtspiThread::Private {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    int asked = 0;
    bool quit = false;
    std::thread thread;

    void loop(bool qtRunsDefaultContext)
    {
        // The library runs on the default context, where it attaches its
        // connections by itself (the application connections it opens
        // later too), and this thread is the only one that runs it (see
        // GlibDefaultContext.h). Where Qt runs that context (its GLib event
        // dispatcher: a program that did not leave it), taking it would
        // stop Qt's loop for good: a context of its own then, as before,
        // where the bus connection moves and the application connections
        // do not.
        GMainContext* context = g_main_context_default();
        const bool owner = !qtRunsDefaultContext && g_main_context_acquire(context);
        if (!owner) {
            g_warning(
                "Kivrel: GLib's default main context is run elsewhere; accessibility calls may race it");
            context = g_main_context_new();
            g_main_context_push_thread_default(context);
        }
        const bool ready = atspi_init() <= 1; // 1: already set up
        if (ready) {
            if (!owner)
                atspi_set_main_context(context);
            atspi_set_timeout(kCallTimeoutMs, kCallTimeoutMs);
        }
        std::unique_lock lock(mutex);
        while (!quit) {
            // Let the library see the bus's signals (cache updates) between
            // jobs.
            lock.unlock();
            while (g_main_context_iteration(context, FALSE)) { }
            lock.lock();
            if (jobs.empty()) {
                wake.wait_for(lock, std::chrono::milliseconds(100));
                continue;
            }
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            if (ready)
                job();
            lock.lock();
        }
        lock.unlock();
        if (owner) {
            g_main_context_release(context);
        } else {
            g_main_context_pop_thread_default(context);
            g_main_context_unref(context);
        }
    }
};

AtspiThread& AtspiThread::instance()
{
    static AtspiThread thread;
    return thread;
}

AtspiThread::AtspiThread()
    : d(std::make_unique<Private>())
{
    // Asked here, on the first caller's thread, once the application exists.
    QCoreApplication* application = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher
        = application ? QAbstractEventDispatcher::instance(application->thread()) : nullptr;
    const bool qtRunsDefaultContext = dispatcher && dispatcher->inherits("QEventDispatcherGlib");
    d->thread = std::thread([p = d.get(), qtRunsDefaultContext] { p->loop(qtRunsDefaultContext); });
}

AtspiThread::~AtspiThread()
{
    {
        std::lock_guard lock(d->mutex);
        d->quit = true;
        d->jobs.clear();
    }
    d->wake.notify_all();
    if (d->thread.joinable())
        d->thread.join();
}

bool AtspiThread::run(std::function<void()> job, int budgetMs)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    {
        std::lock_guard lock(d->mutex);
        ++d->asked;
        if (d->jobs.size() >= kMaxQueued)
            return false;
        d->jobs.push_back([job = std::move(job), done] {
            job();
            done->set_value();
        });
    }
    d->wake.notify_all();
    return finished.wait_for(std::chrono::milliseconds(budgetMs)) == std::future_status::ready;
}

void AtspiThread::post(std::function<void()> job)
{
    {
        std::lock_guard lock(d->mutex);
        ++d->asked;
        d->jobs.push_back(std::move(job));
    }
    d->wake.notify_all();
}

int AtspiThread::jobsAsked() const
{
    std::lock_guard lock(d->mutex);
    return d->asked;
}

} // namespace kivrel::platform::xdesk
