// The cloud service against the local API server over real TLS, signed in
// through the real account service: upload jobs streamed from disk, their
// refusals, faults and cancellation, shares and the item list.

#include "CloudFixture.h"
#include "net/cloud/CloudService.h"
#include "support/XTestInput.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

using kivrel::CloudService;
using kivrel::cloud::CloudItem;
using kivrel::cloud::ShareUpdate;
using kivrel::cloud::ShareUpdateResult;
using kivrel::cloud::UploadResult;
using kivrel::devtools::DevFault;
using kivrel::devtools::DevReply;
using kivrel::test::spinUntil;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// What the service reports, in order.
struct Events {
    QStringList started;
    std::vector<double> progress;
    std::vector<UploadResult> finished;
    int itemsChanged = 0;
    std::vector<ShareUpdateResult> updated;
    std::vector<std::tuple<QString, bool, QString>> revoked;
    std::vector<std::tuple<QString, bool, QString>> removed;
    std::vector<std::tuple<QString, QString, bool, QString>> renamed;
    // The items the cache held when each rename was reported.
    std::vector<QList<CloudItem>> itemsAtRename;

    void watch(CloudService& service)
    {
        QObject::connect(
            &service, &CloudService::uploadStarted, &service, [this](const QString& n) { started << n; });
        QObject::connect(
            &service, &CloudService::progress, &service, [this](double f) { progress.push_back(f); });
        QObject::connect(&service, &CloudService::uploadFinished, &service,
            [this](const UploadResult& r) { finished.push_back(r); });
        QObject::connect(&service, &CloudService::itemsChanged, &service, [this] { ++itemsChanged; });
        QObject::connect(&service, &CloudService::shareUpdated, &service,
            [this](const ShareUpdateResult& r) { updated.push_back(r); });
        QObject::connect(&service, &CloudService::shareRevoked, &service,
            [this](const QString& id, bool ok, const QString& e) { revoked.emplace_back(id, ok, e); });
        QObject::connect(&service, &CloudService::itemRemoved, &service,
            [this](const QString& id, bool ok, const QString& e) { removed.emplace_back(id, ok, e); });
        QObject::connect(&service, &CloudService::itemRenamed, &service,
            [this, &service](const QString& id, const QString& n, bool ok, const QString& e) {
                renamed.emplace_back(id, n, ok, e);
                itemsAtRename.push_back(service.items());
            });
    }
};

class CloudServiceTest : public kivrel::test::CloudFixture {
protected:
    void makeService(std::function<int()> days = {})
    {
        service = std::make_unique<CloudService>(manager.get(), &client, std::move(days));
        events.watch(*service);
    }

    // Waits for the job's one report; fails the case on a second one.
    UploadResult waitFinished()
    {
        EXPECT_TRUE(spinUntil([&] { return !events.finished.empty(); }));
        drain();
        EXPECT_EQ(events.finished.size(), 1u);
        return events.finished.empty() ? UploadResult() : events.finished.front();
    }

    static void drain() { kivrel::test::pumpEvents(200); }

    // Waits until the server holds nothing of the case: a failed job's
    // object is deleted after it reported.
    void expectNoOrphan()
    {
        EXPECT_TRUE(spinUntil([&] { return serverEmpty(); })) << "object or body left";
    }

    QByteArray png(const QImage& image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Every upload goes in parts of the size the server names.
    static void useParts(qint64 serverPartBytes)
    {
        kivrel::devtools::DevCloudRoutes::Limits limits;
        limits.singleLimitBytes = 1;
        limits.partSizeBytes = serverPartBytes;
        s_server->cloud().setLimits(limits);
    }

    std::unique_ptr<CloudService> service;
    Events events;
};

TEST_F(CloudServiceTest, ImageUploadEndsInALinkServingItsBytes)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("image@example.com")));
    makeService();
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 200, 180));
    service->uploadImage(image, {});
    const UploadResult result = waitFinished();
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^Kivrel \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\.png$)"))
                    .match(result.name)
                    .hasMatch())
        << qPrintable(result.name);
    EXPECT_EQ(events.started, QStringList { result.name });
    ASSERT_GE(events.progress.size(), 2u);
    EXPECT_EQ(events.progress.front(), 0.0);
    EXPECT_EQ(events.progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(events.progress.begin(), events.progress.end()));
    const QString base = s_server->baseUrl().toString();
    EXPECT_TRUE(result.shareUrl.startsWith(base + QStringLiteral("/s/"))) << qPrintable(result.shareUrl);
    EXPECT_EQ(result.size, png(image).size());
    // Seven days unless told otherwise.
    const qint64 week = QDateTime::currentMSecsSinceEpoch() + 7 * 86400000LL;
    EXPECT_NEAR(double(result.expiresAt), double(week), 120000.0);
    const kivrel::test::Fetched fetched = fetch(result.shareUrl);
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, png(image));
    // The list is reloaded after a successful job.
    ASSERT_TRUE(spinUntil([&] { return events.itemsChanged > 0; }));
    ASSERT_EQ(service->items().size(), 1);
    EXPECT_EQ(service->items().front().id, result.objectId);
    EXPECT_EQ(service->items().front().shareUrl, result.shareUrl);
    EXPECT_FALSE(service->isBusy());
}

