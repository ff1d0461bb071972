#pragma once

#include "history/HistoryRecord.h"
#include "net/cloud/CloudRecords.h"
#include "ui/Theme.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <functional>

class QWidget;

namespace kivrel {

namespace cloud {
class ICloudService;
}
namespace ui {
class BusyCard;
class ShareSettingsDialog;
} // namespace ui

// The links of the application's uploads after they are made: the cloud
// item list fetched now and then and reconciled into the history (blocks,
// changed expiry or password, new names, objects gone), takedown notices
// marked and announced once, and the link requests of the history window
// and the cloud card (settings, revoke, delete, rename). Each request is
// one call of the cloud service; its answer is matched to what is pending
// and written into the record it belongs to.
class CloudLinks : public QObject {
    Q_OBJECT
public:
    // One share link as remembered: the link, its expiry (ms since the
    // epoch, 0 never), whether it asks for a password, and the uuid of the
    // history record it belongs to.
    struct ShareRef {
        QString shareUrl;
        qint64 expiresAtMs = 0;
        bool hasPassword = false;
        QString recordUuid;
    };

    static constexpr int kPeriodicRefreshMs = 300000;
    static constexpr int kFirstRefreshMs = 8000;

    // What the controller lends.
    struct Host {
        std::function<ui::BusyCard*()> card;
        std::function<void(ui::BusyCard*)> showCard;
        // Queues a change of the history record `uuid`.
        std::function<void(const QString& uuid, std::function<void(HistoryRecord&)> change)> updateHistory;
        // Every record of the history as stored now, in any order. Called
        // on a worker thread (the sync, a link's record looked for), so it
        // holds copies only.
        std::function<QList<HistoryRecord>()> loadHistory;
        std::function<ui::Theme()> theme;
        // Hands a newly shown window to the desktop and counts it as an
        // activation.
        std::function<void(QWidget*)> activated;
        // The history window shows the uploads of its record again.
        std::function<void()> uploadsChanged;
        // A tray message, where there is a tray.
        std::function<void(const QString& title, const QString& text)> trayMessage;
        // The item list is fetched now and then, notices are remembered
        // across runs, and refreshes follow an upload, only in tray mode.
        bool trayMode = false;
        // When the item list is fetched: first after the start, then every
        // period, and after each successful upload.
        int firstRefreshMs = kFirstRefreshMs;
        int periodicRefreshMs = kPeriodicRefreshMs;
        QList<int> followUpRefreshesMs { 15000, 45000, 120000 };
    };

    // `service` is not owned and outlives this object; may be null.
    CloudLinks(cloud::ICloudService* service, Host host, QObject* parent = nullptr);
    ~CloudLinks() override;

    // Share id of a link: the last segment of its decoded path; empty
    // when the path ends in "/".
    static QString shareIdFromUrl(const QString& url);

    // Opens the settings dialog of a link; an open one is raised instead.
    void openShareSettings(const ShareRef& ref);
    // The settings of the upload `objectId` of `record`, when it has a link.
    void openUploadSettings(const HistoryRecord& record, const QString& objectId);
    // The settings of the latest link (the cloud card's settings button).
    void openLastShareSettings();
    // The dialog of the link `shareUrl` of the record `recordUuid` (empty:
    // the record holding the link, looked for off the GUI thread, the
    // dialog opening after): what the last upload or link change told of
    // it when it is that link.
    void openSettingsOf(const QString& recordUuid, const QString& shareUrl);
    void revokeUpload(const HistoryRecord& record, const QString& objectId);
    void deleteFromCloud(const HistoryRecord& record, const QString& objectId);
    void renameUpload(const HistoryRecord& record, const QString& objectId, const QString& name);
    // The history window wants fresh states: at most one fetch in 20 s.
    void refreshCloudStatus();

