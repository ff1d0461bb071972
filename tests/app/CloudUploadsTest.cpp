// Shares through the controller against the local API server: the editor's
// upload request, the cloud card, the link on the X clipboard and the
// history record it belongs to.

#include "app/AppController.h"
#include "CloudUploadsFixture.h"
#include "app/CloudUploads.h"
#include "capture/overlay/CaptureOverlay.h"
#include "config/SettingsStore.h"
#include "devtools/SyntheticCapturer.h"
#include "edit/window/EditWindow.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "history/CaptureHistory.h"
#include "net/CloudFixture.h"
#include "net/ui/CloudErrorText.h"
#include "settings/SettingsWindow.h"
#include "settings/SidebarButton.h"
#include "support/ClipboardPaster.h"
#include "support/XTestInput.h"
#include "ui/BusyCard.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"

#include <QPainter>

#include <cstdio>
#include <cstring>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using kivrel::AppController;
using kivrel::AppServices;
using kivrel::CaptureHistory;
using kivrel::HistoryRecord;
using kivrel::test::ClipboardPaster;
using kivrel::test::spinUntil;
using kivrel::ui::BusyCard;

namespace {

using kivrel::test::picture;

class CloudUploadsTest : public kivrel::test::CloudUploadsFixture { };

TEST_F(CloudUploadsTest, EditorUploadPutsALinkServingTheImageOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("share@example.com")));
    startController();
    ASSERT_NE(controller->cloudUploads()->service(), nullptr);
    ASSERT_NO_FATAL_FAILURE(uploadFromEditor());

    BusyCard* card = outcomeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look(), BusyCard::Look::Done);
    EXPECT_EQ(card->text(), QStringLiteral("上传完成"));
    const QString link = controller->cloudUploads()->lastLink();
    EXPECT_EQ(card->detail(), link);
    ASSERT_TRUE(link.startsWith(s_server->baseUrl().toString() + QStringLiteral("/s/"))) << qPrintable(link);

    // Another X client pastes the link.
    ClipboardPaster paster;
    EXPECT_EQ(QString::fromUtf8(paster.pasteBytes("UTF8_STRING")), link);

    // The link serves the bytes stored, a PNG of the picture.
    const kivrel::test::Fetched fetched = fetch(link);
    EXPECT_EQ(fetched.status, 200);
    const QList<kivrel::devtools::DevObject> stored = s_server->cloud().objects();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(
        QCryptographicHash::hash(fetched.body, QCryptographicHash::Sha256).toHex(), stored.front().sha256);
    const QImage served = QImage::fromData(fetched.body, "PNG");
    EXPECT_EQ(
        served.convertToFormat(QImage::Format_ARGB32), picture().convertToFormat(QImage::Format_ARGB32));

    // The editor's record keeps the upload.
    ASSERT_TRUE(spinUntil([&] {
        const QList<HistoryRecord> all = records();
        return all.size() == 1 && all.front().uploads.size() == 1;
    }));
    const HistoryRecord record = records().front();
    EXPECT_EQ(record.uploads.front().shareUrl, link);
    EXPECT_EQ(record.uploads.front().objectId, stored.front().id);
    EXPECT_TRUE(record.uploadError.isEmpty());
}

// The capture overlay's upload: its record is made as a "cloud" output and
// keeps the link.
TEST_F(CloudUploadsTest, OverlayUploadKeepsTheLinkInItsRecord)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("overlay@example.com")));
    startController();
    controller->startCapture();
    ASSERT_TRUE(spinUntil([&] { return !controller->overlays().isEmpty(); }));
    kivrel::ui::CaptureOverlay* overlay = controller->overlays().first();
    overlay->setSelection(QRectF(40, 30, 120, 80));
    Q_EMIT overlay->cloudRequested(picture());

    BusyCard* card = outcomeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look(), BusyCard::Look::Done);
    const QString link = controller->cloudUploads()->lastLink();
    ClipboardPaster paster;
    EXPECT_EQ(QString::fromUtf8(paster.pasteBytes("UTF8_STRING")), link);
    EXPECT_EQ(fetch(link).status, 200);
    ASSERT_TRUE(spinUntil([&] {
        const QList<HistoryRecord> all = records();
        return all.size() == 1 && all.front().uploads.size() == 1;
    }));
    const HistoryRecord record = records().front();
    EXPECT_EQ(record.action, QStringLiteral("cloud"));
    EXPECT_EQ(record.uploads.front().shareUrl, link);
    EXPECT_EQ(record.uploads.front().contentHash, kivrel::CloudUploads::imageContentHash(picture()));
}

