#include "net/cloud/CloudClient.h"

#include <QBuffer>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace kivrel::net {

namespace {

// Seconds beyond this would overflow once counted in milliseconds.
constexpr double kMaxSeconds = 9.2e15;
constexpr double kMaxInt64 = 9.2e18;

QString textOf(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// A JSON number truncated toward zero; 0 for anything else.
qint64 int64Of(const QJsonValue& value, double limit = kMaxInt64)
{
    if (!value.isDouble())
        return 0;
    const double number = std::trunc(value.toDouble());
    if (!std::isfinite(number))
        return 0;
    return static_cast<qint64>(std::clamp(number, -limit, limit));
}

// A JSON number that is integral and fits an int; 0 otherwise.
int intOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

bool trueOf(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isBool() && value.toBool();
}

// Seconds since the epoch as a date-time; invalid unless a number.
QDateTime timeOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return {};
    return QDateTime::fromSecsSinceEpoch(int64Of(value, kMaxSeconds));
}

QStringList textsOf(const QJsonValue& value)
{
    QStringList texts;
    const QJsonArray array = value.toArray();
    texts.reserve(array.size());
    for (const QJsonValue& element : array)
        texts.append(element.isString() ? element.toString() : QString());
    return texts;
}

cloud::CloudItem itemOf(const QJsonValue& element, qint64 nowSec)
{
    const QJsonObject json = element.toObject();
    cloud::CloudItem item;
    item.id = textOf(json, "id");
    item.name = textOf(json, "name");
    item.contentType = textOf(json, "content_type");
    item.size = int64Of(json.value(QLatin1String("size")));
    item.createdAt
        = QDateTime::fromSecsSinceEpoch(int64Of(json.value(QLatin1String("created_at")), kMaxSeconds));
    const QJsonObject blocked = json.value(QLatin1String("blocked")).toObject();
    if (!blocked.isEmpty()) {
        item.blockState = textOf(blocked, "state");
        item.blockCategories = textsOf(blocked.value(QLatin1String("categories")));
        item.blockedAt = timeOf(blocked.value(QLatin1String("at")));
    }
    const QJsonArray shares = json.value(QLatin1String("shares")).toArray();
    for (const QJsonValue& shareValue : shares) {
        // A share that is not an object is no link to offer.
        if (!shareValue.isObject())
            continue;
        const QJsonObject share = shareValue.toObject();
        if (trueOf(share, "disabled"))
            continue;
        const QJsonValue expires = share.value(QLatin1String("expires_at"));
        if (expires.isDouble() && nowSec >= int64Of(expires, kMaxSeconds))
            continue;
        item.shareId = textOf(share, "id");
        item.shareUrl = textOf(share, "url");
        item.shareExpiresAt = timeOf(expires);
        item.hasPassword = trueOf(share, "has_password");
        item.views = intOf(share.value(QLatin1String("views")));
        break;
    }
    return item;
}

CloudReply failure(CloudReply reply)
{
    reply.ok = false;
    reply.error = QStringLiteral("bad_response");
    return reply;
}

} // namespace

