// Shares of history records and files through the controller against the
// local API server: batches with links reused, reshared and refused, guides
// as PDFs, recordings and GIFs with their stills, files handed over for one
// upload, and the private folder those wait in.

#include "CloudUploadsFixture.h"
#include "FixtureGif.h"
#include "MediaFixtures.h"

#include "app/CloudUploadContent.h"
#include "history/HistoryOutput.h"
#include "history/browser/HistoryWindow.h"
#include "net/ui/CloudErrorText.h"
#include "steps/StepDocStore.h"
#include "support/ClipboardPaster.h"
#include "support/StoppedWindowManager.h"
#include "support/XAtom.h"
#include "ui/Clipboard.h"
#include "support/XTestInput.h"
#include "video/window/VideoEditWindow.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QThreadPool>
#include <QTextDocument>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

#include <sys/stat.h>

using kivrel::CloudUploads;
using kivrel::HistoryRecord;
using kivrel::HistoryUpload;
using kivrel::test::ClipboardPaster;
using kivrel::test::spinUntil;
using kivrel::ui::BusyCard;

namespace {

QImage shot(const QColor& colour)
{
    QImage image(160, 100, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

int modeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

class CloudSharesTest : public kivrel::test::CloudUploadsFixture {
protected:
    kivrel::CaptureHistory history() const { return kivrel::CaptureHistory(historyDir()); }

    // A screenshot record of one colour; `edit` changes it once stored.
    HistoryRecord addShot(const QColor& colour, const std::function<void(HistoryRecord&)>& edit = {})
    {
        HistoryRecord base;
        const HistoryRecord added = history().add(base, shot(colour), shot(colour));
        if (edit)
            history().updateByUuid(added.uuid, edit);
        return stored(added.uuid);
    }

    HistoryRecord addMedia(
        const QString& kind, const QString& mediaPath, const std::function<void(HistoryRecord&)>& edit = {})
    {
        HistoryRecord base;
        base.kind = kind;
        base.mediaPath = mediaPath;
        const HistoryRecord added = history().addMedia(base, shot(Qt::darkBlue));
        if (edit)
            history().updateByUuid(added.uuid, edit);
        return stored(added.uuid);
    }

    HistoryRecord edited(const QString& uuid, const std::function<void(HistoryRecord&)>& edit)
    {
        history().updateByUuid(uuid, edit);
        return stored(uuid);
    }

    HistoryRecord stored(const QString& uuid) const
    {
        for (const HistoryRecord& record : records()) {
            if (record.uuid == uuid)
                return record;
        }
        ADD_FAILURE() << "no record " << uuid.toStdString();
        return {};
    }

    // The content hash of a screenshot record as the share computes it.
    QString shotHash(const HistoryRecord& record) const
    {
        return CloudUploads::imageContentHash(kivrel::renderHistoryOutput(history(), record));
    }

    static HistoryUpload liveUpload(const QString& hash, const QString& url)
    {
        HistoryUpload upload;
        upload.objectId = QStringLiteral("obj-elsewhere");
        upload.shareUrl = url;
        upload.contentHash = hash;
        // Made a moment ago: an old entry whose object the account's item
        // list lacks is taken as gone when the listing an upload asks for
        // comes back (on a busy machine, after the entry was added).
        upload.createdAt = QDateTime::currentMSecsSinceEpoch();
        return upload;
    }

    QString pasted()
    {
        ClipboardPaster paster;
        return QString::fromUtf8(paster.pasteBytes("UTF8_STRING"));
    }

    // Shares `list` and waits for the card's outcome.
    BusyCard* share(const QList<HistoryRecord>& list)
    {
        controller->cloudUploads()->shareHistoryRecords(list);
        return outcomeCard();
    }

    QString privateDir() const { return controller->cloudUploads()->privateDir(); }

    QStringList privateFiles() const { return QDir(privateDir()).entryList(QDir::Files | QDir::Hidden); }

    QString guide(const QString& name, int images, bool hidden)
    {
        const QString folder = dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        kivrel::steps::StepDocument doc;
        doc.title = QStringLiteral("Guide <b>%1</b>").arg(name);
        for (int i = 0; i < 3; ++i) {
            kivrel::steps::Step step;
            step.id = QString::number(i);
            step.title = QStringLiteral("Step %1").arg(i + 1);
            step.hidden = hidden;
            if (i < images) {
                step.image = QStringLiteral("s%1.png").arg(i);
                EXPECT_TRUE(kivrel::steps::StepDocStore::writeImage(
                    folder, step.image, shot(QColor(40 * i, 120, 200))));
            }
            doc.steps.append(step);
        }
        EXPECT_TRUE(kivrel::steps::StepDocStore::save(doc, folder));
        return folder;
    }

    QString fixtureVideo(const QString& name)
    {
        const QString path = dir.filePath(name);
        kivrel::test::FixtureVideo spec;
        spec.frames = 40;
        QString error;
        EXPECT_TRUE(kivrel::test::writeFixtureVideo(path, spec, &error)) << error.toStdString();
        return path;
    }

    QString fixtureGif(const QString& name)
    {
        const QString path = dir.filePath(name);
        QList<QImage> images;
        for (int i = 0; i < 6; ++i)
            images.append(shot(QColor(30 * i, 120, 200 - 20 * i)));
        std::string error;
        EXPECT_TRUE(kivrel::test::writeFixtureGif(path, images, &error)) << error;
        return path;
    }

    QString garbage(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        return path;
    }

    // The one object the server keeps (the test fails without one).
    kivrel::devtools::DevObject onlyObject() const
    {
        const QList<kivrel::devtools::DevObject> objects = s_server->cloud().objects();
        EXPECT_EQ(objects.size(), 1);
        return objects.value(0);
    }
};

} // namespace

// Three records asked for from the history window, the second with a live
// link of the same pixels: two uploads, three links in list order on the
// clipboard, the card counting them; each uploaded record keeps its link.
TEST_F(CloudSharesTest, BatchReusesALiveLinkAndCopiesAllLinksInOrder)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("batch@example.com")));
    startController();
    const HistoryRecord first = addShot(Qt::red);
    HistoryRecord second = addShot(Qt::green);
    const QString liveLink = s_server->baseUrl().toString() + QStringLiteral("/s/live-elsewhere");
    const QString secondHash = shotHash(second);
    second = edited(second.uuid, [&](HistoryRecord& r) { r.uploads = { liveUpload(secondHash, liveLink) }; });
    const HistoryRecord third = addShot(Qt::blue);

    controller->showHistory();
    kivrel::ui::HistoryWindow* window = controller->historyWindow();
    ASSERT_NE(window, nullptr);
    Q_EMIT window->shareRequested({ first, second, third });

    BusyCard* card = outcomeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look(), BusyCard::Look::Done);
    EXPECT_EQ(card->text(), QStringLiteral("3 个文件上传完成"));
    EXPECT_EQ(card->detail(), QStringLiteral("3 条链接已复制"));
    EXPECT_EQ(objectsMade(), 2);

    ASSERT_TRUE(spinUntil(
        [&] { return !stored(first.uuid).uploads.isEmpty() && !stored(third.uuid).uploads.isEmpty(); }));
    const QStringList expected { stored(first.uuid).uploads.front().shareUrl, liveLink,
        stored(third.uuid).uploads.front().shareUrl };
    EXPECT_EQ(pasted(), expected.join(u'\n'));
    EXPECT_EQ(controller->cloudUploads()->cardCopyText(), expected.join(u'\n'));
    EXPECT_EQ(stored(second.uuid).uploads.size(), 1);
    // Each served link is its own record's picture.
    for (const int i : { 0, 2 }) {
        const kivrel::test::Fetched fetched = fetch(expected.at(i));
        EXPECT_EQ(fetched.status, 200);
        EXPECT_EQ(
            QImage::fromData(fetched.body).pixelColor(5, 5), i == 0 ? QColor(Qt::red) : QColor(Qt::blue));
    }
}

