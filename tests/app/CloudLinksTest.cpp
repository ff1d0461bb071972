// The links of uploads against the local API server through the real cloud
// service: the item list reconciled into a real history folder, takedown
// notices announced once (also across a restart), and the link requests
// (settings through the dialog with real input, revoke, delete, rename)
// paired with their answers.

#include "CloudUploadsFixture.h"
#include "app/AppController.h"
#include "app/CloudLinks.h"
#include "app/CloudUploads.h"
#include "config/SettingsStore.h"
#include "devtools/SyntheticCapturer.h"
#include "edit/window/EditWindow.h"
#include "history/CaptureHistory.h"
#include "history/browser/HistoryUploadsCard.h"
#include "history/browser/HistoryWindow.h"
#include "net/CloudFixture.h"
#include "net/cloud/CloudService.h"
#include "net/ui/CloudErrorText.h"
#include "net/ui/ShareSettingsDialog.h"
#include "settings/SettingsWindow.h"
#include "support/ActivateWindow.h"
#include "support/XTestInput.h"
#include "ui/BusyCard.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/SegmentedControl.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTest>
#include <QThread>
#include <QToolButton>

using kivrel::CaptureHistory;
using kivrel::CloudLinks;
using kivrel::CloudService;
using kivrel::HistoryRecord;
using kivrel::HistoryUpload;
using kivrel::cloud::CloudItem;
using kivrel::cloud::UploadResult;
using kivrel::test::pumpEvents;
using kivrel::test::spinUntil;
using kivrel::ui::BusyCard;

