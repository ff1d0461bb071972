#pragma once

#include "devtools/cloud/CloudDevServer.h"
#include "devtools/cloud/DevSha256.h"

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace kivrel::devtools {

class DevAccountRoutes;

// A request body on its way to disk: written to a file of the private
// folder with its SHA-256 taken as the bytes arrive.
class DevBodyStream {
public:
    DevBodyStream(const QString& path, qint64 expected);
    // Removes the file unless a route kept it.
    ~DevBodyStream();
    void keep() { m_kept = true; }
    // False once writing failed.
    bool write(const char* data, qint64 size);
    qint64 received() const { return m_received; }
    qint64 expected() const { return m_expected; }
    bool failed() const { return m_failed; }
    // Closes the file; the hash of all bytes written, in hex.
    QByteArray finish();
    QString path() const { return m_file.fileName(); }

    // Misbehaviour set for this body: Reset or Stall once `faultAfter`
    // bytes arrived.
    DevFault fault = DevFault::None;
    qint64 faultAfter = 0;

private:
    QFile m_file;
    DevSha256 m_hash;
    qint64 m_expected = 0;
    qint64 m_received = 0;
    bool m_failed = false;
    bool m_kept = false;
};

// One share link of an object as the server keeps it.
struct DevShare {
    QString id;
    QString objectId;
    qint64 expiresAt = 0; // seconds; 0: never
    QByteArray passwordHash; // SHA-256 of salt and password; empty: none
    QByteArray salt;
    bool disabled = false;
    int views = 0;
};

// One cloud object as the server keeps it.
struct DevObject {
    QString id;
    QString owner;
    QString name;
    QString contentType;
    qint64 size = 0;
    qint64 createdAt = 0;
    bool multipart = false;
    bool complete = false;
    QStringList files; // the content once complete, in order
    QByteArray sha256; // hex, of the content once complete
    struct Part {
        QString file;
        qint64 size = 0;
        QByteArray etag;
    };
    QMap<int, Part> parts;
    // The whole content's hash over parts 1 .. hashedThrough, taken as they
    // are stored in order; null once a part taken into it was replaced.
    std::shared_ptr<DevPartsHash> running;
    int hashedThrough = 0;
    int frames = 0;
    QString blockState;
    QStringList blockCategories;
    qint64 blockedAt = 0;
    bool underReview = false;
};

// The cloud routes of the development server: objects created, uploaded in
// one piece or in parts (bodies streamed to a private folder, SHA-256 on the
// fly), completed, given preview frames, shared, listed, renamed and
// deleted; share links served at /s/<id>; and a /dev page that blocks,
// expires or takes down an object by hand. Thread-safe.
class DevCloudRoutes {
public:
    struct Limits {
        qint64 singleLimitBytes = 32 * 1024 * 1024; // below: single upload
        qint64 partSizeBytes = 25 * 1024 * 1024; // named to the client
        qint64 maxPartBytes = 64 * 1024 * 1024; // largest part accepted
        qint64 maxBytes = 4LL * 1024 * 1024 * 1024;
        qint64 quotaBytes = 10LL * 1024 * 1024 * 1024;
    };

    explicit DevCloudRoutes(DevAccountRoutes* accounts);
    ~DevCloudRoutes();

    // Whether `head` (a request whose body has not been read) has its body
    // streamed to disk; then openBody() gives the stream.
    bool streams(const DevRequest& head) const;
    std::unique_ptr<DevBodyStream> openBody(const DevRequest& head);
    // Answers `request` when it is a cloud route; false otherwise. `body` is
    // the stream of a streamed request, else null.
    bool handle(const DevRequest& request, DevBodyStream* body, const QString& baseUrl, DevReply* reply);

    // A fault while a streamed body arrives: after `afterBytes` of the body
    // of `times` streamed requests (0: all) once `skip` more went through
    // untouched, Reset or Stall.
    void setBodyFault(DevFault fault, qint64 afterBytes, int times = 1, int skip = 0);
    // The reply (or fault) of the next `reply.times` requests (0: all) of
    // one action on any object: "content", "parts", "complete", "frames",
    // "share", "rename" or "delete".
    void setActionReply(const QByteArray& action, const DevReply& reply);
    // Forgets every object, share, notice and fault; limits back to their
    // defaults.
    void reset();

    void setLimits(const Limits& limits);
    Limits limits() const;
    // Categories refusing a share of an object ("content_blocked"); empty
    // categories: allowed. Null: none refused.
    void setShareBlocker(std::function<QStringList(const DevObject&)> blocker);
    void setUnderReview(const QString& objectId, bool underReview);
    bool block(const QString& objectId, const QStringList& categories);
    bool expire(const QString& objectId);
    bool takeDown(const QString& objectId, const QStringList& categories);

    // The live objects (all owners) and shares.
    QList<DevObject> objects() const;
    QList<DevShare> shares() const;
    // Files in the private folder (content, parts and unfinished bodies).
    QStringList storedFiles() const;

private:
    DevReply objectsRoute(const DevRequest& request, DevBodyStream* body, const QString& owner,
        const QString& baseUrl, const QList<QByteArray>& segments);
    DevReply sharesRoute(
        const DevRequest& request, const QString& owner, const QString& baseUrl, const QByteArray& shareId);
    DevReply serveShare(const DevRequest& request, const QByteArray& shareId);
    DevReply devPage(const DevRequest& request);
    QJsonObject shareJson(const DevShare& share, const QString& baseUrl) const;
    QJsonObject objectJson(const DevObject& object, const QString& baseUrl) const;
    qint64 usedBytes(const QString& owner) const;
    void removeObject(const QString& id);
    QString newFile(const QString& stem);

    DevAccountRoutes* m_accounts;
    mutable QMutex m_mutex;
    std::unique_ptr<QTemporaryDir> m_folder;
    Limits m_limits;
    QHash<QString, DevObject> m_objects;
    QStringList m_order; // object ids, oldest first
    QHash<QString, DevShare> m_shares;
    QHash<QString, QList<QJsonObject>> m_notices; // by owner
    std::function<QStringList(const DevObject&)> m_shareBlocker;
    DevFault m_bodyFault = DevFault::None;
    qint64 m_bodyFaultAfter = 0;
    int m_bodyFaultTimes = 0;
    int m_bodyFaultSkip = 0;
    QHash<QByteArray, DevReply> m_actionReplies;
    quint64 m_serial = 0;
};

} // namespace kivrel::devtools