// The same content in the cloud whose link expired or was revoked gets a
// new link for the object already there, not a second upload.
TEST_F(CloudSharesTest, ExpiredOrRevokedLinkIsResharedInABatch)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("reshare@example.com")));
    startController();
    const std::pair<const char*, std::function<void(HistoryUpload&)>> cases[] = {
        { "expired",
            [](HistoryUpload& u) { u.shareExpiresAt = QDateTime::currentMSecsSinceEpoch() - 1000; } },
        { "revoked", [](HistoryUpload& u) { u.state = QStringLiteral("revoked"); } },
    };
    int colour = 0;
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        const HistoryRecord record = addShot(QColor(20 + 80 * colour++, 90, 90));
        BusyCard* card = share({ record });
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(card->look(), BusyCard::Look::Done);
        ASSERT_TRUE(spinUntil([&] { return stored(record.uuid).uploads.size() == 1; }));
        const HistoryUpload first = stored(record.uuid).uploads.front();
        const int made = objectsMade();
        history().updateByUuid(record.uuid, [&](HistoryRecord& r) { change(r.uploads.front()); });
        card->hide();

        card = share({ stored(record.uuid) });
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->look(), BusyCard::Look::Done);
        EXPECT_EQ(objectsMade(), made);
        const QString link = controller->cloudUploads()->lastLink();
        EXPECT_NE(link, first.shareUrl);
        EXPECT_EQ(pasted(), link);
        EXPECT_EQ(fetch(link).status, 200);
        ASSERT_TRUE(spinUntil([&] { return stored(record.uuid).uploads.front().shareUrl == link; }));
        const HistoryUpload renewed = stored(record.uuid).uploads.front();
        EXPECT_EQ(stored(record.uuid).uploads.size(), 1);
        EXPECT_EQ(renewed.objectId, first.objectId);
        EXPECT_TRUE(renewed.state.isEmpty());
        card->hide();
    }
}

