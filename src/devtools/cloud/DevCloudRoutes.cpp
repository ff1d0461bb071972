#include "devtools/cloud/DevCloudRoutes.h"

#include "devtools/cloud/DevAccountRoutes.h"
#include "devtools/cloud/DevRouteHelpers.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace kivrel::devtools {

namespace {

constexpr int kMaxPartNumber = 10000;
constexpr int kMaxFrames = 12;
constexpr int kMaxShareDays = 3650;
constexpr int kMaxPasswordChars = 128;
constexpr int kMaxNameChars = 255;
constexpr int kDefaultListLimit = 50;
constexpr int kMaxListLimit = 200;

using routes::bodyOf;
using routes::error;
using routes::json;
using routes::nowSec;

QString randomId()
{
    return routes::randomHex(12);
}

QByteArray passwordHash(const QByteArray& salt, const QString& password)
{
    return QCryptographicHash::hash(QByteArray(salt + password.toUtf8()), QCryptographicHash::Sha256);
}

// The segments of a path after its prefix, percent-decoded one by one, so
// an id holding "/" stays one segment.
QList<QByteArray> segmentsOf(const QByteArray& path)
{
    QList<QByteArray> segments = path.split('/');
    for (QByteArray& segment : segments)
        segment = QByteArray::fromPercentEncoding(segment);
    return segments;
}

bool framesNeeded(const QString& contentType)
{
    return contentType == u"video/mp4" || contentType == u"image/gif" || contentType == u"application/pdf";
}

bool acceptedType(const QString& contentType)
{
    static const QStringList types { QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
        QStringLiteral("image/gif"), QStringLiteral("application/pdf"), QStringLiteral("video/mp4"),
        QStringLiteral("application/octet-stream") };
    return types.contains(contentType);
}

// An expiry asked for in days; false for anything but an integer in range.
bool daysValue(const QJsonValue& value, qint64* expiresAt)
{
    if (value.isNull() || value.isUndefined()) {
        *expiresAt = 0;
        return true;
    }
    const double days = value.toDouble(-1);
    if (!value.isDouble() || days != std::trunc(days) || days < 1 || days > kMaxShareDays)
        return false;
    *expiresAt = nowSec() + qint64(days) * 86400;
    return true;
}

bool passwordValue(const QJsonValue& value, QString* password)
{
    if (!value.isString())
        return false;
    *password = value.toString();
    return !password->isEmpty() && password->size() <= kMaxPasswordChars;
}

} // namespace

DevBodyStream::DevBodyStream(const QString& path, qint64 expected)
    : m_file(path)
    , m_expected(expected)
{
    m_failed = !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool DevBodyStream::write(const char* data, qint64 size)
{
    if (m_failed)
        return false;
    m_hash.addData(QByteArrayView(data, size));
    m_received += size;
    if (m_file.write(data, size) != size)
        m_failed = true;
    return !m_failed;
}

DevBodyStream::~DevBodyStream()
{
    m_file.close();
    if (!m_kept)
        QFile::remove(m_file.fileName());
}

QByteArray DevBodyStream::finish()
{
    m_file.close();
    return m_hash.result().toHex();
}

DevCloudRoutes::DevCloudRoutes(DevAccountRoutes* accounts)
    : m_accounts(accounts)
{ }

DevCloudRoutes::~DevCloudRoutes() = default;

QString DevCloudRoutes::newFile(const QString& stem)
{
    if (!m_folder) {
        m_folder = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral("kivrel-cloud-store-XXXXXX")));
        QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return m_folder->filePath(QStringLiteral("%1-%2").arg(stem).arg(++m_serial));
}

bool DevCloudRoutes::streams(const DevRequest& head) const
{
    if (head.method.toUpper() != "PUT")
        return false;
    const QList<QByteArray> segments = head.path().split('/');
    // "", "v1", "objects", id, "content" | "parts", n
    return segments.size() >= 5 && segments.at(1) == "v1" && segments.at(2) == "objects"
        && ((segments.size() == 5 && segments.at(4) == "content")
            || (segments.size() == 6 && segments.at(4) == "parts"));
}

