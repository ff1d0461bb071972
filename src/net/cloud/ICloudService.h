#pragma once

#include "net/cloud/CloudRecords.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

namespace kivrel::cloud {

// Uploads to the cloud, share links and the account's list of cloud
// objects. Every operation returns at once; its outcome arrives as a
// signal, on the GUI thread. Failures travel as short codes.
class ICloudService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isBusy() const = 0;
    virtual void uploadImage(const QImage& image, const QString& name) = 0;
    // An image already encoded as PNG, sent as uploadImage sends one; an
    // encoding takes long for a large picture, so callers make it on a
    // worker. Without its own support the PNG is decoded for uploadImage.
    virtual void uploadPng(const QByteArray& png, const QString& name);
    virtual void uploadFile(const QString& path, const QString& name) = 0;
    // Without its own support the frames are dropped.
    virtual void uploadFileWithFrames(
        const QString& path, const QString& name, const QList<QByteArray>& frames);
    virtual void cancel() = 0;
    virtual void reshare(const QString& objectId, const QString& name);
    virtual void updateShare(const QString& shareId, const ShareUpdate& update);
    virtual void revokeShare(const QString& shareId);
    virtual void renameItem(const QString& objectId, const QString& name);
    // The item list as last fetched. After a change answered as done
    // (a rename, a removal, a link's update or revoke) the service fetches
    // it again and drops lists asked before: a list published after the
    // change's signal holds the change.
    virtual QList<CloudItem> items() const = 0;
    virtual QList<TakedownNotice> takedownNotices() const { return {}; }
    virtual void refreshItems() = 0;
    virtual void removeItem(const QString& objectId) = 0;

Q_SIGNALS:
    void progress(double fraction);
    void uploadStarted(const QString& name);
    void uploadFinished(const kivrel::cloud::UploadResult& result);
    void itemsChanged();
    void shareUpdated(const kivrel::cloud::ShareUpdateResult& result);
    void shareRevoked(const QString& shareId, bool ok, const QString& error);
    void itemRemoved(const QString& objectId, bool ok, const QString& error);
    void itemRenamed(const QString& objectId, const QString& name, bool ok, const QString& error);
};

} // namespace kivrel::cloud
