#pragma once

// The one set of rules for reading a history record or upload from a JSON
// object, for any JSON library. `Object` offers:
//   std::optional<double> number(QLatin1String key) const;  // numbers only
//   std::optional<QString> text(QLatin1String key) const;   // strings only
//   std::optional<bool> boolean(QLatin1String key) const;   // booleans only
//   QStringList texts(QLatin1String key) const;  // array elements as text ("" for non-strings)
//   template <class F> void objects(QLatin1String key, F f) const; // f(Object) per element
// (non-object elements are handed on as empty objects).

#include "history/HistoryRecord.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <limits>

namespace kivrel::history {

// A number cut toward zero; missing, non-numeric and non-finite values give
// 0 and values beyond the 64-bit range are held at its ends.
inline qint64 toInt64(std::optional<double> number)
{
    const double value = number.value_or(0.0);
    if (!std::isfinite(value))
        return 0;
    constexpr double kLimit = 9.2233720368547758e18; // 2^63
    if (value >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (value <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

// A whole number within the 32-bit range, else 0.
inline qint32 toInt32(std::optional<double> number)
{
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number
        || *number < double(std::numeric_limits<qint32>::min())
        || *number > double(std::numeric_limits<qint32>::max()))
        return 0;
    return static_cast<qint32>(*number);
}

// Creation times (ms) with their local date-times, each worked out once: a
// conversion to local time costs a system call. `earlier` holds what a last
// load worked out, `current` gathers the times of this one.
struct LocalTimes {
    QHash<qint64, QDateTime> earlier;
    QHash<qint64, QDateTime> current;

    QDateTime at(qint64 ms)
    {
        const auto known = earlier.constFind(ms);
        const QDateTime time = known != earlier.constEnd() ? *known : QDateTime::fromMSecsSinceEpoch(ms);
        current.insert(ms, time);
        return time;
    }
};

template <class Object> HistoryUpload readUpload(const Object& o)
{
    HistoryUpload u;
    u.objectId = o.text(QLatin1String("objectId")).value_or(QString());
    u.shareUrl = o.text(QLatin1String("shareUrl")).value_or(QString());
    u.shareExpiresAt = toInt64(o.number(QLatin1String("shareExpiresAt")));
    u.hasPassword = o.boolean(QLatin1String("hasPassword")).value_or(false);
    u.createdAt = toInt64(o.number(QLatin1String("createdAt")));
    u.size = toInt64(o.number(QLatin1String("size")));
    u.name = o.text(QLatin1String("name")).value_or(QString());
    u.contentHash = o.text(QLatin1String("contentHash")).value_or(QString());
    u.state = o.text(QLatin1String("state")).value_or(QString());
    u.block = o.text(QLatin1String("block")).value_or(QString());
    u.blockReasons = o.texts(QLatin1String("blockReasons"));
    u.blockedAt = toInt64(o.number(QLatin1String("blockedAt")));
    return u;
}

template <class Object> HistoryRecord readRecord(const Object& o, LocalTimes* localTimes = nullptr)
{
    const auto text = [&o](const char* key) { return o.text(QLatin1String(key)).value_or(QString()); };
    const auto int64 = [&o](const char* key) { return toInt64(o.number(QLatin1String(key))); };
    const auto int32 = [&o](const char* key) { return toInt32(o.number(QLatin1String(key))); };
    const auto real
        = [&o](const char* key, double fallback) { return o.number(QLatin1String(key)).value_or(fallback); };

    HistoryRecord r;
    r.id = int64("id");
    const qint64 createdMs = int64("createdAt");
    r.createdAt = localTimes ? localTimes->at(createdMs) : QDateTime::fromMSecsSinceEpoch(createdMs);
    r.imageFile = text("imageFile");
    r.imageHash = text("imageHash");
    r.renderedFile = text("renderedFile");
    r.editedAt = int64("editedAt");
    r.displayId = int32("displayId");
    r.sourceW = int32("sourceW");
    r.sourceH = int32("sourceH");
    r.dpr = real("dpr", 1.0);
    r.rect = QRectF(real("rectX", 0), real("rectY", 0), real("rectW", 0), real("rectH", 0));
    r.annotations = o.text(QLatin1String("annotations")).value_or(QStringLiteral("[]"));
    r.seqCounter = o.text(QLatin1String("seqCounter")).value_or(QStringLiteral("{}"));
    r.undoHistory = o.texts(QLatin1String("undoHistory"));
    r.undoIndex = int32("undoIndex");
    r.action = o.text(QLatin1String("action")).value_or(QStringLiteral("copy"));
    r.uuid = text("uuid");
    r.modifiedAt = int64("modifiedAt");
    r.deviceId = text("deviceId");
    const QStringList tags = o.texts(QLatin1String("tags"));
    QSet<QString> seenTags; // keeps de-duplication linear in the number of tags
    seenTags.reserve(tags.size());
    for (const QString& value : tags) {
        const QString tag = value.trimmed();
        if (!tag.isEmpty() && !seenTags.contains(tag)) {
            seenTags.insert(tag);
            r.tags.append(tag);
        }
    }
    r.favorite = o.boolean(QLatin1String("favorite")).value_or(false);
    r.note = text("note");
    r.sourceApp = text("sourceApp");
    r.sourceTitle = text("sourceTitle");
    r.sourceUrl = text("sourceUrl");
    r.outW = int32("outW");
    r.outH = int32("outH");
    r.savedPath = text("savedPath");
    o.objects(QLatin1String("uploads"), [&r](const Object& element) {
        HistoryUpload upload = readUpload(element);
        if (!upload.objectId.isEmpty())
            r.uploads.append(std::move(upload));
    });
    r.cloudObjectId = text("cloudObjectId");
    r.shareUrl = text("shareUrl");
    r.shareExpiresAt = int64("shareExpiresAt");
    r.sharePassword = o.boolean(QLatin1String("sharePassword")).value_or(false);
    r.uploadError = text("uploadError");
    r.uploadErrorAt = int64("uploadErrorAt");
    r.uploadErrorHash = text("uploadErrorHash");
    r.cloudBlock = text("cloudBlock");
    r.cloudBlockReasons = o.texts(QLatin1String("cloudBlockReasons"));
    r.cloudBlockedAt = int64("cloudBlockedAt");
    r.ocrText = text("ocrText");
    r.ocrState = text("ocrState");
    r.kind = text("kind");
    if (r.kind == QLatin1String("image"))
        r.kind.clear();
    r.mediaPath = text("mediaPath");
    r.projectPath = text("projectPath");
    r.ownedDir = text("ownedDir");
    r.durationMs = int64("durationMs");
    r.stepCount = int32("stepCount");
    r.migrateLegacyUpload();
    return r;
}

} // namespace kivrel::history
