#pragma once

// kivrel-cloud-dev-server as a process of its own over TLS for the cloud
// benchmarks, and an account signed in there with a mailed code.

#include "net/AccountClient.h"
#include "net/AccountManager.h"
#include "net/ApiClient.h"
#include "net/cloud/CloudClient.h"
#include "support/EventSpin.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <functional>
#include <memory>

namespace kivrel::bench {

constexpr qint64 kMiB = 1024 * 1024;

// A file of `bytes` at `path`: one random MiB over and over (TLS does not
// compress it); the path, or empty when it cannot be written.
inline QString writeRandomFile(const QString& path, qint64 bytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    QByteArray chunk(kMiB, Qt::Uninitialized);
    QRandomGenerator(11).fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
    for (qint64 written = 0; written < bytes; written += kMiB) {
        if (out.write(chunk.constData(), std::min(kMiB, bytes - written)) < 0)
            return {};
    }
    return path;
}

// One kivrel-cloud-dev-server process, and a session signed in there.
struct DevServerProcess {
    QProcess process;
    QString output;
    QString base;
    QString ca;
    QSettings* settings = nullptr;
    std::unique_ptr<net::ApiClient> api;
    std::unique_ptr<net::AccountClient> accounts;
    std::unique_ptr<AccountManager> manager;
    std::unique_ptr<net::CloudClient> cloud;

    bool start(const QStringList& arguments, const QString& confPath, QString* error)
    {
        const QString program = QStringLiteral(KIVREL_CLOUD_DEV_SERVER);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
            [this] { output += QString::fromUtf8(process.readAllStandardOutput()); });
        process.start(program, arguments);
        const QRegularExpression launch(QStringLiteral("KIVREL_API_BASE=(\\S+) KIVREL_API_CA=(\\S+)"));
        if (!test::spinUntil(
                [&] { return launch.match(output).hasMatch() || process.state() == QProcess::NotRunning; },
                60000)
            || !launch.match(output).hasMatch()) {
            *error = QStringLiteral("the server did not start: ") + output;
            return false;
        }
        base = launch.match(output).captured(1);
        ca = launch.match(output).captured(2);
        api = std::make_unique<net::ApiClient>();
        api->setBaseUrl(QUrl(base));
        api->loadLoopbackCaFile(ca);
        accounts = std::make_unique<net::AccountClient>(api.get());
        cloud = std::make_unique<net::CloudClient>(api.get());
        settings = new QSettings(confPath, QSettings::IniFormat, &process);
        AccountManager::Config config;
        config.origin = base;
        config.firstRefreshDelayMs = 3600000;
        manager = std::make_unique<AccountManager>(settings, nullptr, accounts.get(), config);
        const QString email = QStringLiteral("bench@example.com");
        manager->requestCode(email);
        // The server prints each mail as a mail log would: the addressee, then
        // the message on a line of its own.
        const QRegularExpression mailed(
            QStringLiteral("Mail to=bench@example.com\\r?\\n\\s*Sign-in code: (\\d+)"));
        if (!test::spinUntil([&] { return mailed.match(output).hasMatch(); }, 60000)) {
            *error = QStringLiteral("no sign-in code in what the server wrote: ") + output;
            return false;
        }
        manager->verifyCode(email, mailed.match(output).captured(1));
        if (!test::spinUntil([&] { return manager->cloudStatus().entitled; }, 60000)) {
            *error = QStringLiteral("not signed in");
            return false;
        }
        return true;
    }
    ~DevServerProcess()
    {
        manager.reset();
        api.reset();
        process.terminate();
        process.waitForFinished(30000);
    }

    QByteArray token()
    {
        QByteArray given;
        bool called = false;
        manager->accessToken([&](bool, const QByteArray& value, const QString&) {
            called = true;
            given = value;
        });
        test::spinUntil([&] { return called; }, 60000);
        return given;
    }
};

} // namespace kivrel::bench