TEST_F(CloudServiceTest, SixtyMebibytesGoInThreePartsCompletedInOrderAndHashAsTheFile)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("large@example.com")));
    makeService();
    kivrel::devtools::DevCloudRoutes::Limits limits;
    limits.partSizeBytes = 0; // the client's own 25 MiB
    s_server->cloud().setLimits(limits);
    const QString path = writeFile(QStringLiteral("large.bin"), 60 * kMiB);
    service->uploadFile(path, {});
    const UploadResult result = waitFinished();
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(result.name, QStringLiteral("large.bin"));
    EXPECT_EQ(result.size, 60 * kMiB);

    const auto parts = requestsTo("PUT", "/parts/");
    ASSERT_EQ(parts.size(), 3);
    const QList<qint64> lengths { 26214400, 26214400, 10485760 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(parts.at(i).path().endsWith(QByteArray("/parts/" + QByteArray::number(i + 1))));
        EXPECT_EQ(parts.at(i).header("content-length").toLongLong(), lengths.at(i));
        EXPECT_EQ(parts.at(i).header("content-type"), "application/octet-stream");
    }
    const auto completes = requestsTo("POST", "/complete");
    ASSERT_EQ(completes.size(), 1);
    const QJsonArray sent = QJsonDocument::fromJson(completes.front().body).object().value("parts").toArray();
    ASSERT_EQ(sent.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sent.at(i).toObject().value("part_number").toInt(), i + 1);
    EXPECT_TRUE(requestsTo("PUT", "/content").isEmpty());

    const QList<kivrel::devtools::DevObject> stored = s_server->cloud().objects();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.front().sha256, sha256Of(path));
    EXPECT_EQ(stored.front().contentType, QStringLiteral("application/octet-stream"));
    // Progress covers the whole file, capped at 1, never going back.
    EXPECT_TRUE(std::is_sorted(events.progress.begin(), events.progress.end()));
    EXPECT_TRUE(std::any_of(events.progress.begin(), events.progress.end(),
        [](double f) { return f > 26214400.0 / 62914560 && f < 52428800.0 / 62914560; }));
    const kivrel::test::Fetched fetched = fetch(result.shareUrl);
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(QCryptographicHash::hash(fetched.body, QCryptographicHash::Sha256).toHex(), sha256Of(path));
}

TEST_F(CloudServiceTest, ServerPartSizeIsHeldBetweenFiveAndSixtyFourMebibytes)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("partsize@example.com")));
    makeService();
    const QString path = writeFile(QStringLiteral("seven.bin"), 7 * kMiB);
    struct Case {
        qint64 serverPartBytes;
        QList<qint64> sent;
    };
    const Case cases[] = {
        { 1, { 5 * kMiB, 2 * kMiB } }, // a part per byte would be millions of requests
        { 1LL << 40, { 7 * kMiB } }, // 1 TiB would be read whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverPartBytes);
        s_server->clearRequests();
        events = {};
        useParts(c.serverPartBytes);
        service->uploadFile(path, {});
        const UploadResult result = waitFinished();
        ASSERT_TRUE(result.ok) << qPrintable(result.error);
        QList<qint64> sent;
        for (const auto& part : requestsTo("PUT", "/parts/"))
            sent << part.header("content-length").toLongLong();
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(s_server->cloud().objects().back().sha256, sha256Of(path));
    }
}

TEST_F(CloudServiceTest, RefusedJobsReportOnceWithTheirCode)
{
    const QString tiny = writeFile(QStringLiteral("tiny.png"), 100);
    const QString empty = writeFile(QStringLiteral("empty.png"), 0);
    struct Case {
        const char* what;
        QJsonObject cloud; // empty: signed out
        QString path;
        QString error;
        bool started;
    };
    const QJsonObject readOnly { { "state", "lapsed" }, { "entitled", false }, { "read_only", true } };
    const QJsonObject none { { "state", "none" }, { "entitled", false } };
    const Case cases[] = {
        { "empty file", entitled(), empty, "read_failed", false },
        { "missing file", entitled(), dir.filePath("gone.png"), "read_failed", false },
        { "a folder", entitled(), dir.path(), "read_failed", false },
        { "no path", entitled(), QString(), "read_failed", false },
        { "signed out", {}, tiny, "not_signed_in", true },
        { "read-only period", readOnly, tiny, "read_only", true },
        { "no subscription", none, tiny, "not_subscribed", true },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cloud.isEmpty()) {
            manager.reset();
            signIn(QStringLiteral("out%1@example.com").arg(n), entitled());
            manager->signOut();
            ASSERT_TRUE(spinUntil([&] { return !manager->isSignedIn(); }));
        } else {
            signIn(QStringLiteral("refused%1@example.com").arg(n), c.cloud);
        }
        ++n;
        service.reset();
        events = {};
        makeService();
        service->uploadFile(c.path, {});
        const UploadResult result = waitFinished();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.name, QFileInfo(c.path).fileName());
        EXPECT_EQ(events.started.size(), c.started ? 1 : 0);
        EXPECT_TRUE(result.shareUrl.isEmpty());
        EXPECT_EQ(result.expiresAt, 0);
        EXPECT_FALSE(service->isBusy());
    }
    EXPECT_TRUE(requestsTo("POST", "/v1/objects").isEmpty());
}

