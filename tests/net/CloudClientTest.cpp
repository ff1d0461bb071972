// The cloud endpoints: the one reply parser and its per-endpoint checks on
// tables of answers, the request bodies, the requests as the local API
// server receives them, and the cloud interface's defaults; the server's
// SHA-256 on known digests.

#include "CloudFixture.h"
#include "devtools/cloud/DevSha256.h"
#include "net/cloud/CloudClient.h"
#include "net/cloud/CloudReplyCheck.h"
#include "net/cloud/ICloudService.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using kivrel::cloud::CloudItem;
using kivrel::cloud::ShareUpdate;
using kivrel::net::ApiResponse;
using kivrel::net::CloudReply;
using kivrel::net::CloudRule;
using kivrel::net::parseCloudReply;
using kivrel::test::spinUntil;

namespace {

ApiResponse response(int status, const QByteArray& body, const QString& error = {})
{
    ApiResponse r;
    r.status = status;
    r.raw = body;
    r.json = QJsonDocument::fromJson(body).object();
    r.error = error;
    return r;
}

CloudReply checked(int status, const QByteArray& body, CloudRule rule, const QString& error = {})
{
    const ApiResponse r = response(status, body, error);
    CloudReply reply = parseCloudReply(r);
    checkCloudReply(&reply, r.json, rule);
    return reply;
}

QByteArray compact(const QJsonObject& json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

TEST(CloudReplyTest, StatusAndErrorOfEveryAnswer)
{
    struct Case {
        int status;
        QByteArray body;
        QString error; // as the HTTP client reports it
        bool ok;
        QString parsedError;
    };
    const Case cases[] = {
        { 204, "", "", true, "" },
        { 200, "{}", "", true, "" },
        { 299, "{}", "", true, "" },
        { 404, R"({"error":"not_found","id":"o1"})", "not_found", false, "not_found" },
        { 302, "", "", false, "" },
        { 0, "", "network", false, "network" },
        // A success the HTTP client found unusable (an HTML page, a cut
        // body) is no success.
        { 200, "<html>", "bad_response", false, "bad_response" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const CloudReply reply = parseCloudReply(response(c.status, c.body, c.error));
        EXPECT_EQ(reply.ok, c.ok);
        EXPECT_EQ(reply.error, c.parsedError);
        EXPECT_EQ(reply.status, c.status);
    }
    // An error reply still fills what it carries.
    EXPECT_EQ(
        parseCloudReply(response(404, R"({"error":"not_found","id":"o1"})", "not_found")).objectId, "o1");
}

TEST(CloudReplyTest, TopLevelValuesAndTheirTypes)
{
    const CloudReply full = parseCloudReply(response(201,
        R"({"id":"s1","url":"https://x/s/s1","mode":"multipart","part_size":26214400.9,"max_bytes":1e12,)"
        R"("etag":"e","part_number":3,"expires_at":1700000000,"has_password":true,"used_bytes":5})"));
    EXPECT_EQ(full.objectId, "s1");
    EXPECT_EQ(full.shareId, "s1");
    EXPECT_EQ(full.url, "https://x/s/s1");
    EXPECT_EQ(full.mode, "multipart");
    EXPECT_EQ(full.partSize, 26214400);
    EXPECT_EQ(full.maxBytes, 1000000000000LL);
    EXPECT_EQ(full.etag, "e");
    EXPECT_EQ(full.partNumber, 3);
    EXPECT_EQ(full.expiresAt, 1700000000000LL);
    EXPECT_TRUE(full.hasPassword);
    EXPECT_EQ(full.usedBytes, 5);

    struct Case {
        QByteArray body;
        std::function<bool(const CloudReply&)> holds;
    };
    const Case cases[] = {
        { R"({"id":"o1"})", [](const CloudReply& r) { return r.objectId == "o1" && r.shareId.isEmpty(); } },
        { R"({"id":"o1","url":""})", [](const CloudReply& r) { return r.shareId.isEmpty(); } },
        { R"({"expires_at":null})", [](const CloudReply& r) { return r.expiresAt == 0; } },
        { R"({"expires_at":"1700000000"})", [](const CloudReply& r) { return r.expiresAt == 0; } },
        { R"({"expires_at":1e300})", [](const CloudReply& r) { return r.expiresAt > 0; } },
        { R"({"part_number":3.5})", [](const CloudReply& r) { return r.partNumber == 0; } },
        { R"({"part_number":1e12})", [](const CloudReply& r) { return r.partNumber == 0; } },
        { R"({"part_size":"25"})", [](const CloudReply& r) { return r.partSize == 0; } },
        { R"({"part_size":-1e300})", [](const CloudReply& r) { return r.partSize < 0; } },
        { R"({"has_password":"true"})", [](const CloudReply& r) { return !r.hasPassword; } },
        { R"({"id":7,"mode":["single"]})",
            [](const CloudReply& r) { return r.objectId.isEmpty() && r.mode.isEmpty(); } },
        { R"({"objects":"many","notices":{}})",
            [](const CloudReply& r) { return r.objects.isEmpty() && r.notices.isEmpty(); } },
        { "[1,2]", [](const CloudReply& r) { return r.ok && r.objectId.isEmpty(); } },
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(parseCloudReply(response(200, c.body)))) << c.body.toStdString();
}

TEST(CloudReplyTest, ListingChoosesTheFirstLiveShare)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject disabled { { "id", "d" }, { "url", "u/d" }, { "disabled", true } };
    const QJsonObject past { { "id", "p" }, { "url", "u/p" }, { "expires_at", double(now - 10) } };
    const QJsonObject atNow { { "id", "n" }, { "url", "u/n" }, { "expires_at", double(now) } };
    const QJsonObject forever { { "id", "f" }, { "url", "u/f" }, { "views", 4 }, { "has_password", true } };
    const QJsonObject later { { "id", "l" }, { "url", "u/l" }, { "expires_at", double(now + 3600) } };
    struct Case {
        const char* what;
        QJsonArray shares;
        QString shareId;
    };
    const Case cases[] = {
        { "disabled, past, never", { disabled, past, forever }, "f" },
        { "expiring this second counts as expired", { atNow, later }, "l" },
        { "all gone", { disabled, past }, "" },
        { "none", {}, "" },
        { "elements that are no objects are skipped", { QJsonValue(3), QJsonValue("x"), later }, "l" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject object { { "id", "o" }, { "name", "a.png" }, { "content_type", "image/png" },
            { "size", 12 }, { "created_at", 1700000000 }, { "shares", c.shares } };
        const CloudReply reply
            = parseCloudReply(response(200, compact({ { "objects", QJsonArray { object } } })));
        ASSERT_EQ(reply.objects.size(), 1);
        const CloudItem& item = reply.objects.front();
        EXPECT_EQ(item.shareId, c.shareId);
        EXPECT_EQ(item.shareUrl, c.shareId.isEmpty() ? QString() : "u/" + c.shareId);
        EXPECT_EQ(item.name, "a.png");
        EXPECT_EQ(item.size, 12);
        EXPECT_EQ(item.createdAt, QDateTime::fromSecsSinceEpoch(1700000000));
        if (c.shareId == "f") {
            EXPECT_FALSE(item.shareExpiresAt.isValid());
            EXPECT_EQ(item.views, 4);
            EXPECT_TRUE(item.hasPassword);
        } else if (c.shareId == "l") {
            EXPECT_EQ(item.shareExpiresAt, QDateTime::fromSecsSinceEpoch(now + 3600));
        }
    }
}

TEST(CloudReplyTest, ListingElementsAndNoticesOfAnyShape)
{
    const CloudReply reply = parseCloudReply(response(200,
        R"({"objects":["text",{"id":"b","blocked":{}},)"
        R"({"id":"c","blocked":{"state":"blocked","categories":["x",3],"at":"soon"}},)"
        R"({"id":"d","blocked":{"state":"taken_down","categories":"x","at":1700000000}}],)"
        R"("notices":[{"name":"no id"},{"object_id":"","name":"empty"},)"
        R"({"object_id":"n1","name":"kept","categories":["spam"],"at":1700000000},)"
        R"({"object_id":"n2","at":"never"},"text"]})"));
    ASSERT_EQ(reply.objects.size(), 4);
    const CloudItem& text = reply.objects.at(0);
    EXPECT_TRUE(text.id.isEmpty());
    EXPECT_EQ(text.createdAt, QDateTime::fromSecsSinceEpoch(0));
    EXPECT_TRUE(text.createdAt.isValid());
    EXPECT_TRUE(reply.objects.at(1).blockState.isEmpty());
    EXPECT_FALSE(reply.objects.at(1).blockedAt.isValid());
    EXPECT_EQ(reply.objects.at(2).blockState, "blocked");
    EXPECT_EQ(reply.objects.at(2).blockCategories, QStringList({ "x", "" }));
    EXPECT_FALSE(reply.objects.at(2).blockedAt.isValid());
    EXPECT_TRUE(reply.objects.at(3).blockCategories.isEmpty());
    EXPECT_EQ(reply.objects.at(3).blockedAt, QDateTime::fromSecsSinceEpoch(1700000000));
    ASSERT_EQ(reply.notices.size(), 2);
    EXPECT_EQ(reply.notices.at(0).objectId, "n1");
    EXPECT_EQ(reply.notices.at(0).categories, QStringList { "spam" });
    EXPECT_EQ(reply.notices.at(0).at, 1700000000000LL);
    EXPECT_EQ(reply.notices.at(1).objectId, "n2");
    EXPECT_EQ(reply.notices.at(1).at, 0);
}

TEST(CloudReplyTest, EachEndpointHoldsItsSuccessToWhatItNeeds)
{
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        CloudRule rule;
        bool ok;
    };
    const Case cases[] = {
        { "create", 201, R"({"id":"o","mode":"single"})", CloudRule::Created, true },
        { "create multipart", 200, R"({"id":"o","mode":"multipart","part_size":1})", CloudRule::Created,
            true },
        { "create with another mode", 200, R"({"id":"o","mode":"Single"})", CloudRule::Created, false },
        { "create without id", 201, R"({"mode":"single"})", CloudRule::Created, false },
        { "part without etag", 200, "{}", CloudRule::Part, false },
        { "content with the same answer", 200, "{}", CloudRule::Nothing, true },
        { "share without url", 201, R"({"id":"s"})", CloudRule::Share, false },
        { "listing", 200, R"({"objects":[]})", CloudRule::Listing, true },
        { "listing without objects", 200, R"({"notices":[]})", CloudRule::Listing, false },
        { "listing with objects not a list", 200, R"({"objects":{}})", CloudRule::Listing, false },
        { "update", 200, R"({"expires_at":null,"has_password":false})", CloudRule::ShareUpdate, true },
        { "update with a time", 200, R"({"expires_at":1.7e9,"has_password":true})", CloudRule::ShareUpdate,
            true },
        { "update without expiry", 200, R"({"has_password":false})", CloudRule::ShareUpdate, false },
        { "update with a text expiry", 200, R"({"expires_at":"x","has_password":false})",
            CloudRule::ShareUpdate, false },
        { "update without password flag", 200, R"({"expires_at":null})", CloudRule::ShareUpdate, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CloudReply reply = checked(c.status, c.body, c.rule);
        EXPECT_EQ(reply.ok, c.ok);
        EXPECT_EQ(reply.error, c.ok ? QString() : QStringLiteral("bad_response"));
        EXPECT_EQ(reply.status, c.status);
    }
    // A failure keeps its own code.
    EXPECT_EQ(
        checked(409, R"({"error":"under_review"})", CloudRule::Part, "under_review").error, "under_review");
}

TEST(CloudReplyTest, FuzzerInputsKeepTheRules)
{
    int inputs = 0;
    for (const char* folder : { KIVREL_CLOUD_REPLY_CORPUS, KIVREL_CLOUD_REPLY_REGRESSIONS }) {
        const QDir dir(QString::fromUtf8(folder));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(kivrel::net::cloudReplyHolds(file.readAll())) << qPrintable(name);
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}

TEST(CloudRequestTest, Bodies)
{
    using kivrel::net::createShareBody;
    using kivrel::net::updateShareBody;
    EXPECT_EQ(compact(createShareBody(0, {})), R"({"expires_in_days":null})");
    EXPECT_EQ(compact(createShareBody(-3, {})), R"({"expires_in_days":null})");
    EXPECT_EQ(compact(createShareBody(7, "pw")), R"({"expires_in_days":7,"password":"pw"})");
    struct Case {
        ShareUpdate update;
        QByteArray body;
    };
    auto with = [](auto change) {
        ShareUpdate u;
        change(u);
        return u;
    };
    const Case cases[] = {
        { ShareUpdate(), "{}" },
        { with([](ShareUpdate& u) { u.changeExpiry = true; }), R"({"expires_in_days":0})" },
        { with([](ShareUpdate& u) { u.changeExpiry = true, u.neverExpires = true, u.expiresAt = 5; }),
            R"({"expires_at":null})" },
        { with([](ShareUpdate& u) { u.changeExpiry = true, u.expiresAt = 1800000000, u.expiresInDays = 2; }),
            R"({"expires_at":1800000000})" },
        { with([](ShareUpdate& u) { u.expiresInDays = 2, u.passwordMode = 1; }), R"({"password":""})" },
        { with([](ShareUpdate& u) { u.passwordMode = 2, u.password = "x"; }), R"({"password":null})" },
        { with([](ShareUpdate& u) { u.passwordMode = 7, u.password = "x"; }), "{}" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(compact(updateShareBody(c.update)), c.body);
    EXPECT_EQ(compact(kivrel::net::completeBody({})), R"({"parts":[]})");
    EXPECT_EQ(compact(kivrel::net::completeBody({ { 2, "b" }, { 1, "a" } })),
        R"({"parts":[{"etag":"b","part_number":2},{"etag":"a","part_number":1}]})");
    EXPECT_EQ(kivrel::net::cloudPathId(QStringLiteral("a/b?c d~é")), "a%2Fb%3Fc%20d~%C3%A9");
}

class CloudClientTest : public kivrel::test::CloudFixture {
protected:
    // Signed in, every upload of more than a byte going in parts.
    void signInForParts(const QString& email)
    {
        ASSERT_NO_FATAL_FAILURE(signIn(email));
        kivrel::devtools::DevCloudRoutes::Limits limits;
        limits.singleLimitBytes = 1;
        s_server->cloud().setLimits(limits);
    }
    // One request of the client, answered.
    CloudReply call(const std::function<void(std::function<void(const CloudReply&)>)>& send)
    {
        std::optional<CloudReply> got;
        send([&](const CloudReply& reply) { got = reply; });
        EXPECT_TRUE(spinUntil([&] { return got.has_value(); }));
        return got.value_or(CloudReply());
    }
    CloudReply create(const QByteArray& bearer, const QString& type, qint64 size)
    {
        return call([&](auto done) { client.createObject(bearer, "x", type, size, done); });
    }
    // The content (part 0) or a part of an object.
    CloudReply put(const QByteArray& bearer, const QString& id, int part, const QByteArray& bytes)
    {
        return call([&](auto done) {
            auto device = std::make_shared<QBuffer>();
            device->setData(bytes);
            device->open(QIODevice::ReadOnly);
            auto keep = [device, done](const CloudReply& reply) { done(reply); };
            if (part == 0)
                client.putContent(bearer, id, device.get(), bytes.size(), {}, keep);
            else
                client.putPart(bearer, id, part, device.get(), bytes.size(), {}, keep);
        });
    }
};

TEST_F(CloudClientTest, RequestsAsTheServerReceivesThem)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("client@example.com")));
    const QByteArray bearer = token();
    s_server->clearRequests();
    int answered = 0;
    auto count = [&answered](const CloudReply&) { ++answered; };
    client.createObject(bearer, "a.png", "image/png", 12, count);
    client.listObjects(bearer, count);
    client.deleteObject(bearer, "a/b?c", count);
    client.renameObject(bearer, "x/y", "new", count);
    client.complete(bearer, "o", {}, count);
    client.createShare(bearer, "o", 0, {}, count);
    client.updateShare(bearer, "s/1", ShareUpdate(), count);
    client.deleteShare(bearer, "s/1", count);
    ASSERT_TRUE(spinUntil([&] { return answered == 8; }));
    const QList<kivrel::devtools::DevRequest> seen = s_server->requests();
    QStringList lines;
    for (const auto& r : seen)
        lines << QString::fromLatin1(r.method + ' ' + r.target + ' ' + r.body);
    lines.sort();
    QStringList expected {
        R"(POST /v1/objects {"content_type":"image/png","name":"a.png","size":12})",
        "GET /v1/objects?limit=200 ",
        "DELETE /v1/objects/a%2Fb%3Fc ",
        R"(PATCH /v1/objects/x%2Fy {"name":"new"})",
        R"(POST /v1/objects/o/complete {"parts":[]})",
        R"(POST /v1/objects/o/share {"expires_in_days":null})",
        "PATCH /v1/shares/s%2F1 {}",
        "DELETE /v1/shares/s%2F1 ",
    };
    expected.sort();
    EXPECT_EQ(lines, expected);
    for (const auto& r : seen) {
        EXPECT_EQ(r.header("authorization"), "Bearer " + bearer);
        if (!r.body.isEmpty()) {
            EXPECT_EQ(r.header("content-type"), "application/json");
        }
    }
}

TEST_F(CloudClientTest, CancellingARunningPartCompletesItOnce)
{
    ASSERT_NO_FATAL_FAILURE(signInForParts(QStringLiteral("cancelpart@example.com")));
    const QByteArray bearer = token();
    QString id;
    client.createObject(bearer, "big.bin", "application/octet-stream", 8 << 20,
        [&](const CloudReply& reply) { id = reply.objectId; });
    ASSERT_TRUE(spinUntil([&] { return !id.isEmpty(); }));
    s_server->cloud().setBodyFault(kivrel::devtools::DevFault::Stall, 1 << 20);
    QByteArray bytes(8 << 20, 'x');
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    std::vector<CloudReply> replies;
    qint64 sentSoFar = 0;
    const kivrel::net::ApiCancel cancel = client.putPart(
        bearer, id, 1, &device, bytes.size(), [&](qint64 sent, qint64) { sentSoFar = sent; },
        [&](const CloudReply& reply) { replies.push_back(reply); });
    ASSERT_TRUE(spinUntil([&] { return sentSoFar > 0; }));
    cancel();
    cancel();
    ASSERT_TRUE(spinUntil([&] { return !replies.empty(); }));
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies.front().ok);
    EXPECT_EQ(replies.front().error, "cancelled");
}

TEST_F(CloudClientTest, ServerRefusesWhatItCannotStore)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("limits@example.com")));
    const QByteArray bearer = token();
    kivrel::devtools::DevCloudRoutes::Limits limits;
    limits.singleLimitBytes = 6 << 20;
    limits.maxBytes = 16 << 20;
    limits.quotaBytes = 24 << 20;
    s_server->cloud().setLimits(limits);
    auto create = [&](const QString& type, qint64 size) { return this->create(bearer, type, size); };
    auto put = [&](const QString& id, int part, const QByteArray& bytes) {
        return this->put(bearer, id, part, bytes);
    };
    EXPECT_EQ(create("text/html", 10).error, "unsupported_type");
    EXPECT_EQ(create("image/png", 0).error, "invalid_size");
    EXPECT_EQ(create("image/png", (16 << 20) + 1).error, "file_too_large");

    // One request below the limit; its length must be the object's.
    const CloudReply single = create("image/png", 1000);
    ASSERT_TRUE(single.ok);
    EXPECT_EQ(single.mode, "single");
    EXPECT_EQ(put(single.objectId, 0, QByteArray(999, 'a')).error, "size_mismatch");
    EXPECT_TRUE(put(single.objectId, 0, QByteArray(1000, 'a')).ok);
    // A video without preview frames, then a blocked picture, get no link.
    const CloudReply video = create("video/mp4", 10);
    ASSERT_TRUE(put(video.objectId, 0, QByteArray(10, 'v')).ok);
    EXPECT_EQ(call([&](auto done) { client.createShare(bearer, video.objectId, 1, {}, done); }).error,
        "frames_required");
    EXPECT_EQ(call([&](auto done) { client.putFrame(bearer, video.objectId, 0, "GIF89a", done); }).error,
        "invalid_frame");
    s_server->cloud().setShareBlocker(
        [](const kivrel::devtools::DevObject&) { return QStringList { "test" }; });
    EXPECT_EQ(call([&](auto done) { client.createShare(bearer, single.objectId, 1, {}, done); }).error,
        "content_blocked");
    s_server->cloud().setShareBlocker(nullptr);

    // In parts: order, etags and the total are checked when completing.
    const CloudReply parted = create("application/pdf", 12 << 20);
    ASSERT_EQ(parted.mode, "multipart");
    const CloudReply one = put(parted.objectId, 1, QByteArray(6 << 20, '1'));
    const CloudReply two = put(parted.objectId, 2, QByteArray(5 << 20, '2'));
    ASSERT_TRUE(one.ok && two.ok);
    EXPECT_EQ(one.etag.size(), 64);
    EXPECT_EQ(one.partNumber, 1);
    auto complete = [&](const QList<kivrel::net::UploadedPart>& parts) {
        return call([&](auto done) { client.complete(bearer, parted.objectId, parts, done); }).error;
    };
    EXPECT_EQ(complete({ { 2, two.etag }, { 1, one.etag } }), "invalid_parts");
    EXPECT_EQ(complete({ { 1, two.etag }, { 2, two.etag } }), "invalid_parts");
    EXPECT_EQ(complete({ { 1, one.etag }, { 2, two.etag } }), "size_mismatch");
    EXPECT_EQ(complete({}), "size_mismatch");
    const CloudReply three = put(parted.objectId, 3, QByteArray(1 << 20, '3'));
    EXPECT_EQ(complete({ { 1, one.etag }, { 2, two.etag }, { 3, three.etag } }), "");
    QCryptographicHash whole(QCryptographicHash::Sha256);
    whole.addData(QByteArray(6 << 20, '1'));
    whole.addData(QByteArray(5 << 20, '2'));
    whole.addData(QByteArray(1 << 20, '3'));
    EXPECT_EQ(s_server->cloud().objects().back().sha256, whole.result().toHex());

    // 12 MiB of 24 used: another 13 does not fit.
    EXPECT_EQ(create("image/png", 13 << 20).error, "quota_exceeded");
    EXPECT_TRUE(s_server->cloud().storedFiles().size() >= 3);
}