namespace {

constexpr qint64 kMinuteMs = 60000;

QImage picture(const QColor& colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// ---- What the item list changes, case by case ----

TEST(CloudLinksDecisions, AnItemChangesOnlyWhatItSays)
{
    HistoryUpload base;
    base.objectId = QStringLiteral("o1");
    base.shareUrl = QStringLiteral("https://x.test/s/abc");
    base.shareExpiresAt = 5000;
    base.name = QStringLiteral("a.png");
    CloudItem same;
    same.id = base.objectId;
    same.shareUrl = base.shareUrl;
    same.shareExpiresAt = QDateTime::fromMSecsSinceEpoch(5000);
    same.name = base.name;

    struct Case {
        const char* what;
        std::function<void(CloudItem&)> edit;
        bool changed;
        std::function<bool(const HistoryUpload&)> holds;
    };
    const QDateTime blockedAt = QDateTime::fromMSecsSinceEpoch(777000);
    const Case cases[] = {
        { "nothing", [](CloudItem&) {}, false, [](const HistoryUpload&) { return true; } },
        { "password on the same link", [](CloudItem& i) { i.hasPassword = true; }, true,
            [](const HistoryUpload& u) { return u.hasPassword && u.shareExpiresAt == 5000; } },
        { "never expires now", [](CloudItem& i) { i.shareExpiresAt = QDateTime(); }, true,
            [](const HistoryUpload& u) { return u.shareExpiresAt == 0; } },
        { "another link says nothing of this one",
            [](CloudItem& i) {
                i.shareUrl = QStringLiteral("https://x.test/s/other");
                i.hasPassword = true;
                i.shareExpiresAt = QDateTime();
            },
            false, [](const HistoryUpload& u) { return !u.hasPassword && u.shareExpiresAt == 5000; } },
        { "no link listed", [](CloudItem& i) { i.shareUrl.clear(); }, false,
            [](const HistoryUpload&) { return true; } },
        { "blocked",
            [&](CloudItem& i) {
                i.blockState = QStringLiteral("blocked");
                i.blockCategories = { QStringLiteral("spam"), QStringLiteral("abuse") };
                i.blockedAt = blockedAt;
            },
            true,
            [](const HistoryUpload& u) {
                return u.block == QStringLiteral("blocked")
                    && u.blockReasons == QStringList { QStringLiteral("spam"), QStringLiteral("abuse") }
                && u.blockedAt == 777000;
            } },
        { "renamed", [](CloudItem& i) { i.name = QStringLiteral("<b>new</b>"); }, true,
            [](const HistoryUpload& u) { return u.name == QStringLiteral("<b>new</b>"); } },
        { "name case differs", [](CloudItem& i) { i.name = QStringLiteral("A.png"); }, true,
            [](const HistoryUpload& u) { return u.name == QStringLiteral("A.png"); } },
        { "no name listed", [](CloudItem& i) { i.name.clear(); }, false,
            [](const HistoryUpload& u) { return u.name == QStringLiteral("a.png"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloudItem item = same;
        c.edit(item);
        HistoryUpload upload = base;
        EXPECT_EQ(CloudLinks::applyItem(upload, item), c.changed);
        EXPECT_TRUE(c.holds(upload));
    }

    // A takedown's mark stays whatever state the listing names.
    HistoryUpload removed = base;
    removed.block = QStringLiteral("removed");
    removed.blockReasons = { QStringLiteral("spam") };
    CloudItem takenDown = same;
    takenDown.blockState = QStringLiteral("taken_down");
    takenDown.blockedAt = blockedAt;
    EXPECT_FALSE(CloudLinks::applyItem(removed, takenDown));
    EXPECT_EQ(removed.block, QStringLiteral("removed"));
    HistoryUpload fresh = base;
    EXPECT_FALSE(CloudLinks::applyItem(fresh, takenDown, true));
    EXPECT_TRUE(fresh.block.isEmpty());
}

TEST(CloudLinksDecisions, AMissingEntryIsGoneOnlyFromAShortListAndWhenOldEnough)
{
    const qint64 now = 100 * kMinuteMs;
    struct Case {
        qsizetype items;
        qint64 createdAt;
        bool gone;
    };
    const Case cases[] = {
        { 199, now - 11 * kMinuteMs, true },
        { 1, now - 11 * kMinuteMs, true },
        { 200, now - 11 * kMinuteMs, false },
        { 250, now - 11 * kMinuteMs, false },
        { 199, now - 9 * kMinuteMs, false },
        { 199, now - 10 * kMinuteMs, false },
        { 199, 0, false },
    };
    for (const Case& c : cases) {
        HistoryUpload upload;
        upload.objectId = QStringLiteral("o");
        upload.createdAt = c.createdAt;
        EXPECT_EQ(CloudLinks::missingMeansDeleted(upload, c.items, now), c.gone)
            << c.items << " items, created " << (now - c.createdAt) / kMinuteMs << " min ago";
    }
}

TEST(CloudLinksDecisions, ShareIds)
{
    const std::pair<const char*, const char*> cases[] = {
        { "https://x.test/s/Ab3", "Ab3" },
        { "https://x.test/s/Ab3?x=1#f", "Ab3" },
        { "https://x.test/s/a%20b", "a b" },
        { "https://x.test/s/", "" },
        { "Ab3", "Ab3" },
        { "", "" },
    };
    for (const auto& [url, id] : cases)
        EXPECT_EQ(CloudLinks::shareIdFromUrl(QString::fromUtf8(url)), QString::fromUtf8(id)) << url;
}

// ---- The glue over the real service and a real history folder ----

class CloudLinksTest : public kivrel::test::CloudFixture {
protected:
    void SetUp() override
    {
        CloudFixture::SetUp();
        QSettings().remove(QLatin1String(CloudLinks::kAnnouncedKey));
        ASSERT_TRUE(input.isValid());
    }

    void TearDown() override
    {
        links.reset();
        delete card.data();
        kivrel::ui::dialogs::closeFloating();
        service.reset();
        CloudFixture::TearDown();
    }

    QString historyDir() const { return dir.filePath(QStringLiteral("history")); }
    CaptureHistory history() const { return CaptureHistory(historyDir()); }

    void makeService()
    {
        service = std::make_unique<CloudService>(manager.get(), &client, std::function<int()>());
    }

    // The links; history changes are written at once and counted.
    void makeLinks(bool trayMode = false,
        std::function<void(const QString& title, const QString& text)> trayMessage = {},
        std::function<void(CloudLinks::Host&)> adjust = {})
    {
        CloudLinks::Host host;
        host.card = [this] {
            if (!card)
                card = new BusyCard(nullptr);
            return card.data();
        };
        host.showCard = [](BusyCard* shown) { shown->show(); };
        host.updateHistory = [this](const QString& uuid, std::function<void(HistoryRecord&)> change) {
            ++writes;
            history().updateByUuid(uuid, change);
        };
        // The sync reads the history off the GUI thread.
        host.loadHistory = [this] {
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                ++guiHistoryReads;
            return history().readIndex();
        };
        host.theme = [] { return kivrel::ui::Theme::light(); };
        host.trayMode = trayMode;
        host.trayMessage = std::move(trayMessage);
        // The fetches of the item list wait longer than any case takes,
        // unless a case asks for them.
        host.firstRefreshMs = 3600000;
        host.periodicRefreshMs = 3600000;
        host.followUpRefreshesMs = { 3600000 };
        if (adjust)
            adjust(host);
        links = std::make_unique<CloudLinks>(service.get(), std::move(host));
    }

    UploadResult upload(const QColor& colour, const QString& name)
    {
        QList<UploadResult> results;
        const auto connection = QObject::connect(service.get(), &CloudService::uploadFinished, service.get(),
            [&](const UploadResult& result) { results.append(result); });
        service->uploadImage(picture(colour), name);
        EXPECT_TRUE(spinUntil([&] { return !results.isEmpty(); }));
        QObject::disconnect(connection);
        EXPECT_TRUE(!results.isEmpty() && results.front().ok);
        return results.isEmpty() ? UploadResult() : results.front();
    }

    static HistoryUpload entryOf(const UploadResult& result, qint64 createdAt)
    {
        HistoryUpload entry;
        entry.objectId = result.objectId;
        entry.shareUrl = result.shareUrl;
        entry.shareExpiresAt = result.expiresAt;
        entry.name = result.name;
        entry.createdAt = createdAt;
        return entry;
    }

    HistoryRecord addRecord(const QList<HistoryUpload>& uploads)
    {
        HistoryRecord record;
        record.uploads = uploads;
        record.syncUploadSummary();
        return history().add(record, picture(Qt::gray), QImage());
    }

    HistoryRecord stored(const QString& uuid) const
    {
        for (const HistoryRecord& record : history().loadAll()) {
            if (record.uuid == uuid)
                return record;
        }
        return {};
    }

    // Fetches the item list and waits for its sync.
    void refreshAndSync()
    {
        QSignalSpy changed(service.get(), &CloudService::itemsChanged);
        service->refreshItems();
        ASSERT_TRUE(spinUntil([&] { return changed.size() > 0; }));
        ASSERT_TRUE(spinUntil([&] { return !links->isSyncing(); }));
        pumpEvents(50);
        ASSERT_TRUE(spinUntil([&] { return !links->isSyncing(); }));
    }

    BusyCard* shownCard()
    {
        EXPECT_TRUE(spinUntil([&] { return card && card->isVisible(); }));
        return card.data();
    }

    template <typename T> T* in(QWidget* parent, const char* name)
    {
        T* widget = parent->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void click(QWidget* widget, QPoint at = QPoint(-1, -1)) { kivrel::test::clickWidget(input, widget, at); }

    kivrel::ui::ShareSettingsDialog* openDialog(const HistoryRecord& record, const QString& objectId)
    {
        links->openUploadSettings(record, objectId);
        kivrel::ui::ShareSettingsDialog* dialog = links->shareDialog();
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return nullptr;
        dialog->move(60, 40);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, kivrel::test::kHangGuardMs));
        EXPECT_TRUE(kivrel::test::activateWindow(dialog));
        return dialog;
    }

    std::unique_ptr<CloudService> service;
    std::unique_ptr<CloudLinks> links;
    QPointer<BusyCard> card;
    int writes = 0;
    std::atomic<int> guiHistoryReads { 0 };
    kivrel::test::XTestInput input;
};

TEST_F(CloudLinksTest, TheHistoryFollowsTheItemListAndAnUnchangedListWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("sync@example.com")));
    makeService();
    makeLinks();
    const UploadResult a = upload(Qt::red, QStringLiteral("a.png"));
    const UploadResult b = upload(Qt::blue, QStringLiteral("b.png"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();

    HistoryUpload deletedHere = entryOf(b, now);
    deletedHere.state = QStringLiteral("deleted");
    deletedHere.name = QStringLiteral("old name");
    const auto missing = [&](const char* id, qint64 createdAt) {
        HistoryUpload entry;
        entry.objectId = QString::fromLatin1(id);
        entry.shareUrl = QStringLiteral("https://x.test/s/") + entry.objectId;
        entry.createdAt = createdAt;
        return entry;
    };
    const HistoryRecord first = addRecord({ entryOf(a, now), missing("gone11", now - 11 * kMinuteMs),
        missing("young9", now - 9 * kMinuteMs), missing("undated", 0) });
    const HistoryRecord second = addRecord({ deletedHere });
    // Another link of object a, one the server no longer lists.
    HistoryUpload otherLink = entryOf(a, now);
    otherLink.shareUrl = QStringLiteral("https://x.test/s/elsewhere");
    otherLink.shareExpiresAt = 42;
    const HistoryRecord third = addRecord({ otherLink });

    ASSERT_TRUE(s_server->cloud().block(a.objectId, { QStringLiteral("spam") }));
    ASSERT_NO_FATAL_FAILURE(refreshAndSync());
    ASSERT_EQ(service->items().size(), 2);

    const HistoryRecord one = stored(first.uuid);
    const HistoryUpload* blocked = one.findUpload(a.objectId);
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(blocked->block, QStringLiteral("blocked"));
    EXPECT_EQ(blocked->blockReasons, QStringList { QStringLiteral("spam") });
    EXPECT_GT(blocked->blockedAt, 0);
    EXPECT_EQ(one.findUpload(QStringLiteral("gone11"))->state, QStringLiteral("deleted"));
    EXPECT_TRUE(one.findUpload(QStringLiteral("young9"))->state.isEmpty());
    EXPECT_TRUE(one.findUpload(QStringLiteral("undated"))->state.isEmpty());
    // A deleted entry stays as it was although its object is listed.
    EXPECT_EQ(stored(second.uuid).uploads.front(), deletedHere);
    // The block reaches the other link; its expiry does not change.
    const HistoryUpload elsewhere = stored(third.uuid).uploads.front();
    EXPECT_EQ(elsewhere.block, QStringLiteral("blocked"));
    EXPECT_EQ(elsewhere.shareExpiresAt, 42);

    // The same list again: no record is written.
    const QByteArray index = [&] {
        QFile file(history().indexPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    writes = 0;
    ASSERT_NO_FATAL_FAILURE(refreshAndSync());
    EXPECT_EQ(writes, 0);
    QFile after(history().indexPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), index);
    EXPECT_EQ(guiHistoryReads, 0);
}

// A listing that comes back empty (the last object deleted elsewhere, or a
// cut reply) says nothing about the entries: none is taken as gone.
TEST_F(CloudLinksTest, AnEmptyListChangesNoEntry)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("empty@example.com")));
    makeService();
    makeLinks();
    const UploadResult a = upload(Qt::darkYellow, QStringLiteral("a.png"));
    // The listing the upload asks for comes first: an answer that holds the
    // object may otherwise reach the links after the record below and bring
    // the entry what the item says (a busy machine).
    ASSERT_TRUE(spinUntil([&] { return service->items().size() == 1; }));
    pumpEvents(50);
    const HistoryRecord record
        = addRecord({ entryOf(a, QDateTime::currentMSecsSinceEpoch() - 30 * kMinuteMs) });
    QSignalSpy changed(service.get(), &CloudService::itemsChanged);
    QSignalSpy removed(service.get(), &CloudService::itemRemoved);
    // Deleted by another client of the account: nothing here waits for it.
    service->removeItem(a.objectId);
    ASSERT_TRUE(spinUntil([&] { return removed.size() == 1 && changed.size() > 0; }));
    pumpEvents(100);
    EXPECT_TRUE(service->items().isEmpty());
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(stored(record.uuid).uploads.front().state.isEmpty());
    EXPECT_TRUE(!card || !card->isVisible());
}

TEST_F(CloudLinksTest, SevenDaysAndAPasswordReachTheServerAndTheRecord)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("settings@example.com")));
    makeService();
    makeLinks();
    const UploadResult a = upload(Qt::green, QStringLiteral("a.png"));
    const HistoryRecord record = addRecord({ entryOf(a, QDateTime::currentMSecsSinceEpoch()) });
    kivrel::ui::ShareSettingsDialog* dialog = openDialog(record, a.objectId);
    ASSERT_NE(dialog, nullptr);

    // A second request, for any link, raises the open dialog.
    links->openShareSettings({ QStringLiteral("https://x.test/s/other"), 0, false, {} });
    EXPECT_EQ(links->shareDialog(), dialog);

    auto* segments = in<kivrel::ui::SegmentedControl>(dialog, "shareExpiry");
    click(segments, QPoint(int(3 + segments->segmentWidth() * 2.5), segments->height() / 2));
    ASSERT_TRUE(spinUntil([&] { return segments->current == 2; }));
    auto* password = in<QLineEdit>(dialog, "sharePassword");
    click(password);
    ASSERT_TRUE(spinUntil([&] { return password->hasFocus(); }));
    for (const char* key : { "s", "e", "c", "r", "e", "t" })
        input.tapKey(QString::fromLatin1(key));
    ASSERT_TRUE(spinUntil([&] { return password->text() == QStringLiteral("secret"); }));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    click(in<QToolButton>(dialog, "shareSave"));

    BusyCard* done = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (done = shownCard()) && done->look() == BusyCard::Look::Done; }));
    EXPECT_EQ(done->text(), QStringLiteral("链接已更新"));
    EXPECT_TRUE(done->detail().endsWith(QStringLiteral(" · 已设置密码"))) << qPrintable(done->detail());

    const QString shareId = CloudLinks::shareIdFromUrl(a.shareUrl);
    QList<kivrel::devtools::DevShare> shares = s_server->cloud().shares();
    const auto share = std::find_if(
        shares.begin(), shares.end(), [&](const kivrel::devtools::DevShare& s) { return s.id == shareId; });
    ASSERT_NE(share, shares.end());
    EXPECT_FALSE(share->passwordHash.isEmpty());
    const qint64 week = 7 * 24 * 3600;
    EXPECT_GE(share->expiresAt, before + week);
    EXPECT_LE(share->expiresAt, QDateTime::currentSecsSinceEpoch() + week);
    EXPECT_NE(fetch(a.shareUrl).status, 200);
    EXPECT_EQ(fetch(a.shareUrl, "secret").status, 200);

    const HistoryUpload entry = stored(record.uuid).uploads.front();
    EXPECT_TRUE(entry.hasPassword);
    EXPECT_EQ(entry.shareExpiresAt, share->expiresAt * 1000);
    EXPECT_EQ(links->lastShare().shareUrl, a.shareUrl);
    EXPECT_TRUE(links->lastShare().hasPassword);
}

