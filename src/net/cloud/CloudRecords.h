#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace kivrel::cloud {

// The outcome of one upload or re-share job.
struct UploadResult {
    bool ok = false;
    QString error;
    QString shareUrl;
    qint64 expiresAt = 0; // ms since the epoch; 0: the link never expires (and on failure)
    QString name;
    QString objectId;
    qint64 size = 0; // bytes uploaded; 0 for a re-share
};

// A requested change of one share link. The defaults ask for no change.
struct ShareUpdate {
    bool changeExpiry = false;
    bool neverExpires = false;
    int expiresInDays = 0; // used when expiresAt is below 1
    qint64 expiresAt = 0; // seconds since the epoch; 1 or more wins over expiresInDays
    int passwordMode = 0; // 0 keep, 1 set `password`, 2 remove
    QString password;
};

// The outcome of updateShare.
struct ShareUpdateResult {
    bool ok = false;
    QString error;
    QString shareId;
    qint64 expiresAt = 0; // ms since the epoch; 0: no expiry or none reported
    bool hasPassword = false;
};

// One cloud object of the signed-in account, with its current share link
// (the first one neither disabled nor expired when the list was read).
struct CloudItem {
    QString id;
    QString name;
    QString contentType;
    qint64 size = 0;
    QDateTime createdAt;
    QString shareId;
    QString shareUrl;
    QDateTime shareExpiresAt; // invalid: never expires
    bool hasPassword = false;
    int views = 0;
    QString blockState;
    QStringList blockCategories;
    QDateTime blockedAt;

    bool operator==(const CloudItem&) const = default;
};

// A notice that an object's link was taken down.
struct TakedownNotice {
    QString objectId;
    QString name;
    QStringList categories;
    qint64 at = 0; // ms since the epoch

    bool operator==(const TakedownNotice&) const = default;
};

} // namespace kivrel::cloud

Q_DECLARE_METATYPE(kivrel::cloud::UploadResult)
Q_DECLARE_METATYPE(kivrel::cloud::ShareUpdateResult)
