#pragma once

// A desktop to record, on one monitor: a text page in a framed window and a
// small note window above it. Started, it comes to life as a user's desktop
// does: words typed into the page (real key presses through XTest), the
// page scrolled with the wheel now and then, the note window moved about.
// Not started, it is the same desktop standing still.

#include "support/XTestInput.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRect>
#include <QTimer>

namespace kivrel::test {

class DesktopActivity {
public:
    // Shows the windows on `monitor` (global coordinates) and gives the page
    // the keyboard focus; ready() says when that is done.
    explicit DesktopActivity(const QRect& monitor);
    bool ready() const { return m_ready; }

    // One step every `intervalMs`: a key, and the note moved further; the wheel
    // every fifth step.
    void start(int intervalMs = 100);
    void stop() { m_timer.stop(); }
    int steps() const { return m_step; }

private:
    void step();

    QRect m_monitor;
    QPlainTextEdit m_page;
    QLabel m_note;
    XTestInput m_input;
    QTimer m_timer;
    int m_step = 0;
    bool m_ready = false;
};

} // namespace kivrel::test
