// The HTTP client against the local API server over real TLS on 127.0.0.1.

#include "config/AppInfo.h"
#include "devtools/cloud/CloudDevServer.h"
#include "net/ApiClient.h"
#include "support/CloudServerSuite.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSettings>
#include <QProcess>
#include <QSslSocket>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

using kivrel::devtools::CloudDevServer;
using kivrel::devtools::DevCertificates;
using kivrel::devtools::DevFault;
using kivrel::devtools::DevReply;
using kivrel::net::ApiClient;
using kivrel::net::ApiResponse;
using kivrel::test::kHangGuardMs;
using kivrel::test::waitUntil;

namespace {

// Restores an environment variable at the end of a scope.
class EnvOverride {
public:
    EnvOverride(const char* name, const QByteArray& value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~EnvOverride()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_wasSet;
};

// Lets queued events run for a moment, so that a second callback, a queued
// refusal or a late connection would show.
void drainEvents()
{
    kivrel::test::pumpEvents(300);
}

class ApiClientTest : public kivrel::test::CloudServerSuite<> {
protected:
    static void SetUpTestSuite()
    {
        QCoreApplication::setApplicationVersion(kivrel::appVersion());
        CloudServerSuite::SetUpTestSuite();
    }

    std::unique_ptr<ApiClient> trustingClient()
    {
        auto client = std::make_unique<ApiClient>();
        client->setBaseUrl(s_server->baseUrl());
        EXPECT_TRUE(client->loadLoopbackCaFile(s_server->caFile()));
        return client;
    }

    // Runs one request and waits for its callback; counts the callbacks.
    ApiResponse run(const std::function<void(kivrel::net::ApiCallback)>& request, int* calls = nullptr)
    {
        auto result = std::make_shared<std::optional<ApiResponse>>();
        auto count = std::make_shared<int>(0);
        request([result, count](const ApiResponse& response) {
            ++*count;
            *result = response;
        });
        EXPECT_TRUE(waitUntil([&] { return result->has_value(); })) << "no callback";
        drainEvents();
        if (calls)
            *calls = *count;
        else
            EXPECT_EQ(*count, 1);
        return result->value_or(ApiResponse {});
    }

    ApiResponse get(ApiClient& client, const QString& path, const QByteArray& token = {})
    {
        return run([&](kivrel::net::ApiCallback done) { client.get(path, token, std::move(done)); });
    }

