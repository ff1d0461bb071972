#include "app/CloudUploads.h"

#include "history/HistoryRecord.h"
#include "net/ApiClient.h"
#include "net/cloud/CloudClient.h"
#include "net/cloud/CloudService.h"
#include "net/ui/CloudErrorText.h"
#include "ui/BusyCard.h"
#include "ui/Clipboard.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QLoggingCategory>

#include <algorithm>

namespace kivrel {

Q_LOGGING_CATEGORY(lcUploads, "kivrel.uploads")

namespace {

// Failures the user mends on the account page.
bool isAccountError(const QString& code)
{
    static const QStringList codes { QStringLiteral("not_signed_in"), QStringLiteral("not_subscribed"),
        QStringLiteral("read_only"), QStringLiteral("session_expired") };
    return codes.contains(code);
}

} // namespace

CloudUploads::CloudUploads(std::unique_ptr<cloud::ICloudService> given, account::IAccountService* account,
    Host host, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_service(std::move(given))
{
    if (!m_service && account) {
        m_api = std::make_unique<net::ApiClient>();
        m_client = std::make_unique<net::CloudClient>(m_api.get());
        m_service = std::make_unique<CloudService>(account, m_client.get(), m_host.expiryDays);
    }
    if (!m_service)
        return;
    connect(m_service.get(), &cloud::ICloudService::uploadStarted, this, &CloudUploads::onStarted);
    connect(m_service.get(), &cloud::ICloudService::progress, this, &CloudUploads::onProgress);
    connect(m_service.get(), &cloud::ICloudService::uploadFinished, this, &CloudUploads::onFinished);
}

CloudUploads::~CloudUploads()
{
    // The service goes before the client and the HTTP client it uses, and
    // reports nothing on the way out.
    if (m_service)
        m_service->disconnect(this);
    m_service.reset();
}

QString CloudUploads::imageContentHash(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()));
    hash.addData(QByteArray(QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height())));
    return QString::fromLatin1(hash.result().toHex());
}

void CloudUploads::applyResult(
    HistoryRecord& record, const cloud::UploadResult& result, const QString& contentHash, qint64 nowMs)
{
    if (!result.ok) {
        if (result.error == QLatin1String("cancelled") || result.error == QLatin1String("not_found"))
            return;
        record.uploadError = result.error;
        record.uploadErrorAt = nowMs;
        record.uploadErrorHash = contentHash;
        return;
    }
    if (HistoryUpload* known = record.findUpload(result.objectId)) {
        known->shareUrl = result.shareUrl;
        known->shareExpiresAt = result.expiresAt;
        known->hasPassword = false;
        known->state.clear();
        known->block.clear();
        known->blockReasons.clear();
        known->blockedAt = 0;
    } else {
        HistoryUpload entry;
        entry.objectId = result.objectId;
        entry.shareUrl = result.shareUrl;
        entry.shareExpiresAt = result.expiresAt;
        entry.createdAt = nowMs;
        entry.size = result.size;
        entry.name = result.name;
        entry.contentHash = contentHash;
        record.uploads.append(entry);
    }
    record.uploadError.clear();
    record.uploadErrorAt = 0;
    record.uploadErrorHash.clear();
}

void CloudUploads::shareImage(const QImage& image, const QString& historyUuid)
{
    if (image.isNull() || !m_service)
        return;
    if (m_service->isBusy()) {
        // The upload in flight goes on and keeps its card.
        qCWarning(lcUploads) << "云分享失败： busy";
        m_host.warn(tr("分享失败"), ui::cloudErrorText(QStringLiteral("busy"), 0));
        return;
    }
    const QImage out = m_host.outputImage ? m_host.outputImage(image) : image;
    const QString hash = imageContentHash(out);
    HistoryRecord record;
    if (!historyUuid.isEmpty() && m_host.findRecord && m_host.findRecord(historyUuid, &record)
        && reuseExistingUpload(record, hash))
        return;
    m_pendingUuid = historyUuid;
    m_pendingHash = hash;
    m_service->uploadImage(out, {});
}

bool CloudUploads::reuseExistingUpload(const HistoryRecord& record, const QString& contentHash)
{
    if (contentHash.isEmpty())
        return false;
    if (const std::optional<HistoryUpload> live
        = record.liveUploadWithHash(contentHash, QDateTime::currentMSecsSinceEpoch())) {
        showLink(live->shareUrl);
        return true;
    }
    const bool blocked
        = std::any_of(record.uploads.begin(), record.uploads.end(), [&](const HistoryUpload& upload) {
              return upload.contentHash == contentHash && !upload.block.isEmpty();
          });
    static const QStringList lasting { QStringLiteral("file_too_large"), QStringLiteral("content_blocked"),
        QStringLiteral("unsupported_type") };
    const bool refused = record.uploadErrorHash == contentHash && lasting.contains(record.uploadError);
    if (!blocked && !refused)
        return false;
    showFailure(blocked ? QStringLiteral("content_blocked") : record.uploadError);
    return true;
}

void CloudUploads::showLink(const QString& link)
{
    m_lastLink = link;
    ui::setClipboardText(link);
    ui::BusyCard* card = m_host.card();
    card->setCancellable(false);
    card->setSettingsVisible(false);
    card->showDone(tr("上传完成"), link);
    m_host.showCard(card);
}

void CloudUploads::showFailure(const QString& error)
{
    qCWarning(lcUploads).noquote() << QStringLiteral("云分享失败：") + u' ' + error;
    ui::BusyCard* card = m_host.card();
    card->setCancellable(false);
    card->setSettingsVisible(false);
    card->showFailed(tr("上传失败"), ui::cloudErrorText(error, 0));
    m_host.showCard(card);
    if (isAccountError(error))
        m_host.openAccountPage();
}

void CloudUploads::onStarted(const QString& name)
{
    ui::BusyCard* card = m_host.card();
    card->clearDone();
    card->setCancellable(true);
    card->setSettingsVisible(false);
    card->setText(tr("正在上传…"));
    card->setToolTip(name);
    card->setProgress(0);
    m_host.showCard(card);
}

void CloudUploads::onProgress(double fraction)
{
    ui::BusyCard* card = m_host.card();
    if (card->isVisible() && card->look() == ui::BusyCard::Look::Progress)
        card->setProgress(fraction);
}

void CloudUploads::onFinished(const cloud::UploadResult& result)
{
    const QString uuid = std::exchange(m_pendingUuid, {});
    const QString hash = std::exchange(m_pendingHash, {});
    if (m_host.updateHistory && !uuid.isEmpty()) {
        const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
        m_host.updateHistory(
            uuid, [result, hash, nowMs](HistoryRecord& record) { applyResult(record, result, hash, nowMs); });
    }
    if (result.ok) {
        showLink(result.shareUrl);
        return;
    }
    if (result.error == QLatin1String("cancelled")) {
        m_host.card()->hide();
        return;
    }
    showFailure(result.error);
}

} // namespace kivrel
