#include "history/HistoryRecord.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using kivrel::HistoryRecord;
using kivrel::HistoryUpload;

namespace {

QJsonObject parseObject(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

HistoryUpload upload(const QString& id, const QString& state = {}, const QString& block = {})
{
    HistoryUpload u;
    u.objectId = id;
    u.shareUrl = QStringLiteral("https://share.example/") + id;
    u.state = state;
    u.block = block;
    u.createdAt = 1000;
    return u;
}

HistoryRecord fullRecord()
{
    HistoryRecord r;
    r.id = 1700000000123;
    r.createdAt = QDateTime::fromMSecsSinceEpoch(1700000000000);
    r.imageFile = QStringLiteral("1700000000123.png");
    r.renderedFile = QStringLiteral("1700000000123_out.png");
    r.editedAt = 1700000005000;
    r.displayId = 3;
    r.dpr = 2.0;
    r.rect = QRectF(1.5, 2.25, 300, 200.5);
    r.annotations = QStringLiteral("[{\"type\":\"rect\"}]");
    r.seqCounter = QStringLiteral("{\"1\":3}");
    r.undoHistory = { QStringLiteral("[]"), QStringLiteral("[{}]") };
    r.undoIndex = 1;
    r.action = QStringLiteral("save");
    r.uuid = QStringLiteral("0e2b1c4a-1111-4222-8333-444455556666");
    r.modifiedAt = 1700000006000;
    r.deviceId = QStringLiteral("dev");
    r.tags = { QStringLiteral("work"), QStringLiteral("Work2") };
    r.favorite = true;
    r.note = QStringLiteral("笔记");
    r.sourceApp = QStringLiteral("Firefox");
    r.sourceTitle = QStringLiteral("Title");
    r.sourceUrl = QStringLiteral("https://example.org");
    r.savedPath = QStringLiteral("/home/u/Pictures/a.png");
    r.uploadError = QStringLiteral("quota");
    r.uploadErrorAt = 5;
    r.uploadErrorHash = QStringLiteral("h");
    r.ocrText = QStringLiteral("hello");
    r.ocrState = QStringLiteral("done");
    r.addUpload(upload(QStringLiteral("a")));
    HistoryUpload blocked = upload(QStringLiteral("b"), {}, QStringLiteral("review"));
    blocked.blockReasons = { QStringLiteral("r1") };
    blocked.blockedAt = 9;
    blocked.hasPassword = true;
    blocked.contentHash = QStringLiteral("hash");
    r.addUpload(blocked);
    return r;
}

void expectSame(const HistoryRecord& a, const HistoryRecord& b)
{
    EXPECT_EQ(QJsonDocument(a.toJson()).toJson(), QJsonDocument(b.toJson()).toJson());
}

} // namespace

TEST(HistoryRecordJson, SystemMadeRecordsReadBackUnchanged)
{
    const HistoryRecord screenshot = fullRecord();
    expectSame(HistoryRecord::fromJson(screenshot.toJson()), screenshot);

    HistoryRecord fresh; // sizes of -1 survive: their keys are always written
    fresh.createdAt = QDateTime::fromMSecsSinceEpoch(42);
    const HistoryRecord read = HistoryRecord::fromJson(fresh.toJson());
    EXPECT_EQ(read.sourceW, -1);
    EXPECT_EQ(read.outH, -1);
    expectSame(read, fresh);

    HistoryRecord video = fresh;
    video.kind = QStringLiteral("video");
    video.mediaPath = QStringLiteral("/r/video.mp4");
    video.durationMs = 1234;
    expectSame(HistoryRecord::fromJson(video.toJson()), video);
}

TEST(HistoryRecordJson, MissingAndIllTypedKeysFallBack)
{
    const HistoryRecord r = HistoryRecord::fromJson(parseObject(R"({"id": 7})"));
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.sourceW, 0);
    EXPECT_EQ(r.sourceH, 0);
    EXPECT_EQ(r.outW, 0);
    EXPECT_EQ(r.outH, 0);
    EXPECT_EQ(r.dpr, 1.0);
    EXPECT_EQ(r.annotations, QStringLiteral("[]"));
    EXPECT_EQ(r.seqCounter, QStringLiteral("{}"));
    EXPECT_EQ(r.action, QStringLiteral("copy"));
    EXPECT_TRUE(r.uploads.isEmpty());
    EXPECT_EQ(r.createdAt.toMSecsSinceEpoch(), 0); // the instant 0, not invalid
    EXPECT_TRUE(r.createdAt.isValid());