// Content refused for good is refused at once, without asking the server;
// after a network failure it goes up again. A blocked record in a batch
// ends it with the failure card and no links; the records after it wait.
TEST_F(CloudSharesTest, RefusedContentIsRefusedAtOnceAndABlockedRecordEndsTheBatch)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("refused@example.com")));
    startController();
    struct Case {
        const char* name;
        QString error; // the record's earlier error; empty: an upload entry blocked
        QString shown; // the failure card's cause; empty: the batch goes up
    };
    const Case cases[] = {
        { "file too large", QStringLiteral("file_too_large"), QStringLiteral("file_too_large") },
        { "unsupported", QStringLiteral("unsupported_type"), QStringLiteral("unsupported_type") },
        { "network", QStringLiteral("network"), QString() },
        { "blocked", QString(), QStringLiteral("content_blocked") },
    };
    int colour = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivrel::ui::setClipboardText(QStringLiteral("kept"));
        const HistoryRecord before = addShot(QColor(200, 10 + 50 * colour, 10));
        HistoryRecord record = addShot(QColor(10, 10 + 50 * colour, 200));
        const HistoryRecord after = addShot(QColor(10, 200, 10 + 50 * colour++));
        const QString hash = shotHash(record);
        record = edited(record.uuid, [&](HistoryRecord& r) {
            if (c.error.isEmpty()) {
                HistoryUpload blocked = liveUpload(hash, QStringLiteral("https://gone.invalid/s/x"));
                blocked.block = QStringLiteral("blocked");
                blocked.blockReasons = { QStringLiteral("violence") };
                r.uploads = { blocked };
            } else {
                r.uploadError = c.error;
                r.uploadErrorHash = hash;
                r.uploadErrorAt = 1;
            }
        });
        const int made = objectsMade();

        BusyCard* card = share({ before, record, after });
        ASSERT_NE(card, nullptr);
        if (c.shown.isEmpty()) {
            EXPECT_EQ(card->look(), BusyCard::Look::Done);
            EXPECT_EQ(card->text(), QStringLiteral("3 个文件上传完成"));
            EXPECT_EQ(objectsMade(), made + 3);
            EXPECT_EQ(pasted().split(u'\n').size(), 3);
            ASSERT_TRUE(spinUntil([&] { return stored(record.uuid).uploadError.isEmpty(); }));
        } else {
            EXPECT_EQ(card->look(), BusyCard::Look::Failed);
            EXPECT_EQ(card->detail(), kivrel::ui::cloudErrorText(c.shown, 0));
            // The first record went up; the refused one and the one after did not.
            EXPECT_EQ(objectsMade(), made + 1);
            EXPECT_EQ(pasted(), QStringLiteral("kept"));
            kivrel::test::pumpEvents(200);
            EXPECT_EQ(objectsMade(), made + 1);
            EXPECT_TRUE(stored(after.uuid).uploads.isEmpty());
        }
        EXPECT_FALSE(controller->cloudUploads()->isBusy());
        card->hide();
    }
}

