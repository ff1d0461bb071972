#include "net/cloud/CloudService.h"

#include "config/AtomicFile.h"

#include "net/cloud/FileWindow.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QMetaType>

#include <algorithm>

namespace kivrel {

namespace {

constexpr qint64 kDayMs = 86400000;

} // namespace

CloudService::CloudService(account::IAccountService* account, net::ICloudApi* api,
    std::function<int()> defaultExpiryDays, QObject* parent)
    : ICloudService(parent)
    , m_account(account)
    , m_api(api)
    , m_defaultExpiryDays(std::move(defaultExpiryDays))
{
    static const bool registered = [] {
        qRegisterMetaType<cloud::UploadResult>();
        qRegisterMetaType<cloud::ShareUpdateResult>();
        return true;
    }();
    Q_UNUSED(registered);
}

CloudService::~CloudService()
{
    // A transfer in flight stops; its device lives on with the request. The
    // job goes first, so its handlers, run by the abort, find none.
    const std::unique_ptr<Job> job = std::move(m_job);
    if (job && job->abort)
        job->abort();
}

QString CloudService::mapError(const QString& code)
{
    return code == QLatin1String("unauthorized") ? QStringLiteral("session_expired") : code;
}

QString CloudService::contentTypeFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png")
        return QStringLiteral("image/png");
    if (suffix == u"jpg" || suffix == u"jpeg")
        return QStringLiteral("image/jpeg");
    if (suffix == u"gif")
        return QStringLiteral("image/gif");
    if (suffix == u"pdf")
        return QStringLiteral("application/pdf");
    if (suffix == u"mp4" || suffix == u"m4v")
        return QStringLiteral("video/mp4");
    return QStringLiteral("application/octet-stream");
}

qint64 CloudService::partBytesFor(qint64 serverPartSize)
{
    if (serverPartSize < 1)
        return kDefaultPartBytes;
    return std::clamp(serverPartSize, kMinPartBytes, kMaxPartBytes);
}

int CloudService::expiryDays() const
{
    return m_defaultExpiryDays ? m_defaultExpiryDays() : kDefaultExpiryDays;
}

void CloudService::refuse(const QString& name, const QString& error)
{
    cloud::UploadResult result;
    result.error = error;
    result.name = name;
    Q_EMIT uploadFinished(result);
}

QByteArray CloudService::encodePng(const QImage& image)
{
    return encodeImage(image, "png");
}

void CloudService::uploadImage(const QImage& image, const QString& name)
{
    uploadPng(encodePng(image), name);
}

void CloudService::uploadPng(const QByteArray& png, const QString& name)
{
    auto job = std::make_unique<Job>();
    job->name = name.isEmpty()
        ? QStringLiteral("Kivrel %1.png")
              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")))
        : name;
    job->contentType = QStringLiteral("image/png");
    job->data = png;
    if (job->data.isEmpty()) {
        refuse(job->name, QStringLiteral("read_failed"));
        return;
    }
    job->size = job->data.size();
    begin(std::move(job));
}

void CloudService::uploadFile(const QString& path, const QString& name)
{
    uploadFileWithFrames(path, name, {});
}

void CloudService::uploadFileWithFrames(
    const QString& path, const QString& name, const QList<QByteArray>& frames)
{
    auto job = std::make_unique<Job>();
    job->name = name.isEmpty() ? QFileInfo(path).fileName() : name;
    job->contentType = contentTypeFor(path);
    job->frames = frames;
    job->path = path;
    job->file = std::make_shared<QFile>(path);
    // Opened first and measured through the open file, so a file replaced
    // in between is not measured as one and read as another.
    if (path.isEmpty() || !job->file->open(QIODevice::ReadOnly)) {
        refuse(job->name, QStringLiteral("read_failed"));
        return;
    }
    job->size = job->file->size();
    if (job->size < 1 || job->file->isSequential()) {
        refuse(job->name, QStringLiteral("read_failed"));
        return;
    }
    begin(std::move(job));
}