// The whole object's hash, which follows the parts as they are stored: in
// order, ahead of the one before them, and with a part sent again after it
// was taken into the hash (with other bytes); the stored hash is always the
// content's as completed.
TEST_F(CloudClientTest, TheWholeHashIsTheCompletedContentsInAnyOrderOfParts)
{
    ASSERT_NO_FATAL_FAILURE(signInForParts(QStringLiteral("wholehash@example.com")));
    const QByteArray bearer = token();
    auto bytesOf = [](int part, char fill) {
        // Parts of different sizes, none a whole number of the hash's reads.
        QByteArray bytes(part == 3 ? (1 << 20) + 5 : (part + 1) << 20, fill);
        for (qsizetype i = 0; i < bytes.size(); i += 4099)
            bytes[i] = char(i * 31 + part);
        return bytes;
    };
    const struct {
        const char* name;
        std::vector<std::pair<int, char>> sent; // part, fill
    } cases[] = {
        { "in order", { { 1, 'a' }, { 2, 'b' }, { 3, 'c' } } },
        { "second first", { { 2, 'b' }, { 1, 'a' }, { 3, 'c' } } },
        { "backwards", { { 3, 'c' }, { 2, 'b' }, { 1, 'a' } } },
        { "first sent again", { { 1, 'x' }, { 2, 'b' }, { 1, 'a' }, { 3, 'c' } } },
        { "last sent again", { { 1, 'a' }, { 2, 'b' }, { 3, 'x' }, { 3, 'c' } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 size = bytesOf(1, 0).size() + bytesOf(2, 0).size() + bytesOf(3, 0).size();
        const CloudReply object = create(bearer, "application/pdf", size);
        ASSERT_EQ(object.mode, "multipart");
        QHash<int, QString> etags;
        for (const auto& [part, fill] : c.sent) {
            const CloudReply stored = put(bearer, object.objectId, part, bytesOf(part, fill));
            ASSERT_TRUE(stored.ok) << part;
            etags[part] = stored.etag;
        }
        const CloudReply done = call([&](auto reply) {
            client.complete(
                bearer, object.objectId, { { 1, etags[1] }, { 2, etags[2] }, { 3, etags[3] } }, reply);
        });
        ASSERT_TRUE(done.ok) << done.error.toStdString();
        QCryptographicHash whole(QCryptographicHash::Sha256);
        whole.addData(bytesOf(1, 'a'));
        whole.addData(bytesOf(2, 'b'));
        whole.addData(bytesOf(3, 'c'));
        const QList<kivrel::devtools::DevObject> objects = s_server->cloud().objects();
        const auto stored = std::find_if(objects.begin(), objects.end(),
            [&](const kivrel::devtools::DevObject& o) { return o.id == object.objectId; });
        ASSERT_NE(stored, objects.end());
        EXPECT_EQ(stored->sha256.toStdString(), whole.result().toHex().toStdString());
    }
}

// The interface's own answers, on a service that only has the operations
// every implementation must give.
class MinimalService : public kivrel::cloud::ICloudService {
public:
    bool isBusy() const override { return false; }
    void uploadImage(const QImage&, const QString&) override { }
    void uploadFile(const QString& path, const QString& name) override { uploads << path + '|' + name; }
    void cancel() override { }
    QList<CloudItem> items() const override { return {}; }
    void refreshItems() override { }
    void removeItem(const QString&) override { }
    QStringList uploads;
};

TEST(CloudInterfaceTest, DefaultsAnswerAtOnce)
{
    MinimalService service;
    std::vector<kivrel::cloud::UploadResult> finished;
    std::vector<kivrel::cloud::ShareUpdateResult> updated;
    QStringList other;
    QObject::connect(
        &service, &MinimalService::uploadFinished, [&](const auto& r) { finished.push_back(r); });
    QObject::connect(&service, &MinimalService::shareUpdated, [&](const auto& r) { updated.push_back(r); });
    QObject::connect(
        &service, &MinimalService::shareRevoked, [&](const QString& id, bool ok, const QString& e) {
            other << QStringLiteral("revoked %1 %2 %3").arg(id).arg(ok).arg(e);
        });
    QObject::connect(&service, &MinimalService::itemRenamed,
        [&](const QString& id, const QString& n, bool ok, const QString& e) {
            other << QStringLiteral("renamed %1 %2 %3 %4").arg(id, n).arg(ok).arg(e);
        });
    service.reshare("o1", "n1");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished.front().ok);
    EXPECT_EQ(finished.front().error, "not_found");
    EXPECT_EQ(finished.front().objectId, "o1");
    EXPECT_EQ(finished.front().name, "n1");
    EXPECT_TRUE(finished.front().shareUrl.isEmpty());
    EXPECT_EQ(finished.front().expiresAt, 0);
    service.updateShare("s1", ShareUpdate());
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated.front().error, "not_supported");
    EXPECT_EQ(updated.front().shareId, "s1");
    EXPECT_FALSE(updated.front().hasPassword);
    service.revokeShare("s1");
    service.renameItem("o1", "n2");
    EXPECT_EQ(other, QStringList({ "revoked s1 0 not_supported", "renamed o1 n2 0 not_supported" }));
    service.uploadFileWithFrames("/tmp/a.mp4", "A", { QByteArray("f") });
    EXPECT_EQ(service.uploads, QStringList { "/tmp/a.mp4|A" });
    EXPECT_TRUE(service.takedownNotices().isEmpty());
}

