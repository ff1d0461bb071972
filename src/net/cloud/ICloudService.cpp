#include "net/cloud/ICloudService.h"

namespace kivrel::cloud {

void ICloudService::uploadFileWithFrames(const QString& path, const QString& name, const QList<QByteArray>&)
{
    uploadFile(path, name);
}

void ICloudService::uploadPng(const QByteArray& png, const QString& name)
{
    uploadImage(QImage::fromData(png, "PNG"), name);
}

void ICloudService::reshare(const QString& objectId, const QString& name)
{
    UploadResult result;
    result.error = QStringLiteral("not_found");
    result.name = name;
    result.objectId = objectId;
    Q_EMIT uploadFinished(result);
}

void ICloudService::updateShare(const QString& shareId, const ShareUpdate&)
{
    ShareUpdateResult result;
    result.error = QStringLiteral("not_supported");
    result.shareId = shareId;
    Q_EMIT shareUpdated(result);
}

void ICloudService::revokeShare(const QString& shareId)
{
    Q_EMIT shareRevoked(shareId, false, QStringLiteral("not_supported"));
}

void ICloudService::renameItem(const QString& objectId, const QString& name)
{
    Q_EMIT itemRenamed(objectId, name, false, QStringLiteral("not_supported"));
}

} // namespace kivrel::cloud
