#pragma once

// A block near the lower left corner of one monitor, read by a second X
// client, clear of the windows a fresh start or a dialog opens in the
// middle: the capture overlay shows the frozen screen dimmed, so the block
// changes when the overlay's first paint is on the screen and comes back
// when the overlay closes.

#include "BenchXClient.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

// Whether `condition` held within `timeoutMs`, polled every half
// millisecond.
template <typename Condition> bool pollUntil(Condition condition, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::usleep(500);
    }
    return true;
}

struct ScreenWatch {
    BenchXClient& x;
    int px = 0;
    int py = 0;
    QByteArray idle;

    // Puts the pointer in the middle of `monitor`, where the overlay opens.
    ScreenWatch(BenchXClient& client, const xcb_rectangle_t& monitor)
        : x(client)
        , px(monitor.x + 64)
        , py(monitor.y + monitor.height - 128)
    {
        x.moveTo(monitor.x + monitor.width / 2, monitor.y + monitor.height / 2);
    }

    // The screen once it has stopped changing: a window of the fresh start
    // (such as the welcome window) may still be painting.
    void settle()
    {
        idle = x.sample(px, py);
        for (int i = 0; i < 50; ++i) {
            QThread::msleep(300);
            const QByteArray now = x.sample(px, py);
            if (now == idle)
                return;
            idle = now;
        }
    }
    bool changed() { return x.sample(px, py) != idle; }

    // Escape, then the screen as it was.
    bool close()
    {
        x.tap(XK_Escape, false);
        return pollUntil([this] { return !changed(); });
    }
};