void CloudService::begin(std::unique_ptr<Job> job)
{
    if (m_job) {
        refuse(job->name, QStringLiteral("busy"));
        return;
    }
    // Only a re-share comes with its object.
    const bool reshare = !job->objectId.isEmpty();
    m_job = std::move(job);
    Q_EMIT uploadStarted(m_job->name);
    if (!m_job)
        return;
    Q_EMIT progress(0);
    if (!m_job)
        return;
    if (!m_account || !m_account->isSignedIn()) {
        finish(false, QStringLiteral("not_signed_in"), {});
        return;
    }
    const account::CloudStatus status = m_account->cloudStatus();
    if (!status.entitled) {
        finish(false, status.readOnly ? QStringLiteral("read_only") : QStringLiteral("not_subscribed"), {});
        return;
    }
    if (reshare)
        stepShare();
    else
        stepCreate();
}

void CloudService::reshare(const QString& objectId, const QString& name)
{
    auto job = std::make_unique<Job>();
    job->name = name;
    job->objectId = objectId;
    begin(std::move(job));
}

void CloudService::cancel()
{
    if (!m_job)
        return;
    m_job->cancelled = true;
    if (m_job->abort)
        std::exchange(m_job->abort, {})();
}

void CloudService::withAccess(Step step)
{
    QPointer<CloudService> self(this);
    Job* job = m_job.get();
    m_account->accessToken(
        [self, job, step = std::move(step)](bool ok, const QByteArray& token, const QString& error) {
            if (!self || !self->m_job || self->m_job.get() != job)
                return;
            if (job->cancelled) {
                self->finish(false, QStringLiteral("cancelled"), {});
                return;
            }
            if (!ok) {
                self->finish(false, mapError(error), {});
                return;
            }
            job->accessToken = token;
            step(token);
        });
}

bool CloudService::proceeds(const net::CloudReply& reply, bool readShort)
{
    if (m_job->cancelled) {
        finish(false, QStringLiteral("cancelled"), {});
        return false;
    }
    if (readShort) {
        finish(false, QStringLiteral("read_failed"), {});
        return false;
    }
    if (!reply.ok) {
        finish(false, mapError(reply.error), {});
        return false;
    }
    return true;
}

void CloudService::stepCreate()
{
    withAccess([this](const QByteArray& token) {
        QPointer<CloudService> self(this);
        Job* job = m_job.get();
        m_api->createObject(
            token, job->name, job->contentType, job->size, [self, job](const net::CloudReply& reply) {
                if (!self || self->m_job.get() != job || !self->proceeds(reply))
                    return;
                job->objectId = reply.objectId;
                job->createdObject = true;
                job->uploadMode = reply.mode;
                job->partSize = partBytesFor(reply.partSize);
                if (job->uploadMode == QLatin1String("single"))
                    self->stepSingle();
                else
                    self->stepNextPart();
            });
    });
}

void CloudService::sendContent(qint64 start, qint64 length)
{
    Job* job = m_job.get();
    std::shared_ptr<QIODevice> device;
    if (job->file) {
        device = std::make_shared<net::FileWindow>(job->file.get(), start, length);
    } else {
        auto buffer = std::make_shared<QBuffer>();
        // A shared copy of the content, or of its part: no bytes copied.
        buffer->setData(start == 0 && length == job->data.size() ? job->data : job->data.mid(start, length));
        buffer->open(QIODevice::ReadOnly);
        device = buffer;
    }
    job->partDevice = device;
    const bool single = job->uploadMode == QLatin1String("single");
    withAccess([this, job, device, start, length, single](const QByteArray& token) {
        QPointer<CloudService> self(this);
        std::shared_ptr<QFile> file = job->file;
        // Whether the file gave fewer bytes than announced.
        auto readShort = [device] {
            const auto* window = dynamic_cast<const net::FileWindow*>(device.get());
            return window && window->shortfall();
        };
        auto done
            = [self, job, device, file, readShort, start, length, single](const net::CloudReply& reply) {
                  if (!self || self->m_job.get() != job)
                      return;
                  job->abort = {};
                  if (!self->proceeds(reply, readShort()))
                      return;
                  if (single) {
                      self->stepFrames();
                      return;
                  }
                  job->parts.append({ job->partNumber, reply.etag });
                  job->offset = start + length;
                  ++job->partNumber;
                  self->stepNextPart();
              };
        net::ApiCancel abort;
        if (single) {
            abort = m_api->putContent(
                token, job->objectId, device.get(), length,
                [self, job](qint64 sent, qint64 total) {
                    if (self && self->m_job.get() == job && total >= 1)
                        self->reportProgress(double(sent) / double(total));
                },
                done);
        } else {
            abort = m_api->putPart(
                token, job->objectId, job->partNumber, device.get(), length,
                [self, job, start, length](qint64 sent, qint64) {
                    if (self && self->m_job.get() == job && job->size >= 1)
                        self->reportProgress(
                            std::min(1.0, double(start + std::min(length, sent)) / double(job->size)));
                },
                done);
        }
        if (self && self->m_job.get() == job)
            job->abort = std::move(abort);
    });
}

