#include "history/HistoryRecord.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace kivrel {

namespace {

// A JSON number cut toward zero; missing, non-numeric and non-finite values
// give 0 and values beyond the 64-bit range are held at its ends.
qint64 readInt64(const QJsonObject& object, QLatin1String key)
{
    const double value = object.value(key).toDouble(0.0);
    if (!std::isfinite(value))
        return 0;
    constexpr double kMax = 9.2233720368547748e18; // first double above the range
    if (value >= kMax)
        return std::numeric_limits<qint64>::max();
    if (value <= -kMax)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

qint32 readInt32(const QJsonObject& object, QLatin1String key)
{
    return object.value(key).toInt(0);
}

QString readText(const QJsonObject& object, QLatin1String key, const QString& fallback = QString())
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : fallback;
}

QStringList readTexts(const QJsonObject& object, QLatin1String key)
{
    QStringList texts;
    const QJsonArray array = object.value(key).toArray();
    texts.reserve(array.size());
    for (const QJsonValue& value : array)
        texts.append(value.toString());
    return texts;
}

QJsonArray toArray(const QStringList& texts)
{
    QJsonArray array;
    for (const QString& text : texts)
        array.append(text);
    return array;
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

bool HistoryUpload::isLiveAt(qint64 now) const
{
    return !shareUrl.isEmpty() && state.isEmpty() && block.isEmpty() && (shareExpiresAt < 1 || shareExpiresAt > now);
}

QJsonObject HistoryUpload::toJson() const
{
    QJsonObject o;
    o.insert(QLatin1String("objectId"), objectId);
    o.insert(QLatin1String("shareUrl"), shareUrl);
    o.insert(QLatin1String("shareExpiresAt"), double(shareExpiresAt));
    if (hasPassword)
        o.insert(QLatin1String("hasPassword"), true);
    o.insert(QLatin1String("createdAt"), double(createdAt));
    o.insert(QLatin1String("size"), double(size));
    o.insert(QLatin1String("name"), name);
    if (!contentHash.isEmpty())
        o.insert(QLatin1String("contentHash"), contentHash);
    if (!state.isEmpty())
        o.insert(QLatin1String("state"), state);
    if (!block.isEmpty()) {
        o.insert(QLatin1String("block"), block);
        o.insert(QLatin1String("blockReasons"), toArray(blockReasons));
        o.insert(QLatin1String("blockedAt"), double(blockedAt));
    }
    return o;
}

HistoryUpload HistoryUpload::fromJson(const QJsonObject& o)
{
    HistoryUpload u;
    u.objectId = readText(o, QLatin1String("objectId"));
    u.shareUrl = readText(o, QLatin1String("shareUrl"));
    u.shareExpiresAt = readInt64(o, QLatin1String("shareExpiresAt"));
    u.hasPassword = o.value(QLatin1String("hasPassword")).toBool(false);
    u.createdAt = readInt64(o, QLatin1String("createdAt"));
    u.size = readInt64(o, QLatin1String("size"));
    u.name = readText(o, QLatin1String("name"));
    u.contentHash = readText(o, QLatin1String("contentHash"));
    u.state = readText(o, QLatin1String("state"));
    u.block = readText(o, QLatin1String("block"));
    u.blockReasons = readTexts(o, QLatin1String("blockReasons"));
    u.blockedAt = readInt64(o, QLatin1String("blockedAt"));
    return u;
}

qint64 HistoryRecord::activityMs() const
{
    const qint64 created = createdAt.isValid() ? createdAt.toMSecsSinceEpoch() : 0;
    return editedAt > created ? editedAt : created;
}

QJsonObject HistoryRecord::toJson() const
{
    QJsonObject o;
    o.insert(QLatin1String("id"), double(id));
    o.insert(QLatin1String("createdAt"), double(createdAt.isValid() ? createdAt.toMSecsSinceEpoch() : 0));
    o.insert(QLatin1String("imageFile"), imageFile);
    if (!renderedFile.isEmpty())
        o.insert(QLatin1String("renderedFile"), renderedFile);
    if (editedAt > 0)
        o.insert(QLatin1String("editedAt"), double(editedAt));
    o.insert(QLatin1String("displayId"), displayId);
    o.insert(QLatin1String("sourceW"), sourceW);
    o.insert(QLatin1String("sourceH"), sourceH);
    o.insert(QLatin1String("dpr"), dpr);
    o.insert(QLatin1String("rectX"), rect.x());
    o.insert(QLatin1String("rectY"), rect.y());
    o.insert(QLatin1String("rectW"), rect.width());
    o.insert(QLatin1String("rectH"), rect.height());
    o.insert(QLatin1String("annotations"), annotations);
    o.insert(QLatin1String("seqCounter"), seqCounter);
    o.insert(QLatin1String("undoHistory"), toArray(undoHistory));
    o.insert(QLatin1String("undoIndex"), undoIndex);
    o.insert(QLatin1String("action"), action);
    o.insert(QLatin1String("uuid"), uuid);
    o.insert(QLatin1String("modifiedAt"), double(modifiedAt));
    o.insert(QLatin1String("deviceId"), deviceId);
    o.insert(QLatin1String("tags"), toArray(tags));
    o.insert(QLatin1String("favorite"), favorite);
    o.insert(QLatin1String("note"), note);
    o.insert(QLatin1String("sourceApp"), sourceApp);
    o.insert(QLatin1String("sourceTitle"), sourceTitle);
    o.insert(QLatin1String("sourceUrl"), sourceUrl);
    o.insert(QLatin1String("outW"), outW);
    o.insert(QLatin1String("outH"), outH);
    o.insert(QLatin1String("savedPath"), savedPath);
    if (!uploads.isEmpty()) {
        QJsonArray array;
        for (const HistoryUpload& upload : uploads)
            array.append(upload.toJson());
        o.insert(QLatin1String("uploads"), array);
    }
    o.insert(QLatin1String("cloudObjectId"), cloudObjectId);
    o.insert(QLatin1String("shareUrl"), shareUrl);
    o.insert(QLatin1String("shareExpiresAt"), double(shareExpiresAt));
    if (sharePassword)
        o.insert(QLatin1String("sharePassword"), true);
    if (!uploadError.isEmpty()) {
        o.insert(QLatin1String("uploadError"), uploadError);
        o.insert(QLatin1String("uploadErrorAt"), double(uploadErrorAt));
        if (!uploadErrorHash.isEmpty())
            o.insert(QLatin1String("uploadErrorHash"), uploadErrorHash);
    }
    if (!cloudBlock.isEmpty()) {
        o.insert(QLatin1String("cloudBlock"), cloudBlock);
        o.insert(QLatin1String("cloudBlockReasons"), toArray(cloudBlockReasons));
        o.insert(QLatin1String("cloudBlockedAt"), double(cloudBlockedAt));
    }
    o.insert(QLatin1String("ocrText"), ocrText);
    o.insert(QLatin1String("ocrState"), ocrState);
    if (isMedia()) {
        o.insert(QLatin1String("kind"), kind);
        o.insert(QLatin1String("mediaPath"), mediaPath);
        o.insert(QLatin1String("projectPath"), projectPath);
        o.insert(QLatin1String("ownedDir"), ownedDir);
        o.insert(QLatin1String("durationMs"), double(durationMs));
        o.insert(QLatin1String("stepCount"), stepCount);
    }
    return o;
}

HistoryRecord HistoryRecord::fromJson(const QJsonObject& o)
{
    HistoryRecord r;
    r.id = readInt64(o, QLatin1String("id"));
    r.createdAt = QDateTime::fromMSecsSinceEpoch(readInt64(o, QLatin1String("createdAt")));
    r.imageFile = readText(o, QLatin1String("imageFile"));
    r.renderedFile = readText(o, QLatin1String("renderedFile"));
    r.editedAt = readInt64(o, QLatin1String("editedAt"));
    r.displayId = readInt32(o, QLatin1String("displayId"));
    r.sourceW = readInt32(o, QLatin1String("sourceW"));
    r.sourceH = readInt32(o, QLatin1String("sourceH"));
    r.dpr = o.value(QLatin1String("dpr")).toDouble(1.0);
    r.rect = QRectF(o.value(QLatin1String("rectX")).toDouble(0), o.value(QLatin1String("rectY")).toDouble(0),
                    o.value(QLatin1String("rectW")).toDouble(0), o.value(QLatin1String("rectH")).toDouble(0));
    r.annotations = readText(o, QLatin1String("annotations"), QStringLiteral("[]"));
    r.seqCounter = readText(o, QLatin1String("seqCounter"), QStringLiteral("{}"));
    r.undoHistory = readTexts(o, QLatin1String("undoHistory"));
    r.undoIndex = readInt32(o, QLatin1String("undoIndex"));
    r.action = readText(o, QLatin1String("action"), QStringLiteral("copy"));
    r.uuid = readText(o, QLatin1String("uuid"));
    r.modifiedAt = readInt64(o, QLatin1String("modifiedAt"));
    r.deviceId = readText(o, QLatin1String("deviceId"));
    const QJsonArray tags = o.value(QLatin1String("tags")).toArray();
    for (const QJsonValue& value : tags) {
        const QString tag = value.toString().trimmed();
        if (!tag.isEmpty() && !r.tags.contains(tag))
            r.tags.append(tag);
    }
    r.favorite = o.value(QLatin1String("favorite")).toBool(false);
    r.note = readText(o, QLatin1String("note"));
    r.sourceApp = readText(o, QLatin1String("sourceApp"));
    r.sourceTitle = readText(o, QLatin1String("sourceTitle"));
    r.sourceUrl = readText(o, QLatin1String("sourceUrl"));
    r.outW = readInt32(o, QLatin1String("outW"));
    r.outH = readInt32(o, QLatin1String("outH"));
    r.savedPath = readText(o, QLatin1String("savedPath"));
    const QJsonArray uploads = o.value(QLatin1String("uploads")).toArray();
    for (const QJsonValue& value : uploads) {
        HistoryUpload upload = HistoryUpload::fromJson(value.toObject());
        if (!upload.objectId.isEmpty())
            r.uploads.append(std::move(upload));
    }
    r.cloudObjectId = readText(o, QLatin1String("cloudObjectId"));
    r.shareUrl = readText(o, QLatin1String("shareUrl"));
    r.shareExpiresAt = readInt64(o, QLatin1String("shareExpiresAt"));
    r.sharePassword = o.value(QLatin1String("sharePassword")).toBool(false);
    r.uploadError = readText(o, QLatin1String("uploadError"));
    r.uploadErrorAt = readInt64(o, QLatin1String("uploadErrorAt"));
    r.uploadErrorHash = readText(o, QLatin1String("uploadErrorHash"));
    r.cloudBlock = readText(o, QLatin1String("cloudBlock"));
    r.cloudBlockReasons = readTexts(o, QLatin1String("cloudBlockReasons"));
    r.cloudBlockedAt = readInt64(o, QLatin1String("cloudBlockedAt"));
    r.ocrText = readText(o, QLatin1String("ocrText"));
    r.ocrState = readText(o, QLatin1String("ocrState"));
    r.kind = readText(o, QLatin1String("kind"));
    if (r.kind == QLatin1String("image"))
        r.kind.clear();
    r.mediaPath = readText(o, QLatin1String("mediaPath"));
    r.projectPath = readText(o, QLatin1String("projectPath"));
    r.ownedDir = readText(o, QLatin1String("ownedDir"));
    r.durationMs = readInt64(o, QLatin1String("durationMs"));
    r.stepCount = readInt32(o, QLatin1String("stepCount"));
    r.migrateLegacyUpload();
    return r;
}

HistoryUpload* HistoryRecord::findUpload(const QString& objectId)
{
    for (HistoryUpload& upload : uploads) {
        if (upload.objectId == objectId)
            return &upload;
    }
    return nullptr;
}

const HistoryUpload* HistoryRecord::findUpload(const QString& objectId) const
{
    return const_cast<HistoryRecord*>(this)->findUpload(objectId);
}

void HistoryRecord::addUpload(const HistoryUpload& upload)
{
    if (HistoryUpload* existing = findUpload(upload.objectId))
        *existing = upload;
    else
        uploads.append(upload);
    syncUploadSummary();
}

bool HistoryRecord::removeUpload(const QString& objectId)
{
    for (qsizetype i = 0; i < uploads.size(); ++i) {
        if (uploads.at(i).objectId == objectId) {
            uploads.removeAt(i);
            syncUploadSummary();
            return true;
        }
    }
    return false;
}

void HistoryRecord::syncUploadSummary()
{
    for (qsizetype i = uploads.size() - 1; i >= 0; --i) {
        const HistoryUpload& u = uploads.at(i);
        if (!u.state.isEmpty())
            continue;
        cloudObjectId = u.objectId;
        shareUrl = u.shareUrl;
        shareExpiresAt = u.shareExpiresAt;
        sharePassword = u.hasPassword;
        cloudBlock = u.block;
        cloudBlockReasons = u.blockReasons;
        cloudBlockedAt = u.blockedAt;
        return;
    }
    cloudObjectId.clear();
    shareUrl.clear();
    shareExpiresAt = 0;
    sharePassword = false;
    cloudBlock.clear();
    cloudBlockReasons.clear();
    cloudBlockedAt = 0;
}

std::optional<HistoryUpload> HistoryRecord::liveUploadWithHash(const QString& contentHash, qint64 now) const
{
    if (contentHash.isEmpty())
        return std::nullopt;
    for (qsizetype i = uploads.size() - 1; i >= 0; --i) {
        const HistoryUpload& u = uploads.at(i);
        if (u.contentHash == contentHash && u.isLiveAt(now))
            return u;
    }
    return std::nullopt;
}

void HistoryRecord::migrateLegacyUpload()
{
    if (!uploads.isEmpty() || cloudObjectId.isEmpty())
        return;
    HistoryUpload u;
    u.objectId = cloudObjectId;
    u.shareUrl = shareUrl;
    u.shareExpiresAt = shareExpiresAt;
    u.hasPassword = sharePassword;
    u.block = cloudBlock;
    u.blockReasons = cloudBlockReasons;
    u.blockedAt = cloudBlockedAt;
    u.createdAt = modifiedAt >= 1 ? modifiedAt : nowMs();
    uploads.append(u);
}

} // namespace kivrel