// The digests the server names bodies by: known answers fed in pieces of
// every size, a result taken half-way that lets the hash go on, and a
// device read to its end in more than one chunk.
TEST(DevSha256Test, KnownDigestsInPiecesAndFromADevice)
{
    using kivrel::devtools::DevSha256;
    const QByteArray million(1000000, 'a');
    const struct {
        QByteArray input;
        QByteArray hex;
    } known[] = {
        { "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
        { million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" },
    };
    for (const auto& c : known) {
        for (const qsizetype piece : { qsizetype(1), qsizetype(63), qsizetype(64), qsizetype(16384) }) {
            DevSha256 hash;
            for (qsizetype at = 0; at < c.input.size(); at += piece)
                hash.addData(QByteArrayView(c.input.constData() + at, std::min(piece, c.input.size() - at)));
            EXPECT_EQ(hash.result().toHex(), c.hex) << c.input.left(8).constData() << " in " << piece;
        }
    }

    DevSha256 running;
    running.addData("ab");
    EXPECT_EQ(running.result().toHex(), QCryptographicHash::hash("ab", QCryptographicHash::Sha256).toHex());
    running.addData("c");
    EXPECT_EQ(running.result().toHex(), known[1].hex);
    EXPECT_EQ(running.result().toHex(), known[1].hex);

    QByteArray large(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 131 % 251);
    QBuffer device(&large);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    DevSha256 fromDevice;
    ASSERT_TRUE(fromDevice.addData(&device));
    EXPECT_EQ(fromDevice.result(), QCryptographicHash::hash(large, QCryptographicHash::Sha256));
    QBuffer closed(&large);
    EXPECT_FALSE(DevSha256().addData(&closed));
}

// The hash over the parts' files, taken on a thread of its own: its result
// asked for at once (the thread stopped part-way and the rest taken by the
// caller), after the thread had its turn, over no file, with a file gone,
// and a hash dropped with work left.
TEST(DevPartsHashTest, HashesTheFilesInOrderWhoeverTakesThem)
{
    using kivrel::devtools::DevPartsHash;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    QCryptographicHash whole(QCryptographicHash::Sha256);
    for (const qsizetype size : { qsizetype(5 << 20) + 3, qsizetype(1), qsizetype(0), qsizetype(3 << 20) }) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + files.size()) % 253);
        files << dir.filePath(QStringLiteral("part-%1").arg(files.size()));
        QFile out(files.back());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == size);
        whole.addData(bytes);
    }
    const QByteArray expected = whole.result().toHex();

    for (const bool settle : { false, true }) {
        SCOPED_TRACE(settle ? "after a while" : "at once");
        DevPartsHash hash;
        for (const QString& file : files)
            hash.add(file);
        if (settle)
            QThread::msleep(300);
        EXPECT_EQ(hash.result(), expected);
    }
    EXPECT_EQ(DevPartsHash().result(), QCryptographicHash::hash({}, QCryptographicHash::Sha256).toHex());
    DevPartsHash missing;
    missing.add(files.front());
    missing.add(dir.filePath(QStringLiteral("gone")));
    missing.add(files.back());
    EXPECT_TRUE(missing.result().isEmpty());
    {
        DevPartsHash dropped;
        for (const QString& file : files)
            dropped.add(file);
    }
}

} // namespace
