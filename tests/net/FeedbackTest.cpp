// Feedback reports and the install ping against the local API server over
// real TLS: what reaches the server, in which order and under which key,
// and what the caller is told when the server or the network fails.

#include "devtools/cloud/CloudDevServer.h"
#include "devtools/cloud/DevFeedbackRoutes.h"
#include "net/ApiClient.h"
#include "net/FeedbackClient.h"
#include "net/Heartbeat.h"
#include "config/SettingsStore.h"
#include "net/PingClient.h"
#include "support/CloudServerSuite.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QBuffer>
#include <QImage>
#include <QMutex>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using kivrel::Heartbeat;
using kivrel::devtools::DevFault;
using kivrel::devtools::DevFeedbackRoutes;
using kivrel::devtools::DevReply;
using kivrel::devtools::DevRequest;
using kivrel::feedback::Attachment;
using kivrel::feedback::Draft;
using kivrel::feedback::Result;
using kivrel::net::FeedbackClient;
using kivrel::test::waitUntil;

namespace {

QByteArray encoded(const char* format, int side = 24)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class FeedbackTest : public kivrel::test::CloudServerSuite<> {
protected:
    void SetUp() override
    {
        CloudServerSuite::SetUp();
        s_server->feedback().clear();
        api.setBaseUrl(s_server->baseUrl());
        ASSERT_TRUE(api.loadLoopbackCaFile(s_server->caFile()));
    }

    std::optional<Result> submit(FeedbackClient& client, const Draft& draft)
    {
        std::optional<Result> result;
        int calls = 0;
        client.submit(draft, [&](const Result& r) {
            ++calls;
            result = r;
        });
        EXPECT_TRUE(waitUntil([&] { return calls > 0; })) << "no answer";
        kivrel::test::pumpEvents(50);
        EXPECT_EQ(calls, 1) << "called back more than once";
        return result;
    }

    static Draft draft(const QString& message = QStringLiteral("It crashed when I pressed F1."))
    {
        Draft d;
        d.category = QStringLiteral("bug");
        d.message = message;
        d.diagnostics = { { QStringLiteral("platform"), QStringLiteral("linux") } };
        return d;
    }

    QList<DevRequest> requestsTo(const QByteArray& pathStart) const
    {
        QList<DevRequest> found;
        for (const DevRequest& request : s_server->requests()) {
            if (request.path().startsWith(pathStart))
                found << request;
        }
        return found;
    }

    DevFeedbackRoutes::Report lastReport() const
    {
        const QList<DevFeedbackRoutes::Report> reports = s_server->feedback().reports();
        return reports.isEmpty() ? DevFeedbackRoutes::Report() : reports.last();
    }

    kivrel::net::ApiClient api;
};

TEST_F(FeedbackTest, RecordCarriesTheDraftAndTheAddressOnlyWhenGiven)
{
    FeedbackClient client(&api, {});
    const struct {
        const char* email;
        std::optional<QString> sent;
    } rows[] = {
        { "  someone@example.com \t", QStringLiteral("someone@example.com") },
        { "   ", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.email);
        Draft d = draft();
        d.email = QString::fromLatin1(row.email);
        const std::optional<Result> result = submit(client, d);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->ok) << result->error.toStdString();
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->failedAttachments, 0);
        const DevFeedbackRoutes::Report report = lastReport();
        EXPECT_EQ(result->reference, report.reference);
        EXPECT_TRUE(report.reference.startsWith(QLatin1String("FB-")));
        EXPECT_EQ(report.body.value(QLatin1String("source")).toString(), QStringLiteral("app"));
        EXPECT_EQ(report.body.value(QLatin1String("category")).toString(), QStringLiteral("bug"));
        EXPECT_EQ(report.body.value(QLatin1String("message")).toString(), d.message);
        EXPECT_EQ(report.body.value(QLatin1String("diag")).toObject(), d.diagnostics);
        EXPECT_EQ(report.body.contains(QLatin1String("email")), row.sent.has_value());
        if (row.sent) {
            EXPECT_EQ(report.body.value(QLatin1String("email")).toString(), *row.sent);
        }
        EXPECT_FALSE(report.bearer) << "no account, no authorisation";
    }
    EXPECT_TRUE(requestsTo("/v1/feedback/").isEmpty()) << "no attachment, no upload";
}

