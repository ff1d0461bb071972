#pragma once

#include "annotate/ExportService.h"
#include "history/HistoryRecord.h"
#include "net/cloud/CloudRecords.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace kivrel {

namespace account {
class IAccountService;
}
namespace cloud {
class ICloudService;
}
namespace net {
class ApiClient;
class CloudClient;
} // namespace net
namespace ui {
class BusyCard;
}

// The application's uploads: an image of the capture, the editor or a pin,
// a file of the video editor, or a batch of history records (screenshots,
// recordings, GIFs, guides) goes to the cloud service, one upload at a
// time; its progress and its outcome show on the controller's cloud card
// and the tray icon, the links go to the clipboard and into the history
// records. Hashes, output images and their PNGs, guide PDFs, preview
// stills and the look-ups of records are made off the GUI thread. Without
// a given service the production one is built over the configured API
// server.
class CloudUploads : public QObject {
    Q_OBJECT
public:
    // Card and tray updates of a running upload are at least this far apart.
    static constexpr int kProgressIntervalMs = 50;
    // How long the tray keeps its finished look.
    static constexpr int kTrayDoneMs = 1800;
    // How long a tray message stays.
    static constexpr int kTrayMessageMs = 5000;

    // What the controller lends: its cloud card, how a card is shown, a
    // notice that leaves a running upload's card alone, and its account page.
    struct Host {
        std::function<ui::BusyCard*()> card;
        std::function<void(ui::BusyCard*)> showCard;
        std::function<void(const QString& title, const QString& text)> warn;
        std::function<void()> openAccountPage;
        // Days a new link lives (below 1: no expiry).
        std::function<int()> expiryDays;
        // The options every output applies to an image, as set now; empty:
        // none.
        std::function<OutputOptions()> outputOptions;
        // Queues a change of the history record `uuid`.
        std::function<void(const QString& uuid, std::function<void(HistoryRecord&)> change)> updateHistory;
        // The history record `uuid` as stored now; false when there is none.
        // Reads the history, which takes long in a long one: shares call it
        // on a worker thread, so it holds copies only.
        std::function<bool(const QString& uuid, HistoryRecord* record)> findRecord;
        // A history record's output image; called on a worker thread, so
        // it holds copies only. Empty: records render as null images.
        std::function<QImage(const HistoryRecord& record)> renderRecord;
        // The tray icon while one is shown in a tray; null otherwise.
        std::function<QSystemTrayIcon*()> tray;
        // Preview stills of a media file (path, is video), on the GUI
        // thread; empty: taken from the file on a worker.
        std::function<QList<QByteArray>(const QString& path, bool isVideo)> uploadFrames;
        // The private folder of files made for one upload; empty: the
        // "uploads" folder in the application's cache.
        QString privateDir;
    };

    // One share link as the uploads remember it.
    struct ShareRef {
        QString url;
        qint64 expiresAt = 0; // ms since the epoch; 0: never
        bool hasPassword = false;
        QString recordUuid;
        bool operator==(const ShareRef&) const = default;
    };

    // `account` is not owned and outlives this object. The private folder
    // is made private and swept of what an earlier run left.
    CloudUploads(std::unique_ptr<cloud::ICloudService> given, account::IAccountService* account, Host host,
        QObject* parent = nullptr);
    ~CloudUploads() override;

    cloud::ICloudService* service() const { return m_service.get(); }
    // The link of the latest successful upload.
    QString lastLink() const { return m_lastShare.url; }
    // The link the card's settings button opens; a link change made
    // elsewhere replaces it (an empty url: none).
    ShareRef lastShare() const { return m_lastShare; }
    void setLastShare(const ShareRef& share) { m_lastShare = share; }
    // What the card's copy button puts on the clipboard.
    QString cardCopyText() const { return m_cardCopyText; }
    QString privateDir() const { return m_privateDir; }
    // The tray's upload look: below 0 none; and whether it shows done.
    double trayUploadProgress() const { return m_trayProgress; }
    bool trayUploadDone() const { return m_trayDone; }
    // Progress values shown on the card or the tray since the start.
    int progressUpdatesShown() const { return m_progressShown; }
    // Whether an upload runs or is being made ready.
    bool isBusy() const;