    const HistoryRecord typed = HistoryRecord::fromJson(parseObject(
        R"({"annotations": [1, 2], "action": 5, "id": 12.9, "editedAt": -3.7, "undoIndex": "x"})"));
    EXPECT_EQ(typed.annotations, QStringLiteral("[]"));
    EXPECT_EQ(typed.action, QStringLiteral("copy"));
    EXPECT_EQ(typed.id, 12);
    EXPECT_EQ(typed.editedAt, -3);
    EXPECT_EQ(typed.undoIndex, 0);

    // Huge numbers are held at the ends of the range, never undefined.
    const HistoryRecord huge = HistoryRecord::fromJson(parseObject(R"({"id": 1e300, "modifiedAt": -1e300})"));
    EXPECT_EQ(huge.id, std::numeric_limits<qint64>::max());
    EXPECT_EQ(huge.modifiedAt, std::numeric_limits<qint64>::min());
}

TEST(HistoryRecordJson, UnknownKeysAreDropped)
{
    const HistoryRecord r = HistoryRecord::fromJson(parseObject(R"({"id": 1, "future": true})"));
    EXPECT_FALSE(r.toJson().contains(QStringLiteral("future")));
}

TEST(HistoryRecordJson, TagsAreTrimmedUniqueAndCaseSensitive)
{
    const HistoryRecord r = HistoryRecord::fromJson(parseObject(R"({"tags": [" a ", "a", "", "A", 3]})"));
    EXPECT_EQ(r.tags, (QStringList { QStringLiteral("a"), QStringLiteral("A") }));
}

TEST(HistoryRecordJson, KindImageReadsAsScreenshotAndMediaKeysFollowTheKind)
{
    const HistoryRecord image
        = HistoryRecord::fromJson(parseObject(R"({"kind": "image", "mediaPath": "/x"})"));
    EXPECT_TRUE(image.kind.isEmpty());
    const QJsonObject written = image.toJson();
    for (const char* key : { "kind", "mediaPath", "projectPath", "ownedDir", "durationMs", "stepCount" })
        EXPECT_FALSE(written.contains(QLatin1String(key))) << key;

    HistoryRecord video;
    video.kind = QStringLiteral("video");
    const QJsonObject videoJson = video.toJson();
    for (const char* key : { "kind", "mediaPath", "projectPath", "ownedDir", "durationMs", "stepCount" })
        EXPECT_TRUE(videoJson.contains(QLatin1String(key))) << key;
}

TEST(HistoryRecordJson, ConditionalKeys)
{
    HistoryRecord r;
    r.uploadErrorAt = 5;
    r.cloudBlockReasons = { QStringLiteral("x") };
    r.cloudBlockedAt = 3;
    const QJsonObject o = r.toJson();
    for (const char* key : { "uploadError", "uploadErrorAt", "uploadErrorHash", "cloudBlock",
             "cloudBlockReasons", "cloudBlockedAt", "uploads", "sharePassword", "renderedFile", "editedAt" })
        EXPECT_FALSE(o.contains(QLatin1String(key))) << key;

    r.uploadError = QStringLiteral("e");
    EXPECT_TRUE(r.toJson().contains(QStringLiteral("uploadErrorAt")));
    EXPECT_FALSE(r.toJson().contains(QStringLiteral("uploadErrorHash")));
}

TEST(HistoryRecordUploads, EntriesWithoutObjectIdAreDroppedAndLegacySummaryMigrates)
{
    const HistoryRecord r
        = HistoryRecord::fromJson(parseObject(R"({"uploads": [{"objectId": ""}, {"objectId": "a"}]})"));
    ASSERT_EQ(r.uploads.size(), 1);
    EXPECT_EQ(r.uploads.first().objectId, QStringLiteral("a"));

    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const HistoryRecord legacy = HistoryRecord::fromJson(
        parseObject(R"({"cloudObjectId": "x", "shareUrl": "u", "sharePassword": true, "modifiedAt": 0})"));
    ASSERT_EQ(legacy.uploads.size(), 1);
    EXPECT_EQ(legacy.uploads.first().objectId, QStringLiteral("x"));
    EXPECT_TRUE(legacy.uploads.first().hasPassword);
    EXPECT_GE(legacy.uploads.first().createdAt, before);

    const HistoryRecord dated
        = HistoryRecord::fromJson(parseObject(R"({"cloudObjectId": "x", "modifiedAt": 77})"));
    EXPECT_EQ(dated.uploads.first().createdAt, 77);
    EXPECT_TRUE(HistoryRecord::fromJson(parseObject(R"({"cloudObjectId": ""})")).uploads.isEmpty());
}