CloudReply parseCloudReply(const ApiResponse& response)
{
    CloudReply reply;
    reply.status = response.status;
    // A 2xx the HTTP client found unusable (an HTML page, a cut or
    // oversized body) is no success either.
    reply.ok = response.status >= 200 && response.status <= 299 && response.error.isEmpty();
    if (!reply.ok)
        reply.error = response.error;
    const QJsonObject& json = response.json;
    reply.objectId = textOf(json, "id");
    reply.mode = textOf(json, "mode");
    reply.partSize = int64Of(json.value(QLatin1String("part_size")));
    reply.maxBytes = int64Of(json.value(QLatin1String("max_bytes")));
    reply.etag = textOf(json, "etag");
    reply.partNumber = intOf(json.value(QLatin1String("part_number")));
    reply.url = textOf(json, "url");
    reply.usedBytes = int64Of(json.value(QLatin1String("used_bytes")));
    reply.expiresAt = int64Of(json.value(QLatin1String("expires_at")), kMaxSeconds) * 1000;
    reply.hasPassword = trueOf(json, "has_password");
    if (!reply.url.isEmpty())
        reply.shareId = reply.objectId;

    const QJsonArray objects = json.value(QLatin1String("objects")).toArray();
    if (!objects.isEmpty()) {
        const qint64 nowSec = QDateTime::currentSecsSinceEpoch();
        reply.objects.reserve(objects.size());
        for (const QJsonValue& element : objects)
            reply.objects.append(itemOf(element, nowSec));
    }
    const QJsonArray notices = json.value(QLatin1String("notices")).toArray();
    for (const QJsonValue& element : notices) {
        const QJsonObject notice = element.toObject();
        cloud::TakedownNotice entry;
        entry.objectId = textOf(notice, "object_id");
        if (entry.objectId.isEmpty())
            continue;
        entry.name = textOf(notice, "name");
        entry.categories = textsOf(notice.value(QLatin1String("categories")));
        entry.at = int64Of(notice.value(QLatin1String("at")), kMaxSeconds) * 1000;
        reply.notices.append(entry);
    }
    return reply;
}

void checkCloudReply(CloudReply* reply, const QJsonObject& json, CloudRule rule)
{
    if (!reply->ok)
        return;
    bool satisfied = true;
    switch (rule) {
    case CloudRule::Nothing:
        break;
    case CloudRule::Created:
        satisfied = !reply->objectId.isEmpty()
            && (reply->mode == QLatin1String("single") || reply->mode == QLatin1String("multipart"));
        break;
    case CloudRule::Part:
        satisfied = !reply->etag.isEmpty();
        break;
    case CloudRule::Share:
        satisfied = !reply->url.isEmpty();
        break;
    case CloudRule::Listing:
        // A cut listing must not empty the user's items.
        satisfied = json.value(QLatin1String("objects")).isArray();
        break;
    case CloudRule::ShareUpdate: {
        // Nor a cut update report "never expires, no password".
        const QJsonValue expires = json.value(QLatin1String("expires_at"));
        satisfied
            = (expires.isDouble() || expires.isNull()) && json.value(QLatin1String("has_password")).isBool();
        break;
    }
    }
    if (!satisfied)
        *reply = failure(*reply);
}