    // A PUT of `body` from a buffer, announced as `size` bytes (all of it
    // unless given).
    ApiResponse upload(ApiClient& client, const QString& path, const QByteArray& body,
        const QByteArray& token = "tok", qint64 size = -1)
    {
        QBuffer device;
        device.setData(body);
        device.open(QIODevice::ReadOnly);
        return run([&](kivrel::net::ApiCallback done) {
            client.putRaw(path, token, &device, size < 0 ? body.size() : size,
                QStringLiteral("application/octet-stream"), {}, std::move(done));
        });
    }
};

TEST(ApiClientUrl, JoinsBasePathAndQuery)
{
    struct Case {
        const char* base;
        const char* path;
        bool pathOnly;
        const char* expected;
    };
    const Case cases[] = {
        { "https://api.example.com/api/", "/v1/me", false, "https://api.example.com/api/v1/me" },
        { "https://api.example.com/api//", "/v1/me", false, "https://api.example.com/api//v1/me" },
        { "https://api.example.com/api", "/v1/me", false, "https://api.example.com/api/v1/me" },
        { "https://api.example.com", "/v1/objects?limit=200", false,
            "https://api.example.com/v1/objects?limit=200" },
        { "https://api.example.com/?keep=1", "/v1/me", false, "https://api.example.com/v1/me?keep=1" },
        { "https://api.example.com/?keep=1", "/v1/me?q=2", false, "https://api.example.com/v1/me?q=2" },
        { "http://127.0.0.1:8080", "/v1/feedback/7/files?name=a.png", false,
            "http://127.0.0.1:8080/v1/feedback/7/files?name=a.png" },
        // Uploads take the whole path as a path.
        { "https://api.example.com", "/v1/objects/a?b/content", true,
            "https://api.example.com/v1/objects/a%3Fb/content" },
    };
    ApiClient client;
    for (const Case& c : cases) {
        client.setBaseUrl(QUrl(QString::fromLatin1(c.base)));
        EXPECT_EQ(client.requestUrl(QString::fromLatin1(c.path), c.pathOnly).toString(QUrl::FullyEncoded),
            QString::fromLatin1(c.expected))
            << c.base << " + " << c.path;
    }
}

TEST(ApiClientUrl, AdmitsHttpsAndPlainHttpOnlyToLoopbackNames)
{
    struct Case {
        const char* url;
        bool admitted;
    };
    const Case cases[] = {
        { "https://api.example.com", true },
        { "https://127.0.0.2:4443", true },
        { "http://127.0.0.1:8080", true },
        { "http://localhost", true },
        { "http://[::1]:8080", true },
        { "http://127.0.0.2:8080", false },
        { "http://api.example.com", false },
        { "http://localhost.example.com", false },
        { "ftp://127.0.0.1", false },
        { "file:///etc/passwd", false },
        { "", false },
        { "127.0.0.1:8080", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApiClient::admits(QUrl(QString::fromLatin1(c.url))), c.admitted) << c.url;
}

TEST(ApiClientUrl, BaseUrlFromEnvironmentThenSettingThenBuild)
{
    QSettings settings = kivrel::appSettings();
    settings.remove(QStringLiteral("network"));
    settings.sync();
    {
        EnvOverride base("KIVREL_API_BASE", "");
        EXPECT_EQ(ApiClient::defaultBaseUrl(), QUrl(kivrel::builtInApiUrl())) << "empty counts as not set";
        EXPECT_EQ(QUrl(kivrel::builtInApiUrl()).scheme(), QStringLiteral("https"));
        EXPECT_TRUE(QUrl(kivrel::builtInApiUrl()).path().isEmpty());

        settings.setValue(QStringLiteral("network/apiBase"), QStringLiteral("https://127.0.0.1:9443"));
        settings.setValue(QStringLiteral("network/apiCa"), QStringLiteral("/tmp/setting-ca.pem"));
        settings.sync();
        EXPECT_EQ(ApiClient::defaultBaseUrl(), QUrl(QStringLiteral("https://127.0.0.1:9443")));
        EXPECT_EQ(ApiClient::defaultCaFile(), QStringLiteral("/tmp/setting-ca.pem"));
    }
    {
        EnvOverride base("KIVREL_API_BASE", "http://localhost:8080/api/");
        EnvOverride ca("KIVREL_API_CA", "/tmp/env-ca.pem");
        EXPECT_EQ(ApiClient::defaultBaseUrl(), QUrl(QStringLiteral("http://localhost:8080/api/")));
        EXPECT_EQ(ApiClient::defaultCaFile(), QStringLiteral("/tmp/env-ca.pem"));
        EXPECT_EQ(ApiClient().baseUrl(), QUrl(QStringLiteral("http://localhost:8080/api/")));
    }
    settings.remove(QStringLiteral("network"));
    settings.sync();
}

TEST(ApiClientMapping, StatusTransportErrorAndBodyGiveOneCode)
{
    struct Case {
        int status;
        QNetworkReply::NetworkError networkError;
        const char* contentType;
        const char* body;
        bool cancelled;
        bool tooLarge;
        const char* error;
    };
    const Case cases[] = {
        { 200, QNetworkReply::NoError, "application/json", R"({"a":1})", false, false, "" },
        { 200, QNetworkReply::NoError, "application/json; charset=utf-8", " {\"a\":1}\n", false, false, "" },
        { 200, QNetworkReply::NoError, "", "", false, false, "" },
        { 200, QNetworkReply::NoError, "", "not json", false, false, "bad_response" },
        { 200, QNetworkReply::NoError, "application/octet-stream", "\x01\x02", false, false, "" },
        { 200, QNetworkReply::NoError, "image/svg+xml", "<svg/>", false, false, "" },
        { 200, QNetworkReply::NoError, "", "<html><body>Sign in to the Wi-Fi</body></html>", false, false,
            "bad_response" },
        { 200, QNetworkReply::NoError, "text/html", "", false, false, "bad_response" },
        { 101, QNetworkReply::NoError, "", "", false, false, "http_101" },
        { 304, QNetworkReply::NoError, "", "", false, false, "http_304" },
        { 307, QNetworkReply::NoError, "application/json", "{}", false, false, "http_307" },
        // Broken off after the status, or timed out (which Qt reports as a
        // cancel of its own).
        { 200, QNetworkReply::RemoteHostClosedError, "application/json", R"({"a":1})", false, false,
            "network" },
        { 200, QNetworkReply::OperationCanceledError, "application/json", "{", false, false, "network" },
        { 200, QNetworkReply::TimeoutError, "application/json", "{", false, false, "network" },
        { 404, QNetworkReply::RemoteHostClosedError, "application/json", R"({"error":"gone")", false, false,
            "network" },
        { 404, QNetworkReply::ContentNotFoundError, "application/json", R"({"error":"not_found"})", false,
            false, "not_found" },
        { 503, QNetworkReply::ServiceUnavailableError, "text/html", "<html/>", false, false, "http_503" },
        { 0, QNetworkReply::SslHandshakeFailedError, "", "", false, false, "network" },
        { 0, QNetworkReply::OperationCanceledError, "", "", true, false, "cancelled" },
        { 201, QNetworkReply::OperationCanceledError, "", "", true, false, "cancelled" },
        { 200, QNetworkReply::OperationCanceledError, "application/json", "", false, true, "bad_response" },
    };
    for (const Case& c : cases) {
        const ApiResponse response = kivrel::net::mapReply(
            c.status, c.networkError, QByteArray(c.contentType), QByteArray(c.body), c.cancelled, c.tooLarge);
        EXPECT_EQ(response.error, QString::fromLatin1(c.error))
            << c.status << " " << int(c.networkError) << " " << c.body;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.raw, QByteArray(c.body));
    }
}

TEST_F(ApiClientTest, RefusedHostGetsNothingSentAndALaterCallback)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    ApiClient client;
    client.setBaseUrl(QUrl(QStringLiteral("http://127.0.0.2:%1").arg(listener.serverPort())));
    bool called = false;
    ApiResponse response;
    client.post(QStringLiteral("/v1/auth/verify"),
        QJsonObject { { QStringLiteral("code"), QStringLiteral("1") } }, "tok", [&](const ApiResponse& r) {
            called = true;
            response = r;
        });
    EXPECT_FALSE(called) << "a refusal never calls back from inside the call";
    ASSERT_TRUE(waitUntil([&] { return called; }));
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.error, QStringLiteral("network"));
    EXPECT_TRUE(response.raw.isEmpty());
    drainEvents();
    EXPECT_FALSE(listener.hasPendingConnections());