// The card's settings after an upload that named no record: the record
// holding the link is looked for off the GUI thread, and the dialog's
// answers go into it.
TEST_F(CloudLinksTest, SettingsOfALinkWithoutItsRecordFindTheRecordHoldingIt)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("unnamed@example.com")));
    makeService();
    makeLinks();
    const UploadResult a = upload(Qt::cyan, QStringLiteral("a.png"));
    const HistoryRecord record = addRecord({ entryOf(a, QDateTime::currentMSecsSinceEpoch()) });
    links->openSettingsOf({}, a.shareUrl);
    kivrel::ui::ShareSettingsDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = links->shareDialog()) != nullptr; }));
    EXPECT_EQ(guiHistoryReads, 0);
    Q_EMIT dialog->revokeRequested();
    EXPECT_TRUE(
        spinUntil([&] { return stored(record.uuid).uploads.front().state == QStringLiteral("revoked"); }));
    EXPECT_EQ(fetch(a.shareUrl).status, 410);
}

TEST_F(CloudLinksTest, ARevokeConfirmedInTheDialogEndsTheLink)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("revoke@example.com")));
    makeService();
    makeLinks();
    const UploadResult a = upload(Qt::yellow, QStringLiteral("a.png"));
    const HistoryRecord record = addRecord({ entryOf(a, QDateTime::currentMSecsSinceEpoch()) });
    ASSERT_EQ(fetch(a.shareUrl).status, 200);
    links->setLastShare({ a.shareUrl, a.expiresAt, false, record.uuid });
    kivrel::ui::ShareSettingsDialog* dialog = openDialog(record, a.objectId);
    ASSERT_NE(dialog, nullptr);
    click(in<QToolButton>(dialog, "shareRevoke"));
    kivrel::ui::dialogs::DialogCard* confirm = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        confirm = kivrel::ui::dialogs::activeCard(dialog);
        return confirm && confirm->isVisible();
    }));
    QWidget* yes = nullptr;
    for (auto* button : confirm->buttonWidgets()) {
        if (button->button().text == QStringLiteral("立即失效"))
            yes = button;
    }
    ASSERT_NE(yes, nullptr);
    click(yes);

    BusyCard* notice = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (notice = shownCard()) && notice->look() == BusyCard::Look::Notice; }));
    EXPECT_EQ(notice->text(), QStringLiteral("链接已失效"));
    EXPECT_EQ(fetch(a.shareUrl).status, 410);
    EXPECT_EQ(stored(record.uuid).uploads.front().state, QStringLiteral("revoked"));
    EXPECT_TRUE(links->lastShare().shareUrl.isEmpty());
    EXPECT_TRUE(spinUntil([&] { return links->shareDialog() == nullptr; }));
}