TEST_F(FeedbackTest, AttachmentsGoInOrderAndOneFailedUploadDoesNotStopTheOthers)
{
    // The second file is larger than the server takes: it alone fails.
    FeedbackClient client(&api, [](std::function<void(const QByteArray&)> give) { give("user-token-7"); });
    Draft d = draft();
    const QByteArray png = encoded("PNG");
    const QByteArray jpeg = encoded("JPEG");
    d.attachments = { { Attachment::kImage, QStringLiteral("shot 1.png"), png },
        { Attachment::kImage, QStringLiteral("big.png"),
            QByteArray(DevFeedbackRoutes::kMaxFileBytes + 1, 'x') },
        { Attachment::kImage, QStringLiteral("photo.jpg"), jpeg } };
    d.attachments.append(
        { Attachment::kLog, QStringLiteral("kivrel.log"), QByteArray("line one\nline two\n") });
    const std::optional<Result> result = submit(client, d);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->failedAttachments, 1);

    const DevFeedbackRoutes::Report report = lastReport();
    EXPECT_TRUE(report.bearer) << "the record goes as the signed-in user";
    ASSERT_EQ(report.files.size(), 3);
    const struct {
        const char* kind;
        const char* name;
        const char* type;
        QByteArray data;
    } expected[]
        = { { "image", "shot 1.png", "image/png", png }, { "image", "photo.jpg", "image/jpeg", jpeg },
              { "log", "kivrel.log", "text/plain", "line one\nline two\n" } };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report.files.at(i).kind, QLatin1String(expected[i].kind));
        EXPECT_EQ(report.files.at(i).name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(report.files.at(i).contentType, QByteArray(expected[i].type));
        EXPECT_EQ(report.files.at(i).data, expected[i].data);
    }
    const QList<DevRequest> uploads = requestsTo("/v1/feedback/");
    ASSERT_EQ(uploads.size(), 4);
    EXPECT_TRUE(uploads.at(0).target.endsWith("?kind=image&name=shot%201.png"))
        << uploads.at(0).target.data();
    for (const DevRequest& upload : uploads) {
        EXPECT_TRUE(upload.header("authorization").isEmpty()) << "an upload carries no bearer";
        EXPECT_EQ(upload.header("x-feedback-token"), report.uploadToken);
    }
}

