#include "app/CloudUploadContent.h"

#include "net/cloud/UploadFrames.h"
#include "steps/GuideExport.h"
#include "steps/StepDocExporter.h"
#include "steps/StepDocStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUuid>

#include <algorithm>

namespace kivrel::uploadcontent {

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

// Feeds `length` bytes from `offset` into the hash; false on a short read.
bool hashRange(QFile& file, qint64 offset, qint64 length, QCryptographicHash& hash)
{
    if (!file.seek(offset))
        return false;
    constexpr qint64 kChunk = 1024 * 1024;
    QByteArray buffer(int(std::min(kChunk, std::max<qint64>(length, 1))), Qt::Uninitialized);
    while (length > 0) {
        const qint64 got = file.read(buffer.data(), std::min<qint64>(length, buffer.size()));
        if (got <= 0)
            return false;
        hash.addData(QByteArrayView(buffer.constData(), got));
        length -= got;
    }
    return true;
}

} // namespace

QString fileContentHash(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    // The size through the open file: what is read is what is measured.
    const qint64 size = file.size();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(size));
    if (!hashRange(file, 0, std::min(size, kFileHashEdgeBytes), hash))
        return {};
    if (size > 2 * kFileHashEdgeBytes
        && !hashRange(file, size - kFileHashEdgeBytes, kFileHashEdgeBytes, hash))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

QString guideContentHash(const QString& guideDir)
{
    QFile file(QDir(guideDir).filePath(steps::StepDocStore::kDocFileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

bool preparePrivateFolder(const QString& dir)
{
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return false;
    return QFile::setPermissions(dir, kOwnerFolder);
}

int sweepPrivateFolder(const QString& dir)
{
    int removed = 0;
    const QDir folder(dir);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

GuidePdf makeGuidePdf(const QString& guideDir, const QString& privateDir, qint64 nowMs)
{
    GuidePdf made;
    const auto fail = [&made](const QString& reason) {
        made.error = QStringLiteral("read_failed");
        made.reason = reason;
        made.path.clear();
        return made;
    };
    steps::StepDocument doc;
    QString error;
    if (!steps::StepDocStore::load(guideDir, &doc, &error))
        return fail(error.isEmpty() ? QStringLiteral("the guide does not load") : error);
    const QList<steps::ExportItem> items = steps::buildExportItems(doc, guideDir);
    if (items.isEmpty())
        return fail(QStringLiteral("the guide has no visible step"));
    if (!preparePrivateFolder(privateDir))
        return fail(QStringLiteral("the private folder cannot be made: ") + privateDir);

    made.title = doc.title.trimmed().isEmpty() ? QCoreApplication::translate(
                     "kivrel::AppController", QT_TRANSLATE_NOOP("kivrel::AppController", "操作指南"))
                                               : doc.title;
    made.path = QDir(privateDir).filePath(QStringLiteral("guide-share-%1.pdf").arg(nowMs));
    // No cover, the default accent, the catalogue's language.
    const steps::ExportOptions options;
    if (!steps::StepDocExporter::writePdf(made.path, made.title, items, &error, options)) {
        QFile::remove(made.path);
        return fail(error);
    }
    QFile::setPermissions(made.path, kOwnerFile);

    QList<QImage> stills;
    for (const steps::ExportItem& item : items) {
        if (!item.image.isNull())
            stills.append(item.image);
    }
    made.frames = app::uploadFramesFromImages(stills, kGuideFrames);
    if (made.frames.isEmpty()) {
        QImage white(64, 64, QImage::Format_RGB32);
        white.fill(Qt::white);
        made.frames.append(app::encodeUploadFrame(white));
    }
    return made;
}

QString moveIntoPrivateFolder(const QString& path, const QString& privateDir)
{
    if (!QFileInfo(path).isFile() || !preparePrivateFolder(privateDir))
        return {};
    const QString suffix = QFileInfo(path).suffix();
    const QString target = QDir(privateDir)
                               .filePath(QStringLiteral("upload-%1%2")
                                             .arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                 suffix.isEmpty() ? QString() : u'.' + suffix));
    if (!QFile::rename(path, target)) {
        if (!QFile::copy(path, target))
            return {};
        if (!QFile::remove(path)) {
            QFile::remove(target);
            return {};
        }
    }
    QFile::setPermissions(target, kOwnerFile);
    return target;
}

} // namespace kivrel::uploadcontent