TEST_F(CloudLinksTest, DeletesAndRenamesArePairedWithTheirAnswers)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("manage@example.com")));
    makeService();
    makeLinks();
    const UploadResult a = upload(Qt::cyan, QStringLiteral("a.png"));
    const UploadResult b = upload(Qt::magenta, QStringLiteral("b.png"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const HistoryRecord record = addRecord({ entryOf(a, now), entryOf(b, now) });

    // White space alone sends nothing; a name is sent trimmed, as it is.
    const auto renames = [&] { return requestsTo("PATCH", "/v1/objects/").size(); };
    links->renameUpload(record, a.objectId, QStringLiteral("   "));
    const QString name = QStringLiteral("<b>报告</b> & 1");
    links->renameUpload(record, a.objectId, QStringLiteral("  ") + name + QStringLiteral("\t"));
    // Dropped while the first rename is pending.
    links->renameUpload(record, b.objectId, QStringLiteral("other"));
    BusyCard* renamed = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (renamed = shownCard()) && renamed->text() == QStringLiteral("已重命名"); }));
    EXPECT_EQ(renamed->detail(), name);
    EXPECT_EQ(renames(), 1);
    EXPECT_EQ(stored(record.uuid).findUpload(a.objectId)->name, name);
    EXPECT_EQ(stored(record.uuid).findUpload(b.objectId)->name, QStringLiteral("b.png"));

    // A second delete, also of another object, waits for nothing and is
    // dropped; after the answer a new one is taken.
    card->hide();
    links->deleteFromCloud(record, a.objectId);
    links->deleteFromCloud(record, b.objectId);
    ASSERT_TRUE(
        spinUntil([&] { return card->isVisible() && card->text() == QStringLiteral("已从云端删除"); }));
    EXPECT_EQ(requestsTo("DELETE", "/v1/objects/").size(), 1);
    EXPECT_EQ(stored(record.uuid).findUpload(a.objectId)->state, QStringLiteral("deleted"));
    EXPECT_TRUE(stored(record.uuid).findUpload(b.objectId)->state.isEmpty());
    EXPECT_NE(fetch(a.shareUrl).status, 200);

    // Deleting again what is gone is taken as done ("not_found").
    card->hide();
    links->deleteFromCloud(record, a.objectId);
    ASSERT_TRUE(
        spinUntil([&] { return card->isVisible() && card->text() == QStringLiteral("已从云端删除"); }));
    links->deleteFromCloud(record, b.objectId);
    ASSERT_TRUE(spinUntil(
        [&] { return stored(record.uuid).findUpload(b.objectId)->state == QStringLiteral("deleted"); }));
    EXPECT_EQ(requestsTo("DELETE", "/v1/objects/").size(), 3);
}