    QBuffer device;
    device.setData("data");
    device.open(QIODevice::ReadOnly);
    EXPECT_FALSE(client.putRaw(QStringLiteral("/v1/objects/1/content"), "tok", &device, 4,
        QStringLiteral("application/octet-stream"), {}, {}))
        << "a refused upload has no cancel function";
    drainEvents();
    EXPECT_FALSE(listener.hasPendingConnections());
}

TEST_F(ApiClientTest, MapsEachReplyToOneCode)
{
    struct Case {
        const char* name;
        DevReply reply;
        int status;
        const char* error;
        const char* jsonKey; // a member `json` must have, or null for an empty object
    };
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const Case cases[] = {
        { "json object", { 200, R"({"user":{"id":"u1"}})", "application/json", DevFault::None }, 200, "",
            "user" },
        { "no content", { 204, {}, {}, DevFault::None }, 204, "", nullptr },
        { "json array", { 200, "[1,2]", "application/json", DevFault::None }, 200, "", nullptr },
        { "image body", { 200, png, "image/png", DevFault::None }, 200, "", nullptr },
        { "malformed json", { 200, R"({"user":)", "application/json", DevFault::None }, 200, "bad_response",
            nullptr },
        { "html success", { 200, {}, {}, DevFault::Html }, 200, "bad_response", nullptr },
        { "server code", { 401, R"({"error":"unauthorized"})", "application/json", DevFault::None }, 401,
            "unauthorized", "error" },
        { "server code with delay",
            { 429, R"({"error":"rate_limited","retry_after":30})", "application/json", DevFault::None }, 429,
            "rate_limited", "retry_after" },
        { "empty server code", { 400, R"({"error":""})", "application/json", DevFault::None }, 400, "",
            "error" },
        { "error not a string", { 409, R"({"error":{"why":1}})", "application/json", DevFault::None }, 409,
            "http_409", "error" },
        { "html error", { 500, {}, {}, DevFault::Html }, 500, "http_500", nullptr },
        { "gateway text", { 502, "Bad gateway", "text/plain", DevFault::None }, 502, "http_502", nullptr },
        { "redirect", { 200, {}, {}, DevFault::Redirect }, 302, "http_302", "moved" },
        { "cut success body", { 200, R"({"ok":true})", "application/json", DevFault::ShortBody }, 200,
            "network", "ok" },
        { "reset", { 200, {}, {}, DevFault::Reset }, 0, "network", nullptr },
        { "huge body", { 200, {}, {}, DevFault::HugeBody }, 200, "bad_response", nullptr },
        { "huge chunked body", { 200, {}, {}, DevFault::HugeChunked }, 200, "bad_response", nullptr },
    };
    // Uploads go on a connection of their own and read the answer
    // themselves: every answer must come out as it does from Qt's client.
    auto client = trustingClient();
    int index = 0;
    for (const Case& c : cases) {
        for (const QByteArray& method : { QByteArray("GET"), QByteArray("PUT") }) {
            const QString path = QStringLiteral("/v1/case/%1").arg(index++);
            const std::string name = std::string(c.name) + " by " + method.toStdString();
            s_server->setReply(method, path, c.reply);
            s_server->clearRequests();
            const ApiResponse response = method == "GET"
                ? get(*client, path)
                : upload(*client, path, QByteArray(100 * 1024 + 3, 'u'));
            EXPECT_EQ(response.status, c.status) << name;
            EXPECT_EQ(response.error, QString::fromLatin1(c.error)) << name;
            if (c.jsonKey) {
                EXPECT_TRUE(response.json.contains(QLatin1String(c.jsonKey))) << name;
            } else {
                EXPECT_TRUE(response.json.isEmpty()) << name;
            }
            EXPECT_LE(response.raw.size(), ApiClient::kMaxBodyBytes) << name;
            if (c.reply.fault == DevFault::None) {
                EXPECT_EQ(response.raw, c.reply.body) << name;
            }
            if (c.reply.fault == DevFault::Redirect) {
                ASSERT_EQ(s_server->requests().size(), 1) << "a redirect is never followed";
                EXPECT_EQ(s_server->requests().at(0).path(), path.toUtf8());
            }
        }
    }
}

