#pragma once

#include "support/EventSpin.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QElapsedTimer>
#include <QWidget>

#include <functional>

namespace kivrel::test {

// Raises `window` and asks for the focus, again every two seconds: a window
// manager that is busy or just starting may pass over a request made as the
// window maps. With `settled`, also until that holds (what the window
// manager says, say). False when it never became the active window (a
// hang).
inline bool activateWindow(QWidget* window, const std::function<bool()>& settled = {})
{
    QElapsedTimer asked;
    asked.start();
    window->raise();
    window->activateWindow();
    const auto done = [&] { return window->isActiveWindow() && (!settled || settled()); };
    return waitUntil([&] {
        if (!done() && asked.elapsed() > 2000) {
            window->activateWindow();
            asked.restart();
        }
        return done();
    });
}

// activateWindow until the window manager names `window` active and the
// server gives it the keys. Qt counts its window active as soon as it gives
// it the focus itself; a busy window manager still handling the close of a
// window before (another test's on this desktop) may then take the focus
// away in its fallback, with keys sent meanwhile lost. The manager handles
// events in order: once it names this window active, that is behind it.
inline bool activateWindowForKeys(QWidget* window, const XTestInput& input)
{
    return activateWindow(window, [&] {
        const auto own = static_cast<unsigned>(window->winId());
        return input.activeWindow() == own && input.inputFocus() == own;
    });
}

// Active as far as keys go: a window the manager handles (see
// activateWindowForKeys) once it names it active and the server gives it the
// keys, one it leaves alone (a popup, a tool tip) once Qt says so.
inline bool activateForKeys(QWidget* window, const XTestInput& input)
{
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip
        || window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
        return activateWindow(window);
    return activateWindowForKeys(window, input);
}

// A real click on `widget` at `at` (its centre when left out), with the
// events before and after it handled.
inline void clickWidget(XTestInput& input, QWidget* widget, QPoint at = QPoint(-1, -1))
{
    pumpEvents(30);
    input.click(widget->mapToGlobal(at.x() < 0 ? widget->rect().center() : at));
    pumpEvents(30);
}

} // namespace kivrel::test