// A list the server answered before a rename, whose sync reads the history
// only after the rename's answer was written, must not put the old name back.
TEST_F(CloudLinksTest, AListFetchedBeforeARenameDoesNotUndoIt)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("stale@example.com")));
    makeService();
    struct Gate {
        std::atomic<bool> closed { false };
        std::atomic<bool> reached { false };
    };
    const auto gate = std::make_shared<Gate>();
    makeLinks(false, {}, [this, gate](CloudLinks::Host& host) {
        host.loadHistory = [this, gate] {
            gate->reached = true;
            QDeadlineTimer guard(kivrel::test::kHangGuardMs);
            while (gate->closed && !guard.hasExpired())
                QThread::msleep(5);
            return history().readIndex();
        };
    });
    const UploadResult a = upload(Qt::darkCyan, QStringLiteral("a.png"));
    const HistoryRecord record = addRecord({ entryOf(a, QDateTime::currentMSecsSinceEpoch()) });
    ASSERT_NO_FATAL_FAILURE(refreshAndSync());

    QSignalSpy listed(service.get(), &CloudService::itemsChanged);
    gate->closed = true;
    gate->reached = false;
    service->refreshItems();
    ASSERT_TRUE(spinUntil([&] { return gate->reached.load(); }));
    links->renameUpload(record, a.objectId, QStringLiteral("new.png"));
    BusyCard* renamed = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (renamed = shownCard()) && renamed->text() == QStringLiteral("已重命名"); }));
    ASSERT_EQ(stored(record.uuid).findUpload(a.objectId)->name, QStringLiteral("new.png"));
    // The name as each sync leaves it: the old list's, then the one of the
    // list fetched after the rename.
    QStringList names;
    QObject::connect(links.get(), &CloudLinks::historySynced, links.get(),
        [&] { names.append(stored(record.uuid).findUpload(a.objectId)->name); });
    gate->closed = false;
    ASSERT_TRUE(spinUntil([&] { return listed.size() >= 2 && !names.isEmpty() && !links->isSyncing(); }));
    pumpEvents(50);
    ASSERT_TRUE(spinUntil([&] { return !links->isSyncing(); }));
    EXPECT_EQ(names.join(u',').toStdString(),
        QStringList(names.size(), QStringLiteral("new.png")).join(u',').toStdString());
    EXPECT_EQ(stored(record.uuid).findUpload(a.objectId)->name, QStringLiteral("new.png"));
}