std::unique_ptr<DevBodyStream> DevCloudRoutes::openBody(const DevRequest& head)
{
    QMutexLocker lock(&m_mutex);
    auto stream = std::make_unique<DevBodyStream>(
        newFile(QStringLiteral("body")), head.header("content-length").toLongLong());
    if (m_bodyFault != DevFault::None && m_bodyFaultSkip > 0) {
        --m_bodyFaultSkip;
    } else if (m_bodyFault != DevFault::None) {
        stream->fault = m_bodyFault;
        stream->faultAfter = m_bodyFaultAfter;
        if (m_bodyFaultTimes > 0 && --m_bodyFaultTimes == 0)
            m_bodyFault = DevFault::None;
    }
    return stream;
}

void DevCloudRoutes::setBodyFault(DevFault fault, qint64 afterBytes, int times, int skip)
{
    QMutexLocker lock(&m_mutex);
    m_bodyFault = fault;
    m_bodyFaultAfter = afterBytes;
    m_bodyFaultTimes = times;
    m_bodyFaultSkip = skip;
}

void DevCloudRoutes::setActionReply(const QByteArray& action, const DevReply& reply)
{
    QMutexLocker lock(&m_mutex);
    m_actionReplies.insert(action, reply);
}

void DevCloudRoutes::reset()
{
    QMutexLocker lock(&m_mutex);
    for (const QString& id : QStringList(m_order))
        removeObject(id);
    m_notices.clear();
    m_actionReplies.clear();
    m_bodyFault = DevFault::None;
    m_limits = Limits();
    m_shareBlocker = nullptr;
}

void DevCloudRoutes::setLimits(const Limits& limits)
{
    QMutexLocker lock(&m_mutex);
    m_limits = limits;
}

DevCloudRoutes::Limits DevCloudRoutes::limits() const
{
    QMutexLocker lock(&m_mutex);
    return m_limits;
}

void DevCloudRoutes::setShareBlocker(std::function<QStringList(const DevObject&)> blocker)
{
    QMutexLocker lock(&m_mutex);
    m_shareBlocker = std::move(blocker);
}

void DevCloudRoutes::setUnderReview(const QString& objectId, bool underReview)
{
    QMutexLocker lock(&m_mutex);
    if (m_objects.contains(objectId))
        m_objects[objectId].underReview = underReview;
}

bool DevCloudRoutes::block(const QString& objectId, const QStringList& categories)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_objects.find(objectId);
    if (found == m_objects.end())
        return false;
    found->blockState = QStringLiteral("blocked");
    found->blockCategories = categories;
    found->blockedAt = nowSec();
    return true;
}

bool DevCloudRoutes::expire(const QString& objectId)
{
    QMutexLocker lock(&m_mutex);
    bool any = false;
    for (DevShare& share : m_shares) {
        if (share.objectId == objectId && !share.disabled) {
            share.expiresAt = nowSec() - 1;
            any = true;
        }
    }
    return any;
}

bool DevCloudRoutes::takeDown(const QString& objectId, const QStringList& categories)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_objects.find(objectId);
    if (found == m_objects.end())
        return false;
    found->blockState = QStringLiteral("taken_down");
    found->blockCategories = categories;
    found->blockedAt = nowSec();
    for (DevShare& share : m_shares) {
        if (share.objectId == objectId)
            share.disabled = true;
    }
    QJsonArray list;
    for (const QString& category : categories)
        list.append(category);
    m_notices[found->owner].append(
        QJsonObject { { QStringLiteral("object_id"), objectId }, { QStringLiteral("name"), found->name },
            { QStringLiteral("categories"), list }, { QStringLiteral("at"), double(found->blockedAt) } });
    return true;
}

QList<DevObject> DevCloudRoutes::objects() const
{
    QMutexLocker lock(&m_mutex);
    QList<DevObject> list;
    for (const QString& id : m_order)
        list.append(m_objects.value(id));
    return list;
}

QList<DevShare> DevCloudRoutes::shares() const
{
    QMutexLocker lock(&m_mutex);
    return m_shares.values();
}

QStringList DevCloudRoutes::storedFiles() const
{
    QMutexLocker lock(&m_mutex);
    if (!m_folder)
        return {};
    return QDir(m_folder->path()).entryList(QDir::Files, QDir::Name);
}

qint64 DevCloudRoutes::usedBytes(const QString& owner) const
{
    qint64 used = 0;
    for (const DevObject& object : m_objects) {
        if (object.owner == owner)
            used += object.size;
    }
    return used;
}

void DevCloudRoutes::removeObject(const QString& id)
{
    const DevObject object = m_objects.take(id);
    m_order.removeAll(id);
    for (const QString& file : object.files)
        QFile::remove(file);
    for (const DevObject::Part& part : object.parts)
        QFile::remove(part.file);
    for (auto it = m_shares.begin(); it != m_shares.end();)
        it = it->objectId == id ? m_shares.erase(it) : std::next(it);
}