TEST_F(CloudServiceTest, SecondJobWhileBusyIsRefusedAndTheFirstGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("busy@example.com")));
    makeService();
    const QString first = writeFile(QStringLiteral("first.bin"), 2 * kMiB);
    service->uploadFile(first, {});
    service->uploadImage(QImage(8, 8, QImage::Format_RGB32), QStringLiteral("second.png"));
    ASSERT_EQ(events.finished.size(), 1u);
    EXPECT_EQ(events.finished.front().error, QStringLiteral("busy"));
    EXPECT_EQ(events.finished.front().name, QStringLiteral("second.png"));
    EXPECT_TRUE(service->isBusy());
    ASSERT_TRUE(spinUntil([&] { return events.finished.size() == 2; }));
    EXPECT_TRUE(events.finished.back().ok) << qPrintable(events.finished.back().error);
    EXPECT_EQ(events.finished.back().name, QStringLiteral("first.bin"));
    EXPECT_EQ(events.started, QStringList { QStringLiteral("first.bin") });
}

TEST_F(CloudServiceTest, ContentTypeFollowsTheSuffix)
{
    const std::pair<const char*, const char*> cases[]
        = { { "a.PNG", "image/png" }, { "b.jpeg", "image/jpeg" }, { "c.gif", "image/gif" },
              { "d.pdf", "application/pdf" }, { "e.M4V", "video/mp4" }, { "f.mp4", "video/mp4" },
              { "g.txt", "application/octet-stream" }, { "noext", "application/octet-stream" } };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(CloudService::contentTypeFor(QString::fromLatin1(name)), QLatin1String(type)) << name;
}

TEST_F(CloudServiceTest, VideoWithoutFramesIsRefusedAndItsObjectDeleted)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("m4v@example.com")));
    makeService();
    service->uploadFile(writeFile(QStringLiteral("clip.M4V"), 4096), {});
    const UploadResult result = waitFinished();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("frames_required"));
    EXPECT_FALSE(result.objectId.isEmpty());
    const auto creates = requestsTo("POST", "/v1/objects");
    ASSERT_FALSE(creates.isEmpty());
    EXPECT_EQ(QJsonDocument::fromJson(creates.front().body).object().value("content_type").toString(),
        QStringLiteral("video/mp4"));
    expectNoOrphan();
    // No reload after a failed job.
    drain();
    EXPECT_EQ(events.itemsChanged, 0);
}

TEST_F(CloudServiceTest, FramesGoInOrderBeforeTheShareAndABadOneDeletesTheObject)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("frames@example.com")));
    makeService();
    QImage still(32, 32, QImage::Format_RGB32);
    still.fill(Qt::green);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    still.save(&buffer, "JPEG");
    const QString path = writeFile(QStringLiteral("clip.mp4"), 8192);
    service->uploadFileWithFrames(path, QStringLiteral("Clip"), { jpeg, jpeg, jpeg });
    UploadResult result = waitFinished();
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(result.name, QStringLiteral("Clip"));
    QStringList order;
    for (const auto& request : s_server->requests()) {
        const QByteArray p = request.path();
        if (p.contains("/frames/"))
            order << QString::fromLatin1(p.mid(p.lastIndexOf('/') + 1));
        else if (p.endsWith("/share") || p.endsWith("/content"))
            order << QString::fromLatin1(p.mid(p.lastIndexOf('/') + 1));
    }
    EXPECT_EQ(order, QStringList({ "content", "0", "1", "2", "share" }));
    for (const auto& frame : requestsTo("PUT", "/frames/"))
        EXPECT_EQ(frame.header("content-type"), "image/jpeg");

    s_server->cloud().reset();
    events = {};
    service->uploadFileWithFrames(path, {}, { jpeg, QByteArrayLiteral("not a jpeg") });
    result = waitFinished();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("invalid_frame"));
    expectNoOrphan();
}