// The editor's record shared twice with the same pixels: the second
// request copies the first link again, nothing goes up twice.
TEST_F(CloudUploadsTest, SamePixelsOfOneRecordGoUpOnce)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("twice@example.com")));
    startController();
    ASSERT_NO_FATAL_FAILURE(uploadFromEditor());
    BusyCard* card = outcomeCard();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->look(), BusyCard::Look::Done);
    const QString link = controller->cloudUploads()->lastLink();
    ASSERT_TRUE(spinUntil([&] {
        const QList<HistoryRecord> all = records();
        return all.size() == 1 && all.front().uploads.size() == 1;
    }));
    card->hide();
    kivrel::ui::setClipboardText(QStringLiteral("other"));

    controller->editWindowForTest()->outputCloud();
    card = outcomeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look(), BusyCard::Look::Done);
    EXPECT_EQ(card->detail(), link);
    ClipboardPaster paster;
    EXPECT_EQ(QString::fromUtf8(paster.pasteBytes("UTF8_STRING")), link);
    EXPECT_EQ(objectsMade(), 1);
    EXPECT_EQ(s_server->cloud().objects().size(), 1);
    const QList<HistoryRecord> all = records();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.front().uploads.size(), 1);
}

// Another process of the user's changed the record's link in the index
// file since this one last read it: the share finds the record as the file
// holds it now and copies that link; nothing goes up.
TEST_F(CloudUploadsTest, ARecordChangedOnDiskElsewhereIsReadAsTheFileHoldsIt)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("elsewhere@example.com")));
    startController();
    ASSERT_NO_FATAL_FAILURE(uploadFromEditor());
    BusyCard* card = outcomeCard();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->look(), BusyCard::Look::Done);
    ASSERT_TRUE(spinUntil([&] {
        const QList<HistoryRecord> all = records();
        return all.size() == 1 && all.front().uploads.size() == 1;
    }));
    card->hide();

    // The other process writes a new index file in the place of this one.
    QList<HistoryRecord> changed = CaptureHistory(historyDir()).readIndex();
    ASSERT_EQ(changed.size(), 1);
    const QString elsewhere = changed.front().uploads.front().shareUrl + QStringLiteral("-elsewhere");
    changed.front().uploads.front().shareUrl = elsewhere;
    const CaptureHistory other(dir.filePath(QStringLiteral("other")));
    ASSERT_TRUE(other.writeIndex(changed));
    ASSERT_EQ(std::rename(QFile::encodeName(other.indexPath()).constData(),
                  QFile::encodeName(CaptureHistory(historyDir()).indexPath()).constData()),
        0);

    controller->editWindowForTest()->outputCloud();
    card = outcomeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look(), BusyCard::Look::Done);
    EXPECT_EQ(card->detail(), elsewhere);
    ClipboardPaster paster;
    EXPECT_EQ(QString::fromUtf8(paster.pasteBytes("UTF8_STRING")), elsewhere);
    EXPECT_EQ(objectsMade(), 1);
}

// A pin uploads the picture it shows, into the pin's own record.
TEST_F(CloudUploadsTest, PinUploadPutsItsLinkOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("pin@example.com")));
    startController();
    kivrel::ui::PinWindow* pin = controller->pins()->pin(picture(), QRect(100, 100, 120, 80));
    ASSERT_NE(pin, nullptr);
    pin->historyUuid = QStringLiteral("not-in-the-history");
    // What the pin's menu item and Ctrl+U emit.
    Q_EMIT pin->cloudRequested(picture());

    BusyCard* card = outcomeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look(), BusyCard::Look::Done);
    const QString link = controller->cloudUploads()->lastLink();
    ASSERT_FALSE(link.isEmpty());
    ClipboardPaster paster;
    EXPECT_EQ(QString::fromUtf8(paster.pasteBytes("UTF8_STRING")), link);
    const kivrel::test::Fetched fetched = fetch(link);
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(QImage::fromData(fetched.body, "PNG").convertToFormat(QImage::Format_ARGB32),
        picture().convertToFormat(QImage::Format_ARGB32));
    // A record that is not there is not made.
    EXPECT_TRUE(records().isEmpty());
}

