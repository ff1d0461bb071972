#pragma once
// Waiting in benchmarks of GUI code: the event loop runs until a condition
// holds, checked whenever an event came and every `checkMs`, so the
// waiting costs the processor nothing.
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

namespace kivrel::bench {

inline bool waitFor(const std::function<bool()>& done, int limitMs = 60000, int checkMs = 1)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    check.setInterval(checkMs);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return done();
}

} // namespace kivrel::bench
