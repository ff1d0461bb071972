#include "app/CloudUploads.h"

#include "app/CloudUploadContent.h"
#include "history/HistoryRecord.h"
#include "net/ApiClient.h"
#include "net/cloud/CloudClient.h"
#include "net/cloud/CloudService.h"
#include "net/cloud/UploadFrames.h"
#include "net/ui/CloudErrorText.h"
#include "platform/ThreadPlacement.h"
#include "ui/AppIcon.h"
#include "ui/BusyCard.h"
#include "ui/Clipboard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <optional>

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

bool isImageKind(const QString& kind)
{
    return kind.isEmpty() || kind == QLatin1String("image");
}

// The workers of the uploads: hashes, PNGs, guide PDFs and reads of the
// history take long, and in Qt's shared pool the GUI thread's painting,
// which Qt splits into that pool, would wait behind them. Work still
// running when the application goes is waited for: image writing must not
// outlive Qt.
QThreadPool& uploadsPool()
{
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(2);
        qAddPostRoutine([] { uploadsPool().waitForDone(); });
        return created;
    }();
    return *pool;
}

// A tool tip shows markup in a text that looks like it; names from files
// and servers are shown as they are.
QString plainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? QStringLiteral("<qt>%1</qt>").arg(text.toHtmlEscaped()) : text;
}

} // namespace

// What a record's share is made from, worked out off the GUI thread.
struct CloudUploads::Prepared {
    QString hash;
    QImage image; // the output image of a screenshot or a shared picture
    // The stored record of a picture's or a file's share, when it has one.
    std::optional<HistoryRecord> record;
};

