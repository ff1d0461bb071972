// Adding records to the history and changing them afterwards.

#include "history/CaptureHistory.h"

#include "config/AtomicFile.h"
#include "history/BandedPng.h"
#include "history/HistoryStorage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <cmath>
#include <limits>

namespace kivrel {

namespace {

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 nextId(const QList<HistoryRecord>& records)
{
    qint64 greatest = 0;
    for (const HistoryRecord& record : records)
        greatest = std::max(greatest, record.id);
    return std::max(nowMs(), greatest + 1);
}

double ratioOf(const QImage& image)
{
    const double ratio = image.devicePixelRatio();
    return ratio > 0 ? ratio : 1.0;
}

qint32 roundToInt32(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(value); // halves away from zero
    return qint32(std::clamp(
        rounded, double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max())));
}

QImage atRatioOne(const QImage& image)
{
    QImage copy = image;
    copy.setDevicePixelRatio(1.0);
    return copy;
}

// A record's picture is written with zlib's fastest level (Qt's writer at
// quality 80): a scrolling capture of 965 x 9737 in about half the time of
// the default level, and screen pictures come out about as small. Pictures
// of the usual formats are filtered and compressed in bands side by side
// (BandedPng.h); the others go through Qt's writer.
constexpr int kRecordPngQuality = 80;

QByteArray recordPng(const QImage& image)
{
    const QImage picture = atRatioOne(image);
    const QByteArray banded = writeBandedPng(picture);
    return banded.isEmpty() ? encodeImage(picture, "png", kRecordPngQuality) : banded;
}

// The identity of a stored picture: a BLAKE2b digest of its file (the
// encoder writes equal pictures as equal bytes). Hashing the file rather
// than the pixels reads a few megabytes where a long capture has tens.
QString pictureHash(const QByteArray& file)
{
    return QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Blake2b_256).toHex());
}

} // namespace

QString CaptureHistory::sharedPicture(const QList<HistoryRecord>& records, const QString& hash) const
{
    if (hash.isEmpty())
        return {};
    for (const HistoryRecord& record : records) {
        if (record.isMedia() || record.imageHash != hash)
            continue;
        const QFileInfo file(insideRoot(record.imageFile));
        if (!record.imageFile.isEmpty() && file.isFile() && !file.isSymLink() && file.size() > 0)
            return record.imageFile;
    }
    return {};
}

HistoryRecord CaptureHistory::add(HistoryRecord record, const QImage& image, const QImage& output) const
{
    if (image.isNull()) {
        record.id = 0;
        return record;
    }
    if (!ensureFolder(m_root)) {
        record.id = 0;
        return record;
    }
    // Encoding a large capture takes long: done before the index is locked.
    const QByteArray png = recordPng(image);
    if (png.isEmpty()) {
        record.id = 0;
        return record;
    }
    // A picture already stored is not stored again: the new record names
    // the file of the one that has it.
    const QString hash = pictureHash(png);
    const QImage thumb = makeThumbnail(record, output);
    QString writtenImage;
    bool thumbWritten = false;
    const Change change = changeIndex([&](QList<HistoryRecord>& records) {
        record.id = std::max(nextId(records), greatestTrashedId() + 1);
        record.migrateLegacyUpload();
        record.createdAt = QDateTime::currentDateTime();
        if (record.uuid.isEmpty())
            record.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        record.modifiedAt = record.createdAt.toMSecsSinceEpoch();
        const double ratio = ratioOf(image);
        if (!output.isNull()) {
            record.outW = output.width();
            record.outH = output.height();
        } else if (!(record.outW > 0 && record.outH > 0)) {
            record.outW = roundToInt32(record.rect.width() * ratio);
            record.outH = roundToInt32(record.rect.height() * ratio);
        }
        record.sourceW = image.width();
        record.sourceH = image.height();
        record.dpr = ratio;
        record.imageHash = hash;
        // Looked up with the lock held: a record that names the file keeps
        // it until the index no longer names it.
        record.imageFile = sharedPicture(records, hash);
        if (record.imageFile.isEmpty()) {
            record.imageFile = QStringLiteral("%1.png").arg(record.id);
            const QString path = QDir(m_root).filePath(record.imageFile);
            if (!writeFileAtomically(path, png, history::kPrivateFileMode))
                return false;
            writtenImage = path;
        }
        saveThumbnail(record, thumb);
        thumbWritten = true;
        records.append(record);
        return true;
    });
    if (change != Change::Written) {
        // Only what this call wrote goes: a shared picture stays with the
        // record that has it.
        if (!writtenImage.isEmpty())
            QFile::remove(writtenImage);
        if (thumbWritten)
            history::removePlainlyInside(thumbnailPath(record), m_root);
        record.id = 0;
    }
    return record;
}