    // Notices first, then the history's uploads brought in line with the
    // server's item list. The history is read and compared with the lists
    // on a worker, as a long one takes long to read; the changes are queued
    // and the notices announced on the GUI thread after, then
    // historySynced() follows. A sync asked for while one runs comes after
    // it, with the lists as they are then.
    void syncCloudBlocksToHistory();
    // What the item `item` changes in `upload` (nothing: false). The block
    // of an entry taken down (`takenDown`, or marked so before) stays.
    static bool applyItem(HistoryUpload& upload, const cloud::CloudItem& item, bool takenDown = false);
    // Whether an entry missing from a list of `itemCount` items is taken as
    // deleted at `nowMs`.
    static bool missingMeansDeleted(const HistoryUpload& upload, qsizetype itemCount, qint64 nowMs);

    ShareRef lastShare() const { return m_lastShare; }
    // The link the cloud card shows after a link change, for its copy
    // button; empty once an upload took the card over.
    QString cardLink() const { return m_cardLink; }
    void setLastShare(const ShareRef& ref) { m_lastShare = ref; }
    ui::ShareSettingsDialog* shareDialog() const;
    QStringList announcedTakedowns() const { return m_announced; }
    // Whether a sync waits for its read of the history.
    bool isSyncing() const { return m_syncRunning; }

    static constexpr int kStatusThrottleMs = 20000;
    static constexpr qint64 kGoneAfterMs = 600000;
    static constexpr qsizetype kFullListItems = 200;
    static constexpr qsizetype kAnnouncedKept = 200;
    static constexpr const char* kAnnouncedKey = "cloud/announcedTakedowns";

Q_SIGNALS:
    // Names of the notices announced by one sync, in notice order.
    void takedownAnnounced(const QStringList& names);
    // A sync has queued its changes of the history.
    void historySynced();

private:
    struct SyncPlan;

    // Called on a worker: copies only.
    static SyncPlan planSync(const QList<HistoryRecord>& records, const QList<cloud::TakedownNotice>& notices,
        const QList<cloud::CloudItem>& items, qint64 nowMs);
    void applySync(const QList<cloud::TakedownNotice>& notices, const SyncPlan& plan);
    // A change the server answered for an object or a share (`key`): a
    // list fetched before it may still show the old state.
    void noteLocalChange(const QString& key);
    bool changedSinceList(const cloud::CloudItem& item, quint64 listSeq) const;
    void announceTakedowns(const QList<cloud::TakedownNotice>& notices);
    void onUploadFinished(const cloud::UploadResult& result);
    void onShareUpdated(const cloud::ShareUpdateResult& result);
    void onShareRevoked(const QString& shareId, bool ok, const QString& error);
    void onItemRemoved(const QString& objectId, bool ok, const QString& error);
    void onItemRenamed(const QString& objectId, const QString& name, bool ok, const QString& error);
    // The cloud card with neither cancel nor settings button.
    ui::BusyCard* plainCard();
    void showFailed(const QString& title, const QString& error);
    void showNotice(const QString& title, const QString& detail);
    void refreshItems();

    cloud::ICloudService* m_service = nullptr;
    Host m_host;
    ShareRef m_lastShare;
    QString m_cardLink;
    ShareRef m_pendingShareUpdate;
    ShareRef m_pendingRevoke;
    struct Pending {
        QString objectId;
        QString recordUuid;
    };
    Pending m_pendingDelete;
    Pending m_pendingRename;
    QPointer<ui::ShareSettingsDialog> m_dialog;
    QStringList m_announced;
    bool m_announcedLoaded = false;
    QTimer m_periodic;
    QElapsedTimer m_statusClock;
    bool m_syncRunning = false;
    bool m_syncAgain = false;
    // Changes answered by the server, numbered in order; the service's item
    // list holds every change up to m_listSeq (it lists again after each
    // one and drops the answers of lists asked before).
    quint64 m_changeSeq = 0;
    quint64 m_listSeq = 0;
    QHash<QString, quint64> m_changedAt;
    // The reads of the history (the sync's, a link's record); the last member, so that it waits
    // for a read still running before the rest goes.
    QThreadPool m_syncPool;
};

} // namespace kivrel
