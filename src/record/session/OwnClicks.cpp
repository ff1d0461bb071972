#include "record/session/OwnClicks.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWindow>

namespace kivrel::record {

using Record = platform::InputEventRecord;

bool ownWindowAt(const QPointF& globalPos)
{
    const QPoint point = globalPos.toPoint();
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    for (const QWindow* window : windows) {
        if (!window->isVisible() || window->flags().testFlag(Qt::WindowTransparentForInput))
            continue;
        const QRect geometry = window->frameGeometry();
        if (!geometry.contains(point))
            continue;
        const QRegion shape = window->mask();
        if (!shape.isEmpty() && !shape.contains(point - window->geometry().topLeft()))
            continue;
        return true;
    }
    return false;
}

void OwnClicks::hear(const Record& event)
{
    if (event.kind == Record::Press && ownWindowAt(event.pos))
        m_presses.append({ event.hostMs, event.pos, event.button });
}

void OwnClicks::drop(QList<Record>& events) const
{
    if (m_presses.isEmpty())
        return;
    QList<bool> gone(events.size(), false);
    for (const Press& press : m_presses) {
        qsizetype i = 0;
        while (i < events.size()
            && !(events[i].kind == Record::Press && events[i].hostMs == press.hostMs
                && events[i].pos == press.pos && events[i].button == press.button && !gone[i]))
            ++i;
        if (i == events.size())
            continue;
        gone[i] = true;
        for (qsizetype j = i + 1; j < events.size(); ++j) {
            if (events[j].kind == Record::Release && events[j].button == press.button && !gone[j]) {
                gone[j] = true;
                break;
            }
        }
    }
    QList<Record> kept;
    kept.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (!gone[i])
            kept.append(events[i]);
    }
    events = std::move(kept);
}

} // namespace kivrel::record