CloudUploads::CloudUploads(std::unique_ptr<cloud::ICloudService> given, account::IAccountService* account,
    Host host, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_service(std::move(given))
{
    m_privateDir = !m_host.privateDir.isEmpty()
        ? m_host.privateDir
        : QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/uploads");
    // Guide PDFs and files handed over for one upload are screen pictures:
    // kept where only the user reads them, and gone at the next start when
    // a crash or a kill left them.
    if (uploadcontent::preparePrivateFolder(m_privateDir)) {
        if (const int swept = uploadcontent::sweepPrivateFolder(m_privateDir))
            qCInfo(lcUploads) << "removed" << swept << "upload files left by an earlier run";
    } else {
        qCWarning(lcUploads).noquote() << "the private upload folder cannot be made:" << m_privateDir;
    }
    m_progressTimer.setSingleShot(true);
    connect(&m_progressTimer, &QTimer::timeout, this, &CloudUploads::showProgress);
    m_trayDoneTimer.setSingleShot(true);
    m_trayDoneTimer.setInterval(kTrayDoneMs);
    connect(&m_trayDoneTimer, &QTimer::timeout, this, [this] {
        if (m_trayDone)
            setTrayUpload(-1.0, false);
    });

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
    deleteTempFile();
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

QString CloudUploads::trayToolTip(double progress, bool done)
{
    if (progress < 0 && !done)
        return QStringLiteral("Kivrel");
    if (done)
        return tr("Kivrel · 上传完成");
    return tr("Kivrel · 正在上传 %1%").arg(std::lround(std::clamp(progress, 0.0, 1.0) * 100.0));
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

bool CloudUploads::isBusy() const
{
    return m_preparing || (m_service && m_service->isBusy());
}

template <typename T>
void CloudUploads::offGuiThread(
    std::function<T()> work, std::function<void(T)> then, std::function<void(const T&)> dropped)
{
    m_preparing = true;
    const quint64 number = ++m_preparation;
    const QPointer<CloudUploads> guard(this);
    // A long hash or PNG: off the GUI thread's processor too.
    platform::startOffThisProcessor(uploadsPool(),
        [work = std::move(work), then = std::move(then), dropped = std::move(dropped), guard, number] {
            T value = work();
            // The guard is read on the GUI thread only, where this object
            // lives and ends.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard, number, then, dropped, value = std::move(value)] {
                    if (!guard || guard->m_preparation != number) {
                        if (dropped)
                            dropped(value);
                        return;
                    }
                    guard->m_preparing = false;
                    then(value);
                },
                Qt::QueuedConnection);
        });
}

void CloudUploads::shareImage(const QImage& image, const QString& historyUuid)
{
    if (image.isNull() || !m_service)
        return;
    if (isBusy()) {
        reportBusy();
        return;
    }
    onStarted({});
    // The output options and the hash each pass over every pixel of the
    // picture, and its record is looked up in the whole history: none of
    // it on the GUI thread.
    const OutputOptions options = m_host.outputOptions ? m_host.outputOptions() : OutputOptions();
    const std::function<bool(const QString&, HistoryRecord*)> find = m_host.findRecord;
    offGuiThread<Prepared>(
        [image, options, historyUuid, find] {
            Prepared prepared;
            prepared.image = applyOutputOptions(image, options);
            prepared.hash = imageContentHash(prepared.image);
            HistoryRecord record;
            if (!historyUuid.isEmpty() && find && find(historyUuid, &record))
                prepared.record = std::move(record);
            return prepared;
        },
        [this, historyUuid](const Prepared& prepared) {
            if (prepared.record && reuseExistingUpload(*prepared.record, prepared.hash, nullptr))
                return;
            m_pendingUuid = historyUuid;
            m_pendingHash = prepared.hash;
            uploadPicture(prepared.image);
        });
}

void CloudUploads::uploadPicture(const QImage& image)
{
    // A large picture's PNG takes long to make.
    offGuiThread<QByteArray>([image] { return CloudService::encodePng(image); },
        [this](const QByteArray& png) { m_service->uploadPng(png, {}); });
}

void CloudUploads::shareFile(const QString& path, bool deleteAfter, const QString& historyUuid)
{
    if (!m_service || isBusy()) {
        if (deleteAfter)
            QFile::remove(path);
        if (m_service)
            reportBusy();
        return;
    }
    QString source = path;
    if (deleteAfter) {
        // The file is this upload's own: it waits in the private folder,
        // where a crash leaves it only until the next start.
        const QString moved = uploadcontent::moveIntoPrivateFolder(path, m_privateDir);
        if (moved.isEmpty())
            qCWarning(lcUploads).noquote() << "the upload file stays where it is:" << path;
        else
            source = moved;
        m_tempFile = source;
    }
    m_pendingUuid = historyUuid;
    const QString name = deleteAfter
        ? tr("Kivrel 录屏 %1.%2")
              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")),
                  QFileInfo(path).suffix())
        : QString();
    onStarted(name.isEmpty() ? QFileInfo(path).fileName() : name);
    // A recording's hash reads 16 MiB, and its record is looked up in the
    // whole history: neither on the GUI thread.
    const std::function<bool(const QString&, HistoryRecord*)> find = m_host.findRecord;
    offGuiThread<Prepared>(
        [source, historyUuid, find] {
            Prepared prepared;
            prepared.hash = uploadcontent::fileContentHash(source);
            HistoryRecord record;
            if (!historyUuid.isEmpty() && find && find(historyUuid, &record))
                prepared.record = std::move(record);
            return prepared;
        },
        [this, source, name](const Prepared& prepared) {
            const QString& hash = prepared.hash;
            m_pendingHash = hash;
            if (prepared.record && reuseExistingUpload(*prepared.record, hash, nullptr)) {
                m_pendingUuid.clear();
                m_pendingHash.clear();
                deleteTempFile();
                return;
            }
            uploadMediaFile(source, name);
        });
}

void CloudUploads::shareHistoryRecords(const QList<HistoryRecord>& records)
{
    if (records.isEmpty() || !m_service)
        return;
    if (isBusy() || !m_queue.isEmpty()) {
        reportBusy();
        return;
    }
    m_queue = records;
    m_links.clear();
    startNextShare();
}

void CloudUploads::startNextShare()
{
    if (m_queue.isEmpty()) {
        if (!m_links.isEmpty()) {
            const QStringList links = std::exchange(m_links, {});
            ui::setClipboardText(links.join(u'\n'));
            showCloudDone(links);
        }
        return;
    }
    const HistoryRecord record = m_queue.takeFirst();
    const std::function<QImage(const HistoryRecord&)> render = m_host.renderRecord;
    offGuiThread<Prepared>(
        [record, render] {
            Prepared prepared;
            if (isImageKind(record.kind)) {
                prepared.image = render ? render(record) : QImage();
                prepared.hash = imageContentHash(prepared.image);
            } else if (record.kind == QLatin1String("steps")) {
                prepared.hash = uploadcontent::guideContentHash(record.mediaPath);
            } else {
                prepared.hash = uploadcontent::fileContentHash(record.mediaPath);
            }
            return prepared;
        },
        [this, record](const Prepared& prepared) { continueShare(record, prepared); });
}

