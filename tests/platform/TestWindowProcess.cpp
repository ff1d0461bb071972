#include "TestWindowProcess.h"

#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QElapsedTimer>

namespace kivrel::test {

TestWindowProcess::TestWindowProcess(const QStringList& arguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(builtProgram(QStringLiteral("kivrel_test_window")), arguments);
    if (!m_process.waitForStarted(kivrel::test::kHangGuardMs))
        return;
    QElapsedTimer timer;
    timer.start();
    QByteArray out;
    while (timer.elapsed() < kivrel::test::kHangGuardMs && !out.contains('\n')) {
        m_process.waitForReadyRead(100);
        out += m_process.readAllStandardOutput();
    }
    const qsizetype end = out.indexOf('\n');
    m_pending = end >= 0 ? out.mid(end + 1) : QByteArray();
    const QList<QByteArray> parts = out.left(end).trimmed().split(' ');
    if (parts.size() == 3 && parts[0] == "ready") {
        m_pid = parts[1].toLongLong();
        m_windowId = parts[2].toUInt();
    }
    pumpEvents(200); // let the window manager place and frame it
}

QByteArray TestWindowProcess::readOutput()
{
    m_process.waitForReadyRead(0);
    QByteArray out = m_pending + m_process.readAllStandardOutput();
    m_pending.clear();
    return out;
}

bool TestWindowProcess::clickUntilSaid(XTestInput& input, const QPoint& at, const QByteArray& said)
{
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kHangGuardMs) {
        input.click(at);
        const bool heard = waitUntil(
            [&] {
                out += readOutput();
                return out.contains(said);
            },
            5000);
        if (heard)
            return true;
    }
    return false;
}

TestWindowProcess::~TestWindowProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

} // namespace kivrel::test