TEST_F(CloudServiceTest, FaultsEndTheJobWithACodeAndLeaveNoOrphan)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("faults@example.com")));
    api.setTransferTimeouts(3000, 3000);
    makeService();
    const QString small = writeFile(QStringLiteral("small.bin"), 300 * 1024);
    const QString parted = writeFile(QStringLiteral("parted.bin"), 11 * kMiB);
    struct Case {
        const char* what;
        QByteArray action; // empty: the create route
        DevReply reply;
        DevFault bodyFault = DevFault::None;
        int bodySkip = 0;
        bool multipart = false;
        const char* error;
    };
    auto status = [](int code, const char* body) {
        DevReply r;
        r.status = code;
        r.body = body;
        return r;
    };
    auto fault = [](DevFault f, int code = 200) {
        DevReply r;
        r.status = code;
        r.fault = f;
        return r;
    };
    const Case cases[] = {
        { "create 500", {}, status(500, "{}"), DevFault::None, 0, false, "http_500" },
        { "create HTML", {}, fault(DevFault::Html, 502), DevFault::None, 0, false, "http_502" },
        { "create 2xx HTML", {}, fault(DevFault::Html, 200), DevFault::None, 0, false, "bad_response" },
        { "create cut body", {}, fault(DevFault::ShortBody, 201), DevFault::None, 0, false, "network" },
        { "create reset", {}, fault(DevFault::Reset), DevFault::None, 0, false, "network" },
        { "create stall", {}, fault(DevFault::Stall), DevFault::None, 0, false, "network" },
        { "create bad json", {}, status(201, "{\"id\":"), DevFault::None, 0, false, "bad_response" },
        { "create no mode", {}, status(201, R"({"id":"x","mode":"Single"})"), DevFault::None, 0, false,
            "bad_response" },
        { "quota", {}, status(403, R"({"error":"quota_exceeded"})"), DevFault::None, 0, false,
            "quota_exceeded" },
        { "server session ended", {}, status(401, R"({"error":"unauthorized"})"), DevFault::None, 0, false,
            "session_expired" },
        { "content 500", "content", status(500, "{}"), DevFault::None, 0, false, "http_500" },
        { "content reset mid-body", {}, {}, DevFault::Reset, 0, false, "network" },
        { "content stall mid-body", {}, {}, DevFault::Stall, 0, false, "network" },
        { "part 2 reset mid-body", {}, {}, DevFault::Reset, 1, true, "network" },
        { "part without etag", "parts", status(200, "{}"), DevFault::None, 0, true, "bad_response" },
        { "part HTML", "parts", fault(DevFault::Html, 503), DevFault::None, 0, true, "http_503" },
        { "complete 500", "complete", status(500, R"({"error":"store_failed"})"), DevFault::None, 0, true,
            "store_failed" },
        { "complete cut", "complete", fault(DevFault::ShortBody), DevFault::None, 0, true, "network" },
        { "share blocked", "share", status(451, R"({"error":"content_blocked"})"), DevFault::None, 0, false,
            "content_blocked" },
        { "share without url", "share", status(201, R"({"id":"s"})"), DevFault::None, 0, false,
            "bad_response" },
        { "share stall", "share", fault(DevFault::Stall), DevFault::None, 0, false, "network" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_server->cloud().reset();
        s_server->clearReplies();
        kivrel::devtools::DevCloudRoutes::Limits limits;
        limits.singleLimitBytes = c.multipart ? 1 : limits.singleLimitBytes;
        limits.partSizeBytes = 5 * kMiB;
        s_server->cloud().setLimits(limits);
        if (c.bodyFault != DevFault::None)
            // Every body, not just the first: Qt sends an idempotent PUT
            // once more when its connection was reset.
            s_server->cloud().setBodyFault(c.bodyFault, 64 * 1024, 0, c.bodySkip);
        else if (c.action.isEmpty())
            s_server->setReply("POST", QStringLiteral("/v1/objects"), c.reply);
        else
            s_server->cloud().setActionReply(c.action, c.reply);
        events = {};
        service->uploadFile(c.multipart ? parted : small, {});
        const UploadResult result = waitFinished();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, QLatin1String(c.error));
        EXPECT_TRUE(result.shareUrl.isEmpty());
        s_server->clearReplies();
        s_server->cloud().setBodyFault(DevFault::None, 0);
        expectNoOrphan();
    }
    // The local files are untouched.
    EXPECT_EQ(QFileInfo(small).size(), 300 * 1024);
    EXPECT_EQ(QFileInfo(parted).size(), 11 * kMiB);
}

TEST_F(CloudServiceTest, AFileCutShortDuringTheUploadEndsInReadFailed)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("shrink@example.com")));
    makeService();
    for (const bool multipart : { false, true }) {
        SCOPED_TRACE(multipart ? "multipart" : "single");
        s_server->cloud().reset();
        kivrel::devtools::DevCloudRoutes::Limits limits;
        limits.singleLimitBytes = multipart ? 1 : limits.singleLimitBytes;
        limits.partSizeBytes = 5 * kMiB;
        s_server->cloud().setLimits(limits);
        const QString path = writeFile(QStringLiteral("shrinks.bin"), 12 * kMiB);
        events = {};
        service->uploadFile(path, {});
        // The job measured 12 MiB; the file now holds 1.
        ASSERT_TRUE(QFile::resize(path, kMiB));
        const UploadResult result = waitFinished();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, QStringLiteral("read_failed"));
        EXPECT_EQ(result.size, 12 * kMiB);
        expectNoOrphan();
    }
}

