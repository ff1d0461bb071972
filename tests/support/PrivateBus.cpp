#include "support/PrivateBus.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QProcess>

namespace kivrel::test {
namespace {

constexpr char kChildFlag[] = "KIVREL_TEST_PRIVATE_BUS";
constexpr char kLauncher[] = "/usr/libexec/at-spi-bus-launcher";

} // namespace

bool onPrivateSessionBus()
{
    return qEnvironmentVariableIsSet(kChildFlag);
}

bool rerunCurrentTestOnPrivateSessionBus(QByteArray* output)
{
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"), { "--session", "--nofork", "--print-address=1" });
    if (!daemon.waitForStarted(kHangGuardMs))
        return false;
    if (!waitUntil([&] { return daemon.canReadLine() || daemon.waitForReadyRead(100); })) {
        stopProcess(daemon);
        return false;
    }
    const QString address = QString::fromUtf8(daemon.readLine().trimmed());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    environment.insert(QString::fromLatin1(kChildFlag), QStringLiteral("1"));
    const bool passed = !address.isEmpty() && rerunCurrentTestInChild(environment, output);
    stopProcess(daemon);
    return passed;
}

QString startBareSessionBus(const QString& folder, QProcess& bus)
{
    const QString config = folder + QStringLiteral("/bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                              "<auth>EXTERNAL</auth><policy context=\"default\">"
                              "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                   .arg(folder)
                   .toUtf8());
    file.close();
    bus.setProcessChannelMode(QProcess::SeparateChannels);
    bus.setStandardErrorFile(QProcess::nullDevice());
    bus.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1") });
    if (!bus.waitForReadyRead(kHangGuardMs))
        return {};
    return QString::fromUtf8(bus.readLine().trimmed());
}

QString atSpiBusLauncher()
{
    const QString launcher = QString::fromLatin1(kLauncher);
    return QFile::exists(launcher) ? launcher : QString();
}

bool setSessionAccessibility(bool on)
{
    const ProcessResult result = runProgram(QStringLiteral("dbus-send"),
        { "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
            "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
            on ? QStringLiteral("variant:boolean:true") : QStringLiteral("variant:boolean:false") });
    return result.finished && result.exitCode == 0;
}

} // namespace kivrel::test