TEST_F(CloudLinksTest, AnswersForNothingPendingChangeNothingAndFailuresSayWhy)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("answers@example.com")));
    makeService();
    makeLinks();
    const UploadResult a = upload(Qt::darkRed, QStringLiteral("a.png"));
    const UploadResult b = upload(Qt::darkBlue, QStringLiteral("b.png"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const HistoryRecord record = addRecord({ entryOf(a, now), entryOf(b, now) });

    // The history window asks for fresh states often: one listing in 20 s.
    // (The service may list once more by itself after an upload, so the
    // count is taken once the first asked listing is answered.)
    QSignalSpy changed(service.get(), &CloudService::itemsChanged);
    links->refreshCloudStatus();
    ASSERT_TRUE(spinUntil([&] { return changed.size() > 0; }));
    pumpEvents(200);
    const qsizetype listings = requestsTo("GET", "/v1/objects").size();
    links->refreshCloudStatus();
    links->refreshCloudStatus();
    pumpEvents(300);
    EXPECT_EQ(requestsTo("GET", "/v1/objects").size(), listings);
    // As the server lists them now.
    const HistoryRecord before = stored(record.uuid);

    // A link whose path ends in "/" names no share: no dialog.
    links->openShareSettings({ a.shareUrl + u'/', 0, false, record.uuid });
    EXPECT_EQ(links->shareDialog(), nullptr);

    // A revoke nobody here asked for is not taken as an answer.
    QSignalSpy revoked(service.get(), &CloudService::shareRevoked);
    service->revokeShare(CloudLinks::shareIdFromUrl(b.shareUrl));
    ASSERT_TRUE(spinUntil([&] { return revoked.size() == 1; }));
    pumpEvents(100);
    EXPECT_TRUE(!card || !card->isVisible());
    EXPECT_EQ(stored(record.uuid).uploads, before.uploads);

    // A refused revoke names its code as plain text and changes nothing.
    links->setLastShare({ a.shareUrl, a.expiresAt, false, record.uuid });
    const QString shareId = CloudLinks::shareIdFromUrl(a.shareUrl);
    s_server->setReply("DELETE", QStringLiteral("/v1/shares/") + shareId,
        kivrel::devtools::DevReply { 409, R"({"error":"share_locked"})" });
    links->revokeUpload(record, a.objectId);
    BusyCard* failed = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (failed = shownCard()) && failed->look() == BusyCard::Look::Failed; }));
    EXPECT_EQ(failed->text(), QStringLiteral("操作失败"));
    EXPECT_EQ(failed->detail(), kivrel::ui::cloudErrorText(QStringLiteral("share_locked"), 0));
    EXPECT_TRUE(failed->detail().contains(QStringLiteral("share_locked"))) << qPrintable(failed->detail());
    s_server->clearReplies();
    EXPECT_EQ(fetch(a.shareUrl).status, 200);
    EXPECT_EQ(stored(record.uuid).uploads, before.uploads);
    EXPECT_EQ(links->lastShare().shareUrl, a.shareUrl);
}

TEST_F(CloudLinksTest, TakedownsAreMarkedAndAnnouncedOnceAcrossARestart)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("takedown@example.com")));
    makeService();
    const UploadResult a = upload(Qt::red, QStringLiteral("a.png"));
    const UploadResult b = upload(Qt::green, QStringLiteral("b.png"));
    const UploadResult c = upload(Qt::blue, QStringLiteral("c.png"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const HistoryRecord record = addRecord({ entryOf(a, now), entryOf(b, now), entryOf(c, now) });
    // c was announced in an earlier run.
    QSettings().setValue(QLatin1String(CloudLinks::kAnnouncedKey), QStringList { c.objectId });
    ASSERT_TRUE(s_server->cloud().takeDown(a.objectId, { QStringLiteral("spam") }));
    ASSERT_TRUE(s_server->cloud().takeDown(b.objectId, { QStringLiteral("spam"), QStringLiteral("abuse") }));
    ASSERT_TRUE(s_server->cloud().takeDown(c.objectId, { QStringLiteral("malware") }));

    makeLinks(true);
    QSignalSpy announced(links.get(), &CloudLinks::takedownAnnounced);
    ASSERT_NO_FATAL_FAILURE(refreshAndSync());
    ASSERT_EQ(service->takedownNotices().size(), 3);
    ASSERT_EQ(announced.size(), 1);
    const QStringList names = announced.front().front().toStringList();
    EXPECT_EQ(names.size(), 2);
    EXPECT_TRUE(names.contains(QStringLiteral("a.png")) && names.contains(QStringLiteral("b.png")));
    BusyCard* shown = shownCard();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->look(), BusyCard::Look::Failed);
    EXPECT_EQ(shown->text(), QStringLiteral("分享链接已被下架"));
    EXPECT_EQ(shown->detail(), QStringLiteral("2 个文件未通过自动安全检查，链接已失效。\nspam、abuse"));
    for (const HistoryUpload& upload : stored(record.uuid).uploads) {
        EXPECT_EQ(upload.block, QStringLiteral("removed")) << qPrintable(upload.name);
        EXPECT_GT(upload.blockedAt, 0);
    }
    EXPECT_EQ(stored(record.uuid).findUpload(b.objectId)->blockReasons,
        (QStringList { QStringLiteral("spam"), QStringLiteral("abuse") }));
    const QStringList kept = QSettings().value(QLatin1String(CloudLinks::kAnnouncedKey)).toStringList();
    EXPECT_EQ(kept.size(), 3);
    EXPECT_EQ(kept.front(), c.objectId);

    // The marks hold at the next sync, which writes nothing.
    writes = 0;
    ASSERT_NO_FATAL_FAILURE(refreshAndSync());
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(announced.size(), 1);

    // A new run announces nothing again.
    card->hide();
    links.reset();
    makeLinks(true);
    QSignalSpy again(links.get(), &CloudLinks::takedownAnnounced);
    ASSERT_NO_FATAL_FAILURE(refreshAndSync());
    pumpEvents(100);
    EXPECT_EQ(again.size(), 0);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(QSettings().value(QLatin1String(CloudLinks::kAnnouncedKey)).toStringList(), kept);
}