HistoryRecord CaptureHistory::addMedia(HistoryRecord record, const QImage& poster) const
{
    if (!record.isMedia() || record.mediaPath.isEmpty() || !ensureFolder(m_root)) {
        record.id = 0;
        return record;
    }
    bool thumbWritten = false;
    const Change change = changeIndex([&](QList<HistoryRecord>& records) {
        record.id = std::max(nextId(records), greatestTrashedId() + 1);
        record.migrateLegacyUpload();
        if (!record.createdAt.isValid() || record.createdAt.toMSecsSinceEpoch() <= 0)
            record.createdAt = QDateTime::currentDateTime();
        if (record.uuid.isEmpty())
            record.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        record.modifiedAt = nowMs();
        record.imageFile.clear();
        record.rect = QRectF(0, 0, 0, 0);
        if (!(record.outW > 0 && record.outH > 0)) {
            record.outW = record.sourceW;
            record.outH = record.sourceH;
        }
        if (!poster.isNull()) {
            saveThumbnail(record, makeThumbnail(record, poster));
            thumbWritten = true;
        }
        records.append(record);
        return true;
    });
    if (change != Change::Written) {
        if (thumbWritten)
            history::removePlainlyInside(thumbnailPath(record), m_root);
        record.id = 0;
    }
    return record;
}

bool CaptureHistory::hasMedia(const QString& mediaPath) const
{
    if (mediaPath.isEmpty())
        return false;
    const QList<HistoryRecord> records = readIndex();
    return std::any_of(records.cbegin(), records.cend(), [&mediaPath](const HistoryRecord& record) {
        return record.isMedia() && record.mediaPath == mediaPath;
    });
}

int CaptureHistory::updateMany(const QList<qint64>& ids, const Mutator& mutator) const
{
    if (ids.isEmpty())
        return 0;
    const QSet<qint64> wanted(ids.cbegin(), ids.cend());
    int changed = 0;
    const Change change = changeIndex([&](QList<HistoryRecord>& records) {
        const qint64 now = nowMs();
        for (HistoryRecord& record : records) {
            if (!wanted.contains(record.id))
                continue;
            const QList<HistoryUpload> uploadsBefore = record.uploads;
            mutator(record);
            if (record.uploads != uploadsBefore)
                record.syncUploadSummary();
            record.modifiedAt = std::max(now, record.modifiedAt + 1);
            ++changed;
        }
        return changed > 0;
    });
    return change == Change::Written ? changed : 0;
}

bool CaptureHistory::update(qint64 id, const Mutator& mutator) const
{
    return updateMany({ id }, mutator) == 1;
}

std::optional<HistoryRecord> CaptureHistory::recordByUuid(const QString& uuid) const
{
    if (uuid.isEmpty())
        return std::nullopt;
    const QList<HistoryRecord> records = readIndex();
    for (const HistoryRecord& record : records) {
        if (record.uuid == uuid)
            return record;
    }
    return std::nullopt;
}

bool CaptureHistory::updateByUuid(const QString& uuid, const Mutator& mutator) const
{
    bool ok = false;
    withIndexLock([&] {
        if (const std::optional<HistoryRecord> record = recordByUuid(uuid))
            ok = update(record->id, mutator);
    });
    return ok;
}

bool CaptureHistory::updateAnnotations(qint64 id, const QString& annotations, const QString& seqCounter,
    const QStringList& undoHistory, int undoIndex, const QString& action, const QImage& output) const
{
    const bool ok = update(id, [&](HistoryRecord& record) {
        record.annotations = annotations;
        record.seqCounter = seqCounter;
        record.undoHistory = undoHistory;
        record.undoIndex = undoIndex;
        record.action = action;
        if (!output.isNull()) {
            record.outW = output.width();
            record.outH = output.height();
        }
    });
    if (ok && !output.isNull()) {
        HistoryRecord record;
        record.id = id;
        saveThumbnail(record, makeThumbnail(record, output));
    }
    return ok;
}

bool CaptureHistory::saveEdited(qint64 id, const QImage& image) const
{
    if (image.isNull() || !ensureFolder(m_root))
        return false;
    HistoryRecord target;
    target.id = id;
    const QString fileName = QStringLiteral("%1_out.png").arg(id);
    const QByteArray png = recordPng(image);
    const QImage thumb = makeThumbnail(target, image);
    if (png.isEmpty())
        return false;
    bool ok = false;
    // Written under the index lock, so a sweep in another process never
    // takes the file for an orphan before the record names it.
    withIndexLock([&] {
        if (!writeFileAtomically(QDir(m_root).filePath(fileName), png, history::kPrivateFileMode))
            return;
        saveThumbnail(target, thumb);
        const qint64 editedAt = nowMs();
        ok = update(id, [&](HistoryRecord& record) {
            record.renderedFile = fileName;
            record.outW = image.width();
            record.outH = image.height();
            record.editedAt = editedAt;
        });
    });
    return ok;
}

bool CaptureHistory::saveEditedByUuid(const QString& uuid, const QImage& image) const
{
    bool ok = false;
    withIndexLock([&] {
        if (const std::optional<HistoryRecord> record = recordByUuid(uuid))
            ok = saveEdited(record->id, image);
    });
    return ok;
}

bool CaptureHistory::touchEdited(const QString& uuid, const QImage& image) const
{
    bool ok = false;
    withIndexLock([&] {
        const std::optional<HistoryRecord> record = recordByUuid(uuid);
        if (!record)
            return;
        if (!image.isNull())
            saveThumbnail(*record, makeThumbnail(*record, image));
        const qint64 editedAt = nowMs();
        ok = update(record->id, [editedAt](HistoryRecord& r) { r.editedAt = editedAt; });
    });
    return ok;
}

} // namespace kivrel
