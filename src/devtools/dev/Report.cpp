#include "devtools/dev/Report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include <cstdio>

namespace kivrel {

QTextStream& stdoutStream()
{
    static QTextStream stream(stdout);
    return stream;
}

QString CheckReporter::checkLine(const QString& text, bool passed, const QString& detail)
{
    QString line = (passed ? QStringLiteral("OK   ") : QStringLiteral("FAIL ")) + text;
    if (!detail.isEmpty())
        line += QStringLiteral("  [") + detail + u']';
    return line;
}

bool CheckReporter::check(const QString& text, bool passed, const QString& detail)
{
    stdoutStream() << checkLine(text, passed, detail) << '\n';
    stdoutStream().flush();
    if (!passed)
        ++m_failures;
    return passed;
}

void CheckReporter::note(const QString& text)
{
    stdoutStream() << "NOTE " << text << '\n';
    stdoutStream().flush();
}

int CheckReporter::finish(const QString& suite)
{
    stdoutStream() << suite << (m_failures == 0 ? " PASS" : " FAIL") << '\n';
    stdoutStream().flush();
    return m_failures == 0 ? 0 : 1;
}

namespace dev {

namespace {

// Runs the event loop for `ms` milliseconds: it sleeps while nothing is due,
// rather than spinning over an empty queue.
void runEventsFor(qint64 ms)
{
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(std::max<qint64>(ms, 0)), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

void pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    for (qint64 left = ms; left > 0; left = ms - timer.elapsed())
        runEventsFor(std::min<qint64>(left, 10));
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    bool holds = condition();
    while (!holds && timer.elapsed() <= timeoutMs) {
        runEventsFor(20);
        holds = condition();
    }
    return holds;
}

} // namespace dev
} // namespace kivrel
