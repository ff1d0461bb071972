#include "ui/ExposePaintTurn.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kivrel::ui {

ExposePaintTurn::ExposePaintTurn(QWidget* window)
    : QObject(window)
{ }

QWidget* ExposePaintTurn::window() const
{
    return static_cast<QWidget*>(parent());
}

void ExposePaintTurn::arm()
{
    QWindow* handle = window()->windowHandle();
    if (!handle)
        return;
    if (handle != m_handle) {
        if (m_handle)
            m_handle->removeEventFilter(this);
        m_handle = handle;
        handle->installEventFilter(this);
    }
    m_armed = true;
}

bool ExposePaintTurn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_handle || event->type() != QEvent::Expose || m_handing || !(m_armed || m_waiting))
        return false;
    // An expose that hides the window goes through as it comes.
    if (!m_handle->isExposed())
        return false;
    // The mapping's exposes (the window manager's framing brings more) all
    // wait for the one handed on.
    if (m_armed) {
        m_armed = false;
        m_waiting = true;
        // A timer, not a posted call: the loop runs posted calls in one go
        // with what it is doing, input and the other timers only after them.
        QTimer::singleShot(1, this, &ExposePaintTurn::handOn);
    }
    return true;
}

void ExposePaintTurn::handOn()
{
    m_waiting = false;
    if (!m_handle || !m_handle->isExposed() || !window()->isVisible())
        return;
    // The whole window: what a first expose asks for.
    QExposeEvent expose(QRegion(QRect(QPoint(), m_handle->size())));
    m_handing = true;
    QCoreApplication::sendEvent(m_handle, &expose);
    m_handing = false;
}

} // namespace kivrel::ui