void CloudUploads::continueShare(const HistoryRecord& record, const Prepared& prepared)
{
    QString link;
    if (reuseExistingUpload(record, prepared.hash, &link)) {
        // A refusal has ended the batch already.
        if (!link.isEmpty()) {
            m_links.append(link);
            startNextShare();
        }
        return;
    }
    m_pendingUuid = record.uuid;
    m_pendingHash = prepared.hash;
    // The same content in the cloud with a link that expired or was
    // revoked gets a new link, not a second copy.
    if (!prepared.hash.isEmpty()) {
        for (auto it = record.uploads.crbegin(); it != record.uploads.crend(); ++it) {
            if (it->contentHash == prepared.hash && it->state != QLatin1String("deleted")
                && !it->objectId.isEmpty() && it->block.isEmpty()) {
                m_reshareRecord = record;
                m_reshareObjectId = it->objectId;
                m_reshareActive = true;
                m_service->reshare(it->objectId, {});
                return;
            }
        }
    }
    if (isImageKind(record.kind)) {
        if (!prepared.image.isNull()) {
            uploadPicture(prepared.image);
            return;
        }
    } else if (record.kind == QLatin1String("steps")) {
        if (QFileInfo(record.mediaPath).isDir()) {
            const QString dir = record.mediaPath;
            const QString privateDir = m_privateDir;
            onStarted(QFileInfo(dir).fileName());
            offGuiThread<uploadcontent::GuidePdf>(
                [dir, privateDir] {
                    return uploadcontent::makeGuidePdf(dir, privateDir, QDateTime::currentMSecsSinceEpoch());
                },
                [this, dir](const uploadcontent::GuidePdf& pdf) {
                    if (!pdf.error.isEmpty()) {
                        qCWarning(lcUploads).noquote() << "the guide cannot be shared:" << dir << pdf.reason;
                        finishWith(pdf.error);
                        return;
                    }
                    m_tempFile = pdf.path;
                    m_service->uploadFileWithFrames(pdf.path, pdf.title + QStringLiteral(".pdf"), pdf.frames);
                },
                // Cancelled while it was made: the PDF goes at once.
                [](const uploadcontent::GuidePdf& pdf) {
                    if (!pdf.path.isEmpty())
                        QFile::remove(pdf.path);
                });
            return;
        }
    } else if (QFileInfo(record.mediaPath).isFile()) {
        // The record's own file is never removed after its upload.
        m_tempFile.clear();
        uploadMediaFile(record.mediaPath, QFileInfo(record.mediaPath).fileName());
        return;
    }
    // The record's files are gone: it is left out.
    qCInfo(lcUploads) << "history record" << record.uuid << "has nothing to share; skipped";
    m_pendingUuid.clear();
    m_pendingHash.clear();
    startNextShare();
}

void CloudUploads::uploadMediaFile(const QString& path, const QString& name)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool isVideo = suffix == QLatin1String("mp4") || suffix == QLatin1String("m4v");
    if (!isVideo && suffix != QLatin1String("gif")) {
        m_service->uploadFile(path, name);
        return;
    }
    onStarted(name.isEmpty() ? QFileInfo(path).fileName() : name);
    if (m_host.uploadFrames) {
        uploadWithFrames(path, name, isVideo, m_host.uploadFrames(path, isVideo));
        return;
    }
    offGuiThread<QList<QByteArray>>(
        [path, isVideo] {
            return isVideo ? app::uploadFramesFromVideo(path, uploadcontent::kMediaFrames)
                           : app::uploadFramesFromGif(path, uploadcontent::kMediaFrames);
        },
        [this, path, name, isVideo](
            const QList<QByteArray>& frames) { uploadWithFrames(path, name, isVideo, frames); });
}

void CloudUploads::uploadWithFrames(
    const QString& path, const QString& name, bool isVideo, QList<QByteArray> frames)
{
    // A GIF may go without stills; a video the server shows by them.
    if (isVideo && frames.isEmpty()) {
        finishWith(QStringLiteral("frames_required"), name);
        return;
    }
    m_service->uploadFileWithFrames(path, name, frames);
}

