#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPointF>

namespace kivrel::ui {

// A left-button press that becomes a window move or resize only once the
// pointer has travelled the drag distance, so that a plain click stays a
// click (and a double click can still maximise).
class PendingPress {
public:
    // Takes a left-button press; false for any other button.
    bool press(const QMouseEvent* event)
    {
        if (event->button() != Qt::LeftButton)
            return false;
        m_active = true;
        m_at = event->globalPosition();
        return true;
    }

    // True once, when the held pointer has travelled far enough.
    bool travelled(const QMouseEvent* event)
    {
        if (!m_active || !(event->buttons() & Qt::LeftButton)
            || (event->globalPosition() - m_at).manhattanLength() < QApplication::startDragDistance())
            return false;
        m_active = false;
        return true;
    }

    void cancel() { m_active = false; }

private:
    QPointF m_at;
    bool m_active = false;
};

} // namespace kivrel::ui
