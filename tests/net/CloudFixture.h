#pragma once

// A signed-in, entitled account on the local API server (real TLS, real
// account service), the cloud client over it, and helpers that read back
// what the server stored and serves.

#include "devtools/cloud/CloudDevServer.h"
#include "devtools/cloud/DevAccountRoutes.h"
#include "devtools/cloud/DevCloudRoutes.h"
#include "net/AccountClient.h"
#include "net/AccountManager.h"
#include "net/ApiClient.h"
#include "net/cloud/CloudClient.h"
#include "support/CloudServerSuite.h"
#include "support/EventSpin.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSettings>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kivrel::test {

inline bool spinUntil(const std::function<bool()>& condition)
{
    return spinUntil(condition, kHangGuardMs);
}

struct Fetched {
    int status = 0;
    QByteArray body;
};

class CloudFixture : public CloudServerSuite<> {
protected:
    void SetUp() override
    {
        CloudServerSuite::SetUp();
        s_server->cloud().reset();
        ASSERT_TRUE(dir.isValid());
        api.setBaseUrl(s_server->baseUrl());
        ASSERT_TRUE(api.loadLoopbackCaFile(s_server->caFile()));
        settings
            = std::make_unique<QSettings>(dir.filePath(QStringLiteral("Kivrel.conf")), QSettings::IniFormat);
    }

    // Signs `email` in with a mailed code; its cloud state is `cloud`.
    void signIn(const QString& email, const QJsonObject& cloud = entitled())
    {
        s_server->accounts().setUser(email, QStringLiteral("Cloud"), {}, cloud);
        AccountManager::Config config;
        config.deviceName = QStringLiteral("test-host");
        config.firstRefreshDelayMs = 3600000;
        config.origin = s_server->baseUrl().toString();
        manager = std::make_unique<AccountManager>(settings.get(), nullptr, &accountClient, config);
        int verified = 0;
        bool ok = false;
        QObject::connect(manager.get(), &AccountManager::operationFinished, manager.get(),
            [&](const account::AccountOutcome& outcome) {
                if (outcome.kind == account::AccountOutcome::RequestCode && outcome.ok) {
                    manager->verifyCode(email, s_server->accounts().mailedCode(email));
                } else if (outcome.kind == account::AccountOutcome::VerifyCode) {
                    ++verified;
                    ok = outcome.ok;
                }
            });
        manager->requestCode(email);
        ASSERT_TRUE(spinUntil([&] { return verified > 0; }));
        ASSERT_TRUE(ok);
        ASSERT_TRUE(manager->isSignedIn());
        const account::CloudStatus status = account::CloudStatus::fromServerJson(cloud);
        ASSERT_TRUE(spinUntil([&] { return manager->cloudStatus() == status; }));
    }

    static QJsonObject entitled()
    {
        return { { QStringLiteral("state"), QStringLiteral("active") },
            { QStringLiteral("entitled"), true } };
    }

    QByteArray token()
    {
        QByteArray given;
        bool called = false;
        manager->accessToken([&](bool ok, const QByteArray& value, const QString&) {
            called = true;
            if (ok)
                given = value;
        });
        EXPECT_TRUE(spinUntil([&] { return called; }));
        return given;
    }

    // A file of `bytes` pseudo-random bytes, written in pieces.
    QString writeFile(const QString& name, qint64 bytes, quint32 seed = 7)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QRandomGenerator random(seed);
        QByteArray chunk(1024 * 1024, Qt::Uninitialized);
        for (qint64 written = 0; written < bytes;) {
            random.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
            const qint64 take = std::min<qint64>(chunk.size(), bytes - written);
            EXPECT_EQ(file.write(chunk.constData(), take), take);
            written += take;
        }
        return path;
    }

    static QByteArray sha256Of(const QString& path)
    {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
            return {};
        return hash.result().toHex();
    }

    // GET of a share link over TLS, with the password header when given.
    Fetched fetch(const QString& url, const QByteArray& password = {})
    {
        QNetworkAccessManager network;
        QNetworkRequest request { QUrl(url) };
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(api.loopbackCaCertificates());
        request.setSslConfiguration(ssl);
        if (!password.isEmpty())
            request.setRawHeader("X-Share-Password", password);
        QNetworkReply* reply = network.get(request);
        EXPECT_TRUE(spinUntil([&] { return reply->isFinished(); }));
        Fetched fetched;
        fetched.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        fetched.body = reply->readAll();
        delete reply;
        return fetched;
    }

    // Requests the server saw whose path contains `part`.
    QList<devtools::DevRequest> requestsTo(const QByteArray& method, const QByteArray& part) const
    {
        QList<devtools::DevRequest> found;
        for (const devtools::DevRequest& request : s_server->requests()) {
            if (request.method == method && request.path().contains(part))
                found.append(request);
        }
        return found;
    }

    // The server keeps no object and no stray body of this test.
    bool serverEmpty() const
    {
        return s_server->cloud().objects().isEmpty() && s_server->cloud().storedFiles().isEmpty();
    }

    QTemporaryDir dir;
    net::ApiClient api;
    net::AccountClient accountClient { &api };
    net::CloudClient client { &api };
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<AccountManager> manager;
};

} // namespace kivrel::test