// A connection reset while a part's body is sent: the idempotent PUT goes
// again, once, whether the reset connection was new or kept from the part
// before (part 2).
TEST_F(CloudServiceTest, APartSentAgainAfterAResetStillStoresTheFile)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("resend@example.com")));
    makeService();
    // Only once: a second reset of the same part ends the upload. First, so
    // that it runs on a new connection (libcurl itself may send a request
    // again whose kept connection broke before an answer).
    useParts(5 * kMiB);
    s_server->cloud().setBodyFault(DevFault::Reset, 64 * 1024, 2, 0);
    service->uploadFile(writeFile(QStringLiteral("resent-twice.bin"), 12 * kMiB), {});
    const UploadResult twice = waitFinished();
    EXPECT_FALSE(twice.ok);
    EXPECT_EQ(twice.error, QStringLiteral("network"));

    for (const int part : { 1, 2 }) {
        SCOPED_TRACE(part);
        s_server->cloud().reset();
        useParts(5 * kMiB);
        s_server->cloud().setBodyFault(DevFault::Reset, 64 * 1024, 1, part - 1);
        const QString path = writeFile(QStringLiteral("resend%1.bin").arg(part), 12 * kMiB);
        events = {};
        service->uploadFile(path, {});
        const UploadResult result = waitFinished();
        ASSERT_TRUE(result.ok) << qPrintable(result.error);
        ASSERT_EQ(s_server->cloud().objects().size(), 1);
        EXPECT_EQ(s_server->cloud().objects().front().sha256, sha256Of(path));
        const kivrel::test::Fetched fetched = fetch(result.shareUrl);
        EXPECT_EQ(QCryptographicHash::hash(fetched.body, QCryptographicHash::Sha256).toHex(), sha256Of(path));
    }
}

TEST_F(CloudServiceTest, AFileThatGrowsOrVanishesSendsWhatWasMeasured)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("grow@example.com")));
    makeService();
    for (const bool grows : { true, false }) {
        SCOPED_TRACE(grows ? "grows" : "vanishes");
        s_server->cloud().reset();
        useParts(5 * kMiB);
        const QString path = writeFile(QStringLiteral("changes.bin"), 7 * kMiB);
        const QByteArray measured = sha256Of(path);
        events = {};
        service->uploadFile(path, {});
        if (grows) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write(QByteArray(3 * kMiB, 'g'));
        } else {
            // Unlinked: the open file still reads.
            ASSERT_TRUE(QFile::remove(path));
        }
        const UploadResult result = waitFinished();
        ASSERT_TRUE(result.ok) << qPrintable(result.error);
        EXPECT_EQ(result.size, 7 * kMiB);
        ASSERT_EQ(s_server->cloud().objects().size(), 1);
        EXPECT_EQ(s_server->cloud().objects().front().sha256, measured);
    }
}

TEST_F(CloudServiceTest, CancelInPartTwoAbortsAndDeletesTheObject)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("cancel@example.com")));
    makeService();
    useParts(5 * kMiB);
    // Part 2 stalls at the server after 1 MiB, so the cancel falls inside it.
    s_server->cloud().setBodyFault(DevFault::Stall, kMiB, 1, 1);
    const QString path = writeFile(QStringLiteral("cancel.bin"), 12 * kMiB);
    service->uploadFile(path, {});
    const double partOne = 5.0 / 12.0;
    ASSERT_TRUE(spinUntil([&] { return !events.progress.empty() && events.progress.back() > partOne; }));
    service->cancel();
    const UploadResult result = waitFinished();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("cancelled"));
    EXPECT_EQ(requestsTo("PUT", "/parts/").size(), 1); // the stalled part never got an answer
    expectNoOrphan();
    EXPECT_TRUE(requestsTo("POST", "/share").isEmpty());
}

// The real client, telling when it has sent the share request.
class ShareWatchingApi : public kivrel::net::CloudClient {
public:
    using CloudClient::CloudClient;
    void createShare(const QByteArray& token, const QString& objectId, int days, const QString& password,
        kivrel::net::CloudCallback done) override
    {
        CloudClient::createShare(token, objectId, days, password, std::move(done));
        if (onSent)
            onSent();
    }
    std::function<void()> onSent;
};

TEST_F(CloudServiceTest, CancelOnceTheShareIsAskedForStillGivesTheLink)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("late@example.com")));
    ShareWatchingApi watching(&api);
    service = std::make_unique<CloudService>(manager.get(), &watching, std::function<int()>());
    events.watch(*service);
    watching.onSent = [this] { service->cancel(); };
    service->uploadFile(writeFile(QStringLiteral("late.png"), 2048), {});
    const UploadResult result = waitFinished();
    EXPECT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_FALSE(result.shareUrl.isEmpty());

    // Cancelled while its token is on the way, the share is never asked for.
    bool sent = false;
    watching.onSent = [&sent] { sent = true; };
    s_server->cloud().reset();
    events = {};
    QObject::connect(service.get(), &CloudService::progress, service.get(), [this](double f) {
        if (f == 1.0)
            service->cancel();
    });
    service->uploadFile(writeFile(QStringLiteral("early.png"), 2048), {});
    EXPECT_EQ(waitFinished().error, QStringLiteral("cancelled"));
    EXPECT_FALSE(sent);
    expectNoOrphan();
}