TEST_F(CloudLinksTest, TheAnnouncedListKeepsTheNewestTwoHundredAndOnlyInTrayMode)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("many@example.com")));
    makeService();
    const UploadResult a = upload(Qt::red, QStringLiteral("「名」<i>x</i>.png"));
    ASSERT_TRUE(s_server->cloud().takeDown(a.objectId, {}));
    QStringList earlier;
    for (int i = 0; i < 200; ++i)
        earlier << QStringLiteral("old-%1").arg(i);

    // Outside tray mode the settings are neither read nor written.
    QSettings().setValue(QLatin1String(CloudLinks::kAnnouncedKey), earlier);
    makeLinks(false);
    QSignalSpy announced(links.get(), &CloudLinks::takedownAnnounced);
    ASSERT_NO_FATAL_FAILURE(refreshAndSync());
    ASSERT_EQ(announced.size(), 1);
    // One name, no categories: the sentence alone, the name as written.
    EXPECT_EQ(card->detail(), QStringLiteral("「「名」<i>x</i>.png」未通过自动安全检查，链接已失效。"));
    EXPECT_EQ(QSettings().value(QLatin1String(CloudLinks::kAnnouncedKey)).toStringList(), earlier);
    ASSERT_NO_FATAL_FAILURE(refreshAndSync());
    EXPECT_EQ(announced.size(), 1);

    links.reset();
    makeLinks(true);
    ASSERT_NO_FATAL_FAILURE(refreshAndSync());
    const QStringList kept = QSettings().value(QLatin1String(CloudLinks::kAnnouncedKey)).toStringList();
    ASSERT_EQ(kept.size(), 200);
    EXPECT_EQ(kept.back(), a.objectId);
    EXPECT_EQ(kept.front(), QStringLiteral("old-1"));
}

// The tray's message, as the desktop's tray shows it: the server's name of
// the file appears as written, never as markup.
TEST_F(CloudLinksTest, ATakedownTrayMessageShowsTheNameAsWritten)
{
    QProcess trayer;
    trayer.setProcessChannelMode(QProcess::ForwardedChannels);
    trayer.start(QStringLiteral("trayer"),
        { QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
            QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
            QStringLiteral("32"), QStringLiteral("--SetDockType"), QStringLiteral("true") });
    ASSERT_TRUE(trayer.waitForStarted(kivrel::test::kHangGuardMs));
    ASSERT_TRUE(spinUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    QPixmap iconPixels(22, 22);
    iconPixels.fill(Qt::darkGreen);
    QSystemTrayIcon tray { QIcon(iconPixels) };
    tray.show();

    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("traymessage@example.com")));
    makeService();
    const QString name = QStringLiteral("<b>bold</b> & <i>x</i>.png");
    const UploadResult a = upload(Qt::darkMagenta, name);
    ASSERT_TRUE(s_server->cloud().takeDown(a.objectId, { QStringLiteral("spam") }));
    QStringList said;
    makeLinks(false, [&](const QString& title, const QString& text) {
        said << text;
        tray.showMessage(title, text, QSystemTrayIcon::Warning, 60000);
    });
    ASSERT_NO_FATAL_FAILURE(refreshAndSync());
    ASSERT_EQ(said.size(), 1);
    const QString body = said.front();
    EXPECT_TRUE(body.contains(name)) << qPrintable(body);

    // The balloon's label shows the body's characters, tags and all.
    QLabel* shown = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top == card.data())
                continue;
            for (QLabel* label : top->findChildren<QLabel*>()) {
                if (label->text() == body)
                    shown = label;
            }
        }
        return shown != nullptr;
    }));
    EXPECT_TRUE(shown->textFormat() == Qt::PlainText
        || (shown->textFormat() == Qt::AutoText && !Qt::mightBeRichText(body)))
        << "format " << int(shown->textFormat());
    tray.hide();
    kivrel::test::stopProcess(trayer);
}