// A refusal of the server and a signed-out account: the failure card with
// the cause's sentence, the clipboard left alone, the error on the record.
TEST_F(CloudUploadsTest, FailuresShowTheirCauseAndLeaveTheClipboard)
{
    struct Case {
        const char* name;
        bool signedIn;
        QString error;
        bool accountPage;
    };
    const Case cases[] = {
        { "quota", true, QStringLiteral("quota_exceeded"), false },
        { "signed out", false, QStringLiteral("not_signed_in"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_server->cloud().reset();
        kivrel::devtools::DevCloudRoutes::Limits limits;
        limits.quotaBytes = 1;
        s_server->cloud().setLimits(limits);
        if (c.signedIn) {
            ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("full@example.com")));
        }
        startController();
        kivrel::ui::setClipboardText(QStringLiteral("kept"));
        ASSERT_NO_FATAL_FAILURE(uploadFromEditor());

        BusyCard* card = outcomeCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->look(), BusyCard::Look::Failed);
        EXPECT_EQ(card->text(), QStringLiteral("上传失败"));
        EXPECT_EQ(card->detail(), kivrel::ui::cloudErrorText(c.error, 0));
        ClipboardPaster paster;
        EXPECT_EQ(QString::fromUtf8(paster.pasteBytes("UTF8_STRING")), QStringLiteral("kept"));
        EXPECT_TRUE(controller->cloudUploads()->lastLink().isEmpty());
        EXPECT_TRUE(s_server->cloud().objects().isEmpty());

        kivrel::ui::SettingsWindow* settingsWindow = controller->settingsWindow();
        EXPECT_EQ(settingsWindow && settingsWindow->isVisible(), c.accountPage);
        if (c.accountPage && settingsWindow) {
            EXPECT_EQ(settingsWindow->currentPage(), int(kivrel::ui::SidebarButton::Account));
        }

        ASSERT_TRUE(spinUntil([&] {
            const QList<HistoryRecord> all = records();
            return all.size() == 1 && all.front().uploadError == c.error;
        }));
        EXPECT_TRUE(records().front().uploads.isEmpty());

        controller.reset();
        kivrel::ui::dialogs::closeFloating();
        QDir(historyDir()).removeRecursively();
        settings->clear();
    }
}

// A second request while an upload runs leaves that upload, its card and
// its record alone; the card's cancel button, clicked, ends it quietly.
TEST_F(CloudUploadsTest, SecondRequestWhileBusyAndCancelFromTheCard)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("busy@example.com")));
    // The image's body stalls at the server after a few bytes.
    s_server->cloud().setBodyFault(kivrel::devtools::DevFault::Stall, 16, 1, 0);
    startController();
    kivrel::ui::setClipboardText(QStringLiteral("kept"));
    ASSERT_NO_FATAL_FAILURE(uploadFromEditor());

    BusyCard* card = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        card = qobject_cast<BusyCard*>(findTopLevel(QStringLiteral("cloudCard")));
        return card && card->isVisible() && objectsMade() == 1;
    }));
    EXPECT_EQ(card->look(), BusyCard::Look::Progress);
    EXPECT_EQ(card->text(), QStringLiteral("正在上传…"));
    EXPECT_TRUE(card->isCancellable());
    ASSERT_TRUE(controller->cloudUploads()->service()->isBusy());

    controller->editWindowForTest()->outputCloud();
    kivrel::test::pumpEvents(300);
    EXPECT_EQ(card->look(), BusyCard::Look::Progress);
    EXPECT_EQ(objectsMade(), 1);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(card, kivrel::test::kHangGuardMs));
    kivrel::test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    QSignalSpy cancel(card, &BusyCard::cancelRequested);
    input.click(card->mapToGlobal(card->cancelRect().center()));
    ASSERT_TRUE(spinUntil([&] { return cancel.count() == 1; }));
    ASSERT_TRUE(spinUntil([&] { return !controller->cloudUploads()->service()->isBusy(); }));
    kivrel::test::pumpEvents(200);
    EXPECT_FALSE(card->isVisible());
    ClipboardPaster paster;
    EXPECT_EQ(QString::fromUtf8(paster.pasteBytes("UTF8_STRING")), QStringLiteral("kept"));
    EXPECT_TRUE(spinUntil([&] { return serverEmpty(); }));
    const QList<HistoryRecord> all = records();
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all.front().uploadError.isEmpty());
    EXPECT_TRUE(all.front().uploads.isEmpty());
}