bool CloudUploads::reuseExistingUpload(const HistoryRecord& record, const QString& contentHash, QString* link)
{
    if (contentHash.isEmpty())
        return false;
    if (const std::optional<HistoryUpload> live
        = record.liveUploadWithHash(contentHash, QDateTime::currentMSecsSinceEpoch())) {
        m_lastShare = { live->shareUrl, live->shareExpiresAt, live->hasPassword, record.uuid };
        if (link) {
            *link = live->shareUrl;
        } else {
            ui::setClipboardText(live->shareUrl);
            showCloudDone({ live->shareUrl });
        }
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
    endBatch();
    finishWith(blocked ? QStringLiteral("content_blocked") : record.uploadError);
    return true;
}

void CloudUploads::showCloudDone(const QStringList& links)
{
    if (links.isEmpty())
        return;
    m_cardCopyText = links.join(u'\n');
    const bool one = links.size() == 1;
    ui::BusyCard* card = m_host.card();
    card->setCancellable(false);
    card->setSettingsVisible(one && links.front() == m_lastShare.url);
    card->setToolTip({});
    if (one)
        card->showDone(tr("上传完成"), links.front());
    else
        card->showDone(tr("%1 个文件上传完成").arg(links.size()), tr("%1 条链接已复制").arg(links.size()));
    m_host.showCard(card);
    setTrayUpload(1.0, true);
    m_trayDoneTimer.start();
}

void CloudUploads::showFailure(const QString& error)
{
    ui::BusyCard* card = m_host.card();
    card->setCancellable(false);
    card->setSettingsVisible(false);
    card->setToolTip({});
    card->showFailed(tr("上传失败"), ui::cloudErrorText(error, 0));
    m_host.showCard(card);
    if (isAccountError(error))
        m_host.openAccountPage();
}

void CloudUploads::reportBusy()
{
    // The upload in flight goes on with its card and its record; a batch
    // that was running stops after it.
    endBatch();
    qCWarning(lcUploads) << "云分享失败： busy";
    const QString text = ui::cloudErrorText(QStringLiteral("busy"), 0);
    if (QSystemTrayIcon* tray = m_host.tray ? m_host.tray() : nullptr)
        tray->showMessage(tr("分享失败"), text, QSystemTrayIcon::Warning, kTrayMessageMs);
    else
        m_host.warn(tr("分享失败"), text);
}

void CloudUploads::cancel()
{
    if (m_preparing) {
        // The work being made ready is dropped when it comes back.
        ++m_preparation;
        m_preparing = false;
        cloud::UploadResult cancelled;
        cancelled.error = QStringLiteral("cancelled");
        onFinished(cancelled);
        return;
    }
    if (m_service)
        m_service->cancel();
}

void CloudUploads::copyCardText()
{
    if (!m_cardCopyText.isEmpty())
        ui::setClipboardText(m_cardCopyText);
}

void CloudUploads::requestLinkSettings()
{
    if (m_lastShare.url.isEmpty())
        return;
    Q_EMIT uploadSettingsRequested(m_lastShare.recordUuid, m_lastShare.url);
}

void CloudUploads::setTrayUpload(double progress, bool done)
{
    m_trayProgress = progress;
    m_trayDone = done;
    QSystemTrayIcon* tray = m_host.tray ? m_host.tray() : nullptr;
    if (!tray)
        return;
    const bool plain = progress < 0 && !done;
    tray->setIcon(plain ? ui::appIcon() : ui::uploadTrayIcon(progress, done));
    tray->setToolTip(trayToolTip(progress, done));
}

void CloudUploads::deleteTempFile()
{
    const QString path = std::exchange(m_tempFile, {});
    if (!path.isEmpty() && QFileInfo::exists(path) && !QFile::remove(path))
        qCWarning(lcUploads).noquote() << "the upload file cannot be removed:" << path;
}

void CloudUploads::endBatch()
{
    m_queue.clear();
    m_links.clear();
}

void CloudUploads::onStarted(const QString& name)
{
    m_progressTimer.stop();
    m_progressClock.invalidate();
    m_trayDoneTimer.stop();
    setTrayUpload(0.0, false);
    ui::BusyCard* card = m_host.card();
    card->clearDone();
    card->setCancellable(true);
    card->setSettingsVisible(false);
    card->setText(tr("正在上传…"));
    card->setToolTip(plainToolTip(name));
    card->setProgress(0);
    m_host.showCard(card);
}

void CloudUploads::onProgress(double fraction)
{
    // Progress notes come as fast as the network goes; the card and the
    // tray show the newest at most every kProgressIntervalMs.
    m_latestFraction = fraction;
    if (m_progressTimer.isActive())
        return;
    const qint64 sinceMs = m_progressClock.isValid() ? m_progressClock.elapsed() : kProgressIntervalMs;
    if (sinceMs >= kProgressIntervalMs)
        showProgress();
    else
        m_progressTimer.start(int(kProgressIntervalMs - sinceMs));
}

void CloudUploads::showProgress()
{
    m_progressClock.start();
    ++m_progressShown;
    ui::BusyCard* card = m_host.card();
    if (card->isVisible() && card->look() == ui::BusyCard::Look::Progress)
        card->setProgress(m_latestFraction);
    if (m_trayProgress >= 0 && !m_trayDone)
        setTrayUpload(m_latestFraction, false);
}

void CloudUploads::finishWith(const QString& error, const QString& name)
{
    cloud::UploadResult result;
    result.error = error;
    result.name = name;
    onFinished(result);
}

void CloudUploads::onFinished(const cloud::UploadResult& result)
{
    if (result.error == QLatin1String("busy")) {
        reportBusy();
        return;
    }
    m_progressTimer.stop();
    if (m_trayProgress >= 0 && !m_trayDone)
        setTrayUpload(-1.0, false);
    deleteTempFile();
    const QString uuid = std::exchange(m_pendingUuid, {});
    const QString hash = std::exchange(m_pendingHash, {});
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    if (m_host.updateHistory && !uuid.isEmpty()) {
        m_host.updateHistory(
            uuid, [result, hash, nowMs](HistoryRecord& record) { applyResult(record, result, hash, nowMs); });
    }

    if (std::exchange(m_reshareActive, false) && result.error == QLatin1String("not_found")) {
        // The object went from the cloud: its entry is marked, and a
        // screenshot goes up afresh.
        const HistoryRecord record = std::exchange(m_reshareRecord, {});
        const QString objectId = std::exchange(m_reshareObjectId, {});
        if (m_host.updateHistory) {
            m_host.updateHistory(record.uuid, [objectId](HistoryRecord& stored) {
                if (HistoryUpload* gone = stored.findUpload(objectId))
                    gone->state = QStringLiteral("deleted");
            });
        }
        if (isImageKind(record.kind) && m_host.renderRecord) {
            // Rendered and hashed on a worker, as a batch's screenshots are.
            const std::function<QImage(const HistoryRecord&)> render = m_host.renderRecord;
            offGuiThread<Prepared>(
                [record, render] {
                    Prepared prepared;
                    prepared.image = render(record);
                    prepared.hash = imageContentHash(prepared.image);
                    return prepared;
                },
                [this, record, result, uuid](const Prepared& prepared) {
                    if (prepared.image.isNull()) {
                        showOutcome(result, uuid);
                        return;
                    }
                    m_pendingUuid = record.uuid;
                    m_pendingHash = prepared.hash;
                    uploadPicture(prepared.image);
                });
            return;
        }
    }
    showOutcome(result, uuid);
}

void CloudUploads::showOutcome(const cloud::UploadResult& result, const QString& uuid)
{
    if (!m_queue.isEmpty() || !m_links.isEmpty()) {
        if (result.ok) {
            m_links.append(result.shareUrl);
            m_lastShare = { result.shareUrl, result.expiresAt, false, uuid };
            Q_EMIT uploadSucceeded(uuid);
            startNextShare();
            return;
        }
        endBatch();
    }
    if (result.ok) {
        ui::setClipboardText(result.shareUrl);
        m_lastShare = { result.shareUrl, result.expiresAt, false, uuid };
        showCloudDone({ result.shareUrl });
        Q_EMIT uploadSucceeded(uuid);
        return;
    }
    if (result.error == QLatin1String("cancelled")) {
        m_host.card()->hide();
        return;
    }
    qCWarning(lcUploads).noquote() << QStringLiteral("云分享失败：") + u' ' + result.error;
    showFailure(result.error);
}

} // namespace kivrel