    // Uploads an output image; `historyUuid` names the record it belongs to.
    void shareImage(const QImage& image, const QString& historyUuid);
    // Uploads a file (a recording with preview stills, a GIF, any file).
    // With `deleteAfter` the file is the upload's own: it moves into the
    // private folder and goes when the upload ends, whatever the outcome.
    void shareFile(const QString& path, bool deleteAfter = false, const QString& historyUuid = {});
    // Shares history records one after the other; the links go to the
    // clipboard together, one a line, in list order.
    void shareHistoryRecords(const QList<HistoryRecord>& records);
    // The card's cancel: ends the upload running or being made ready.
    void cancel();
    // The card's copy button.
    void copyCardText();
    // The card's settings button: asks for the last link's settings.
    void requestLinkSettings();

    // What an upload's outcome, arrived at `nowMs`, changes in its record:
    // a link refreshes the upload entry of its object or adds one and
    // clears an earlier error; a failure is kept as the record's error,
    // except a cancel and an object gone.
    // `contentHash`: that of the uploaded content (may be empty).
    static void applyResult(
        HistoryRecord& record, const cloud::UploadResult& result, const QString& contentHash, qint64 nowMs);
    // Lower-case hex SHA-256 of the pixels as non-premultiplied ARGB32 and
    // of "<width>x<height>"; empty for a null image. Equal pixels, equal
    // hash, whatever format the image came in.
    static QString imageContentHash(const QImage& image);
    // The tray tool tip for an upload look (progress below 0 and not done:
    // the plain "Kivrel").
    static QString trayToolTip(double progress, bool done);

Q_SIGNALS:
    // The card's settings button on the link of `share` (its record's uuid
    // and its URL).
    void uploadSettingsRequested(const QString& recordUuid, const QString& shareUrl);
    // An upload of the record `recordUuid` (may be empty) made a link.
    void uploadSucceeded(const QString& recordUuid);

private:
    struct Prepared;

    void onStarted(const QString& name);
    void onProgress(double fraction);
    void showProgress();
    void onFinished(const cloud::UploadResult& result);
    // The card, clipboard, batch and signal of an outcome whose record
    // `uuid` (may be empty) has been told of it.
    void showOutcome(const cloud::UploadResult& result, const QString& uuid);
    // A failure made here, reported as the service reports its own.
    void finishWith(const QString& error, const QString& name = {});
    // "busy": the upload in flight goes on, a running batch ends.
    void reportBusy();
    void startNextShare();
    void continueShare(const HistoryRecord& record, const Prepared& prepared);
    // Encodes the image on a worker, then uploads it.
    void uploadPicture(const QImage& image);
    void uploadMediaFile(const QString& path, const QString& name);
    void uploadWithFrames(const QString& path, const QString& name, bool isVideo, QList<QByteArray> frames);
    // True when the record's content needs no upload: a live link of the
    // same content is reused (into *link when given, else copied and
    // shown), content blocked or refused before is refused at once.
    bool reuseExistingUpload(const HistoryRecord& record, const QString& contentHash, QString* link);
    void showCloudDone(const QStringList& links);
    void showFailure(const QString& error);
    void setTrayUpload(double progress, bool done);
    void deleteTempFile();
    void endBatch();
    // Runs `work` on a worker and `then` with its result on the GUI
    // thread, unless a cancel or this object's end came first; then
    // `dropped` (when given) gets the result instead.
    template <typename T>
    void offGuiThread(
        std::function<T()> work, std::function<void(T)> then, std::function<void(const T&)> dropped = {});

    Host m_host;
    QString m_privateDir;
    std::unique_ptr<net::ApiClient> m_api;
    std::unique_ptr<net::CloudClient> m_client;
    std::unique_ptr<cloud::ICloudService> m_service;
    QString m_pendingUuid;
    QString m_pendingHash;
    QString m_tempFile;
    QList<HistoryRecord> m_queue;
    QStringList m_links;
    bool m_reshareActive = false;
    HistoryRecord m_reshareRecord;
    QString m_reshareObjectId;
    ShareRef m_lastShare;
    QString m_cardCopyText;
    // Work made ready off the GUI thread: its number, and whether one runs.
    quint64 m_preparation = 0;
    bool m_preparing = false;
    double m_trayProgress = -1.0;
    bool m_trayDone = false;
    double m_latestFraction = 0;
    QElapsedTimer m_progressClock;
    QTimer m_progressTimer;
    QTimer m_trayDoneTimer;
    int m_progressShown = 0;
};

} // namespace kivrel