// What an outcome writes into its record: a known object's entry is
// refreshed (its name, size, creation time and hash stay), a new one is
// appended; a cancel or an object gone leaves the record as it was.
TEST(CloudUploadsResult, RefreshesOrAppendsAndKeepsErrorsThatMatter)
{
    kivrel::HistoryUpload known;
    known.objectId = QStringLiteral("obj-1");
    known.shareUrl = QStringLiteral("https://old/s/a");
    known.shareExpiresAt = 5;
    known.hasPassword = true;
    known.createdAt = 100;
    known.size = 7;
    known.name = QStringLiteral("first.png");
    known.contentHash = QStringLiteral("abc");
    known.state = QStringLiteral("revoked");
    known.block = QStringLiteral("review");
    known.blockReasons = { QStringLiteral("r") };
    known.blockedAt = 9;

    HistoryRecord before;
    before.uploads = { known };
    before.uploadError = QStringLiteral("network");
    before.uploadErrorAt = 3;

    const auto ok = [](const char* objectId) {
        kivrel::cloud::UploadResult result;
        result.ok = true;
        result.objectId = QString::fromLatin1(objectId);
        result.shareUrl = QStringLiteral("https://new/s/b");
        result.expiresAt = 777;
        result.name = QStringLiteral("second.png");
        result.size = 42;
        return result;
    };
    const auto failed = [](const char* error) {
        kivrel::cloud::UploadResult result;
        result.error = QString::fromLatin1(error);
        return result;
    };

    {
        SCOPED_TRACE("same object");
        HistoryRecord record = before;
        kivrel::CloudUploads::applyResult(record, ok("obj-1"), QStringLiteral("def"), 1000);
        ASSERT_EQ(record.uploads.size(), 1);
        kivrel::HistoryUpload expected = known;
        expected.shareUrl = QStringLiteral("https://new/s/b");
        expected.shareExpiresAt = 777;
        expected.hasPassword = false;
        expected.state.clear();
        expected.block.clear();
        expected.blockReasons.clear();
        expected.blockedAt = 0;
        EXPECT_EQ(record.uploads.front(), expected);
        EXPECT_TRUE(record.uploadError.isEmpty());
        EXPECT_EQ(record.uploadErrorAt, 0);
    }
    {
        SCOPED_TRACE("new object");
        HistoryRecord record = before;
        kivrel::CloudUploads::applyResult(record, ok("obj-2"), QStringLiteral("def"), 1000);
        ASSERT_EQ(record.uploads.size(), 2);
        EXPECT_EQ(record.uploads.front(), known);
        const kivrel::HistoryUpload& added = record.uploads.back();
        EXPECT_EQ(added.objectId, QStringLiteral("obj-2"));
        EXPECT_EQ(added.shareUrl, QStringLiteral("https://new/s/b"));
        EXPECT_EQ(added.shareExpiresAt, 777);
        EXPECT_EQ(added.createdAt, 1000);
        EXPECT_EQ(added.size, 42);
        EXPECT_EQ(added.name, QStringLiteral("second.png"));
        EXPECT_EQ(added.contentHash, QStringLiteral("def"));
        EXPECT_TRUE(record.uploadError.isEmpty());
    }
    for (const char* error : { "cancelled", "not_found" }) {
        SCOPED_TRACE(error);
        HistoryRecord record = before;
        kivrel::CloudUploads::applyResult(record, failed(error), QStringLiteral("def"), 1000);
        EXPECT_EQ(record.uploads, before.uploads);
        EXPECT_EQ(record.uploadError, QStringLiteral("network"));
        EXPECT_EQ(record.uploadErrorAt, 3);
    }
    {
        SCOPED_TRACE("refused");
        HistoryRecord record = before;
        kivrel::CloudUploads::applyResult(record, failed("file_too_large"), QStringLiteral("def"), 1000);
        EXPECT_EQ(record.uploads, before.uploads);
        EXPECT_EQ(record.uploadError, QStringLiteral("file_too_large"));
        EXPECT_EQ(record.uploadErrorAt, 1000);
        EXPECT_EQ(record.uploadErrorHash, QStringLiteral("def"));
    }
}

// The same pixels hash alike in any format; another shape of the same
// bytes does not.
TEST(CloudUploadsResult, ImageHashFollowsThePixels)
{
    const QImage image = picture();
    const QString hash = kivrel::CloudUploads::imageContentHash(image);
    EXPECT_EQ(hash.size(), 64);
    EXPECT_EQ(kivrel::CloudUploads::imageContentHash(image.convertToFormat(QImage::Format_ARGB32)), hash);
    QImage changed = image;
    changed.setPixelColor(5, 5, Qt::red);
    EXPECT_NE(kivrel::CloudUploads::imageContentHash(changed), hash);
    QImage wide(image.height(), image.width(), QImage::Format_ARGB32);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::memcpy(wide.bits(), argb.constBits(), size_t(argb.sizeInBytes()));
    EXPECT_NE(kivrel::CloudUploads::imageContentHash(wide), hash);
    EXPECT_TRUE(kivrel::CloudUploads::imageContentHash(QImage()).isEmpty());
}

} // namespace