TEST_F(CloudServiceTest, ReshareWithoutExpiryThenWithADay)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("reshare@example.com")));
    int days = 0;
    makeService([&days] { return days; });
    service->uploadFile(writeFile(QStringLiteral("again.png"), 1000), {});
    const UploadResult first = waitFinished();
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    EXPECT_EQ(first.expiresAt, 0);
    for (const int d : { 0, 1 }) {
        SCOPED_TRACE(d);
        days = d;
        events = {};
        service->reshare(first.objectId, QStringLiteral("again.png"));
        const UploadResult result = waitFinished();
        ASSERT_TRUE(result.ok) << qPrintable(result.error);
        EXPECT_EQ(result.size, 0);
        EXPECT_EQ(result.objectId, first.objectId);
        EXPECT_NE(result.shareUrl, first.shareUrl);
        EXPECT_EQ(events.progress, (std::vector<double> { 0.0, 1.0 }));
        if (d == 0)
            EXPECT_EQ(result.expiresAt, 0);
        else
            EXPECT_NEAR(
                double(result.expiresAt), double(QDateTime::currentMSecsSinceEpoch() + 86400000LL), 120000.0);
        EXPECT_EQ(fetch(result.shareUrl).status, 200);
    }
    // A failed re-share leaves the object alone.
    events = {};
    s_server->cloud().setActionReply("share", DevReply { 500, "{}" });
    service->reshare(first.objectId, QStringLiteral("again.png"));
    EXPECT_EQ(waitFinished().error, QStringLiteral("http_500"));
    drain();
    EXPECT_EQ(s_server->cloud().objects().size(), 1);
}

TEST_F(CloudServiceTest, SharesChangeAndTheLinkFollows)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("share@example.com")));
    makeService();
    const QString path = writeFile(QStringLiteral("shared.png"), 5000);
    service->uploadFile(path, {});
    const UploadResult uploaded = waitFinished();
    ASSERT_TRUE(uploaded.ok);
    ASSERT_TRUE(spinUntil([&] { return service->items().size() == 1; }));
    const QString shareId = service->items().front().shareId;
    ASSERT_FALSE(shareId.isEmpty());

    ShareUpdate update;
    update.changeExpiry = true;
    update.expiresInDays = 3;
    update.passwordMode = 1;
    update.password = QStringLiteral("open sesame");
    service->updateShare(shareId, update);
    ASSERT_TRUE(spinUntil([&] { return events.updated.size() == 1; }));
    ShareUpdateResult changed = events.updated.back();
    EXPECT_TRUE(changed.ok) << qPrintable(changed.error);
    EXPECT_EQ(changed.shareId, shareId);
    EXPECT_TRUE(changed.hasPassword);
    EXPECT_NEAR(
        double(changed.expiresAt), double(QDateTime::currentMSecsSinceEpoch() + 3 * 86400000LL), 120000.0);
    EXPECT_EQ(fetch(uploaded.shareUrl).status, 401);
    EXPECT_EQ(fetch(uploaded.shareUrl, "wrong").status, 401);
    const kivrel::test::Fetched opened = fetch(uploaded.shareUrl, "open sesame");
    EXPECT_EQ(opened.status, 200);
    EXPECT_EQ(QCryptographicHash::hash(opened.body, QCryptographicHash::Sha256).toHex(), sha256Of(path));

    // Refusals pass the server's codes on; the link keeps its state.
    struct Case {
        ShareUpdate update;
        const char* error;
    };
    ShareUpdate badDays;
    badDays.changeExpiry = true;
    badDays.expiresInDays = 0;
    ShareUpdate past;
    past.changeExpiry = true;
    past.expiresAt = 1000;
    ShareUpdate emptyPassword;
    emptyPassword.passwordMode = 1;
    const Case refusals[] = { { badDays, "invalid_expiry" }, { past, "invalid_expiry" },
        { emptyPassword, "invalid_password" } };
    for (const Case& c : refusals) {
        service->updateShare(shareId, c.update);
        ASSERT_TRUE(spinUntil([&] { return events.updated.size() == 2; }));
        EXPECT_FALSE(events.updated.back().ok);
        EXPECT_EQ(events.updated.back().error, QLatin1String(c.error));
        EXPECT_EQ(events.updated.back().shareId, shareId);
        events.updated.pop_back();
    }

    ShareUpdate open;
    open.changeExpiry = true;
    open.neverExpires = true;
    open.passwordMode = 2;
    service->updateShare(shareId, open);
    ASSERT_TRUE(spinUntil([&] { return events.updated.size() == 2; }));
    EXPECT_TRUE(events.updated.back().ok);
    EXPECT_EQ(events.updated.back().expiresAt, 0);
    EXPECT_FALSE(events.updated.back().hasPassword);
    EXPECT_EQ(fetch(uploaded.shareUrl).status, 200);

    // An update the server cut short is no "never expires, no password".
    s_server->setReply("PATCH", QStringLiteral("/v1/shares/") + shareId, DevReply { 200, "{}" });
    service->updateShare(shareId, open);
    ASSERT_TRUE(spinUntil([&] { return events.updated.size() == 3; }));
    EXPECT_FALSE(events.updated.back().ok);
    EXPECT_EQ(events.updated.back().error, QStringLiteral("bad_response"));
    s_server->setReply(
        "PATCH", QStringLiteral("/v1/shares/") + shareId, DevReply { 401, R"({"error":"unauthorized"})" });
    service->updateShare(shareId, open);
    ASSERT_TRUE(spinUntil([&] { return events.updated.size() == 4; }));
    EXPECT_EQ(events.updated.back().error, QStringLiteral("session_expired"));
    s_server->clearReplies();

    service->revokeShare(shareId);
    ASSERT_TRUE(spinUntil([&] { return events.revoked.size() == 1; }));
    EXPECT_EQ(events.revoked.back(), std::make_tuple(shareId, true, QString()));
    EXPECT_EQ(fetch(uploaded.shareUrl).status, 410);
    // Revoked, the item has no link at the next listing.
    const int seen = events.itemsChanged;
    service->refreshItems();
    ASSERT_TRUE(spinUntil([&] { return events.itemsChanged > seen; }));
    EXPECT_TRUE(service->items().front().shareUrl.isEmpty());
}