TEST_F(ApiClientTest, StalledRepliesTimeOutAsNetworkErrors)
{
    auto client = trustingClient();
    client->setTransferTimeouts(800, 800);
    s_server->setReply("GET", QStringLiteral("/v1/stall"), { 200, {}, {}, DevFault::Stall });
    s_server->setReply("GET", QStringLiteral("/v1/stall-body"),
        { 200, R"({"part":)", "application/json", DevFault::StallBody });
    const ApiResponse beforeHeaders = get(*client, QStringLiteral("/v1/stall"));
    EXPECT_EQ(beforeHeaders.status, 0);
    EXPECT_EQ(beforeHeaders.error, QStringLiteral("network"));
    // The status must arrive before the limit for this one: a busy machine
    // gets more time between the bytes.
    client->setTransferTimeouts(3000, 800);
    const ApiResponse inBody = get(*client, QStringLiteral("/v1/stall-body"));
    EXPECT_EQ(inBody.status, 200);
    EXPECT_EQ(inBody.error, QStringLiteral("network"));

    // Raw uploads have their own limit.
    QBuffer device;
    device.setData(QByteArray(1024, 'x'));
    device.open(QIODevice::ReadOnly);
    s_server->setReply("PUT", QStringLiteral("/v1/objects/s/content"), { 200, {}, {}, DevFault::Stall });
    const ApiResponse upload = run([&](kivrel::net::ApiCallback done) {
        client->putRaw(QStringLiteral("/v1/objects/s/content"), "tok", &device, device.size(),
            QStringLiteral("application/octet-stream"), {}, std::move(done));
    });
    EXPECT_EQ(upload.error, QStringLiteral("network")) << "a time-out is not a cancel";
}

