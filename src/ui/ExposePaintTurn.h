#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace kivrel::ui {

// Paints a window's next expose on a turn of the event loop of its own.
// When a window is mapped, the window system's answers to it (its frame,
// position and state, each asked for and waited on) and its expose arrive
// together, and the toolkit paints the whole window inside the same turn:
// for a large window the waits and the paint held the loop as long as both.
// Armed, the helper takes the next exposes of the window and hands one for
// the whole window on a millisecond later, so the input and timers in
// between are served first. A window made invisible meanwhile is not
// painted.
class ExposePaintTurn final : public QObject {
public:
    // Owned by `window`, a top-level widget.
    explicit ExposePaintTurn(QWidget* window);

    // The next exposes of the window's native window paint a turn later.
    // Called as the window is shown from hidden, once it has its native
    // window; does nothing before.
    void arm();

    bool armed() const { return m_armed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handOn();
    QWidget* window() const;

    QPointer<QWindow> m_handle;
    bool m_armed = false;
    bool m_waiting = false;
    bool m_handing = false;
};

} // namespace kivrel::ui