QString cloudPathId(const QString& id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QJsonObject createShareBody(int days, const QString& password)
{
    QJsonObject body;
    body.insert(
        QStringLiteral("expires_in_days"), days >= 1 ? QJsonValue(days) : QJsonValue(QJsonValue::Null));
    if (!password.isEmpty())
        body.insert(QStringLiteral("password"), password);
    return body;
}

QJsonObject updateShareBody(const cloud::ShareUpdate& update)
{
    QJsonObject body;
    if (update.changeExpiry) {
        if (update.neverExpires)
            body.insert(QStringLiteral("expires_at"), QJsonValue(QJsonValue::Null));
        else if (update.expiresAt > 0)
            body.insert(QStringLiteral("expires_at"), update.expiresAt);
        else
            body.insert(QStringLiteral("expires_in_days"), update.expiresInDays);
    }
    if (update.passwordMode == 1)
        body.insert(QStringLiteral("password"), update.password);
    else if (update.passwordMode == 2)
        body.insert(QStringLiteral("password"), QJsonValue(QJsonValue::Null));
    return body;
}

QJsonObject completeBody(const QList<UploadedPart>& parts)
{
    QJsonArray list;
    for (const UploadedPart& part : parts)
        list.append(QJsonObject {
            { QStringLiteral("part_number"), part.partNumber }, { QStringLiteral("etag"), part.etag } });
    return QJsonObject { { QStringLiteral("parts"), list } };
}

ApiCallback CloudClient::finisher(CloudRule rule, CloudCallback done) const
{
    return [rule, done = std::move(done)](const ApiResponse& response) {
        CloudReply reply = parseCloudReply(response);
        checkCloudReply(&reply, response.json, rule);
        done(reply);
    };
}

void CloudClient::createObject(
    const QByteArray& token, const QString& name, const QString& contentType, qint64 size, CloudCallback done)
{
    m_api->post(QStringLiteral("/v1/objects"),
        QJsonObject { { QStringLiteral("name"), name }, { QStringLiteral("content_type"), contentType },
            { QStringLiteral("size"), size } },
        token, finisher(CloudRule::Created, std::move(done)));
}

ApiCancel CloudClient::putContent(const QByteArray& token, const QString& objectId, QIODevice* device,
    qint64 size, ApiProgress progress, CloudCallback done)
{
    return m_api->putRaw(QStringLiteral("/v1/objects/%1/content").arg(cloudPathId(objectId)), token, device,
        size, QStringLiteral("application/octet-stream"), std::move(progress),
        finisher(CloudRule::Nothing, std::move(done)));
}

ApiCancel CloudClient::putPart(const QByteArray& token, const QString& objectId, int partNumber,
    QIODevice* device, qint64 size, ApiProgress progress, CloudCallback done)
{
    return m_api->putRaw(QStringLiteral("/v1/objects/%1/parts/%2").arg(cloudPathId(objectId)).arg(partNumber),
        token, device, size, QStringLiteral("application/octet-stream"), std::move(progress),
        finisher(CloudRule::Part, std::move(done)));
}

void CloudClient::complete(
    const QByteArray& token, const QString& objectId, const QList<UploadedPart>& parts, CloudCallback done)
{
    m_api->post(QStringLiteral("/v1/objects/%1/complete").arg(cloudPathId(objectId)), completeBody(parts),
        token, finisher(CloudRule::Nothing, std::move(done)));
}

void CloudClient::createShare(
    const QByteArray& token, const QString& objectId, int days, const QString& password, CloudCallback done)
{
    m_api->post(QStringLiteral("/v1/objects/%1/share").arg(cloudPathId(objectId)),
        createShareBody(days, password), token, finisher(CloudRule::Share, std::move(done)));
}

void CloudClient::listObjects(const QByteArray& token, CloudCallback done)
{
    m_api->get(QStringLiteral("/v1/objects?limit=200"), token, finisher(CloudRule::Listing, std::move(done)));
}

void CloudClient::updateShare(
    const QByteArray& token, const QString& shareId, const cloud::ShareUpdate& update, CloudCallback done)
{
    m_api->patch(QStringLiteral("/v1/shares/%1").arg(cloudPathId(shareId)), updateShareBody(update), token,
        finisher(CloudRule::ShareUpdate, std::move(done)));
}

void CloudClient::renameObject(
    const QByteArray& token, const QString& objectId, const QString& name, CloudCallback done)
{
    m_api->patch(QStringLiteral("/v1/objects/%1").arg(cloudPathId(objectId)),
        QJsonObject { { QStringLiteral("name"), name } }, token,
        finisher(CloudRule::Nothing, std::move(done)));
}

void CloudClient::putFrame(const QByteArray& token, const QString& objectId, int frameIndex,
    const QByteArray& jpeg, CloudCallback done)
{
    // The bytes and their device live until the request has completed.
    auto bytes = std::make_shared<QByteArray>(jpeg);
    auto device = std::make_shared<QBuffer>(bytes.get());
    device->open(QIODevice::ReadOnly);
    ApiCallback finish = finisher(CloudRule::Nothing, std::move(done));
    m_api->putRaw(QStringLiteral("/v1/objects/%1/frames/%2").arg(cloudPathId(objectId)).arg(frameIndex),
        token, device.get(), bytes->size(), QStringLiteral("image/jpeg"), {},
        [bytes, device, finish = std::move(finish)](const ApiResponse& response) { finish(response); });
}

void CloudClient::deleteObject(const QByteArray& token, const QString& objectId, CloudCallback done)
{
    m_api->del(QStringLiteral("/v1/objects/%1").arg(cloudPathId(objectId)), token,
        finisher(CloudRule::Nothing, std::move(done)));
}

void CloudClient::deleteShare(const QByteArray& token, const QString& shareId, CloudCallback done)
{
    m_api->del(QStringLiteral("/v1/shares/%1").arg(cloudPathId(shareId)), token,
        finisher(CloudRule::Nothing, std::move(done)));
}

} // namespace kivrel::net