TEST_F(ApiClientTest, SendsItsHeadersAndBodies)
{
    auto client = trustingClient();
    const ApiResponse posted = run([&](kivrel::net::ApiCallback done) {
        client->post(QStringLiteral("/v1/echo?source=test"),
            QJsonObject { { QStringLiteral("email"), "a@b.c" } }, "issued-token", std::move(done));
    });
    EXPECT_EQ(posted.error, QString());
    EXPECT_EQ(posted.json.value(QLatin1String("query")).toString(), QStringLiteral("source=test"));
    const ApiResponse plain = get(*client, QStringLiteral("/v1/echo"));
    EXPECT_EQ(plain.json.value(QLatin1String("method")).toString(), QStringLiteral("GET"));
    const ApiResponse patched = run([&](kivrel::net::ApiCallback done) {
        client->patch(QStringLiteral("/v1/echo"), QJsonObject { { QStringLiteral("name"), "x" } }, "t",
            std::move(done));
    });
    EXPECT_EQ(patched.json.value(QLatin1String("method")).toString(), QStringLiteral("PATCH"));
    const ApiResponse deleted = run([&](kivrel::net::ApiCallback done) {
        client->del(QStringLiteral("/v1/echo"), "t", std::move(done));
    });
    EXPECT_EQ(deleted.json.value(QLatin1String("method")).toString(), QStringLiteral("DELETE"));
    const ApiResponse raw = run([&](kivrel::net::ApiCallback done) {
        client->postRaw(QStringLiteral("/v1/echo?name=a.png"), {}, "PNGDATA", QStringLiteral("image/png"),
            { { "X-Feedback-Token", "first" }, { "X-Feedback-Token", "second" } }, std::move(done));
    });
    EXPECT_EQ(raw.json.value(QLatin1String("body")).toString(), QStringLiteral("PNGDATA"));

    const QList<kivrel::devtools::DevRequest> requests = s_server->requests();
    ASSERT_EQ(requests.size(), 5);
    const auto& post = requests.at(0);
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.header("user-agent"), "Kivrel/" + QByteArray(kivrel::appVersion().toLatin1()));
    EXPECT_EQ(post.header("accept"), "application/json");
    EXPECT_EQ(post.header("authorization"), "Bearer issued-token");
    EXPECT_EQ(post.header("content-type"), "application/json");
    EXPECT_EQ(post.body, R"({"email":"a@b.c"})");
    const auto& get = requests.at(1);
    EXPECT_TRUE(get.header("authorization").isEmpty()) << "no token, no authorisation";
    EXPECT_TRUE(get.header("content-type").isEmpty());
    EXPECT_TRUE(get.body.isEmpty());
    const auto& postRaw = requests.at(4);
    EXPECT_EQ(postRaw.header("content-type"), "image/png");
    EXPECT_EQ(postRaw.header("x-feedback-token"), "second") << "a later pair replaces an earlier one";
    EXPECT_EQ(postRaw.target, "/v1/echo?name=a.png");
}

TEST_F(ApiClientTest, StreamsAnUploadWithProgress)
{
    auto client = trustingClient();
    const QByteArray data(3 * 1024 * 1024 + 17, 'k');
    QBuffer device;
    device.setData(data);
    device.open(QIODevice::ReadOnly);
    qint64 mostSent = -1;
    qint64 total = -1;
    const ApiResponse response = run([&](kivrel::net::ApiCallback done) {
        client->putRaw(
            QStringLiteral("/v1/echo"), "tok", &device, data.size(),
            QStringLiteral("application/octet-stream"),
            [&](qint64 sent, qint64 bytesTotal) {
                mostSent = std::max(mostSent, sent);
                total = std::max(total, bytesTotal);
            },
            std::move(done));
    });
    EXPECT_EQ(response.error, QString());
    EXPECT_EQ(mostSent, data.size());
    EXPECT_EQ(total, data.size());
    const QList<kivrel::devtools::DevRequest> requests = s_server->requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0).method, "PUT");
    EXPECT_EQ(requests.at(0).header("content-length"), QByteArray::number(data.size()));
    EXPECT_EQ(requests.at(0).header("authorization"), "Bearer tok");
    EXPECT_EQ(requests.at(0).header("user-agent"), "Kivrel/" + QByteArray(kivrel::appVersion().toLatin1()));
    EXPECT_EQ(requests.at(0).header("accept"), "application/json");
    EXPECT_EQ(requests.at(0).header("content-type"), "application/octet-stream");
    EXPECT_EQ(requests.at(0).body, data);
}

