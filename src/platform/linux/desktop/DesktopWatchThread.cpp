#include "platform/linux/desktop/DesktopWatchThread.h"

#include <glib.h>

#include <algorithm>
#include <thread>

namespace kivrel::platform::xdesk {

struct DesktopWatchThread::Private {
    GMainContext* context = g_main_context_new();
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    std::thread thread;

    ~Private()
    {
        g_main_loop_unref(loop);
        g_main_context_unref(context);
    }
};

namespace {

gboolean runPostedJob(gpointer data)
{
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void deletePostedJob(gpointer data)
{
    delete static_cast<std::function<void()>*>(data);
}

} // namespace

DesktopWatchThread& DesktopWatchThread::instance()
{
    static DesktopWatchThread thread;
    return thread;
}

DesktopWatchThread::DesktopWatchThread()
    : d(std::make_unique<Private>())
{
    d->thread = std::thread([p = d.get()] {
        g_main_context_push_thread_default(p->context);
        g_main_loop_run(p->loop);
        g_main_context_pop_thread_default(p->context);
    });
}

DesktopWatchThread::~DesktopWatchThread()
{
    GMainLoop* loop = d->loop;
    post([loop] { g_main_loop_quit(loop); });
    if (d->thread.joinable())
        d->thread.join();
}

void DesktopWatchThread::post(std::function<void()> job)
{
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    attach(source, std::move(job));
}

void DesktopWatchThread::postAfter(int delayMs, std::function<void()> job)
{
    attach(g_timeout_source_new(guint(std::max(0, delayMs))), std::move(job));
}

void DesktopWatchThread::attach(GSource* source, std::function<void()> job)
{
    g_source_set_callback(source, runPostedJob, new std::function<void()>(std::move(job)), deletePostedJob);
    g_source_attach(source, d->context);
    g_source_unref(source);
}

GMainContext* DesktopWatchThread::context() const
{
    return d->context;
}

} // namespace kivrel::platform::xdesk
