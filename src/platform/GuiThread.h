#pragma once

#include "platform/HandOver.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <utility>

namespace kivrel::platform {

// Runs `call(object)` on the GUI thread, later, when `guard` still points to
// a living object; does nothing once the object or the application is gone.
// Callable from any thread. The call is queued on the application object, so
// it runs in order with everything else queued on the GUI thread; a flush of
// one object's queued calls (sendPostedEvents on that object) does not take
// it. Make the guard on the object's own thread, before a job starts: a
// worker cannot safely point to an object that may be in its destructor.
template <typename T, typename Call> void onGuiThread(const QPointer<T>& guard, Call call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [guard, call = std::move(call), mark = HandOverMark()]() mutable {
            mark.take();
            if (guard)
                call(guard.data());
        },
        Qt::QueuedConnection);
}

} // namespace kivrel::platform