QJsonObject DevCloudRoutes::shareJson(const DevShare& share, const QString& baseUrl) const
{
    return QJsonObject { { QStringLiteral("id"), share.id },
        { QStringLiteral("url"), QStringLiteral("%1/s/%2").arg(baseUrl, share.id) },
        { QStringLiteral("expires_at"),
            share.expiresAt > 0 ? QJsonValue(double(share.expiresAt)) : QJsonValue() },
        { QStringLiteral("has_password"), !share.passwordHash.isEmpty() },
        { QStringLiteral("views"), share.views }, { QStringLiteral("disabled"), share.disabled } };
}

QJsonObject DevCloudRoutes::objectJson(const DevObject& object, const QString& baseUrl) const
{
    QJsonArray shares;
    for (const DevShare& share : m_shares) {
        if (share.objectId == object.id)
            shares.append(shareJson(share, baseUrl));
    }
    QJsonObject json { { QStringLiteral("id"), object.id }, { QStringLiteral("name"), object.name },
        { QStringLiteral("content_type"), object.contentType },
        { QStringLiteral("size"), double(object.size) },
        { QStringLiteral("created_at"), double(object.createdAt) }, { QStringLiteral("shares"), shares } };
    if (!object.blockState.isEmpty()) {
        json.insert(QStringLiteral("blocked"),
            QJsonObject { { QStringLiteral("state"), object.blockState },
                { QStringLiteral("categories"), QJsonArray::fromStringList(object.blockCategories) },
                { QStringLiteral("at"), double(object.blockedAt) } });
    }
    return json;
}

bool DevCloudRoutes::handle(
    const DevRequest& request, DevBodyStream* body, const QString& baseUrl, DevReply* reply)
{
    const QByteArray path = request.path();
    if (path.startsWith("/s/") && request.method.toUpper() == "GET") {
        *reply = serveShare(request, QByteArray::fromPercentEncoding(path.mid(3)));
        return true;
    }
    if (path == "/dev" || path.startsWith("/dev/")) {
        *reply = devPage(request);
        return true;
    }
    const bool objects = path == "/v1/objects" || path.startsWith("/v1/objects/");
    const bool shares = path.startsWith("/v1/shares/");
    if (!objects && !shares)
        return false;
    const QString owner = m_accounts->accountOf(request);
    if (owner.isEmpty()) {
        *reply = error(401, "unauthorized");
        return true;
    }
    const QList<QByteArray> segments = segmentsOf(path);
    if (objects)
        *reply = objectsRoute(request, body, owner, baseUrl, segments);
    else
        *reply = sharesRoute(request, owner, baseUrl, segments.value(3));
    return true;
}