// Uploads go out on a thread of their own: a header value a line break
// would split is never sent, a device that ends before its announced size
// fails at once with nothing taken by the server (it would otherwise wait
// for the rest until the time-out), and an upload reads its device from
// where the device stands, not from its start.
TEST_F(ApiClientTest, UploadsSendOnlyWholeHeadsAndWholeBodies)
{
    auto client = trustingClient();
    const ApiResponse injected
        = upload(*client, QStringLiteral("/v1/echo"), "body", "tok\r\nX-Injected: yes");
    EXPECT_EQ(injected.status, 0);
    EXPECT_EQ(injected.error, QStringLiteral("network"));

    // With an inactivity limit far past the hang guard, an upload that
    // waited for the rest of its body would never call back here.
    client->setTransferTimeouts(ApiClient::kJsonTimeoutMs, 10 * 60 * 1000);
    const ApiResponse shortDevice
        = upload(*client, QStringLiteral("/v1/echo"), QByteArray(1000, 's'), "tok", 5000);
    EXPECT_EQ(shortDevice.status, 0);
    EXPECT_EQ(shortDevice.error, QStringLiteral("network"));
    drainEvents();
    EXPECT_TRUE(s_server->requests().isEmpty());

    QBuffer device;
    device.setData("skipped|sent");
    device.open(QIODevice::ReadOnly);
    device.seek(8);
    const ApiResponse fromPosition = run([&](kivrel::net::ApiCallback done) {
        client->putRaw(
            QStringLiteral("/v1/echo"), "tok", &device, 4, QStringLiteral("text/plain"), {}, std::move(done));
    });
    EXPECT_EQ(fromPosition.error, QString());
    EXPECT_EQ(fromPosition.json.value(QLatin1String("body")).toString(), QStringLiteral("sent"));
    ASSERT_EQ(s_server->requests().size(), 1);
    EXPECT_EQ(s_server->requests().at(0).header("content-type"), "text/plain");
    EXPECT_TRUE(s_server->requests().at(0).header("expect").isEmpty()) << "no wait for 100 Continue";
}

TEST_F(ApiClientTest, CancelCallsBackOnceAndLaterCancelsDoNothing)
{
    auto client = trustingClient();
    s_server->setReply("PUT", QStringLiteral("/v1/objects/c/content"), { 200, {}, {}, DevFault::Stall });
    QBuffer device;
    device.setData(QByteArray(4096, 'c'));
    device.open(QIODevice::ReadOnly);
    int calls = 0;
    QString error;
    const kivrel::net::ApiCancel cancel
        = client->putRaw(QStringLiteral("/v1/objects/c/content"), "tok", &device, device.size(),
            QStringLiteral("application/octet-stream"), {}, [&](const ApiResponse& response) {
                ++calls;
                error = response.error;
            });
    ASSERT_TRUE(cancel);
    ASSERT_TRUE(waitUntil([&] { return s_server->requests().size() == 1; })) << "the upload never arrived";
    cancel();
    cancel();
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    drainEvents();
    cancel();
    drainEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error, QStringLiteral("cancelled"));

    // After an upload finished, its cancel function changes nothing.
    QBuffer second;
    second.setData("done");
    second.open(QIODevice::ReadOnly);
    int finishedCalls = 0;
    QString finishedError = QStringLiteral("unset");
    const kivrel::net::ApiCancel late = client->putRaw(QStringLiteral("/v1/echo"), "tok", &second, 4,
        QStringLiteral("text/plain"), {}, [&](const ApiResponse& response) {
            ++finishedCalls;
            finishedError = response.error;
        });
    ASSERT_TRUE(waitUntil([&] { return finishedCalls > 0; }));
    late();
    drainEvents();
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(finishedError, QString());
}

TEST_F(ApiClientTest, DestroyedClientCallsNobodyBack)
{
    auto client = trustingClient();
    s_server->setReply("GET", QStringLiteral("/v1/stall"), { 200, {}, {}, DevFault::Stall });
    s_server->setReply("PUT", QStringLiteral("/v1/objects/s/content"), { 200, {}, {}, DevFault::Stall });
    int calls = 0;
    client->get(QStringLiteral("/v1/stall"), {}, [&](const ApiResponse&) { ++calls; });
    QBuffer device;
    device.setData(QByteArray(300 * 1024, 'd'));
    device.open(QIODevice::ReadOnly);
    client->putRaw(QStringLiteral("/v1/objects/s/content"), "tok", &device, device.size(),
        QStringLiteral("application/octet-stream"), {}, [&](const ApiResponse&) { ++calls; });
    ASSERT_TRUE(waitUntil([&] { return s_server->requests().size() == 2; }));
    client->setBaseUrl(QUrl(QStringLiteral("http://api.example.com")));
    client->get(QStringLiteral("/v1/refused"), {}, [&](const ApiResponse&) { ++calls; });
    client.reset();
    drainEvents();
    EXPECT_EQ(calls, 0);
}

