#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>

namespace kivrel::test {

// Watches the input that reaches a window, before its widgets handle it, so
// a test can wait until Qt has really delivered what it sent through the X
// server instead of hoping a fixed pause was long enough.
class DeliveredInput : public QObject {
public:
    QPoint lastMove { -1, -1 };
    int releases = 0;
    int wheels = 0;
    int keyReleases = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            lastMove = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            break;
        case QEvent::MouseButtonRelease:
            lastMove = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            ++releases;
            break;
        case QEvent::Wheel:
            ++wheels;
            break;
        case QEvent::KeyRelease:
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                ++keyReleases;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace kivrel::test