void CloudService::reportProgress(double fraction)
{
    if (fraction <= m_job->reported)
        return;
    m_job->reported = fraction;
    Q_EMIT progress(fraction);
}

void CloudService::stepSingle()
{
    sendContent(0, m_job->size);
}

void CloudService::stepNextPart()
{
    Job* job = m_job.get();
    if (job->offset >= job->size) {
        stepComplete();
        return;
    }
    sendContent(job->offset, std::min(job->partSize, job->size - job->offset));
}

void CloudService::stepComplete()
{
    withAccess([this](const QByteArray& token) {
        QPointer<CloudService> self(this);
        Job* job = m_job.get();
        m_api->complete(token, job->objectId, job->parts, [self, job](const net::CloudReply& reply) {
            if (self && self->m_job.get() == job && self->proceeds(reply))
                self->stepFrames();
        });
    });
}

void CloudService::stepFrames()
{
    Job* job = m_job.get();
    job->partDevice.reset();
    if (job->frameIndex >= job->frames.size()) {
        stepShare();
        return;
    }
    withAccess([this, job](const QByteArray& token) {
        QPointer<CloudService> self(this);
        m_api->putFrame(token, job->objectId, job->frameIndex, job->frames.at(job->frameIndex),
            [self, job](const net::CloudReply& reply) {
                if (!self || self->m_job.get() != job || !self->proceeds(reply))
                    return;
                ++job->frameIndex;
                self->stepFrames();
            });
    });
}

void CloudService::stepShare()
{
    Q_EMIT progress(1);
    if (!m_job)
        return;
    withAccess([this](const QByteArray& token) {
        QPointer<CloudService> self(this);
        Job* job = m_job.get();
        const int days = expiryDays();
        m_api->createShare(token, job->objectId, days, {}, [self, job, days](const net::CloudReply& reply) {
            if (!self || self->m_job.get() != job)
                return;
            // Once the link is asked for, a cancel no longer changes the outcome.
            if (!reply.ok) {
                self->finish(false, mapError(reply.error), {});
                return;
            }
            job->expiresAt = days >= 1 ? QDateTime::currentMSecsSinceEpoch() + qint64(days) * kDayMs : 0;
            self->finish(true, {}, reply.url);
        });
    });
}

void CloudService::finish(bool ok, const QString& error, const QString& url)
{
    if (!m_job)
        return;
    const std::unique_ptr<Job> job = std::move(m_job);
    cloud::UploadResult result;
    result.ok = ok;
    result.error = error;
    result.shareUrl = ok ? url : QString();
    result.expiresAt = ok ? job->expiresAt : 0;
    result.name = job->name;
    result.objectId = job->objectId;
    result.size = job->size;
    if (!ok && job->createdObject && !job->objectId.isEmpty()) {
        QPointer<CloudService> self(this);
        const QString objectId = job->objectId;
        m_account->accessToken([self, objectId](bool given, const QByteArray& token, const QString&) {
            if (self && given)
                self->m_api->deleteObject(token, objectId, [](const net::CloudReply&) {});
        });
    }
    QPointer<CloudService> self(this);
    Q_EMIT uploadFinished(result);
    if (self && ok)
        refreshItems();
}