TEST(HistoryRecordUploads, SummaryFollowsNewestEntryWithoutState)
{
    HistoryRecord r;
    r.uploads = { upload(QStringLiteral("A")), upload(QStringLiteral("B"), QStringLiteral("deleted")) };
    r.syncUploadSummary();
    EXPECT_EQ(r.cloudObjectId, QStringLiteral("A"));

    r.uploads = { upload(QStringLiteral("A"), QStringLiteral("revoked")),
        upload(QStringLiteral("B"), QStringLiteral("deleted")) };
    r.sharePassword = true;
    r.syncUploadSummary();
    EXPECT_TRUE(r.cloudObjectId.isEmpty());
    EXPECT_TRUE(r.shareUrl.isEmpty());
    EXPECT_FALSE(r.sharePassword);

    // A blocked entry still counts.
    r.uploads = { upload(QStringLiteral("A")), upload(QStringLiteral("C"), {}, QStringLiteral("removed")) };
    r.syncUploadSummary();
    EXPECT_EQ(r.cloudObjectId, QStringLiteral("C"));
    EXPECT_EQ(r.cloudBlock, QStringLiteral("removed"));
}

TEST(HistoryRecordUploads, AddReplacesRemoveReports)
{
    HistoryRecord r;
    HistoryUpload a = upload(QStringLiteral("a"), QStringLiteral("deleted"), QStringLiteral("removed"));
    r.addUpload(a);
    EXPECT_TRUE(r.cloudObjectId.isEmpty());
    r.addUpload(upload(QStringLiteral("a")));
    ASSERT_EQ(r.uploads.size(), 1);
    EXPECT_TRUE(r.uploads.first().state.isEmpty());
    EXPECT_TRUE(r.uploads.first().block.isEmpty());
    EXPECT_EQ(r.cloudObjectId, QStringLiteral("a"));

    EXPECT_FALSE(r.removeUpload(QStringLiteral("zz")));
    EXPECT_EQ(r.cloudObjectId, QStringLiteral("a"));
    EXPECT_TRUE(r.removeUpload(QStringLiteral("a")));
    EXPECT_TRUE(r.cloudObjectId.isEmpty());
    EXPECT_EQ(r.findUpload(QStringLiteral("a")), nullptr);
}

TEST(HistoryRecordUploads, LiveUploadWithHash)
{
    const qint64 t = 1000000;
    struct Case {
        const char* name;
        qint64 expiry;
        const char* url;
        const char* state;
        const char* block;
        bool live;
    };
    const Case cases[] = {
        { "expires exactly now", t, "u", "", "", false },
        { "expires later", t + 1, "u", "", "", true },
        { "never expires (0)", 0, "u", "", "", true },
        { "never expires (negative)", -5, "u", "", "", true },
        { "no link", 0, "", "", "", false },
        { "deleted", 0, "u", "deleted", "", false },
        { "blocked", 0, "u", "", "review", false },
    };
    for (const Case& c : cases) {
        HistoryRecord r;
        HistoryUpload u
            = upload(QStringLiteral("x"), QString::fromLatin1(c.state), QString::fromLatin1(c.block));
        u.shareUrl = QString::fromLatin1(c.url);
        u.shareExpiresAt = c.expiry;
        u.contentHash = QStringLiteral("h");
        r.uploads = { u };
        EXPECT_EQ(r.liveUploadWithHash(QStringLiteral("h"), t).has_value(), c.live) << c.name;
        EXPECT_FALSE(r.liveUploadWithHash(QString(), t).has_value());
        EXPECT_FALSE(r.liveUploadWithHash(QStringLiteral("H"), t).has_value());
    }
    HistoryRecord r; // newest by position wins
    HistoryUpload older = upload(QStringLiteral("1"));
    older.contentHash = QStringLiteral("h");
    HistoryUpload newer = upload(QStringLiteral("2"));
    newer.contentHash = QStringLiteral("h");
    r.uploads = { older, newer };
    EXPECT_EQ(r.liveUploadWithHash(QStringLiteral("h"), t)->objectId, QStringLiteral("2"));
}
