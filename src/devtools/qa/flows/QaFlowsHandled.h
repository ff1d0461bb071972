#pragma once

#include "devtools/qa/flows/QaFlows.h"

#include <QObject>
#include <QPoint>

#include <optional>

class QEventLoop;

namespace kivrel {

// A wait on the handling of input instead of a fixed time: after a piece
// of input an operation of the flow suite posted (QaFlowsState::
// awaitHandled), events are processed until the last Qt event the server
// makes of it has been delivered to one of the application's windows, and
// then until everything that delivery queued at normal or low priority
// (the widgets' repaints among it) has run. Work handed to other threads
// or to timers is not waited for. A pointer move to the pixel the pointer
// is already on makes no event and waits for none.
//
// Lives on the GUI thread; filters the application's events while it
// exists.
class QaFlowsHandledWait : public QObject {
public:
    // `limitMs`: how long one piece of input may take to arrive.
    explicit QaFlowsHandledWait(int limitMs = 10000);
    ~QaFlowsHandledWait() override;
    QaFlowsHandledWait(const QaFlowsHandledWait&) = delete;
    QaFlowsHandledWait& operator=(const QaFlowsHandledWait&) = delete;

    void operator()(const QaFlowsPosted& posted);

    // Waits whose input never arrived within the limit.
    int timeouts() const { return m_timeouts; }
    // Waits so far, one per piece of input.
    int waits() const { return m_waits; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Seen {
        int presses = 0;
        int releases = 0;
        int moves = 0;
        int keys = 0;
        int wheels = 0;
    };
    bool arrived() const;
    // Runs the event loop until `done` holds (checked after every event the
    // filter or the marker sees) or the limit passed; whether it holds.
    bool runUntil(bool (QaFlowsHandledWait::*done)() const);
    bool markerBack() const { return m_markerBack; }

    int m_limitMs;
    Seen m_seen;
    Seen m_base;
    QPoint m_lastMove;
    std::optional<QaFlowsPosted> m_awaited;
    std::optional<QPoint> m_pointer;
    bool m_markerBack = false;
    QEventLoop* m_loop = nullptr;
    bool (QaFlowsHandledWait::*m_done)() const = nullptr;
    int m_timeouts = 0;
    int m_waits = 0;
};

} // namespace kivrel