DevReply DevCloudRoutes::objectsRoute(const DevRequest& request, DevBodyStream* body, const QString& owner,
    const QString& baseUrl, const QList<QByteArray>& segments)
{
    const QByteArray method = request.method.toUpper();
    QMutexLocker lock(&m_mutex);
    // "", "v1", "objects"[, id[, action[, number]]]
    if (segments.size() == 3) {
        if (method == "POST") {
            const QJsonObject in = bodyOf(request);
            const QString name = in.value(QLatin1String("name")).toString();
            const QString contentType = in.value(QLatin1String("content_type")).toString();
            const QJsonValue sizeValue = in.value(QLatin1String("size"));
            const double size = sizeValue.toDouble(-1);
            if (name.isEmpty() || name.size() > kMaxNameChars)
                return error(400, "invalid_name");
            if (!sizeValue.isDouble() || size < 1 || size != std::trunc(size))
                return error(400, "invalid_size");
            if (!acceptedType(contentType))
                return error(415, "unsupported_type");
            if (size > double(m_limits.maxBytes))
                return error(413, "file_too_large");
            if (double(usedBytes(owner)) + size > double(m_limits.quotaBytes))
                return error(403, "quota_exceeded");
            DevObject object;
            object.id = randomId();
            object.owner = owner;
            object.name = name;
            object.contentType = contentType;
            object.size = qint64(size);
            object.createdAt = nowSec();
            object.multipart = object.size >= m_limits.singleLimitBytes;
            m_objects.insert(object.id, object);
            m_order.append(object.id);
            return json(201,
                { { QStringLiteral("id"), object.id },
                    { QStringLiteral("mode"),
                        object.multipart ? QStringLiteral("multipart") : QStringLiteral("single") },
                    { QStringLiteral("part_size"), double(m_limits.partSizeBytes) },
                    { QStringLiteral("max_bytes"), double(m_limits.maxBytes) },
                    { QStringLiteral("used_bytes"), double(usedBytes(owner)) } });
        }
        if (method == "GET") {
            const QUrlQuery query(QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1)));
            bool given = false;
            int limit = query.queryItemValue(QStringLiteral("limit")).toInt(&given);
            if (!given)
                limit = kDefaultListLimit;
            limit = std::clamp(limit, 1, kMaxListLimit);
            QJsonArray list;
            for (auto it = m_order.crbegin(); it != m_order.crend() && list.size() < limit; ++it) {
                const DevObject& object = m_objects[*it];
                if (object.owner == owner && object.complete)
                    list.append(objectJson(object, baseUrl));
            }
            QJsonArray notices;
            for (const QJsonObject& notice : m_notices.value(owner))
                notices.append(notice);
            return json(200,
                { { QStringLiteral("objects"), list }, { QStringLiteral("notices"), notices },
                    { QStringLiteral("used_bytes"), double(usedBytes(owner)) } });
        }
        return error(405, "method_not_allowed");
    }
    const QString id = QString::fromUtf8(segments.at(3));
    const auto found = m_objects.find(id);
    if (found == m_objects.end() || found->owner != owner)
        return error(404, "not_found");
    DevObject& object = *found;
    QByteArray action = segments.value(4);
    if (segments.size() == 4)
        action = method == "DELETE" ? QByteArrayLiteral("delete") : QByteArrayLiteral("rename");
    const auto fixed = m_actionReplies.find(action);
    if (fixed != m_actionReplies.end()) {
        const DevReply reply = *fixed;
        if (fixed->times > 0 && --fixed->times == 0)
            m_actionReplies.erase(fixed);
        return reply;
    }
    if (segments.size() == 4) {
        if (method == "PATCH") {
            const QJsonValue name = bodyOf(request).value(QLatin1String("name"));
            if (!name.isString() || name.toString().trimmed().isEmpty()
                || name.toString().size() > kMaxNameChars)
                return error(400, "invalid_name");
            object.name = name.toString();
            return json(
                200, { { QStringLiteral("id"), object.id }, { QStringLiteral("name"), object.name } });
        }
        if (method == "DELETE") {
            if (object.underReview)
                return error(409, "under_review");
            removeObject(id);
            return json(200, {});
        }
        return error(405, "method_not_allowed");
    }
    if (action == "content" && method == "PUT") {
        if (object.multipart || object.complete)
            return error(409, "wrong_state");
        if (!body || body->expected() != object.size || body->received() != object.size)
            return error(400, "size_mismatch");
        if (body->failed())
            return error(500, "store_failed");
        object.sha256 = body->finish();
        object.files = QStringList { body->path() };
        body->keep();
        object.complete = true;
        return json(200,
            { { QStringLiteral("id"), object.id },
                { QStringLiteral("sha256"), QString::fromLatin1(object.sha256) } });
    }
    if (action == "parts" && method == "PUT" && segments.size() == 6) {
        bool numeric = false;
        const int number = segments.at(5).toInt(&numeric);
        if (!object.multipart || object.complete)
            return error(409, "wrong_state");
        if (!numeric || number < 1 || number > kMaxPartNumber)
            return error(400, "invalid_part");
        if (!body || body->expected() < 1 || body->expected() > m_limits.maxPartBytes
            || body->received() != body->expected())
            return error(400, "size_mismatch");
        if (body->failed())
            return error(500, "store_failed");
        const QByteArray etag = body->finish();
        body->keep();
        if (number <= object.hashedThrough)
            object.running.reset(); // a part taken into the hash was replaced
        if (object.parts.contains(number))
            QFile::remove(object.parts[number].file);
        object.parts.insert(number, { body->path(), body->received(), etag });
        // The whole object's hash takes the parts in order as they are
        // stored, on a thread of its own.
        if (object.running || object.hashedThrough == 0) {
            if (!object.running)
                object.running = std::make_shared<DevPartsHash>();
            for (auto next = object.parts.constFind(object.hashedThrough + 1);
                 next != object.parts.constEnd(); next = object.parts.constFind(object.hashedThrough + 1)) {
                object.running->add(next->file);
                ++object.hashedThrough;
            }
        }
        return json(200,
            { { QStringLiteral("etag"), QString::fromLatin1(etag) },
                { QStringLiteral("part_number"), number } });
    }
    if (action == "complete" && method == "POST") {
        if (!object.multipart || object.complete)
            return error(409, "wrong_state");
        const QJsonArray parts = bodyOf(request).value(QLatin1String("parts")).toArray();
        int previous = 0;
        qint64 total = 0;
        for (const QJsonValue& value : parts) {
            const QJsonObject part = value.toObject();
            const int number = part.value(QLatin1String("part_number")).toInt(-1);
            const auto stored = object.parts.constFind(number);
            if (number <= previous || stored == object.parts.constEnd()
                || part.value(QLatin1String("etag")).toString().toLatin1() != stored->etag)
                return error(400, "invalid_parts");
            previous = number;
            total += stored->size;
        }
        if (parts.isEmpty() || total != object.size)
            return error(400, "size_mismatch");
        // The parts stay where they are, in order, as the content. The
        // whole one's hash was taken from them as they were stored when
        // they are 1, 2, ..., all listed and none sent again after it was
        // taken; else it is taken reading them here.
        QStringList files;
        if (object.running && previous == parts.size() && object.hashedThrough == previous)
            object.sha256 = object.running->result();
        if (!object.sha256.isEmpty()) {
            for (int number = 1; number <= previous; ++number)
                files << object.parts.value(number).file;
        } else {
            DevSha256 whole;
            qint64 hashed = 0;
            for (const QJsonValue& value : parts) {
                const QString file
                    = object.parts.value(value.toObject().value(QLatin1String("part_number")).toInt()).file;
                QFile in(file);
                if (!in.open(QIODevice::ReadOnly) || !whole.addData(&in))
                    return error(500, "store_failed");
                hashed += in.size();
                files << file;
            }
            if (hashed != object.size)
                return error(500, "store_failed");
            object.sha256 = whole.result().toHex();
        }
        object.files = files;
        object.running.reset();
        for (const DevObject::Part& part : std::as_const(object.parts)) {
            if (!files.contains(part.file))
                QFile::remove(part.file);
        }
        object.parts.clear();
        object.complete = true;
        return json(200,
            { { QStringLiteral("id"), object.id },
                { QStringLiteral("sha256"), QString::fromLatin1(object.sha256) } });
    }
    if (action == "frames" && method == "PUT" && segments.size() == 6) {
        bool numeric = false;
        const int index = segments.at(5).toInt(&numeric);
        if (!numeric || index < 0 || index >= kMaxFrames)
            return error(400, "invalid_frame");
        if (!request.body.startsWith("\xFF\xD8\xFF"))
            return error(400, "invalid_frame");
        object.frames = std::max(object.frames, index + 1);
        return json(200, {});
    }
    if (action == "share" && method == "POST") {
        if (!object.complete)
            return error(409, "wrong_state");
        if (framesNeeded(object.contentType) && object.frames == 0)
            return error(422, "frames_required");
        if (m_shareBlocker) {
            const QStringList categories = m_shareBlocker(object);
            if (!categories.isEmpty()) {
                object.blockState = QStringLiteral("blocked");
                object.blockCategories = categories;
                object.blockedAt = nowSec();
                return error(451, "content_blocked");
            }
        }
        if (object.blockState == u"blocked" || object.blockState == u"taken_down")
            return error(451, "content_blocked");
        const QJsonObject in = bodyOf(request);
        DevShare share;
        share.id = randomId();
        share.objectId = object.id;
        if (!daysValue(in.value(QLatin1String("expires_in_days")), &share.expiresAt))
            return error(400, "invalid_expiry");
        if (in.contains(QLatin1String("password"))) {
            QString password;
            if (!passwordValue(in.value(QLatin1String("password")), &password))
                return error(400, "invalid_password");
            share.salt = randomId().toLatin1();
            share.passwordHash = passwordHash(share.salt, password);
        }
        m_shares.insert(share.id, share);
        return json(201, shareJson(share, baseUrl));
    }
    return error(404, "not_found");
}

