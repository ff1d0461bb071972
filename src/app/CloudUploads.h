#pragma once

#include "net/cloud/CloudRecords.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kivrel {

struct HistoryRecord;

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

// The application's uploads: a share request of the capture, the editor or
// a pin goes to the cloud service, one upload at a time; its progress and
// its outcome show on the controller's cloud card, a link goes to the
// clipboard. Without a given service the production one is built over the
// configured API server.
class CloudUploads : public QObject {
    Q_OBJECT
public:
    // What the controller lends: its cloud card, how a card is shown, a
    // notice that leaves a running upload's card alone, and its account page.
    struct Host {
        std::function<ui::BusyCard*()> card;
        std::function<void(ui::BusyCard*)> showCard;
        std::function<void(const QString& title, const QString& text)> warn;
        std::function<void()> openAccountPage;
        // Days a new link lives (below 1: no expiry).
        std::function<int()> expiryDays;
        // The image as outputs hand it on; empty: unchanged.
        std::function<QImage(const QImage&)> outputImage;
        // Queues a change of the history record `uuid`.
        std::function<void(const QString& uuid, std::function<void(HistoryRecord&)> change)> updateHistory;
        // The history record `uuid` as stored now; false when there is none.
        std::function<bool(const QString& uuid, HistoryRecord* record)> findRecord;
    };

    // `account` is not owned and outlives this object.
    CloudUploads(std::unique_ptr<cloud::ICloudService> given, account::IAccountService* account, Host host,
        QObject* parent = nullptr);
    ~CloudUploads() override;

    cloud::ICloudService* service() const { return m_service.get(); }
    // The link of the latest successful upload.
    QString lastLink() const { return m_lastLink; }

    // Uploads an output image; `historyUuid` names the record it belongs to.
    void shareImage(const QImage& image, const QString& historyUuid);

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

private:
    void onStarted(const QString& name);
    void onProgress(double fraction);
    void onFinished(const cloud::UploadResult& result);
    // True when the record's content needs no upload: a live link of the
    // same content is copied again, content blocked or refused before is
    // refused at once.
    bool reuseExistingUpload(const HistoryRecord& record, const QString& contentHash);
    void showLink(const QString& link);
    void showFailure(const QString& error);

    Host m_host;
    std::unique_ptr<net::ApiClient> m_api;
    std::unique_ptr<net::CloudClient> m_client;
    std::unique_ptr<cloud::ICloudService> m_service;
    QString m_pendingUuid;
    QString m_pendingHash;
    QString m_lastLink;
};

} // namespace kivrel
