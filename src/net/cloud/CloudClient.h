#pragma once

#include "net/ApiClient.h"
#include "net/cloud/CloudRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QIODevice;

namespace kivrel::net {

// The answer of any cloud endpoint, condensed: each endpoint fills the keys
// it carries, the rest keep their defaults.
struct CloudReply {
    bool ok = false;
    QString error;
    int status = 0;
    QString objectId;
    QString mode;
    qint64 partSize = 0;
    qint64 maxBytes = 0;
    QString etag;
    int partNumber = 0;
    QString shareId; // "id" when the reply carries a link
    QString url;
    qint64 expiresAt = 0; // ms since the epoch; 0: none
    bool hasPassword = false;
    QList<cloud::CloudItem> objects;
    QList<cloud::TakedownNotice> notices;
    qint64 usedBytes = 0;
};

// One finished part of a multipart upload.
struct UploadedPart {
    int partNumber = 0;
    QString etag;
};

using CloudCallback = std::function<void(const CloudReply&)>;

// The cloud endpoints of the API server. Every operation sends one request
// and calls its callback exactly once, unless the HTTP client goes first.
class ICloudApi {
public:
    virtual ~ICloudApi() = default;

    virtual void createObject(const QByteArray& token, const QString& name, const QString& contentType,
        qint64 size, CloudCallback done)
        = 0;
    // `device` stays open and alive until `done` ran.
    virtual ApiCancel putContent(const QByteArray& token, const QString& objectId, QIODevice* device,
        qint64 size, ApiProgress progress, CloudCallback done)
        = 0;
    virtual ApiCancel putPart(const QByteArray& token, const QString& objectId, int partNumber,
        QIODevice* device, qint64 size, ApiProgress progress, CloudCallback done)
        = 0;
    virtual void complete(const QByteArray& token, const QString& objectId, const QList<UploadedPart>& parts,
        CloudCallback done)
        = 0;
    virtual void createShare(const QByteArray& token, const QString& objectId, int days,
        const QString& password, CloudCallback done)
        = 0;
    virtual void listObjects(const QByteArray& token, CloudCallback done) = 0;
    virtual void updateShare(
        const QByteArray& token, const QString& shareId, const cloud::ShareUpdate& update, CloudCallback done)
        = 0;
    virtual void renameObject(
        const QByteArray& token, const QString& objectId, const QString& name, CloudCallback done)
        = 0;
    virtual void putFrame(const QByteArray& token, const QString& objectId, int frameIndex,
        const QByteArray& jpeg, CloudCallback done)
        = 0;
    virtual void deleteObject(const QByteArray& token, const QString& objectId, CloudCallback done) = 0;
    virtual void deleteShare(const QByteArray& token, const QString& shareId, CloudCallback done) = 0;
};

// What a successful reply of an endpoint must carry.
enum class CloudRule { Nothing, Created, Part, Share, Listing, ShareUpdate };

// Reads every key of `response` into one reply; never fails.
CloudReply parseCloudReply(const ApiResponse& response);
// Holds a parsed success to `rule`: one lacking what the rule asks for
// becomes "bad_response", every other field as parsed.
void checkCloudReply(CloudReply* reply, const QJsonObject& json, CloudRule rule);

// An id as one path segment: every byte but letters, digits and "-._~"
// percent-encoded, so "/" and "?" stay inside it.
QString cloudPathId(const QString& id);
// The JSON bodies of the requests that carry one.
QJsonObject createShareBody(int days, const QString& password);
QJsonObject updateShareBody(const cloud::ShareUpdate& update);
QJsonObject completeBody(const QList<UploadedPart>& parts);

class CloudClient : public ICloudApi {
public:
    explicit CloudClient(ApiClient* api)
        : m_api(api)
    { }

    void createObject(const QByteArray& token, const QString& name, const QString& contentType, qint64 size,
        CloudCallback done) override;
    ApiCancel putContent(const QByteArray& token, const QString& objectId, QIODevice* device, qint64 size,
        ApiProgress progress, CloudCallback done) override;
    ApiCancel putPart(const QByteArray& token, const QString& objectId, int partNumber, QIODevice* device,
        qint64 size, ApiProgress progress, CloudCallback done) override;
    void complete(const QByteArray& token, const QString& objectId, const QList<UploadedPart>& parts,
        CloudCallback done) override;
    void createShare(const QByteArray& token, const QString& objectId, int days, const QString& password,
        CloudCallback done) override;
    void listObjects(const QByteArray& token, CloudCallback done) override;
    void updateShare(const QByteArray& token, const QString& shareId, const cloud::ShareUpdate& update,
        CloudCallback done) override;
    void renameObject(
        const QByteArray& token, const QString& objectId, const QString& name, CloudCallback done) override;
    void putFrame(const QByteArray& token, const QString& objectId, int frameIndex, const QByteArray& jpeg,
        CloudCallback done) override;
    void deleteObject(const QByteArray& token, const QString& objectId, CloudCallback done) override;
    void deleteShare(const QByteArray& token, const QString& shareId, CloudCallback done) override;

private:
    ApiCallback finisher(CloudRule rule, CloudCallback done) const;

    ApiClient* m_api;
};

} // namespace kivrel::net