// Guides go up as a PDF with stills of their step pictures (one white still
// without any); a guide with nothing to show or a broken doc.json is
// refused with its cause. The PDF never stays behind.
TEST_F(CloudSharesTest, GuidesGoUpAsPdfWithStillsOrFailWithTheirCause)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("guide@example.com")));
    startController();
    struct Case {
        const char* name;
        int images;
        bool hidden;
        bool broken;
        int frames; // the server's stills; -1: refused with "read_failed"
    };
    const Case cases[] = {
        { "with pictures", 2, false, false, 2 },
        { "without pictures", 0, false, false, 1 },
        { "all hidden", 2, true, false, -1 },
        { "broken doc.json", 2, false, true, -1 },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_server->cloud().reset();
        const QString folder = guide(QStringLiteral("guide%1").arg(n++), c.images, c.hidden);
        if (c.broken) {
            QFile doc(QDir(folder).filePath(QStringLiteral("doc.json")));
            ASSERT_TRUE(doc.open(QIODevice::WriteOnly | QIODevice::Truncate));
            doc.write("{\"steps\": [");
        }
        const HistoryRecord record = addMedia(QStringLiteral("steps"), folder);
        const int made = objectsMade();
        BusyCard* card = share({ record });
        ASSERT_NE(card, nullptr);
        if (c.frames < 0) {
            EXPECT_EQ(card->look(), BusyCard::Look::Failed);
            EXPECT_EQ(card->detail(), kivrel::ui::cloudErrorText(QStringLiteral("read_failed"), 0));
            EXPECT_EQ(objectsMade(), made);
            ASSERT_TRUE(
                spinUntil([&] { return stored(record.uuid).uploadError == QStringLiteral("read_failed"); }));
        } else {
            EXPECT_EQ(card->look(), BusyCard::Look::Done);
            const kivrel::devtools::DevObject object = onlyObject();
            EXPECT_EQ(object.contentType, QStringLiteral("application/pdf"));
            EXPECT_EQ(object.frames, c.frames);
            EXPECT_EQ(object.name, QStringLiteral("Guide <b>guide%1</b>.pdf").arg(n - 1));
            const kivrel::test::Fetched fetched = fetch(controller->cloudUploads()->lastLink());
            EXPECT_EQ(fetched.status, 200);
            EXPECT_TRUE(fetched.body.startsWith("%PDF-")) << fetched.body.left(16).toStdString();
            ASSERT_TRUE(spinUntil([&] { return stored(record.uuid).uploads.size() == 1; }));
            EXPECT_EQ(stored(record.uuid).uploads.front().contentHash,
                kivrel::uploadcontent::guideContentHash(folder));
        }
        EXPECT_TRUE(privateFiles().isEmpty()) << privateFiles().join(u' ').toStdString();
        card->hide();
    }
}

// A guide's share cancelled while its PDF is made sends nothing and leaves
// no PDF behind once the PDF is done.
TEST_F(CloudSharesTest, GuideCancelledWhileItsPdfIsMadeLeavesNothing)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("cancelguide@example.com")));
    startController();
    const QString folder = guide(QStringLiteral("cancelled"), 3, false);
    const HistoryRecord record = addMedia(QStringLiteral("steps"), folder);
    const int made = objectsMade();
    controller->cloudUploads()->shareHistoryRecords({ record });
    // The card shows the guide's folder while its PDF is made. (Should the
    // PDF be done and sent before the card is looked at, the cancel ends
    // the upload instead, and still nothing may stay.)
    BusyCard* card = nullptr;
    bool whileMade = false;
    ASSERT_TRUE(spinUntil([&] {
        card = qobject_cast<BusyCard*>(findTopLevel(QStringLiteral("cloudCard")));
        whileMade = card && card->isVisible() && card->toolTip() == QStringLiteral("cancelled");
        return whileMade || controller->cloudUploads()->service()->isBusy();
    }));
    controller->cloudUploads()->cancel();
    ASSERT_TRUE(spinUntil([&] { return !controller->cloudUploads()->isBusy(); }));
    EXPECT_FALSE(card->isVisible());
    QThreadPool::globalInstance()->waitForDone();
    kivrel::test::pumpEvents(200);
    EXPECT_TRUE(privateFiles().isEmpty()) << privateFiles().join(u' ').toStdString();
    if (whileMade) {
        EXPECT_EQ(objectsMade(), made);
    }
    EXPECT_TRUE(stored(record.uuid).uploads.isEmpty());
    EXPECT_TRUE(stored(record.uuid).uploadError.isEmpty());
}

// Recordings and GIFs go up with their stills; a video whose stills cannot
// be read is refused before anything is sent, a GIF goes without them and
// the server decides.
TEST_F(CloudSharesTest, RecordingsAndGifsGoUpWithTheirStills)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("media@example.com")));
    startController();
    struct Case {
        const char* name;
        QString kind;
        QString path;
        int frames; // -1: refused with "frames_required"
        bool asked; // whether the server was asked at all
    };
    const Case cases[] = {
        { "video", QStringLiteral("video"), fixtureVideo(QStringLiteral("clip.mp4")), 8, true },
        { "gif", QStringLiteral("gif"), fixtureGif(QStringLiteral("loop.gif")), 6, true },
        { "frameless video", QStringLiteral("video"), garbage(QStringLiteral("broken.mp4")), -1, false },
        { "frameless gif", QStringLiteral("gif"), garbage(QStringLiteral("broken.gif")), -1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_server->cloud().reset();
        const int made = objectsMade();
        const HistoryRecord record = addMedia(c.kind, c.path);
        BusyCard* card = share({ record });
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(objectsMade(), made + (c.asked ? 1 : 0));
        if (c.frames < 0) {
            EXPECT_EQ(card->look(), BusyCard::Look::Failed);
            EXPECT_EQ(card->detail(), kivrel::ui::cloudErrorText(QStringLiteral("frames_required"), 0));
        } else {
            EXPECT_EQ(card->look(), BusyCard::Look::Done);
            const kivrel::devtools::DevObject object = onlyObject();
            EXPECT_EQ(object.frames, c.frames);
            EXPECT_EQ(object.sha256, sha256Of(c.path));
            EXPECT_EQ(object.name, QFileInfo(c.path).fileName());
            ASSERT_TRUE(spinUntil([&] { return stored(record.uuid).uploads.size() == 1; }));
            EXPECT_EQ(stored(record.uuid).uploads.front().contentHash,
                kivrel::uploadcontent::fileContentHash(c.path));
        }
        // The record's own file stays.
        EXPECT_TRUE(QFileInfo::exists(c.path));
        card->hide();
    }
}

