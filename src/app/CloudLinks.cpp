#include "app/CloudLinks.h"

#include "net/cloud/ICloudService.h"
#include "net/ui/CloudErrorText.h"
#include "net/ui/ShareSettingsDialog.h"
#include "platform/GuiThread.h"
#include "platform/ThreadPlacement.h"
#include "ui/BusyCard.h"

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>
#include <QSettings>
#include <QUrl>

#include <utility>

namespace kivrel {

Q_LOGGING_CATEGORY(lcLinks, "kivrel.links")

namespace {

const QString kDeleted = QStringLiteral("deleted");
const QString kRevoked = QStringLiteral("revoked");
const QString kRemoved = QStringLiteral("removed");
const QString kNotFound = QStringLiteral("not_found");

qint64 msOf(const QDateTime& time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

QString uploadShareId(const HistoryUpload& upload)
{
    return CloudLinks::shareIdFromUrl(upload.shareUrl);
}

} // namespace

CloudLinks::CloudLinks(cloud::ICloudService* service, Host host, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_host(std::move(host))
{
    m_syncPool.setMaxThreadCount(1);
    if (!m_service)
        return;
    using cloud::ICloudService;
    connect(m_service, &ICloudService::itemsChanged, this, [this] {
        m_listSeq = m_changeSeq;
        syncCloudBlocksToHistory();
    });
    connect(m_service, &ICloudService::uploadFinished, this, &CloudLinks::onUploadFinished);
    connect(m_service, &ICloudService::uploadStarted, this, [this] { m_cardLink.clear(); });
    connect(m_service, &ICloudService::shareUpdated, this, &CloudLinks::onShareUpdated);
    connect(m_service, &ICloudService::shareRevoked, this, &CloudLinks::onShareRevoked);
    connect(m_service, &ICloudService::itemRemoved, this, &CloudLinks::onItemRemoved);
    connect(m_service, &ICloudService::itemRenamed, this, &CloudLinks::onItemRenamed);
    if (m_host.trayMode) {
        m_periodic.setInterval(m_host.periodicRefreshMs);
        connect(&m_periodic, &QTimer::timeout, this, &CloudLinks::refreshItems);
        QTimer::singleShot(m_host.firstRefreshMs, this, [this] {
            refreshItems();
            m_periodic.start();
        });
    }
}

CloudLinks::~CloudLinks()
{
    delete m_dialog.data();
}

QString CloudLinks::shareIdFromUrl(const QString& url)
{
    const QString path = QUrl(url).path(QUrl::FullyDecoded);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

ui::ShareSettingsDialog* CloudLinks::shareDialog() const
{
    return m_dialog.data();
}

void CloudLinks::refreshItems()
{
    if (m_service)
        m_service->refreshItems();
}

void CloudLinks::refreshCloudStatus()
{
    if (!m_service)
        return;
    if (m_statusClock.isValid() && m_statusClock.elapsed() < kStatusThrottleMs)
        return;
    m_statusClock.restart();
    m_service->refreshItems();
}

void CloudLinks::onUploadFinished(const cloud::UploadResult& result)
{
    if (!result.ok)
        return;
    m_lastShare = { result.shareUrl, result.expiresAt, false, {} };
    if (!m_host.trayMode)
        return;
    // The server decides about blocks a while after the upload.
    for (const int delayMs : std::as_const(m_host.followUpRefreshesMs))
        QTimer::singleShot(delayMs, this, &CloudLinks::refreshItems);
}

// ---- Reconciliation with the server ----

bool CloudLinks::applyItem(HistoryUpload& upload, const cloud::CloudItem& item, bool takenDown)
{
    // A takedown's mark is final: the listing names the same state its own
    // way, and taking it over would undo the mark at every other sync.
    const bool keepBlock = takenDown || upload.block == kRemoved;
    const qint64 blockedAtMs = msOf(item.blockedAt);
    const qint64 expiresAtMs = msOf(item.shareExpiresAt);
    // Another URL is another link: it says nothing about this one.
    const bool shareChanged = !item.shareUrl.isEmpty() && item.shareUrl == upload.shareUrl
        && (item.hasPassword != upload.hasPassword || expiresAtMs != upload.shareExpiresAt);
    const bool blockSame = keepBlock
        || (upload.block == item.blockState && upload.blockReasons == item.blockCategories
            && upload.blockedAt == blockedAtMs);
    const bool nameChanged = !item.name.isEmpty() && item.name != upload.name;
    if (!shareChanged && blockSame && !nameChanged)
        return false;
    if (!keepBlock) {
        upload.block = item.blockState;
        upload.blockReasons = item.blockCategories;
        upload.blockedAt = blockedAtMs;
    }
    if (shareChanged) {
        upload.hasPassword = item.hasPassword;
        upload.shareExpiresAt = expiresAtMs;
    }
    if (nameChanged)
        upload.name = item.name;
    return true;
}

bool CloudLinks::missingMeansDeleted(const HistoryUpload& upload, qsizetype itemCount, qint64 nowMs)
{
    // A full page of items may have left older ones out.
    return upload.createdAt > 0 && itemCount < kFullListItems && nowMs - upload.createdAt > kGoneAfterMs;
}

// What a sync changes in the history, worked out from the records as stored
// and the service's lists.
struct CloudLinks::SyncPlan {
    // A record's entry of a takedown notice, not yet marked; in notice
    // order, then record order.
    struct Mark {
        QString uuid;
        cloud::TakedownNotice notice;
    };
    // The items that change a record's entries, and its entries gone.
    struct Change {
        QString uuid;
        QList<cloud::CloudItem> changed;
        QStringList gone;
    };
    QList<Mark> marks;
    QList<Change> changes;
    QSet<QString> takenDown;
    // The local changes the lists hold.
    quint64 listSeq = 0;
};

CloudLinks::SyncPlan CloudLinks::planSync(const QList<HistoryRecord>& records,
    const QList<cloud::TakedownNotice>& notices, const QList<cloud::CloudItem>& items, qint64 nowMs)
{
    SyncPlan plan;
    for (const cloud::TakedownNotice& notice : notices) {
        plan.takenDown.insert(notice.objectId);
        for (const HistoryRecord& record : records) {
            const HistoryUpload* upload = record.findUpload(notice.objectId);
            if (upload && upload->block != kRemoved)
                plan.marks.append({ record.uuid, notice });
        }
    }
    if (items.isEmpty())
        return plan;
    QHash<QString, qsizetype> byId;
    byId.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        byId.insert(items[i].id, i);
    const qsizetype count = items.size();
    for (const HistoryRecord& record : records) {
        SyncPlan::Change change;
        for (const HistoryUpload& upload : record.uploads) {
            if (upload.objectId.isEmpty() || upload.state == kDeleted)
                continue;
            const auto found = byId.constFind(upload.objectId);
            if (found != byId.constEnd()) {
                HistoryUpload copy = upload;
                if (applyItem(copy, items[*found], plan.takenDown.contains(upload.objectId)))
                    change.changed.append(items[*found]);
            } else if (missingMeansDeleted(upload, count, nowMs)) {
                change.gone.append(upload.objectId);
            }
        }
        if (change.changed.isEmpty() && change.gone.isEmpty())
            continue;
        change.uuid = record.uuid;
        plan.changes.append(std::move(change));
    }
    return plan;
}

void CloudLinks::syncCloudBlocksToHistory()
{
    if (!m_service)
        return;
    if (m_syncRunning) {
        m_syncAgain = true;
        return;
    }
    const QList<cloud::TakedownNotice> notices = m_service->takedownNotices();
    const QList<cloud::CloudItem> items = m_service->items();
    if (notices.isEmpty() && items.isEmpty()) {
        Q_EMIT historySynced();
        return;
    }
    m_syncRunning = true;
    const QPointer<CloudLinks> guard(this);
    const std::function<QList<HistoryRecord>()> load = m_host.loadHistory;
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const quint64 listSeq = m_listSeq;
    platform::startOffThisProcessor(m_syncPool, [guard, load, notices, items, nowMs, listSeq] {
        SyncPlan plan = planSync(load ? load() : QList<HistoryRecord>(), notices, items, nowMs);
        plan.listSeq = listSeq;
        platform::onGuiThread(guard, [notices, plan](CloudLinks* links) { links->applySync(notices, plan); });
    });
}

void CloudLinks::noteLocalChange(const QString& key)
{
    if (!key.isEmpty())
        m_changedAt.insert(key, ++m_changeSeq);
}

bool CloudLinks::changedSinceList(const cloud::CloudItem& item, quint64 listSeq) const
{
    return m_changedAt.value(item.id) > listSeq
        || (!item.shareUrl.isEmpty() && m_changedAt.value(shareIdFromUrl(item.shareUrl)) > listSeq);
}

void CloudLinks::applySync(const QList<cloud::TakedownNotice>& notices, const SyncPlan& plan)
{
    for (const SyncPlan::Mark& mark : plan.marks) {
        m_host.updateHistory(mark.uuid, [notice = mark.notice](HistoryRecord& stored) {
            if (HistoryUpload* entry = stored.findUpload(notice.objectId)) {
                entry->block = kRemoved;
                entry->blockReasons = notice.categories;
                entry->blockedAt = notice.at;
            }
        });
    }
    announceTakedowns(notices);
    const QSet<QString> takenDown = plan.takenDown;
    for (const SyncPlan::Change& planned : plan.changes) {
        // A rename, delete or link change answered while the history was
        // read is newer than the lists: taking their state would undo it.
        // The list fetched after it brings the entry in line.
        SyncPlan::Change change;
        for (const cloud::CloudItem& item : planned.changed) {
            if (!changedSinceList(item, plan.listSeq))
                change.changed.append(item);
        }
        for (const QString& objectId : planned.gone) {
            if (m_changedAt.value(objectId) <= plan.listSeq)
                change.gone.append(objectId);
        }
        if (change.changed.isEmpty() && change.gone.isEmpty())
            continue;
        m_host.updateHistory(
            planned.uuid, [changed = change.changed, gone = change.gone, takenDown](HistoryRecord& stored) {
                for (const cloud::CloudItem& item : changed) {
                    if (HistoryUpload* upload = stored.findUpload(item.id))
                        applyItem(*upload, item, takenDown.contains(item.id));
                }
                for (const QString& objectId : gone) {
                    if (HistoryUpload* upload = stored.findUpload(objectId)) {
                        upload->state = kDeleted;
                        upload->block.clear();
                        upload->blockReasons.clear();
                        upload->blockedAt = 0;
                    }
                }
            });
    }
    m_changedAt.removeIf([&](const auto& entry) { return entry.value() <= plan.listSeq; });
    m_syncRunning = false;
    Q_EMIT historySynced();
    if (std::exchange(m_syncAgain, false))
        syncCloudBlocksToHistory();
}

// ---- Takedown notices ----

void CloudLinks::announceTakedowns(const QList<cloud::TakedownNotice>& notices)
{
    if (notices.isEmpty())
        return;
    QSettings settings;
    if (m_host.trayMode && !m_announcedLoaded) {
        m_announced = settings.value(QLatin1String(kAnnouncedKey)).toStringList();
        m_announcedLoaded = true;
    }
    QStringList names;
    QStringList categories;
    for (const cloud::TakedownNotice& notice : notices) {
        if (m_announced.contains(notice.objectId))
            continue;
        m_announced.append(notice.objectId);
        names.append(notice.name);
        for (const QString& category : notice.categories) {
            if (!categories.contains(category))
                categories.append(category);
        }
    }
    if (names.isEmpty())
        return;
    while (m_announced.size() > kAnnouncedKept)
        m_announced.removeFirst();
    if (m_host.trayMode)
        settings.setValue(QLatin1String(kAnnouncedKey), m_announced);

    const QString title = tr("分享链接已被下架");
    QString body = names.size() == 1 ? tr("「%1」未通过自动安全检查，链接已失效。").arg(names.front())
                                     : tr("%1 个文件未通过自动安全检查，链接已失效。").arg(names.size());
    if (!categories.isEmpty())
        body += u'\n' + categories.join(QStringLiteral("、"));
    qCWarning(lcLinks).noquote() << title << body;
    if (m_host.trayMessage)
        m_host.trayMessage(title, body);
    ui::BusyCard* card = plainCard();
    card->showFailed(title, body);
    m_host.showCard(card);
    Q_EMIT takedownAnnounced(names);
}

// ---- Link requests and their answers ----

void CloudLinks::openUploadSettings(const HistoryRecord& record, const QString& objectId)
{
    const HistoryUpload* upload = record.findUpload(objectId);
    if (!upload || upload->shareUrl.isEmpty())
        return;
    openShareSettings({ upload->shareUrl, upload->shareExpiresAt, upload->hasPassword, record.uuid });
}

void CloudLinks::openLastShareSettings()
{
    openSettingsOf(m_lastShare.recordUuid, m_lastShare.shareUrl);
}

void CloudLinks::openSettingsOf(const QString& recordUuid, const QString& shareUrl)
{
    if (shareUrl.isEmpty())
        return;
    ShareRef ref
        = m_lastShare.shareUrl == shareUrl ? m_lastShare : ShareRef { shareUrl, 0, false, recordUuid };
    if (ref.recordUuid.isEmpty())
        ref.recordUuid = recordUuid;
    if (!ref.recordUuid.isEmpty() || !m_host.loadHistory) {
        openShareSettings(ref);
        return;
    }
    // An upload names no record; the record holding the link does. It is
    // looked for on the worker, as a long history takes long to read, and
    // the dialog opens once it is known.
    const QPointer<CloudLinks> guard(this);
    platform::startOffThisProcessor(m_syncPool, [guard, load = m_host.loadHistory, ref]() mutable {
        for (const HistoryRecord& record : load()) {
            for (const HistoryUpload& upload : record.uploads) {
                if (upload.shareUrl == ref.shareUrl)
                    ref.recordUuid = record.uuid;
            }
        }
        platform::onGuiThread(guard, [ref](CloudLinks* links) { links->openShareSettings(ref); });
    });
}

void CloudLinks::openShareSettings(const ShareRef& ref)
{
    if (ref.shareUrl.isEmpty() || !m_service)
        return;
    const QString shareId = shareIdFromUrl(ref.shareUrl);
    if (shareId.isEmpty())
        return;
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    auto* dialog = new ui::ShareSettingsDialog({ ref.shareUrl, ref.expiresAtMs, ref.hasPassword },
        m_host.theme ? m_host.theme() : ui::Theme::light());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    connect(dialog, &QDialog::accepted, this, [this, dialog, ref, shareId] {
        const cloud::ShareUpdate update = dialog->result();
        if (!update.changeExpiry && update.passwordMode == 0)
            return;
        m_pendingShareUpdate = ref;
        m_service->updateShare(shareId, update);
    });
    connect(dialog, &ui::ShareSettingsDialog::revokeRequested, this, [this, ref, shareId] {
        m_pendingRevoke = ref;
        m_service->revokeShare(shareId);
    });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    if (m_host.activated)
        m_host.activated(dialog);
}

ui::BusyCard* CloudLinks::plainCard()
{
    ui::BusyCard* card = m_host.card();
    card->setCancellable(false);
    card->setSettingsVisible(false);
    return card;
}

void CloudLinks::showFailed(const QString& title, const QString& error)
{
    ui::BusyCard* card = plainCard();
    card->showFailed(title, ui::cloudErrorText(error, 0));
    m_host.showCard(card);
}

void CloudLinks::showNotice(const QString& title, const QString& detail)
{
    ui::BusyCard* card = plainCard();
    card->showNotice(title, detail);
    m_host.showCard(card);
}

void CloudLinks::onShareUpdated(const cloud::ShareUpdateResult& result)
{
    if (!result.ok) {
        showFailed(tr("设置失败"), result.error);
        return;
    }
    const ShareRef pending = std::exchange(m_pendingShareUpdate, {});
    if (pending.shareUrl.isEmpty() || shareIdFromUrl(pending.shareUrl) != result.shareId)
        return;
    m_lastShare = { pending.shareUrl, result.expiresAt, result.hasPassword, pending.recordUuid };
    noteLocalChange(result.shareId);
    if (!pending.recordUuid.isEmpty()) {
        m_host.updateHistory(pending.recordUuid, [result](HistoryRecord& stored) {
            for (HistoryUpload& upload : stored.uploads) {
                if (uploadShareId(upload) == result.shareId) {
                    upload.shareExpiresAt = result.expiresAt;
                    upload.hasPassword = result.hasPassword;
                }
            }
            stored.syncUploadSummary();
        });
    }
    m_cardLink = pending.shareUrl;
    ui::BusyCard* card = m_host.card();
    card->setCancellable(false);
    card->setSettingsVisible(true);
    card->showDone(tr("链接已更新"),
        ui::ShareSettingsDialog::expiryText(result.expiresAt)
            + (result.hasPassword ? tr(" · 已设置密码") : tr(" · 无密码")));
    m_host.showCard(card);
}

void CloudLinks::revokeUpload(const HistoryRecord& record, const QString& objectId)
{
    const HistoryUpload* upload = record.findUpload(objectId);
    if (!upload || !m_service || upload->shareUrl.isEmpty())
        return;
    m_pendingRevoke = { upload->shareUrl, upload->shareExpiresAt, upload->hasPassword, record.uuid };
    m_service->revokeShare(uploadShareId(*upload));
}

void CloudLinks::onShareRevoked(const QString& shareId, bool ok, const QString& error)
{
    if (m_pendingRevoke.shareUrl.isEmpty() || shareIdFromUrl(m_pendingRevoke.shareUrl) != shareId)
        return;
    const ShareRef pending = std::exchange(m_pendingRevoke, {});
    if (!ok && error != kNotFound) {
        showFailed(tr("操作失败"), error);
        return;
    }
    if (!m_lastShare.shareUrl.isEmpty() && shareIdFromUrl(m_lastShare.shareUrl) == shareId)
        m_lastShare = {};
    noteLocalChange(shareId);
    if (!pending.recordUuid.isEmpty()) {
        m_host.updateHistory(pending.recordUuid, [shareId](HistoryRecord& stored) {
            for (HistoryUpload& upload : stored.uploads) {
                if (uploadShareId(upload) == shareId)
                    upload.state = kRevoked;
            }
            stored.syncUploadSummary();
        });
    }
    showNotice(tr("链接已失效"), tr("访客将无法再打开，云端文件仍保留"));
}

void CloudLinks::deleteFromCloud(const HistoryRecord& record, const QString& objectId)
{
    if (!m_service || objectId.isEmpty() || !m_pendingDelete.objectId.isEmpty())
        return;
    m_pendingDelete = { objectId, record.uuid };
    m_service->removeItem(objectId);
}

void CloudLinks::onItemRemoved(const QString& objectId, bool ok, const QString& error)
{
    if (m_pendingDelete.objectId.isEmpty() || objectId != m_pendingDelete.objectId)
        return;
    const QString uuid = std::exchange(m_pendingDelete, {}).recordUuid;
    if (!ok && error != kNotFound) {
        showFailed(tr("删除失败"), error);
        return;
    }
    noteLocalChange(objectId);
    if (!uuid.isEmpty()) {
        m_host.updateHistory(uuid, [objectId](HistoryRecord& stored) {
            if (HistoryUpload* upload = stored.findUpload(objectId)) {
                upload->state = kDeleted;
                upload->block.clear();
                upload->blockReasons.clear();
                upload->blockedAt = 0;
            }
        });
    }
    showNotice(tr("已从云端删除"), tr("链接已失效，本机历史记录仍保留"));
}

void CloudLinks::renameUpload(const HistoryRecord& record, const QString& objectId, const QString& name)
{
    if (!m_service || objectId.isEmpty())
        return;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !m_pendingRename.objectId.isEmpty())
        return;
    m_pendingRename = { objectId, record.uuid };
    m_service->renameItem(objectId, trimmed);
}

void CloudLinks::onItemRenamed(const QString& objectId, const QString& name, bool ok, const QString& error)
{
    if (m_pendingRename.objectId.isEmpty() || objectId != m_pendingRename.objectId)
        return;
    const QString uuid = std::exchange(m_pendingRename, {}).recordUuid;
    if (!ok) {
        showFailed(tr("重命名失败"), error);
        return;
    }
    noteLocalChange(objectId);
    if (!uuid.isEmpty()) {
        m_host.updateHistory(uuid, [objectId, name](HistoryRecord& stored) {
            if (HistoryUpload* upload = stored.findUpload(objectId))
                upload->name = name;
        });
        if (m_host.uploadsChanged)
            m_host.uploadsChanged();
    }
    showNotice(tr("已重命名"), name);
}

} // namespace kivrel
