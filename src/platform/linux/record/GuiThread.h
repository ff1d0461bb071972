#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace kivrel::platform {

// Runs `call(object)` on the GUI thread, later, when `guard` still points to
// a living object; does nothing once the object or the application is gone.
template <typename T, typename Call> void onGuiThread(const QPointer<T>& guard, Call call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [guard, call = std::move(call)]() mutable {
            if (guard)
                call(guard.data());
        },
        Qt::QueuedConnection);
}

} // namespace kivrel::platform
