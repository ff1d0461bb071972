#include "history/HistoryRecord.h"

#include "history/RecordReader.h"

#include <QJsonArray>

namespace kivrel {

namespace {

// Reads a Qt JSON object for the shared reading rules.
class QtObject {
public:
    explicit QtObject(const QJsonObject& object)
        : m_object(object)
    { }
    std::optional<double> number(QLatin1String key) const
    {
        const QJsonValue value = m_object.value(key);
        return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
    }
    std::optional<QString> text(QLatin1String key) const
    {
        const QJsonValue value = m_object.value(key);
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    }
    std::optional<bool> boolean(QLatin1String key) const
    {
        const QJsonValue value = m_object.value(key);
        return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
    }
    QStringList texts(QLatin1String key) const
    {
        QStringList texts;
        const QJsonArray array = m_object.value(key).toArray();
        texts.reserve(array.size());
        for (const QJsonValue& value : array)
            texts.append(value.toString());
        return texts;
    }
    template <class F> void objects(QLatin1String key, F f) const
    {
        const QJsonArray array = m_object.value(key).toArray();
        for (const QJsonValue& value : array)
            f(QtObject(value.toObject()));
    }

private:
    QJsonObject m_object;
};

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
    return !shareUrl.isEmpty() && state.isEmpty() && block.isEmpty()
        && (shareExpiresAt < 1 || shareExpiresAt > now);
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

HistoryUpload HistoryUpload::fromJson(const QJsonObject& object)
{
    return history::readUpload(QtObject(object));
}

qint64 HistoryRecord::activityMs() const
{
    const qint64 created = createdAt.isValid() ? createdAt.toMSecsSinceEpoch() : 0;
    // A recording keeps the time it was made: its edits live beside it and
    // do not make it a new recording.
    if (kind == QLatin1String("video"))
        return created;
    return editedAt > created ? editedAt : created;
}

QJsonObject HistoryRecord::toJson() const
{
    QJsonObject o;
    o.insert(QLatin1String("id"), double(id));
    o.insert(QLatin1String("createdAt"), double(createdAt.isValid() ? createdAt.toMSecsSinceEpoch() : 0));
    o.insert(QLatin1String("imageFile"), imageFile);
    if (!imageHash.isEmpty())
        o.insert(QLatin1String("imageHash"), imageHash);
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

HistoryRecord HistoryRecord::fromJson(const QJsonObject& object)
{
    return history::readRecord(QtObject(object));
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