TEST_F(CloudServiceTest, ExpiredAndTakenDownLinksAreGoneAndNoticed)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("takedown@example.com")));
    makeService();
    service->uploadFile(writeFile(QStringLiteral("a.png"), 700), {});
    const UploadResult a = waitFinished();
    events = {};
    service->uploadFile(writeFile(QStringLiteral("b.png"), 800), {});
    const UploadResult b = waitFinished();
    ASSERT_TRUE(a.ok && b.ok);
    ASSERT_TRUE(s_server->cloud().expire(a.objectId));
    ASSERT_TRUE(s_server->cloud().takeDown(b.objectId, { QStringLiteral("spam") }));
    EXPECT_EQ(fetch(a.shareUrl).status, 410);
    EXPECT_EQ(fetch(b.shareUrl).status, 410);
    const int seen = events.itemsChanged;
    service->refreshItems();
    ASSERT_TRUE(spinUntil([&] { return events.itemsChanged > seen; }));
    ASSERT_EQ(service->items().size(), 2);
    for (const CloudItem& item : service->items())
        EXPECT_TRUE(item.shareUrl.isEmpty()) << qPrintable(item.name);
    const CloudItem blocked = service->items().front(); // newest first
    EXPECT_EQ(blocked.id, b.objectId);
    EXPECT_EQ(blocked.blockState, QStringLiteral("taken_down"));
    EXPECT_EQ(blocked.blockCategories, QStringList { QStringLiteral("spam") });
    EXPECT_TRUE(blocked.blockedAt.isValid());
    ASSERT_EQ(service->takedownNotices().size(), 1);
    EXPECT_EQ(service->takedownNotices().front().objectId, b.objectId);
    EXPECT_EQ(service->takedownNotices().front().name, QStringLiteral("b.png"));
}

TEST_F(CloudServiceTest, RenameAndRemoveReachTheListThroughTheNextListing)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("rename@example.com")));
    makeService();
    service->uploadFile(writeFile(QStringLiteral("old.png"), 900), {});
    const UploadResult uploaded = waitFinished();
    ASSERT_TRUE(uploaded.ok);
    ASSERT_TRUE(spinUntil([&] { return service->items().size() == 1; }));
    const int seen = events.itemsChanged;
    service->renameItem(uploaded.objectId, QStringLiteral("new.png"));
    ASSERT_TRUE(spinUntil([&] { return events.renamed.size() == 1; }));
    EXPECT_EQ(events.renamed.back(),
        std::make_tuple(uploaded.objectId, QStringLiteral("new.png"), true, QString()));
    EXPECT_EQ(events.itemsAtRename.back().front().name, QStringLiteral("old.png"));
    ASSERT_TRUE(spinUntil([&] { return events.itemsChanged > seen; }));
    EXPECT_EQ(service->items().front().name, QStringLiteral("new.png"));

    service->renameItem(uploaded.objectId, QStringLiteral("  "));
    ASSERT_TRUE(spinUntil([&] { return events.renamed.size() == 2; }));
    EXPECT_EQ(std::get<3>(events.renamed.back()), QStringLiteral("invalid_name"));

    // Under review the server keeps the object; "unauthorized" is not
    // mapped for deletions.
    s_server->cloud().setUnderReview(uploaded.objectId, true);
    service->removeItem(uploaded.objectId);
    ASSERT_TRUE(spinUntil([&] { return events.removed.size() == 1; }));
    EXPECT_EQ(
        events.removed.back(), std::make_tuple(uploaded.objectId, false, QStringLiteral("under_review")));
    s_server->cloud().setActionReply(
        "delete", DevReply { 401, R"({"error":"unauthorized"})", "application/json", DevFault::None, {}, 1 });
    service->removeItem(uploaded.objectId);
    ASSERT_TRUE(spinUntil([&] { return events.removed.size() == 2; }));
    EXPECT_EQ(std::get<2>(events.removed.back()), QStringLiteral("unauthorized"));
    s_server->cloud().setUnderReview(uploaded.objectId, false);

    const int before = events.itemsChanged;
    service->removeItem(uploaded.objectId);
    ASSERT_TRUE(spinUntil([&] { return events.removed.size() == 3; }));
    EXPECT_EQ(events.removed.back(), std::make_tuple(uploaded.objectId, true, QString()));
    ASSERT_TRUE(spinUntil([&] { return events.itemsChanged > before; }));
    EXPECT_TRUE(service->items().isEmpty());
    EXPECT_TRUE(serverEmpty());
}