// The video editor's 分享 uploads the exported file into the window's
// record; the same file shared again copies the link; a file too large for
// the server is refused at once the second time.
TEST_F(CloudSharesTest, VideoEditorShareUploadsTheExportedFile)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("editor@example.com")));
    const QString path = fixtureVideo(QStringLiteral("export.mp4"));
    startController();
    const HistoryRecord record = addMedia(QStringLiteral("video"), path);
    controller->openRecording(path, record.uuid);
    kivrel::ui::VideoEditWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        window = controller->videoWindow();
        return window != nullptr;
    }));
    Q_EMIT window->shareFileRequested(path);
    BusyCard* card = outcomeCard();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->look(), BusyCard::Look::Done);
    const QString link = controller->cloudUploads()->lastLink();
    EXPECT_EQ(pasted(), link);
    EXPECT_EQ(onlyObject().sha256, sha256Of(path));
    EXPECT_EQ(onlyObject().frames, 8);
    ASSERT_TRUE(spinUntil([&] { return records().front().uploads.size() == 1; }));
    EXPECT_EQ(records().front().uploads.front().shareUrl, link);
    card->hide();

    kivrel::ui::setClipboardText(QStringLiteral("other"));
    Q_EMIT window->shareFileRequested(path);
    card = outcomeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look(), BusyCard::Look::Done);
    EXPECT_EQ(pasted(), link);
    EXPECT_EQ(objectsMade(), 1);
    card->hide();

    // Another export, too large for the server.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray(1024, 'z'));
    file.close();
    kivrel::devtools::DevCloudRoutes::Limits limits;
    limits.maxBytes = 1024;
    s_server->cloud().setLimits(limits);
    for (const int round : { 1, 2 }) {
        SCOPED_TRACE(round);
        Q_EMIT window->shareFileRequested(path);
        card = outcomeCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->look(), BusyCard::Look::Failed);
        EXPECT_EQ(card->detail(), kivrel::ui::cloudErrorText(QStringLiteral("file_too_large"), 0));
        ASSERT_TRUE(
            spinUntil([&] { return records().front().uploadError == QStringLiteral("file_too_large"); }));
        card->hide();
    }
    // The second was refused without asking the server.
    EXPECT_EQ(objectsMade(), 2);
}

