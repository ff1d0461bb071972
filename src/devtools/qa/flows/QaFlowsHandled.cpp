#include "devtools/qa/flows/QaFlowsHandled.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

namespace kivrel {
namespace {

const QEvent::Type kMarker = QEvent::Type(QEvent::registerEventType());

bool movesPointer(QaFlowsPosted::Kind kind)
{
    using Kind = QaFlowsPosted::Kind;
    return kind == Kind::Press || kind == Kind::Move || kind == Kind::Release || kind == Kind::Wheel;
}

} // namespace

QaFlowsHandledWait::QaFlowsHandledWait(int limitMs)
    : m_limitMs(limitMs)
{
    QCoreApplication::instance()->installEventFilter(this);
}

QaFlowsHandledWait::~QaFlowsHandledWait()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void QaFlowsHandledWait::operator()(const QaFlowsPosted& posted)
{
    using Kind = QaFlowsPosted::Kind;
    ++m_waits;
    const QPoint target = posted.global.toPoint();
    // The server reports no motion to the pixel the pointer is on.
    const bool standsStill = posted.kind == Kind::Move && m_pointer && *m_pointer == target;
    if (posted.kind != Kind::Nothing && !standsStill) {
        m_awaited = posted;
        m_base = m_seen;
        if (!runUntil(&QaFlowsHandledWait::arrived))
            ++m_timeouts;
        m_awaited.reset();
    }
    if (movesPointer(posted.kind))
        m_pointer = target;
    // What the delivery queued comes before a marker posted after it at the
    // lowest priority.
    m_markerBack = false;
    QCoreApplication::postEvent(this, new QEvent(kMarker), Qt::LowEventPriority);
    runUntil(&QaFlowsHandledWait::markerBack);
}

bool QaFlowsHandledWait::arrived() const
{
    if (!m_awaited)
        return false;
    using Kind = QaFlowsPosted::Kind;
    switch (m_awaited->kind) {
    case Kind::Nothing:
        return true;
    case Kind::Press:
        return m_seen.presses > m_base.presses;
    case Kind::Release:
        return m_seen.releases > m_base.releases;
    case Kind::Move: {
        const QPoint off = m_lastMove - m_awaited->global.toPoint();
        return m_seen.moves > m_base.moves && off.manhattanLength() <= 1;
    }
    case Kind::Key:
        return m_seen.keys >= m_base.keys + m_awaited->keyEvents;
    case Kind::Wheel:
        return m_seen.wheels >= m_base.wheels + m_awaited->notches;
    }
    return false;
}

bool QaFlowsHandledWait::runUntil(bool (QaFlowsHandledWait::*done)() const)
{
    if ((this->*done)())
        return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(m_limitMs);
    m_loop = &loop;
    m_done = done;
    loop.exec();
    m_loop = nullptr;
    m_done = nullptr;
    return (this->*done)();
}

bool QaFlowsHandledWait::eventFilter(QObject* watched, QEvent* event)
{
    // Input from the server reaches a window before any of its widgets.
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        ++m_seen.presses;
        break;
    case QEvent::MouseButtonRelease:
        ++m_seen.releases;
        break;
    case QEvent::MouseMove:
        ++m_seen.moves;
        m_lastMove = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        ++m_seen.keys;
        break;
    case QEvent::Wheel:
        ++m_seen.wheels;
        break;
    default:
        return false;
    }
    // The loop ends once this event has been handled: the window gets it
    // before the loop looks at its exit.
    if (m_loop && m_done && (this->*m_done)())
        m_loop->quit();
    return false;
}

bool QaFlowsHandledWait::event(QEvent* event)
{
    if (event->type() != kMarker)
        return QObject::event(event);
    m_markerBack = true;
    if (m_loop && m_done == &QaFlowsHandledWait::markerBack)
        m_loop->quit();
    return true;
}

} // namespace kivrel
