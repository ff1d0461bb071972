#pragma once

// Waits for a condition while the event loop runs without pauses. A Qt
// upload's data reaches the network thread a piece per turn of the loop, so
// the sleeps of waitUntil (QTest::qWaitFor) slow an upload to a trickle.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

namespace kivrel::test {

inline bool spinUntil(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition())
        return true;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition() || elapsed.elapsed() > timeoutMs)
            loop.quit();
    });
    check.start(5);
    loop.exec();
    return condition();
}

} // namespace kivrel::test