// A file handed over for one upload waits in the private folder and goes
// when the upload ends, also when it is refused as busy; what an earlier
// run left there is swept at the start.
TEST_F(CloudSharesTest, FilesHandedOverForOneUploadAreKeptPrivateAndRemoved)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("handed@example.com")));
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    ASSERT_FALSE(cache.isEmpty());
    startController();
    const QString folder = privateDir();
    ASSERT_TRUE(folder.startsWith(cache)) << folder.toStdString();
    controller.reset();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    QFile left(QDir(folder).filePath(QStringLiteral("guide-share-1.pdf")));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("%PDF-left");
    left.close();
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("handed@example.com")));
    startController();
    EXPECT_TRUE(privateFiles().isEmpty());
    EXPECT_EQ(modeOf(folder), 0700);

    // Handed over and uploaded: gone from where it was and from the folder.
    const QString handed = fixtureVideo(QStringLiteral("handed.mp4"));
    const QByteArray sha = sha256Of(handed);
    controller->cloudUploads()->shareFile(handed, true);
    BusyCard* card = outcomeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look(), BusyCard::Look::Done);
    EXPECT_EQ(onlyObject().sha256, sha);
    EXPECT_TRUE(onlyObject().name.startsWith(QStringLiteral("Kivrel 录屏 ")))
        << onlyObject().name.toStdString();
    EXPECT_TRUE(onlyObject().name.endsWith(QStringLiteral(".mp4")));
    EXPECT_FALSE(QFileInfo::exists(handed));
    EXPECT_TRUE(privateFiles().isEmpty());
    card->hide();

    // Handed over with a live link of the same content in its record:
    // removed, the link copied, nothing sent.
    const QString again = fixtureVideo(QStringLiteral("again.mp4"));
    const QString liveLink = s_server->baseUrl().toString() + QStringLiteral("/s/live-again");
    const HistoryRecord record
        = addMedia(QStringLiteral("video"), dir.filePath(QStringLiteral("kept.mp4")), [&](HistoryRecord& r) {
              r.uploads = { liveUpload(kivrel::uploadcontent::fileContentHash(again), liveLink) };
          });
    const int made = objectsMade();
    // The account's item list comes back in between (as the one the upload
    // above asked for may, on a busy machine): the link stays live.
    QSignalSpy listed(controller->cloudUploads()->service(), &kivrel::cloud::ICloudService::itemsChanged);
    controller->cloudUploads()->service()->refreshItems();
    ASSERT_TRUE(spinUntil([&] { return listed.size() > 0; }));
    kivrel::test::pumpEvents(200);
    controller->cloudUploads()->shareFile(again, true, record.uuid);
    card = outcomeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look(), BusyCard::Look::Done);
    EXPECT_EQ(pasted(), liveLink);
    EXPECT_EQ(objectsMade(), made);
    EXPECT_FALSE(QFileInfo::exists(again));
    EXPECT_TRUE(privateFiles().isEmpty());
    card->hide();

    // Handed over while another upload runs: removed, the upload goes on.
    // The running upload's name, markup to look at, shows as it is.
    s_server->cloud().setBodyFault(kivrel::devtools::DevFault::Stall, 16, 1, 0);
    const QString marked = fixtureVideo(QStringLiteral("<b>clip.mp4"));
    controller->cloudUploads()->shareFile(marked);
    ASSERT_TRUE(spinUntil([&] { return controller->cloudUploads()->service()->isBusy(); }));
    card = qobject_cast<BusyCard*>(findTopLevel(QStringLiteral("cloudCard")));
    ASSERT_NE(card, nullptr);
    QTextDocument tip;
    tip.setHtml(card->toolTip());
    EXPECT_EQ(tip.toPlainText(), QStringLiteral("<b>clip.mp4")) << card->toolTip().toStdString();
    const QString second = fixtureVideo(QStringLiteral("second.mp4"));
    controller->cloudUploads()->shareFile(second, true);
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(privateFiles().isEmpty());
    EXPECT_TRUE(controller->cloudUploads()->service()->isBusy());
    controller->cloudUploads()->cancel();
    ASSERT_TRUE(spinUntil([&] { return !controller->cloudUploads()->isBusy(); }));
}

// The done card of a batch copies all its links again and has no settings
// button; that of one upload asks, by its settings button, for the settings
// of that link and its record. Both clicked through the X server.
TEST_F(CloudSharesTest, CardCopiesAllLinksAndItsSettingsButtonAsksForTheLastLink)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("card@example.com")));
    startController();
    CloudUploads* uploads = controller->cloudUploads();
    kivrel::test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    QSignalSpy settings(uploads, &CloudUploads::uploadSettingsRequested);

    const HistoryRecord first = addShot(Qt::cyan);
    const HistoryRecord second = addShot(Qt::yellow);
    BusyCard* card = share({ first, second });
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->look(), BusyCard::Look::Done);
    const QString links = pasted();
    ASSERT_EQ(links.split(u'\n').size(), 2);
    // No settings button: the copy button takes the whole width.
    EXPECT_EQ(card->copyButtonRect().width(), card->cardWidth() - 40);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card, kivrel::test::kHangGuardMs));
    kivrel::ui::setClipboardText(QStringLiteral("other"));
    ASSERT_TRUE(input.clickInWindow(card->winId(), card->copyButtonRect().center().toPoint()));
    ASSERT_TRUE(spinUntil([&] { return card->isCopied(); }));
    EXPECT_EQ(pasted(), links);
    card->hide();

    const HistoryRecord third = addShot(Qt::darkCyan);
    card = share({ third });
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->look(), BusyCard::Look::Done);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card, kivrel::test::kHangGuardMs));
    EXPECT_LT(card->copyButtonRect().width(), card->cardWidth() - 40);
    // Shown again: Qt may call it exposed, at its old place or none, before
    // the window manager has placed it.
    ASSERT_TRUE(input.clickInWindow(card->winId(), card->settingsButtonRect().center().toPoint()));
    ASSERT_TRUE(spinUntil([&] { return settings.count() == 1; }));
    EXPECT_EQ(settings.front().at(0).toString(), third.uuid);
    EXPECT_EQ(settings.front().at(1).toString(), uploads->lastLink());
    EXPECT_EQ(uploads->lastShare().recordUuid, third.uuid);
}