void CloudService::updateShare(const QString& shareId, const cloud::ShareUpdate& update)
{
    QPointer<CloudService> self(this);
    m_account->accessToken([self, shareId, update](bool ok, const QByteArray& token, const QString& error) {
        if (!self)
            return;
        if (!ok) {
            cloud::ShareUpdateResult result;
            result.error = mapError(error);
            result.shareId = shareId;
            Q_EMIT self->shareUpdated(result);
            return;
        }
        self->m_api->updateShare(token, shareId, update, [self, shareId](const net::CloudReply& reply) {
            if (!self)
                return;
            cloud::ShareUpdateResult result;
            result.ok = reply.ok;
            result.error = reply.ok ? QString() : mapError(reply.error);
            result.shareId = shareId;
            result.expiresAt = reply.expiresAt;
            result.hasPassword = reply.hasPassword;
            // A list asked before the change may not hold it: ask again,
            // which drops that list's answer.
            if (reply.ok)
                self->refreshItems();
            if (self)
                Q_EMIT self->shareUpdated(result);
        });
    });
}

void CloudService::revokeShare(const QString& shareId)
{
    QPointer<CloudService> self(this);
    m_account->accessToken([self, shareId](bool ok, const QByteArray& token, const QString& error) {
        if (!self)
            return;
        if (!ok) {
            Q_EMIT self->shareRevoked(shareId, false, mapError(error));
            return;
        }
        self->m_api->deleteShare(token, shareId, [self, shareId](const net::CloudReply& reply) {
            if (!self)
                return;
            if (reply.ok)
                self->refreshItems();
            if (self)
                Q_EMIT self->shareRevoked(shareId, reply.ok, reply.ok ? QString() : mapError(reply.error));
        });
    });
}

void CloudService::renameItem(const QString& objectId, const QString& name)
{
    QPointer<CloudService> self(this);
    m_account->accessToken([self, objectId, name](bool ok, const QByteArray& token, const QString& error) {
        if (!self)
            return;
        if (!ok) {
            Q_EMIT self->itemRenamed(
                objectId, name, false, error.isEmpty() ? QStringLiteral("not_signed_in") : error);
            return;
        }
        self->m_api->renameObject(
            token, objectId, name, [self, objectId, name](const net::CloudReply& reply) {
                if (!self)
                    return;
                if (reply.ok)
                    self->refreshItems();
                if (self)
                    Q_EMIT self->itemRenamed(objectId, name, reply.ok, reply.error);
            });
    });
}

void CloudService::removeItem(const QString& objectId)
{
    QPointer<CloudService> self(this);
    m_account->accessToken([self, objectId](bool ok, const QByteArray& token, const QString& error) {
        if (!self)
            return;
        if (!ok) {
            Q_EMIT self->itemRemoved(
                objectId, false, error.isEmpty() ? QStringLiteral("not_signed_in") : error);
            return;
        }
        self->m_api->deleteObject(token, objectId, [self, objectId](const net::CloudReply& reply) {
            if (!self)
                return;
            if (reply.ok)
                self->refreshItems();
            if (self)
                Q_EMIT self->itemRemoved(objectId, reply.ok, reply.error);
        });
    });
}

void CloudService::refreshItems()
{
    const quint64 request = ++m_listRequest;
    if (!m_account || !m_account->isSignedIn()) {
        if (!m_items.isEmpty()) {
            m_items.clear();
            Q_EMIT itemsChanged();
        }
        return;
    }
    QPointer<CloudService> self(this);
    m_account->accessToken([self, request](bool ok, const QByteArray& token, const QString&) {
        if (!self || !ok || request != self->m_listRequest)
            return;
        self->m_api->listObjects(token, [self, request](const net::CloudReply& reply) {
            // Only the newest listing asked for counts: an older reply
            // arriving late must not undo a newer one.
            if (!self || !reply.ok || request != self->m_listRequest)
                return;
            self->m_items = reply.objects;
            self->m_notices = reply.notices;
            Q_EMIT self->itemsChanged();
        });
    });
}

} // namespace kivrel
