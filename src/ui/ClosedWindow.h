#pragma once

#include <QPointer>
#include <QWidget>

namespace kivrel::ui {

// A window made with Qt::WA_DeleteOnClose that accepted its close is deleted
// once the close's event is over: Qt takes the attribute off as it schedules
// the deletion. Shown again before then, it would go a moment later with
// whatever it was just given, so the slot that keeps it forgets it and the
// caller makes a new one.
template <class W> void forgetClosedWindow(QPointer<W>& slot)
{
    if (slot && !slot->testAttribute(Qt::WA_DeleteOnClose))
        slot = nullptr;
}

} // namespace kivrel::ui
