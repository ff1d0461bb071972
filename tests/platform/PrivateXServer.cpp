#include "PrivateXServer.h"

#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QCoreApplication>
#include <QFile>

namespace kivrel::test {

PrivateXServer::PrivateXServer()
    : m_previous(qgetenv("DISPLAY"))
{ }

PrivateXServer::~PrivateXServer()
{
    stop();
    qputenv("DISPLAY", m_previous);
}

bool PrivateXServer::start()
{
    // A display number of this process's own range, so that tests running
    // side by side never get each other's server when one comes back.
    const int base = 300 + int(QCoreApplication::applicationPid() % 300) * 2;
    for (int n = m_display.isEmpty() ? base : m_display.mid(1).toInt(); n < base + 2; ++n) {
        const QString display = QStringLiteral(":%1").arg(n);
        if (m_display.isEmpty() && QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(QStringLiteral("Xvfb"),
            { display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24"),
                QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        if (!m_server.waitForStarted(5000))
            return false;
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        static_cast<void>(kivrel::test::waitUntil(
            [&] { return QFile::exists(socket) || m_server.state() != QProcess::Running; }));
        if (m_server.state() != QProcess::Running)
            continue; // taken after all
        pumpEvents(100);
        m_display = display;
        qputenv("DISPLAY", m_display.toLatin1());
        return true;
    }
    return false;
}

void PrivateXServer::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    m_server.waitForFinished(5000);
}

} // namespace kivrel::test
