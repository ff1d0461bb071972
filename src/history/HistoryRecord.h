#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace kivrel {

// One cloud upload of a history record. Plain value.
struct HistoryUpload {
    QString objectId; // key of the entry within its record
    QString shareUrl;
    qint64 shareExpiresAt = 0; // ms since the epoch; below 1 never expires
    bool hasPassword = false;
    qint64 createdAt = 0; // ms since the epoch
    qint64 size = 0; // bytes uploaded
    QString name; // file name in the cloud
    QString contentHash;
    QString state; // "", "deleted" or "revoked"
    QString block; // "", "removed", "review", ...
    QStringList blockReasons;
    qint64 blockedAt = 0;

    // Has a link that works at `nowMs`.
    bool isLiveAt(qint64 nowMs) const;

    QJsonObject toJson() const;
    static HistoryUpload fromJson(const QJsonObject& object);

    friend bool operator==(const HistoryUpload&, const HistoryUpload&) = default;
};

// One entry of the capture history: a screenshot, a video, a GIF or a step
// guide. Plain value; every store operation reads and writes it through
// toJson()/fromJson(), which never fail.
struct HistoryRecord {
    qint64 id = 0;
    QDateTime createdAt;
    QString imageFile; // relative to the history folder
    // Content hash of the file `imageFile` names: records of identical
    // pictures name one file. Empty for pictures stored before hashing.
    QString imageHash;
    QString renderedFile; // relative to the history folder
    qint64 editedAt = 0; // ms; 0 = never edited
    qint32 displayId = 0;
    qint32 sourceW = -1;
    qint32 sourceH = -1;
    double dpr = 1.0;
    QRectF rect; // selection in logical pixels of the source image
    QString annotations = QStringLiteral("[]");
    QString seqCounter = QStringLiteral("{}");
    QStringList undoHistory;
    qint32 undoIndex = 0;
    QString action = QStringLiteral("copy");
    QString uuid;
    qint64 modifiedAt = 0; // ms
    QString deviceId;
    QStringList tags;
    bool favorite = false;
    QString note;
    QString sourceApp;
    QString sourceTitle;
    QString sourceUrl;
    qint32 outW = -1;
    qint32 outH = -1;
    QString savedPath;
    QList<HistoryUpload> uploads; // oldest first
    // Upload summary: the newest upload without a state.
    QString cloudObjectId;
    QString shareUrl;
    qint64 shareExpiresAt = 0;
    bool sharePassword = false;
    QString uploadError;
    qint64 uploadErrorAt = 0;
    QString uploadErrorHash;
    QString cloudBlock;
    QStringList cloudBlockReasons;
    qint64 cloudBlockedAt = 0;
    QString ocrText;
    QString ocrState; // "", "done" or "failed"
    QString kind; // "" for a screenshot, else "video", "gif" or "steps"
    QString mediaPath;
    QString projectPath;
    QString ownedDir;
    qint64 durationMs = 0;
    qint32 stepCount = 0;

    // A recording, GIF or guide rather than a screenshot.
    bool isMedia() const { return !kind.isEmpty() && kind != QLatin1String("image"); }
    // "image" for a screenshot, else the kind.
    QString kindName() const { return isMedia() ? kind : QStringLiteral("image"); }
    // The record's time in ms: the later of the edit time and the capture
    // time, for a recording its capture time.
    qint64 activityMs() const;

    QJsonObject toJson() const;
    static HistoryRecord fromJson(const QJsonObject& object);

    HistoryUpload* findUpload(const QString& objectId);
    const HistoryUpload* findUpload(const QString& objectId) const;
    void addUpload(const HistoryUpload& upload);
    bool removeUpload(const QString& objectId);
    void syncUploadSummary();
    std::optional<HistoryUpload> liveUploadWithHash(const QString& contentHash, qint64 nowMs) const;
    void migrateLegacyUpload();
};

} // namespace kivrel