// A card closed and shown again by the next share before the window manager
// has let it go (here the manager is stopped until the card is back, as on
// a machine too busy to give it a turn) is taken up once and takes the
// first click on it. Were it mapped again in the window being let go, the
// manager would hand that window back to the root and frame it a second
// time, and a press in between goes to neither.
TEST_F(CloudSharesTest, ACardShownAgainBeforeTheWindowManagerLetItGoIsTakenUpOnce)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("again@example.com")));
    startController();
    CloudUploads* uploads = controller->cloudUploads();
    kivrel::test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    QSignalSpy settings(uploads, &CloudUploads::uploadSettingsRequested);
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* watch = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(watch), 0);
    const auto closeWatch = qScopeGuard([watch] { xcb_disconnect(watch); });
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(watch)).data->root;

    BusyCard* card = share({ addShot(Qt::cyan) });
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card, kivrel::test::kHangGuardMs));
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return input.isManaged(card->winId()); }));
    const HistoryRecord next = addShot(Qt::yellow);
    xcb_window_t shown = 0;
    {
        kivrel::test::StoppedWindowManager stopped;
        if (!stopped.isValid())
            GTEST_SKIP() << "no window manager on this desktop";
        card->hide();
        kivrel::test::roundTrip(x11->connection());
        card = share({ next });
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(card->look(), BusyCard::Look::Done);
        kivrel::test::roundTrip(x11->connection());
        shown = xcb_window_t(card->winId());
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(watch, shown, XCB_CW_EVENT_MASK, &mask);
        kivrel::test::roundTrip(watch);
    }
    const auto viewable = [&] {
        xcb_get_window_attributes_reply_t* reply
            = xcb_get_window_attributes_reply(watch, xcb_get_window_attributes(watch, shown), nullptr);
        const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return mapped;
    };
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return viewable() && input.isManaged(shown); }));
    int handedBack = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(watch)) {
        if ((event->response_type & 0x7f) == XCB_REPARENT_NOTIFY
            && reinterpret_cast<xcb_reparent_notify_event_t*>(event)->parent == root)
            ++handedBack;
        std::free(event);
    }
    EXPECT_EQ(handedBack, 0);
    ASSERT_TRUE(input.clickInWindow(shown, card->settingsButtonRect().center().toPoint()));
    ASSERT_TRUE(spinUntil([&] { return settings.count() == 1; }));
    EXPECT_EQ(settings.front().at(0).toString(), next.uuid);
}

// With a tray the icon shows the upload's end, then its plain look again;
// while an upload runs it shows the progress, a second request is refused
// by a tray message that leaves the card alone, and a cancel brings the
// plain icon back at once.
TEST_F(CloudSharesTest, TrayShowsTheUploadAndRefusesASecondByAMessage)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("tray@example.com")));
    QProcess trayer;
    trayer.setProcessChannelMode(QProcess::ForwardedChannels);
    trayer.start(QStringLiteral("trayer"),
        { QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
            QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
            QStringLiteral("32"), QStringLiteral("--SetDockType"), QStringLiteral("true"),
            QStringLiteral("--transparent"), QStringLiteral("false") });
    ASSERT_TRUE(trayer.waitForStarted(kivrel::test::kHangGuardMs));
    const auto stopTrayer = qScopeGuard([&] {
        controller.reset();
        kivrel::test::stopProcess(trayer);
    });
    ASSERT_TRUE(spinUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    startController(true);
    QSystemTrayIcon* tray = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        tray = controller->trayIcon();
        return tray && tray->isVisible();
    }));
    EXPECT_EQ(tray->toolTip(), QStringLiteral("Kivrel"));
    CloudUploads* uploads = controller->cloudUploads();

    // A whole upload: the done look, then the plain icon again.
    uploads->shareImage(shot(Qt::darkBlue), {});
    ASSERT_TRUE(spinUntil([&] { return uploads->trayUploadDone(); }));
    EXPECT_EQ(tray->toolTip(), QStringLiteral("Kivrel · 上传完成"));
    ASSERT_TRUE(spinUntil([&] { return !uploads->trayUploadDone(); }));
    EXPECT_EQ(tray->toolTip(), QStringLiteral("Kivrel"));
    EXPECT_GE(uploads->progressUpdatesShown(), 1);

    // The first body stalls at the server: the upload stays in flight.
    s_server->cloud().setBodyFault(kivrel::devtools::DevFault::Stall, 16, 1, 0);
    uploads->shareImage(shot(Qt::darkRed), {});
    ASSERT_TRUE(
        spinUntil([&] { return uploads->service()->isBusy() && uploads->trayUploadProgress() >= 0; }));
    EXPECT_TRUE(tray->toolTip().startsWith(QStringLiteral("Kivrel · 正在上传 ")))
        << tray->toolTip().toStdString();
    EXPECT_FALSE(uploads->trayUploadDone());

    // A burst of progress notes within one turn of the event loop is shown
    // at most once at once; the newest follows. (The stalled body is small:
    // the service has reported it all sent before.)
    ASSERT_TRUE(spinUntil([&] { return uploads->trayUploadProgress() >= 1.0; }));
    const int shownBefore = uploads->progressUpdatesShown();
    for (int i = 1; i <= 1000; ++i)
        Q_EMIT uploads->service()->progress(0.73 * i / 1000.0);
    EXPECT_LE(uploads->progressUpdatesShown(), shownBefore + 1);
    ASSERT_TRUE(spinUntil([&] { return tray->toolTip() == QStringLiteral("Kivrel · 正在上传 73%"); }))
        << tray->toolTip().toStdString();
    BusyCard* progressCard = qobject_cast<BusyCard*>(findTopLevel(QStringLiteral("cloudCard")));
    ASSERT_NE(progressCard, nullptr);
    EXPECT_DOUBLE_EQ(progressCard->progress(), 0.73);

    const auto balloon = []() -> QWidget* {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && QLatin1String(widget->metaObject()->className()) == "QBalloonTip")
                return widget;
        }
        return nullptr;
    };
    uploads->shareImage(shot(Qt::darkGreen), {});
    QWidget* message = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (message = balloon()) != nullptr; }));
    QStringList texts;
    for (const QLabel* label : message->findChildren<QLabel*>()) {
        texts.append(label->text());
        // Texts of the message never render as markup.
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("分享失败"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(kivrel::ui::cloudErrorText(QStringLiteral("busy"), 0)))
        << texts.join(u'|').toStdString();
    BusyCard* card = qobject_cast<BusyCard*>(findTopLevel(QStringLiteral("cloudCard")));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look(), BusyCard::Look::Progress);
    EXPECT_TRUE(uploads->service()->isBusy());

    uploads->cancel();
    ASSERT_TRUE(spinUntil([&] { return !uploads->isBusy(); }));
    EXPECT_EQ(tray->toolTip(), QStringLiteral("Kivrel"));
    EXPECT_LT(uploads->trayUploadProgress(), 0);
}

