#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace kivrel::test {

// An X server of the test's own (Xvfb, 640x480) that the test can take away
// and bring back. While it runs, DISPLAY names it, so new connections of the
// code under test go there; Qt's own connection stays on the test desktop.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Starts it: the first time on a free display, later on the same one.
    // DISPLAY names it from then on.
    bool start();
    void stop();

private:
    QByteArray m_previous;
    QString m_display;
    QProcess m_server;
};

} // namespace kivrel::test