DevReply DevCloudRoutes::sharesRoute(
    const DevRequest& request, const QString& owner, const QString& baseUrl, const QByteArray& shareId)
{
    const QByteArray method = request.method.toUpper();
    QMutexLocker lock(&m_mutex);
    const auto found = m_shares.find(QString::fromUtf8(shareId));
    if (found == m_shares.end() || m_objects.value(found->objectId).owner != owner)
        return error(404, "not_found");
    DevShare& share = *found;
    if (method == "DELETE") {
        share.disabled = true;
        return json(200, {});
    }
    if (method != "PATCH")
        return error(405, "method_not_allowed");
    if (m_objects.value(share.objectId).underReview)
        return error(409, "under_review");
    const QJsonObject in = bodyOf(request);
    DevShare changed = share;
    if (in.contains(QLatin1String("expires_at"))) {
        const QJsonValue at = in.value(QLatin1String("expires_at"));
        if (at.isNull())
            changed.expiresAt = 0;
        else if (at.isDouble() && at.toDouble() > double(nowSec()) && at.toDouble() < 4e10)
            changed.expiresAt = qint64(at.toDouble());
        else
            return error(400, "invalid_expiry");
    } else if (in.contains(QLatin1String("expires_in_days"))) {
        const QJsonValue days = in.value(QLatin1String("expires_in_days"));
        if (days.isNull() || !daysValue(days, &changed.expiresAt))
            return error(400, "invalid_expiry");
    }
    if (in.contains(QLatin1String("password"))) {
        const QJsonValue value = in.value(QLatin1String("password"));
        QString password;
        if (value.isNull()) {
            changed.passwordHash.clear();
            changed.salt.clear();
        } else if (passwordValue(value, &password)) {
            changed.salt = randomId().toLatin1();
            changed.passwordHash = passwordHash(changed.salt, password);
        } else {
            return error(400, "invalid_password");
        }
    }
    share = changed;
    return json(200, shareJson(share, baseUrl));
}