TEST_F(CloudServiceTest, AFailedOrCutListingKeepsBothCaches)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("list@example.com")));
    makeService();
    service->uploadFile(writeFile(QStringLiteral("kept.png"), 900), {});
    const UploadResult uploaded = waitFinished();
    ASSERT_TRUE(uploaded.ok);
    ASSERT_TRUE(s_server->cloud().takeDown(uploaded.objectId, { QStringLiteral("x") }));
    service->refreshItems();
    ASSERT_TRUE(spinUntil([&] { return service->takedownNotices().size() == 1; }));
    const QList<CloudItem> items = service->items();
    ASSERT_EQ(items.size(), 1);
    const DevReply replies[]
        = { DevReply { 500, R"({"error":"boom"})" }, DevReply { 200, R"({"notices":[]})" },
              DevReply { 200, R"({"objects":{}})" }, DevReply { 200, "<html>", "text/html" } };
    for (const DevReply& reply : replies) {
        SCOPED_TRACE(reply.body.toStdString());
        s_server->setReply("GET", QStringLiteral("/v1/objects"), reply);
        const int seen = events.itemsChanged;
        service->refreshItems();
        ASSERT_TRUE(spinUntil([&] { return !requestsTo("GET", "/v1/objects").isEmpty(); }));
        drain();
        EXPECT_EQ(events.itemsChanged, seen);
        EXPECT_EQ(service->items(), items);
        EXPECT_EQ(service->takedownNotices().size(), 1);
        s_server->clearRequests();
    }
    s_server->clearReplies();

    // Signed out, the items go once; the notices stay.
    manager->signOut();
    ASSERT_TRUE(spinUntil([&] { return !manager->isSignedIn(); }));
    const int seen = events.itemsChanged;
    service->refreshItems();
    EXPECT_EQ(events.itemsChanged, seen + 1);
    EXPECT_TRUE(service->items().isEmpty());
    EXPECT_EQ(service->takedownNotices().size(), 1);
    service->refreshItems();
    EXPECT_EQ(events.itemsChanged, seen + 1);
}

// The real client, but the listing replies held back and handed on in the
// reverse order: the order a slow first answer would arrive in.
class ReversingApi : public kivrel::net::CloudClient {
public:
    using CloudClient::CloudClient;
    void listObjects(const QByteArray& token, kivrel::net::CloudCallback done) override
    {
        CloudClient::listObjects(token, [this, done](const kivrel::net::CloudReply& reply) {
            held.push_back([done, reply] { done(reply); });
        });
    }
    std::vector<std::function<void()>> held;
};

TEST_F(CloudServiceTest, OfTwoListingsAnsweredInReverseTheNewerStays)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("reverse@example.com")));
    makeService();
    service->uploadFile(writeFile(QStringLiteral("one.png"), 900), {});
    ASSERT_TRUE(waitFinished().ok);
    ReversingApi reversing(&api);
    CloudService slow(manager.get(), &reversing, {});
    int changes = 0;
    QObject::connect(&slow, &CloudService::itemsChanged, &slow, [&] { ++changes; });
    slow.refreshItems(); // sees one object
    ASSERT_TRUE(spinUntil([&] { return reversing.held.size() == 1; }));
    service->removeItem(s_server->cloud().objects().front().id);
    ASSERT_TRUE(spinUntil([&] { return s_server->cloud().objects().isEmpty(); }));
    slow.refreshItems(); // sees none
    ASSERT_TRUE(spinUntil([&] { return reversing.held.size() == 2; }));
    reversing.held.at(1)();
    reversing.held.at(0)();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(slow.items().isEmpty());
}

TEST_F(CloudServiceTest, ADestroyedServiceReportsNothingMore)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("gone@example.com")));
    makeService();
    s_server->cloud().setBodyFault(DevFault::Stall, 4096);
    service->uploadFile(writeFile(QStringLiteral("gone.bin"), 2 * kMiB), {});
    ASSERT_TRUE(spinUntil([&] { return !requestsTo("POST", "/v1/objects").isEmpty(); }));
    drain();
    service.reset();
    drain();
    EXPECT_TRUE(events.finished.empty());
}

} // namespace
