#include "record/session/OwnClicks.h"

#include "platform/HostClock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QRegion>
#include <QWindow>

#include <cmath>

namespace kivrel::record {

namespace {

using Record = platform::InputEventRecord;

// How far a noted press may lie from the monitor's, in place and time.
constexpr double kSamePointDistance = 1.5;
constexpr double kSamePressMs = 1000;

qint32 monitorButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    default:
        return 3;
    }
}

} // namespace

bool ownWindowAt(const QPointF& globalPos)
{
    const QPoint point = globalPos.toPoint();
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    for (const QWindow* window : windows) {
        if (!window->isVisible() || window->flags().testFlag(Qt::WindowTransparentForInput))
            continue;
        if (!window->frameGeometry().contains(point))
            continue;
        const QRegion shape = window->mask();
        if (!shape.isEmpty() && !shape.contains(point - window->geometry().topLeft()))
            continue;
        return true;
    }
    return false;
}

OwnClicks::~OwnClicks()
{
    stop();
}

void OwnClicks::start()
{
    m_presses.clear();
    if (!m_watching && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_watching = true;
    }
}

void OwnClicks::stop()
{
    if (m_watching && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_watching = false;
}

void OwnClicks::hear(const Record& event)
{
    if (event.kind == Record::Press && ownWindowAt(event.pos))
        m_presses.append({ event.hostMs, event.pos, event.button });
}

void OwnClicks::sawOwnPress(const QPointF& globalPos, qint32 button, double hostMs)
{
    m_presses.append({ hostMs, globalPos, button });
}

bool OwnClicks::eventFilter(QObject* watched, QEvent* event)
{
    // Every press reaches the native window first, once.
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType()) {
        const auto* press = static_cast<const QMouseEvent*>(event);
        sawOwnPress(press->globalPosition(), monitorButton(press->button()), platform::hostNowMs());
    }
    return false;
}

void OwnClicks::drop(QList<Record>& events) const
{
    if (m_presses.isEmpty())
        return;
    QList<bool> used(m_presses.size(), false);
    const auto ownPress = [&](const Record& event) {
        for (qsizetype p = 0; p < m_presses.size(); ++p) {
            const Press& press = m_presses[p];
            if (used[p] || press.button != event.button
                || std::abs(press.hostMs - event.hostMs) > kSamePressMs
                || QLineF(press.pos, event.pos).length() > kSamePointDistance)
                continue;
            used[p] = true;
            return true;
        }
        return false;
    };
    QList<bool> gone(events.size(), false);
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (events[i].kind != Record::Press || gone[i] || !ownPress(events[i]))
            continue;
        gone[i] = true;
        for (qsizetype j = i + 1; j < events.size(); ++j) {
            if (events[j].kind == Record::Release && events[j].button == events[i].button && !gone[j]) {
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