TEST_F(ApiClientTest, TrustsOnlyTheGivenAuthority)
{
    ApiClient untrusting;
    untrusting.setBaseUrl(s_server->baseUrl());
    const ApiResponse noCa = get(untrusting, QStringLiteral("/v1/health"));
    EXPECT_EQ(noCa.status, 0);
    EXPECT_EQ(noCa.error, QStringLiteral("network"));

    DevCertificates other;
    QString error;
    ASSERT_TRUE(other.create(&error)) << qPrintable(error);
    ApiClient wrongCa;
    wrongCa.setBaseUrl(s_server->baseUrl());
    ASSERT_TRUE(wrongCa.loadLoopbackCaFile(other.caFile()));
    const ApiResponse wrong = get(wrongCa, QStringLiteral("/v1/health"));
    EXPECT_EQ(wrong.status, 0);
    EXPECT_EQ(wrong.error, QStringLiteral("network"));
    for (ApiClient* client : { &untrusting, &wrongCa }) {
        const ApiResponse upload = this->upload(*client, QStringLiteral("/v1/echo"), "secret bytes");
        EXPECT_EQ(upload.status, 0);
        EXPECT_EQ(upload.error, QStringLiteral("network"));
    }
    EXPECT_TRUE(s_server->requests().isEmpty()) << "nothing reaches the server over an untrusted connection";

    EXPECT_FALSE(wrongCa.loadLoopbackCaFile(QDir(other.caFile()).filePath(QStringLiteral("missing.pem"))));

    // The same authority by the other loopback name the leaf is made for.
    auto trusting = trustingClient();
    trusting->setBaseUrl(QUrl(QStringLiteral("https://localhost:%1").arg(s_server->port())));
    const ApiResponse byName = get(*trusting, QStringLiteral("/v1/health"));
    EXPECT_EQ(byName.status, 200);
    EXPECT_EQ(byName.error, QString());
    const ApiResponse uploadByName = upload(*trusting, QStringLiteral("/v1/echo"), "by name");
    EXPECT_EQ(uploadByName.error, QString());
    EXPECT_EQ(uploadByName.json.value(QLatin1String("body")).toString(), QStringLiteral("by name"));
}

TEST_F(ApiClientTest, LoopbackIsReachedPastADeadProxy)
{
    EnvOverride https("https_proxy", "http://127.0.0.1:9");
    EnvOverride all("all_proxy", "http://127.0.0.1:9");
    const QList<QNetworkProxy> system = QNetworkProxyFactory::systemProxyForQuery(
        QNetworkProxyQuery(QUrl(QStringLiteral("https://127.0.0.1:9443/"))));
    ASSERT_FALSE(system.isEmpty());
    EXPECT_EQ(system.first().type(), QNetworkProxy::HttpProxy) << "the system's setting names the dead proxy";
    auto client = trustingClient();
    const ApiResponse response = get(*client, QStringLiteral("/v1/health"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.error, QString());
    const ApiResponse uploaded = upload(*client, QStringLiteral("/v1/echo"), "direct");
    EXPECT_EQ(uploaded.status, 200);
    EXPECT_EQ(uploaded.json.value(QLatin1String("body")).toString(), QStringLiteral("direct"));

    // Any other host goes through the system's proxy, and a dead one is a
    // network error.
    client->setBaseUrl(QUrl(QStringLiteral("https://api.example.com")));
    const ApiResponse proxied = get(*client, QStringLiteral("/v1/health"));
    EXPECT_EQ(proxied.status, 0);
    EXPECT_EQ(proxied.error, QStringLiteral("network"));
    const ApiResponse proxiedUpload = upload(*client, QStringLiteral("/v1/echo"), "proxied");
    EXPECT_EQ(proxiedUpload.status, 0);
    EXPECT_EQ(proxiedUpload.error, QStringLiteral("network"));
}

TEST_F(ApiClientTest, CaFromTheEnvironmentIsTrusted)
{
    EnvOverride base("KIVREL_API_BASE", s_server->baseUrl().toString().toUtf8());
    EnvOverride ca("KIVREL_API_CA", s_server->caFile().toUtf8());
    ApiClient client;
    const ApiResponse response = get(client, QStringLiteral("/v1/health"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.error, QString());
}

TEST_F(ApiClientTest, TokensNeverReachTheLogs)
{
    QStringList lines;
    const QMetaObject::Connection logged = QObject::connect(
        s_server, &CloudDevServer::requestLogged, s_server,
        [&lines](const QString& line) { lines.append(line); }, Qt::DirectConnection);
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { messages.append(message); });
    auto client = trustingClient();
    const ApiResponse response = run([&](kivrel::net::ApiCallback done) {
        client->post(QStringLiteral("/v1/echo?code=secret-code"),
            QJsonObject { { QStringLiteral("refresh_token"), QStringLiteral("secret-refresh") } },
            "secret-access", std::move(done));
    });
    qInstallMessageHandler(previous);
    QObject::disconnect(logged);
    EXPECT_EQ(response.error, QString());
    ASSERT_TRUE(waitUntil([&] { return !lines.isEmpty(); }));
    for (const QString& line : lines + messages)
        EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << qPrintable(line);
}

// A client that waits for "100 Continue" before its body (curl does for
// large uploads) hears it once the head is in, on a route that keeps the
// body in memory and on one that streams it to disk; a request on the same
// connection that does not ask hears no such line.
TEST_F(ApiClientTest, AnswersExpectContinueBeforeTheBody)
{
    const struct {
        QByteArray method;
        QByteArray path;
        QByteArray status;
    } routes[] = {
        { "POST", "/v1/echo", "HTTP/1.1 200 " },
        { "PUT", "/v1/objects/none/content", "HTTP/1.1 401 " },
    };
    for (const auto& route : routes) {
        QSslSocket socket;
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(QSslCertificate::fromPath(s_server->caFile()));
        socket.setSslConfiguration(ssl);
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), s_server->port());
        ASSERT_TRUE(waitUntil([&] { return socket.isEncrypted(); })) << route.path.constData();
        QByteArray heard;
        auto hears = [&](const QByteArray& text) {
            return waitUntil([&] {
                heard += socket.readAll();
                return heard.contains(text);
            });
        };
        const QByteArray head = route.method + ' ' + route.path
            + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n";
        socket.write(head);
        ASSERT_TRUE(hears("HTTP/1.1 100 Continue\r\n\r\n")) << route.path.constData() << heard.constData();
        EXPECT_TRUE(heard.startsWith("HTTP/1.1 100 Continue\r\n\r\n")) << heard.constData();
        socket.write("hello");
        ASSERT_TRUE(hears(route.status)) << route.path.constData() << heard.constData();
        EXPECT_EQ(heard.count("100 Continue"), 1) << heard.constData();

        heard.clear();
        socket.write("POST /v1/echo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\nhi");
        ASSERT_TRUE(hears("\"body\":\"hi\"")) << heard.constData();
        EXPECT_FALSE(heard.contains("100 Continue")) << heard.constData();
    }
}

