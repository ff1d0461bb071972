// kivrel-cloud-dev-server: a local stand-in for the product's API server,
// so that Kivrel's network clients can be tried on one machine.

#include "devtools/cloud/CloudDevServer.h"
#include "devtools/cloud/DevAccountRoutes.h"
#include "devtools/cloud/DevCloudRoutes.h"
#include "devtools/cloud/DevFeedbackRoutes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kivrel-cloud-dev-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A local HTTPS stand-in for Kivrel's API server."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
        QStringLiteral("Port on 127.0.0.1 (default: any free one)."), QStringLiteral("port"),
        QStringLiteral("0"));
    parser.addOption(portOption);
    // Cloud limits in MiB; the defaults are DevCloudRoutes::Limits'.
    const kivrel::devtools::DevCloudRoutes::Limits defaults;
    constexpr qint64 kMiB = 1024 * 1024;
    const QList<std::pair<QCommandLineOption, qint64 kivrel::devtools::DevCloudRoutes::Limits::*>>
        limitOptions {
            { QCommandLineOption(QStringLiteral("single-limit"),
                  QStringLiteral("Uploads from this size on go in parts (MiB, default %1).")
                      .arg(defaults.singleLimitBytes / kMiB),
                  QStringLiteral("MiB")),
                &kivrel::devtools::DevCloudRoutes::Limits::singleLimitBytes },
            { QCommandLineOption(QStringLiteral("part-size"),
                  QStringLiteral("Part size named to clients (MiB, default %1; 0: none).")
                      .arg(defaults.partSizeBytes / kMiB),
                  QStringLiteral("MiB")),
                &kivrel::devtools::DevCloudRoutes::Limits::partSizeBytes },
            { QCommandLineOption(QStringLiteral("max-bytes"),
                  QStringLiteral("Largest object (MiB, default %1).").arg(defaults.maxBytes / kMiB),
                  QStringLiteral("MiB")),
                &kivrel::devtools::DevCloudRoutes::Limits::maxBytes },
            { QCommandLineOption(QStringLiteral("quota"),
                  QStringLiteral("Storage per account (MiB, default %1).").arg(defaults.quotaBytes / kMiB),
                  QStringLiteral("MiB")),
                &kivrel::devtools::DevCloudRoutes::Limits::quotaBytes },
        };
    for (const auto& [option, field] : limitOptions)
        parser.addOption(option);
    const QCommandLineOption feedbackOption(QStringLiteral("feedback-dir"),
        QStringLiteral("Private folder the feedback reports and their files are written to "
                       "(default: kivrel-dev-feedback in the temporary folder)."),
        QStringLiteral("folder"));
    parser.addOption(feedbackOption);
    // Ways to misbehave, for trying a client against a broken server.
    const QCommandLineOption faultOption(QStringLiteral("fault"),
        QStringLiteral("Misbehave (may be given more than once): any-code (every sign-in code is "
                       "taken), keep-tokens (signing out revokes nothing), html (the sign-in and "
                       "profile routes answer an HTML page)."),
        QStringLiteral("fault"));
    parser.addOption(faultOption);
    parser.process(app);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!portOk || port > 65535) {
        err << "kivrel-cloud-dev-server: not a port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    kivrel::devtools::DevCloudRoutes::Limits limits;
    for (const auto& [option, field] : limitOptions) {
        if (!parser.isSet(option))
            continue;
        bool ok = false;
        const qint64 mib = parser.value(option).toLongLong(&ok);
        if (!ok || mib < 0 || mib > (qint64(1) << 30)) {
            err << "kivrel-cloud-dev-server: not a size in MiB: " << parser.value(option) << Qt::endl;
            return 2;
        }
        limits.*field = mib * kMiB;
    }

    // SIGINT and SIGTERM end the event loop, so the temporary certificates
    // are removed on the way out.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        err << "kivrel-cloud-dev-server: cannot watch for signals" << Qt::endl;
        return 1;
    }
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    kivrel::devtools::CloudDevServer server;
    for (const QString& fault : parser.values(faultOption)) {
        if (fault == u"any-code") {
            server.accounts().setAcceptAnyCode(true);
        } else if (fault == u"keep-tokens") {
            server.accounts().setKeepTokensOnLogout(true);
        } else if (fault == u"html") {
            kivrel::devtools::DevReply page;
            page.fault = kivrel::devtools::DevFault::Html;
            for (const char* route : { "request-code", "verify", "refresh", "logout" })
                server.setReply("POST", QStringLiteral("/v1/auth/") + QLatin1String(route), page);
            server.setReply("GET", QStringLiteral("/v1/me"), page);
        } else {
            err << "kivrel-cloud-dev-server: no such fault: " << fault << Qt::endl;
            return 2;
        }
    }
    server.cloud().setLimits(limits);
    // Everyone who signs in here may upload.
    server.accounts().setDefaultCloud(QJsonObject { { QStringLiteral("state"), QStringLiteral("active") },
        { QStringLiteral("entitled"), true }, { QStringLiteral("quota_bytes"), double(limits.quotaBytes) } });
    QObject::connect(&server, &kivrel::devtools::CloudDevServer::requestLogged, &app,
        [&out](const QString& line) { out << line << Qt::endl; });
    // No mail leaves this machine: the codes are shown here instead, as a
    // mail log would: the addressee, then the message on a line of its own.
    QObject::connect(&server, &kivrel::devtools::CloudDevServer::codeMailed, &app,
        [&out](const QString& email, const QString& code) {
            out << "Mail to=" << email << Qt::endl << "  Sign-in code: " << code << Qt::endl;
        });
    QObject::connect(&server, &kivrel::devtools::CloudDevServer::deviceLoginStarted, &app,
        [&out](const QString& code, const QString& url) {
            out << "Browser sign-in " << code << " waits at " << url << Qt::endl;
        });
    const QString feedbackDir = parser.isSet(feedbackOption)
        ? parser.value(feedbackOption)
        : QDir::temp().filePath(QStringLiteral("kivrel-dev-feedback"));
    QString folderError;
    if (!server.feedback().setFolder(feedbackDir, &folderError)) {
        err << "kivrel-cloud-dev-server: " << folderError << Qt::endl;
        return 1;
    }
    // The routes print from the server's thread; the lines are written here.
    server.feedback().setPrinter([&app, &out](const QString& line) {
        QMetaObject::invokeMethod(&app, [&out, line] { out << line << Qt::endl; });
    });
    if (!server.start(quint16(port))) {
        err << "kivrel-cloud-dev-server: " << server.errorString() << Qt::endl;
        return 1;
    }
    const QString kivrel = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kivrel"));
    out << "Kivrel cloud dev server on " << server.baseUrl().toString() << Qt::endl
        << "Start Kivrel against it with:" << Qt::endl
        << "  " << server.launchLine(kivrel) << Qt::endl
        << "Browser sign-ins are confirmed at " << server.baseUrl().toString() << "/device" << Qt::endl
        << "Cloud objects are listed, blocked, expired and taken down at " << server.baseUrl().toString()
        << "/dev" << Qt::endl
        << "Feedback reports are kept in " << feedbackDir << Qt::endl;
    const int code = app.exec();
    server.stop();
    return code;
}