// The file hash reads both ends of a large file: a change in its middle
// keeps the hash, one at either end or in its size does not.
TEST(CloudUploadContent, FileHashReadsTheSizeAndBothEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint64 edge = kivrel::uploadcontent::kFileHashEdgeBytes;
    const auto write = [&](const QString& name, qint64 size, qint64 flipAt) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(int(size), Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char((i * 31 + 7) & 0xff);
        if (flipAt >= 0)
            bytes[flipAt] = char(bytes[flipAt] ^ 0x55);
        file.write(bytes);
        return path;
    };
    const qint64 big = 2 * edge + 4096;
    const QString base = kivrel::uploadcontent::fileContentHash(write(QStringLiteral("base"), big, -1));
    ASSERT_EQ(base.size(), 64);
    struct Case {
        const char* name;
        qint64 size;
        qint64 flipAt;
        bool same;
    };
    const Case cases[] = {
        { "middle changed", big, edge + 100, true },
        { "head changed", big, 10, false },
        { "tail changed", big, big - 10, false },
        { "longer", big + 1, -1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString hash
            = kivrel::uploadcontent::fileContentHash(write(QString::fromLatin1(c.name), c.size, c.flipAt));
        EXPECT_EQ(hash == base, c.same);
    }
    // A small file: its size and all its bytes.
    const QString small = write(QStringLiteral("small"), 1000, -1);
    QFile file(small);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(kivrel::uploadcontent::fileContentHash(small),
        QString::fromLatin1(QCryptographicHash::hash(
            QByteArray(QByteArray("1000") + file.readAll()), QCryptographicHash::Sha256)
                                .toHex()));
    // Nothing to read.
    EXPECT_TRUE(kivrel::uploadcontent::fileContentHash(dir.filePath(QStringLiteral("missing"))).isEmpty());
    EXPECT_TRUE(kivrel::uploadcontent::fileContentHash(dir.path()).isEmpty());
}

// The tray's tool tip while uploading, when done and at rest.
TEST(CloudUploadContent, TrayToolTipFollowsTheUpload)
{
    const std::tuple<double, bool, QString> cases[] = {
        { -1.0, false, QStringLiteral("Kivrel") },
        { 0.0, false, QStringLiteral("Kivrel · 正在上传 0%") },
        { 0.5, false, QStringLiteral("Kivrel · 正在上传 50%") },
        { 0.996, false, QStringLiteral("Kivrel · 正在上传 100%") },
        { 1.7, false, QStringLiteral("Kivrel · 正在上传 100%") },
        { 1.0, true, QStringLiteral("Kivrel · 上传完成") },
    };
    for (const auto& [progress, done, expected] : cases) {
        SCOPED_TRACE(progress);
        EXPECT_EQ(CloudUploads::trayToolTip(progress, done), expected);
    }
}