TEST_F(FeedbackTest, ContentTypeFollowsTheBytesAndTheKind)
{
    const struct {
        int kind;
        QByteArray data;
        const char* type;
    } rows[] = {
        { Attachment::kImage, encoded("PNG"), "image/png" },
        { Attachment::kImage, encoded("JPEG"), "image/jpeg" },
        { Attachment::kImage, QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp" },
        { Attachment::kLog, encoded("PNG"), "text/plain" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(kivrel::net::feedbackContentType({ row.kind, QStringLiteral("x"), row.data }),
            QLatin1String(row.type));
    EXPECT_EQ(kivrel::net::feedbackUploadPath(
                  QStringLiteral("ab12"), { Attachment::kLog, QStringLiteral("a&b=c.log"), {} }),
        QStringLiteral("/v1/feedback/ab12/files?kind=log&name=a%26b%3Dc.log"));
}

TEST_F(FeedbackTest, RefusedOrBrokenRecordSendsNoAttachmentAndSaysWhy)
{
    api.setTransferTimeouts(3000, 3000);
    FeedbackClient client(&api, {});
    Draft d = draft();
    d.attachments = { { Attachment::kImage, QStringLiteral("a.png"), encoded("PNG") } };
    const struct {
        const char* name;
        int status;
        QByteArray body;
        DevFault fault;
        const char* error;
    } rows[] = {
        { "rate limited", 429, R"({"error":"rate_limited"})", DevFault::None, "rate_limited" },
        { "server error without a code", 500, "{}", DevFault::None, "http_500" },
        { "HTML page", 200, "{}", DevFault::Html, "bad_response" },
        { "not JSON", 200, "{\"ref\":", DevFault::None, "bad_response" },
        { "stall", 200, "{}", DevFault::Stall, "network" },
        { "short body", 200, R"({"ref":"FB-1","id":"ab"})", DevFault::ShortBody, "network" },
        { "reset", 200, "{}", DevFault::Reset, "network" },
        { "redirect", 200, "{}", DevFault::Redirect, "http_302" },
        { "huge body", 200, "{}", DevFault::HugeBody, "bad_response" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        s_server->clearRequests();
        DevReply reply;
        reply.status = row.status;
        reply.body = row.body;
        reply.fault = row.fault;
        // For the whole row: Qt sends a request again on a fresh connection
        // when its kept-alive one is reset before any answer.
        s_server->setReply("POST", QStringLiteral("/v1/feedback"), reply);
        const std::optional<Result> result = submit(client, d);
        s_server->clearReplies();
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->ok);
        EXPECT_EQ(result->error, QLatin1String(row.error));
        if (row.fault == DevFault::None) {
            EXPECT_EQ(result->status, row.status);
        }
        EXPECT_TRUE(result->reference.isEmpty());
        EXPECT_TRUE(requestsTo("/v1/feedback/").isEmpty()) << "nothing uploaded";
    }
}

TEST_F(FeedbackTest, AcceptedRecordWithoutAnIdCountsItsFilesAsNotArrived)
{
    DevReply reply;
    reply.body = R"({"ref":"FB-9"})";
    s_server->setReply("POST", QStringLiteral("/v1/feedback"), reply);
    FeedbackClient client(&api, {});
    Draft d = draft();
    d.attachments = { { Attachment::kImage, QStringLiteral("a.png"), encoded("PNG") },
        { Attachment::kLog, QStringLiteral("kivrel.log"), "log" } };
    const std::optional<Result> result = submit(client, d);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->reference, QStringLiteral("FB-9"));
    EXPECT_EQ(result->failedAttachments, 2);
    EXPECT_TRUE(requestsTo("/v1/feedback/").isEmpty());
}

TEST_F(FeedbackTest, UploadsNeedTheirRecordsToken)
{
    FeedbackClient client(&api, {});
    ASSERT_TRUE(submit(client, draft()));
    const DevFeedbackRoutes::Report report = lastReport();
    kivrel::net::ApiClient other;
    other.setBaseUrl(s_server->baseUrl());
    ASSERT_TRUE(other.loadLoopbackCaFile(s_server->caFile()));
    const struct {
        const char* name;
        QByteArray token;
        int status;
    } rows[] = { { "no token", {}, 403 }, { "another token", "0123", 403 },
        { "its token", report.uploadToken, 200 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int status = 0;
        other.postRaw(QStringLiteral("/v1/feedback/%1/files?kind=image&name=a.png").arg(report.id), {},
            encoded("PNG"), QStringLiteral("image/png"), { { "X-Feedback-Token", row.token } },
            [&](const kivrel::net::ApiResponse& r) { status = r.status; });
        ASSERT_TRUE(waitUntil([&] { return status != 0; }));
        EXPECT_EQ(status, row.status);
    }
}

TEST_F(FeedbackTest, ServerPrintsSummariesWithoutMessageAddressOrToken)
{
    QStringList printed;
    QMutex printedMutex;
    s_server->feedback().setPrinter([&](const QString& line) {
        QMutexLocker lock(&printedMutex);
        printed << line;
    });
    QStringList logged;
    QObject::connect(
        s_server, &kivrel::devtools::CloudDevServer::requestLogged, s_server,
        [&](const QString& line) {
            QMutexLocker lock(&printedMutex);
            logged << line;
        },
        Qt::DirectConnection);
    FeedbackClient client(
        &api, [](std::function<void(const QByteArray&)> give) { give("user-token-secret"); });
    Draft d = draft(QStringLiteral("a message only the team may read"));
    d.email = QStringLiteral("private.person@example.com");
    d.attachments = { { Attachment::kImage, QStringLiteral("a.png"), encoded("PNG") } };
    const std::optional<Result> result = submit(client, d);
    ASSERT_TRUE(result && result->ok);
    ASSERT_TRUE(waitUntil([&] {
        QMutexLocker lock(&printedMutex);
        return printed.size() >= 2;
    }));
    s_server->feedback().setPrinter({});
    QObject::disconnect(s_server, &kivrel::devtools::CloudDevServer::requestLogged, s_server, nullptr);
    QMutexLocker lock(&printedMutex);
    const QString all = printed.join(u'\n') + u'\n' + logged.join(u'\n');
    EXPECT_TRUE(all.contains(result->reference)) << all.toStdString();
    for (const QString& secret : { d.message, d.email, QStringLiteral("user-token-secret"),
             QString::fromLatin1(lastReport().uploadToken) })
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

// ---- The install ping ----

class PingTest : public FeedbackTest {
protected:
    void SetUp() override
    {
        FeedbackTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        settings
            = std::make_unique<QSettings>(dir.filePath(QStringLiteral("Kivrel.conf")), QSettings::IniFormat);
    }

    // Over `over` when given, else the test's own settings.
    std::unique_ptr<Heartbeat> makeHeartbeat(
        const QString& os = QStringLiteral("12"), QSettings* over = nullptr)
    {
        auto heartbeat = std::make_unique<Heartbeat>(
            over ? over : settings.get(),
            [this](const kivrel::net::PingFields& fields, std::function<void(bool)> done) {
                ++sends;
                pinger.send(fields, std::move(done));
            },
            Heartbeat::Config { QStringLiteral("linux"), QStringLiteral("9.8.7"), os });
        heartbeat->setClock([this] { return clock; });
        return heartbeat;
    }

    // Runs one check; the outcome of the ping it sent, if any.
    std::optional<bool> check(Heartbeat& heartbeat)
    {
        QSignalSpy spy(&heartbeat, &Heartbeat::sent);
        const int before = sends;
        heartbeat.maybeSend();
        if (sends == before)
            return std::nullopt;
        EXPECT_TRUE(waitUntil([&] { return !spy.isEmpty(); }));
        return spy.isEmpty() ? std::nullopt : std::optional<bool>(spy.first().first().toBool());
    }

    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    kivrel::net::PingClient pinger { &api };
    qint64 clock = 1800000000;
    int sends = 0;
};

TEST_F(PingTest, FreshInstallSendsOnceAWeekUnderAKeptRandomId)
{
    auto heartbeat = makeHeartbeat();
    EXPECT_TRUE(heartbeat->due());
    ASSERT_EQ(check(*heartbeat), std::optional<bool>(true));
    settings->sync();
    const QString id = settings->value(QStringLiteral("telemetry/installId")).toString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
            .match(id)
            .hasMatch())
        << id.toStdString();
    EXPECT_EQ(settings->value(QStringLiteral("telemetry/lastPingAt")).toLongLong(), clock);

    const QList<QJsonObject> pings = s_server->feedback().pings();
    ASSERT_FALSE(pings.isEmpty());
    EXPECT_EQ(s_server->feedback().pingCounts().value(id), 1);
    EXPECT_EQ(pings.last(),
        QJsonObject({ { QStringLiteral("id"), id }, { QStringLiteral("platform"), QStringLiteral("linux") },
            { QStringLiteral("version"), QStringLiteral("9.8.7") },
            { QStringLiteral("os"), QStringLiteral("12") } }));

    const qint64 sentAt = clock;
    clock = sentAt + 6 * 24 * 3600 + 23 * 3600;
    EXPECT_EQ(check(*heartbeat), std::nullopt) << "6 days 23 hours: not yet";
    clock = sentAt + Heartbeat::kIntervalSec;
    EXPECT_EQ(check(*heartbeat), std::optional<bool>(true)) << "7 days: due";
    EXPECT_EQ(s_server->feedback().pingCounts().value(id), 2);
    EXPECT_EQ(settings->value(QStringLiteral("telemetry/installId")).toString(), id) << "the id is kept";

    // A new heartbeat over the same settings (the next start) keeps both.
    auto next = makeHeartbeat();
    EXPECT_FALSE(next->due());
    EXPECT_EQ(next->installId(), id);
}

// Written off the GUI thread through the settings store (as the application
// does), the id and the time count at once and are in the file for the next
// start.
TEST_F(PingTest, WrittenThroughTheSettingsStoreBothCountAtOnceAndAreKept)
{
    const QString path = dir.filePath(QStringLiteral("store.ini"));
    QString id;
    {
        kivrel::SettingsStore store(path);
        auto heartbeat = makeHeartbeat(QStringLiteral("12"), store.sharedSettings());
        int stored = 0;
        heartbeat->setStore([&](const QString& key, const QVariant& value) {
            ++stored;
            store.storeValue(key, value);
        });
        ASSERT_EQ(check(*heartbeat), std::optional<bool>(true));
        EXPECT_EQ(stored, 2) << "the id and the time, nothing synced on this thread";
        EXPECT_FALSE(heartbeat->due()) << "the time counts before the file has it";
        id = heartbeat->installId();
        EXPECT_EQ(s_server->feedback().pingCounts().value(id), 1);
        EXPECT_EQ(heartbeat->installId(), id);
    }
    kivrel::SettingsStore next(path);
    auto heartbeat = makeHeartbeat(QStringLiteral("12"), next.sharedSettings());
    EXPECT_EQ(heartbeat->installId(), id);
    EXPECT_EQ(heartbeat->lastSentAtSec(), clock);
    EXPECT_FALSE(heartbeat->due());
}

TEST_F(PingTest, StoredTimesThatMeanNeverOrCannotBe)
{
    const struct {
        const char* name;
        qint64 stored;
        bool due;
    } rows[] = {
        { "zero", 0, true },
        { "negative", -5, true },
        { "an hour ago", 1800000000 - 3600, false },
        { "ahead of the clock", 1800000000 + 3600, true },
    };
    auto heartbeat = makeHeartbeat();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings->setValue(QStringLiteral("telemetry/lastPingAt"), row.stored);
        EXPECT_EQ(heartbeat->due(), row.due);
    }
}

TEST_F(PingTest, ServerAnswersDecideWhetherThePingCounts)
{
    const struct {
        const char* name;
        int status;
        DevFault fault;
        bool ok;
    } rows[] = {
        { "204", 204, DevFault::None, true },
        { "200", 200, DevFault::None, true },
        { "500", 500, DevFault::None, false },
        { "429", 429, DevFault::None, false },
        { "reset", 200, DevFault::Reset, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings->remove(QStringLiteral("telemetry/lastPingAt"));
        DevReply reply;
        reply.status = row.status;
        reply.body = row.status == 204 ? QByteArray() : QByteArray("{}");
        reply.fault = row.fault;
        s_server->setReply("POST", QStringLiteral("/v1/ping"), reply);
        auto heartbeat = makeHeartbeat();
        EXPECT_EQ(check(*heartbeat), std::optional<bool>(row.ok));
        s_server->clearReplies();
        EXPECT_EQ(settings->contains(QStringLiteral("telemetry/lastPingAt")), row.ok)
            << "a failed ping keeps the old time, so the next check tries again";
    }
}

TEST_F(PingTest, OverlappingChecksSendOnceAndAnEmptyOsIsLeftOut)
{
    const qsizetype before = s_server->feedback().pings().size();
    auto heartbeat = makeHeartbeat(QString());
    QSignalSpy spy(heartbeat.get(), &Heartbeat::sent);
    heartbeat->maybeSend();
    heartbeat->maybeSend();
    EXPECT_TRUE(heartbeat->inFlight());
    ASSERT_TRUE(waitUntil([&] { return !spy.isEmpty(); }));
    heartbeat->maybeSend();
    kivrel::test::pumpEvents(100);
    EXPECT_EQ(sends, 1);
    const QList<QJsonObject> pings = s_server->feedback().pings();
    ASSERT_EQ(pings.size(), before + 1);
    EXPECT_FALSE(pings.last().contains(QLatin1String("os")));
    EXPECT_EQ(pings.last().value(QLatin1String("version")).toString(), QStringLiteral("9.8.7"));
}

TEST_F(PingTest, CompletionAfterTheHeartbeatIsGoneDoesNothing)
{
    DevReply stall;
    stall.fault = DevFault::Stall;
    stall.times = 1;
    s_server->setReply("POST", QStringLiteral("/v1/ping"), stall);
    api.setTransferTimeouts(2000, 2000);
    auto heartbeat = makeHeartbeat();
    heartbeat->maybeSend();
    ASSERT_EQ(sends, 1);
    heartbeat.reset();
    ASSERT_TRUE(waitUntil([&] { return !s_server->requests().isEmpty(); }));
    kivrel::test::pumpEvents(2500);
    EXPECT_FALSE(settings->contains(QStringLiteral("telemetry/lastPingAt")));
}

} // namespace