// In tray mode the item list is fetched after the start, then every period,
// and three times after each successful upload; outside it only when asked.
TEST_F(CloudLinksTest, ListingsFollowUploadsAndThePeriodInTrayModeOnly)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("listings@example.com")));
    makeService();
    const auto listings = [&] { return requestsTo("GET", "/v1/objects").size(); };
    const auto shortFollowUps = [](CloudLinks::Host& host) { host.followUpRefreshesMs = { 100, 200, 300 }; };

    // Outside tray mode: the service's own listing after the upload alone.
    makeLinks(false, {}, shortFollowUps);
    qsizetype before = listings();
    upload(Qt::gray, QStringLiteral("a.png"));
    ASSERT_TRUE(spinUntil([&] { return listings() >= before + 1; }));
    pumpEvents(600);
    EXPECT_EQ(listings(), before + 1);

    // In tray mode: three more after the upload.
    makeLinks(true, {}, shortFollowUps);
    before = listings();
    upload(Qt::lightGray, QStringLiteral("b.png"));
    EXPECT_TRUE(spinUntil([&] { return listings() >= before + 4; })) << listings() - before;

    // And every period from the start.
    makeLinks(true, {}, [](CloudLinks::Host& host) {
        host.firstRefreshMs = 50;
        host.periodicRefreshMs = 100;
    });
    before = listings();
    EXPECT_TRUE(spinUntil([&] { return listings() >= before + 3; })) << listings() - before;
    links.reset();
}

// ---- Through the controller ----

// The controller on the local API server, as the uploads' tests have it.
class CloudLinksControllerTest : public kivrel::test::CloudUploadsFixture { };

TEST_F(CloudLinksControllerTest, TheHistoryWindowsRequestsReachTheServerAndItsCardFollows)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("controller@example.com")));
    kivrel::AppServices services;
    services.trayMode = false;
    services.historyDir = dir.filePath(QStringLiteral("history"));
    services.screenCapturer = kivrel::makeSyntheticCapturer();
    services.accountService = std::move(manager);
    controller = std::make_unique<kivrel::AppController>(store.get(), std::move(services));
    controller->start();
    CloudLinks* links = controller->cloudLinks();
    ASSERT_NE(links, nullptr);

    controller->showSettings();
    ASSERT_NE(controller->settingsWindow(), nullptr);
    EXPECT_EQ(controller->settingsWindow()->cloudService(), controller->cloudUploads()->service());

    controller->openEditor(picture(Qt::darkGreen));
    kivrel::ui::EditWindow* editor = controller->editWindowForTest();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, kivrel::test::kHangGuardMs));
    editor->outputCloud();
    const auto records = [&] {
        kivrel::historyPool()->waitForDone();
        return CaptureHistory(dir.filePath(QStringLiteral("history"))).loadAll();
    };
    ASSERT_TRUE(spinUntil([&] { return records().size() == 1 && records().front().uploads.size() == 1; }));
    const HistoryRecord record = records().front();
    const HistoryUpload upload = record.uploads.front();
    EXPECT_EQ(links->lastShare().shareUrl, upload.shareUrl);
    ASSERT_EQ(fetch(upload.shareUrl).status, 200);

    // The history window shows the record's upload, asks for its revoke,
    // and follows the outcome.
    controller->showHistory();
    kivrel::ui::HistoryWindow* window = controller->historyWindow();
    ASSERT_NE(window, nullptr);
    window->openViewer(record.id);
    const auto status = [&] {
        const auto* label = window->uploadsCard()->findChild<QLabel*>(QStringLiteral("historyUploadStatus"));
        return label ? label->text() : QString();
    };
    ASSERT_TRUE(spinUntil([&] { return status() == QStringLiteral("有效"); })) << qPrintable(status());

    // Another upload, without a record, becomes the latest link.
    controller->cloudUploads()->shareImage(picture(Qt::darkCyan), QString());
    ASSERT_TRUE(spinUntil([&] {
        return !controller->cloudUploads()->lastLink().isEmpty()
            && controller->cloudUploads()->lastLink() != upload.shareUrl;
    }));

    // The record's link changed from the window: the card's copy button
    // copies that link, not the latest upload's.
    Q_EMIT window->uploadSettingsRequested(record, upload.objectId);
    kivrel::ui::ShareSettingsDialog* dialog = links->shareDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setExpiryChoice(30);
    dialog->accept();
    BusyCard* card = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        card = qobject_cast<BusyCard*>([] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QStringLiteral("cloudCard"))
                    return widget;
            }
            return static_cast<QWidget*>(nullptr);
        }());
        return card && card->isVisible() && card->text() == QStringLiteral("链接已更新");
    }));
    kivrel::test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    pumpEvents(50);
    input.click(card->mapToGlobal(card->copyButtonRect().center().toPoint()));
    ASSERT_TRUE(spinUntil([&] { return QGuiApplication::clipboard()->text() == upload.shareUrl; }))
        << qPrintable(QGuiApplication::clipboard()->text());
    ASSERT_TRUE(
        spinUntil([&] { return records().front().uploads.front().shareExpiresAt > upload.shareExpiresAt; }));

    Q_EMIT window->uploadRevokeRequested(record, upload.objectId);
    ASSERT_TRUE(
        spinUntil([&] { return records().front().uploads.front().state == QStringLiteral("revoked"); }));
    EXPECT_EQ(fetch(upload.shareUrl).status, 410);
    // The changed link had become the card's latest; its revoke forgets it.
    EXPECT_TRUE(links->lastShare().shareUrl.isEmpty());
    ASSERT_TRUE(spinUntil([&] { return status() == QStringLiteral("已作废"); })) << qPrintable(status());
}

} // namespace
