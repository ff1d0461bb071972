#pragma once

#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QWidget>

namespace kivrel::test {

// Raises `window` and asks for the focus, again every two seconds: a window
// manager that is busy or just starting may pass over a request made as the
// window maps. False when it never became the active window (a hang).
inline bool activateWindow(QWidget* window)
{
    QElapsedTimer asked;
    asked.start();
    window->raise();
    window->activateWindow();
    return waitUntil([&] {
        if (!window->isActiveWindow() && asked.elapsed() > 2000) {
            window->activateWindow();
            asked.restart();
        }
        return window->isActiveWindow();
    });
}

} // namespace kivrel::test