TEST(CloudDevServer, MakesItsCertificatesPrivatelyAndRemovesThem)
{
    QString folder;
    {
        CloudDevServer server;
        ASSERT_TRUE(server.start()) << qPrintable(server.errorString());
        const QFileInfo ca(server.caFile());
        folder = ca.absolutePath();
        EXPECT_FALSE(QSslCertificate::fromPath(server.caFile()).isEmpty());
        EXPECT_EQ(
            QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther), 0);
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("ca.key"))))
            << "the authority's key is not kept";
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(QStringLiteral("leaf.key"))).permissions() & 0x0077, 0);
        const QString line = server.launchLine(QStringLiteral("/usr/bin/kivrel"));
        EXPECT_TRUE(line.contains(QStringLiteral("KIVREL_API_BASE=https://127.0.0.1:%1").arg(server.port())));
        EXPECT_TRUE(line.contains(QStringLiteral("KIVREL_API_CA=") + server.caFile()));
        EXPECT_TRUE(line.endsWith(QStringLiteral(" /usr/bin/kivrel")));
    }
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the temporary certificates go with the server";
}

TEST(CloudDevServer, ProgramPrintsTheLineThatStartsKivrel)
{
    QProcess process;
    process.start(kivrel::test::builtProgram(QStringLiteral("kivrel-cloud-dev-server")), {});
    ASSERT_TRUE(process.waitForStarted(kHangGuardMs));
    QByteArray out;
    ASSERT_TRUE(waitUntil([&] {
        out += process.readAllStandardOutput();
        return out.contains("KIVREL_API_CA=");
    })) << out.constData();
    const QList<QByteArray> lines = out.split('\n');
    QByteArray launch;
    for (const QByteArray& line : lines) {
        if (line.contains("KIVREL_API_BASE=https://127.0.0.1:"))
            launch = line.trimmed();
    }
    ASSERT_FALSE(launch.isEmpty()) << out.constData();
    const QByteArray caPath = launch.mid(launch.indexOf("KIVREL_API_CA=") + 14).split(' ').value(0);
    EXPECT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(caPath)));
    kivrel::test::stopProcess(process);
    EXPECT_FALSE(QFileInfo::exists(QString::fromLocal8Bit(caPath))) << "SIGTERM removes the certificates";
}

} // namespace
