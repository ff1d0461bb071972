#pragma once

#include "net/AccountService.h"
#include "net/cloud/CloudClient.h"
#include "net/cloud/ICloudService.h"

#include <QFile>
#include <QPointer>

#include <functional>
#include <memory>

namespace kivrel {

// The cloud service of the application: one upload job at a time (an image
// in memory or a file streamed from disk, in one request or in parts, with
// preview frames, ending in a share link), share changes, renames,
// deletions and the cached list of cloud items and takedown notices.
class CloudService : public cloud::ICloudService {
    Q_OBJECT
public:
    // Bytes per part when the server names none, and the range a size the
    // server names is held to (a huge part would take as long to resend as
    // the whole file, a tiny one costs a request per few bytes).
    static constexpr qint64 kDefaultPartBytes = 25 * 1024 * 1024;
    static constexpr qint64 kMinPartBytes = 5 * 1024 * 1024;
    static constexpr qint64 kMaxPartBytes = 64 * 1024 * 1024;
    static constexpr int kDefaultExpiryDays = 7;

    // Neither `account` nor `api` is owned; both outlive the service.
    // `defaultExpiryDays` gives the lifetime of new links (below 1: none);
    // empty: 7 days.
    CloudService(account::IAccountService* account, net::ICloudApi* api,
        std::function<int()> defaultExpiryDays, QObject* parent = nullptr);
    ~CloudService() override;

    bool isBusy() const override { return m_job != nullptr; }
    void uploadImage(const QImage& image, const QString& name) override;
    void uploadPng(const QByteArray& png, const QString& name) override;
    void uploadFile(const QString& path, const QString& name) override;
    void uploadFileWithFrames(
        const QString& path, const QString& name, const QList<QByteArray>& frames) override;
    void cancel() override;
    void reshare(const QString& objectId, const QString& name) override;
    void updateShare(const QString& shareId, const cloud::ShareUpdate& update) override;
    void revokeShare(const QString& shareId) override;
    void renameItem(const QString& objectId, const QString& name) override;
    QList<cloud::CloudItem> items() const override { return m_items; }
    QList<cloud::TakedownNotice> takedownNotices() const override { return m_notices; }
    void refreshItems() override;
    void removeItem(const QString& objectId) override;

    // "session_expired" for "unauthorized", every other code unchanged.
    static QString mapError(const QString& code);
    // The content type sent for a file, by its suffix.
    static QString contentTypeFor(const QString& path);
    // The part size used for the size the server named.
    static qint64 partBytesFor(qint64 serverPartSize);
    // An image as uploadImage sends it: PNG; empty for a null image or
    // when it cannot be encoded. Callable on any thread.
    static QByteArray encodePng(const QImage& image);

private:
    struct Job {
        QString name;
        QString contentType;
        QByteArray data;
        QString path;
        std::shared_ptr<QFile> file;
        qint64 size = 0;
        QString objectId;
        qint64 expiresAt = 0;
        QByteArray accessToken;
        QString uploadMode;
        qint64 partSize = 0;
        QList<net::UploadedPart> parts;
        qint64 offset = 0;
        int partNumber = 1;
        QList<QByteArray> frames;
        int frameIndex = 0;
        // The device the request in flight reads; shared with that request
        // so it outlives a job that ends (or a service that goes) first.
        std::shared_ptr<QIODevice> partDevice;
        net::ApiCancel abort;
        bool cancelled = false;
        bool createdObject = false;
        // The last fraction reported: a request Qt sends again starts its
        // count over, the bar does not.
        double reported = 0;
    };
    using Step = std::function<void(const QByteArray& token)>;

    void begin(std::unique_ptr<Job> job);
    bool takeJob(std::unique_ptr<Job>* job);
    void withAccess(Step step);
    void stepCreate();
    void stepSingle();
    void stepNextPart();
    void stepComplete();
    void stepFrames();
    void stepShare();
    void sendContent(qint64 start, qint64 length);
    // Common head of the create, content, part, complete and frame reply
    // handlers: false when the job ended (or there is none).
    bool proceeds(const net::CloudReply& reply, bool readShort = false);
    void finish(bool ok, const QString& error, const QString& url);
    void refuse(const QString& name, const QString& error);
    int expiryDays() const;
    void reportProgress(double fraction);

    account::IAccountService* m_account;
    net::ICloudApi* m_api;
    std::function<int()> m_defaultExpiryDays;
    std::unique_ptr<Job> m_job;
    QList<cloud::CloudItem> m_items;
    QList<cloud::TakedownNotice> m_notices;
    // Number of the newest listing asked for; only its reply is applied.
    quint64 m_listRequest = 0;
};

} // namespace kivrel