DevReply DevCloudRoutes::serveShare(const DevRequest& request, const QByteArray& shareId)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_shares.find(QString::fromUtf8(shareId));
    if (found == m_shares.end())
        return error(404, "not_found");
    DevShare& share = *found;
    const DevObject object = m_objects.value(share.objectId);
    if (share.disabled || (share.expiresAt > 0 && nowSec() >= share.expiresAt)
        || object.blockState == u"taken_down")
        return error(410, "gone");
    if (!share.passwordHash.isEmpty()) {
        QString given = QString::fromUtf8(request.header("x-share-password"));
        if (given.isEmpty()) {
            const qsizetype question = request.target.indexOf('?');
            if (question >= 0)
                given = QUrlQuery(QString::fromUtf8(request.target.mid(question + 1)))
                            .queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded);
        }
        if (given.isEmpty() || passwordHash(share.salt, given) != share.passwordHash)
            return error(401, "password_required");
    }
    ++share.views;
    DevReply reply;
    reply.contentType = object.contentType.toLatin1();
    reply.body.clear();
    reply.bodyFiles = object.files;
    return reply;
}

DevReply DevCloudRoutes::devPage(const DevRequest& request)
{
    const QByteArray path = request.path();
    if (request.method.toUpper() == "POST" && path != "/dev") {
        const QUrlQuery form(QString::fromUtf8(request.body));
        const QString id = form.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
        const QStringList categories { QStringLiteral("manual") };
        bool done = false;
        if (path == "/dev/block")
            done = block(id, categories);
        else if (path == "/dev/expire")
            done = expire(id);
        else if (path == "/dev/takedown")
            done = takeDown(id, categories);
        DevReply reply;
        reply.status = done ? 200 : 404;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = done ? QByteArray("done; back to /dev\n") : QByteArray("no such object\n");
        return reply;
    }
    QString rows;
    for (const DevObject& object : objects()) {
        const QString id = object.id.toHtmlEscaped();
        QString buttons;
        for (const char* action : { "block", "expire", "takedown" })
            buttons += QStringLiteral(
                "<form method=\"post\" action=\"/dev/%1\" style=\"display:inline\">"
                "<input type=\"hidden\" name=\"id\" value=\"%2\"><button>%1</button></form>")
                           .arg(QLatin1String(action), id);
        rows
            += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                   .arg(id, object.owner.toHtmlEscaped(), object.name.toHtmlEscaped())
                   .arg(object.size)
                   .arg(object.blockState.isEmpty() ? QStringLiteral("-") : object.blockState.toHtmlEscaped(),
                       buttons);
    }
    DevReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Cloud objects</title>"
        "</head><body><h1>Cloud objects</h1><table border=\"1\" cellpadding=\"4\">"
        "<tr><th>id</th><th>owner</th><th>name</th><th>bytes</th><th>block</th><th></th></tr>"
        "%1</table></body></html>")
                     .arg(rows)
                     .toUtf8();
    return reply;
}

} // namespace kivrel::devtools
