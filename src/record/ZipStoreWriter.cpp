#include "record/ZipStoreWriter.h"

#include "config/FileErrors.h"
#include "record/LittleEndian.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>

#include <zlib.h>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>

namespace kivrel {

unsigned int crc32Update(unsigned int crc, const char* data, long long size)
{
    // zlib's crc32 gives the same values as the one-byte table form and is
    // several times faster; it takes at most 4 GiB a call.
    while (size > 0) {
        const auto chunk = static_cast<uInt>(std::min<long long>(size, 1LL << 30));
        crc = static_cast<unsigned int>(::crc32(crc, reinterpret_cast<const Bytef*>(data), chunk));
        data += chunk;
        size -= chunk;
    }
    return crc;
}

namespace {

// Small enough for the chunk to stay in the processor's cache between the
// read, the checksum and the write.
constexpr qint64 kChunkBytes = 256 * 1024;
constexpr qint64 kWriteBackBytes = 8 * 1024 * 1024;
constexpr quint16 kUtf8Flag = 0x0800;

struct Entry {
    QByteArray name;
    quint32 crc = 0;
    quint64 size = 0;
    quint64 offset = 0;
    quint16 dosTime = 0;
    quint16 dosDate = 0;
};

using le::put16;
using le::put32;
using le::put64;

std::function<void(const QString&)>& betweenPassesHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

void stampNow(Entry& entry)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    const QDate d = now.date();
    entry.dosTime = quint16(t.hour() * 2048 + t.minute() * 32 + t.second() / 2);
    entry.dosDate = quint16(((d.year() - 1980) * 512 + d.month() * 32 + d.day()) & 0xFFFF);
}

} // namespace

struct ZipStoreWriter::Private {
    QFile file;
    QList<Entry> entries;
    bool failed = false;
    QString error;
    quint64 limit = kZip64Limit;

    bool usable() const { return file.isOpen() && !failed; }

    // A name must fit the 16-bit length field; a longer one fails this call
    // only.
    bool nameFits(const QByteArray& name)
    {
        if (name.size() <= 0xFFFF)
            return true;
        error = QStringLiteral("entry name too long");
        return false;
    }
    bool needsZip64(const Entry& e) const { return e.size >= limit || e.offset >= limit; }

    bool fail(const QString& reason)
    {
        failed = true;
        error = reason;
        return false;
    }

    // Where the disk write-back was last started (see writeAll).
    qint64 writeBackFrom = 0;

    bool writeAll(const char* data, qint64 size)
    {
        errno = 0;
        if (file.write(data, size) != size)
            return fail(writeErrorText(file, size));
        // Large archives (recordings) are flushed by their caller before they
        // replace an older file; starting the write-back of every few MiB as
        // they are written lets the disk work while the sources are read, so
        // that flush has little left to wait for.
        const qint64 end = file.pos();
        if (end - writeBackFrom >= kWriteBackBytes) {
            ::sync_file_range(file.handle(), writeBackFrom, end - writeBackFrom, SYNC_FILE_RANGE_WRITE);
            writeBackFrom = end;
        }
        return true;
    }
    bool writeAll(const QByteArray& bytes) { return writeAll(bytes.constData(), bytes.size()); }

    // The fields both headers share, from "version needed" to the name
    // length; both sizes are `size32` (stored entries).
    static void putCommon(QByteArray& h, const Entry& e, bool zip64, quint32 size32)
    {
        put16(h, zip64 ? 45 : 20);
        put16(h, kUtf8Flag);
        put16(h, 0); // stored
        put16(h, e.dosTime);
        put16(h, e.dosDate);
        put32(h, e.crc);
        put32(h, size32);
        put32(h, size32);
        put16(h, quint16(e.name.size()));
    }

    QByteArray localHeader(const Entry& e) const
    {
        const bool zip64 = needsZip64(e);
        QByteArray h;
        h.reserve(30 + e.name.size() + 20);
        put32(h, 0x04034B50);
        putCommon(h, e, zip64, zip64 ? 0xFFFFFFFFU : quint32(e.size));
        put16(h, zip64 ? 20 : 0);
        h += e.name;
        if (zip64) {
            put16(h, 0x0001);
            put16(h, 16);
            put64(h, e.size);
            put64(h, e.size);
        }
        return h;
    }

    QByteArray centralHeader(const Entry& e) const
    {
        const bool zip64 = needsZip64(e);
        const bool bigSize = e.size >= limit;
        const bool bigOffset = e.offset >= limit;
        const quint16 extraData = quint16((bigSize ? 16 : 0) + (bigOffset ? 8 : 0));
        QByteArray h;
        h.reserve(46 + e.name.size() + 28);
        put32(h, 0x02014B50);
        put16(h, zip64 ? 45 : 20); // made by
        putCommon(h, e, zip64, bigSize ? 0xFFFFFFFFU : quint32(e.size));
        put16(h, zip64 ? quint16(4 + extraData) : 0);
        put16(h, 0); // comment
        put16(h, 0); // disk
        put16(h, 0); // internal attributes
        put32(h, 0); // external attributes
        put32(h, bigOffset ? 0xFFFFFFFFU : quint32(e.offset));
        h += e.name;
        if (zip64) {
            put16(h, 0x0001);
            put16(h, extraData);
            if (bigSize) {
                put64(h, e.size);
                put64(h, e.size);
            }
            if (bigOffset)
                put64(h, e.offset);
        }
        return h;
    }
};

ZipStoreWriter::ZipStoreWriter(const QString& path)
    : d(std::make_unique<Private>())
{
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        d->fail(d->file.errorString());
}

ZipStoreWriter::~ZipStoreWriter() = default;

bool ZipStoreWriter::isOpen() const
{
    return d->usable();
}

QString ZipStoreWriter::error() const
{
    return d->error;
}

void ZipStoreWriter::setZip64LimitForTesting(quint64 limit)
{
    d->limit = limit;
}

void ZipStoreWriter::setBetweenPassesHookForTesting(std::function<void(const QString&)> hook)
{
    betweenPassesHook() = std::move(hook);
}

bool ZipStoreWriter::addData(const QString& name, const QByteArray& data)
{
    if (!d->usable())
        return false;
    Entry e;
    e.name = name.toUtf8();
    if (!d->nameFits(e.name))
        return false;
    e.offset = quint64(d->file.pos());
    e.size = quint64(data.size());
    e.crc = crc32Update(0, data.constData(), data.size());
    stampNow(e);
    if (!d->writeAll(d->localHeader(e)) || !d->writeAll(data))
        return false;
    d->entries.append(e);
    return true;
}

bool ZipStoreWriter::addFile(const QString& name, const QString& sourcePath)
{
    if (!d->usable() || !d->nameFits(name.toUtf8()))
        return false;
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        d->error = source.errorString();
        return false;
    }
    QByteArray buffer(kChunkBytes, Qt::Uninitialized);
    quint32 crc = 0;
    for (;;) {
        const qint64 n = source.read(buffer.data(), kChunkBytes);
        if (n < 1)
            break;
        crc = crc32Update(crc, buffer.constData(), n);
    }
    if (betweenPassesHook())
        betweenPassesHook()(sourcePath);
    if (!source.seek(0)) {
        d->error = source.errorString();
        return false;
    }
    Entry e;
    e.name = name.toUtf8();
    e.offset = quint64(d->file.pos());
    e.size = quint64(std::max<qint64>(source.size(), 0));
    e.crc = crc;
    stampNow(e);
    if (!d->writeAll(d->localHeader(e)))
        return false;
    quint64 copied = 0;
    quint32 copyCrc = 0;
    for (;;) {
        const qint64 n = source.read(buffer.data(), kChunkBytes);
        if (n < 1)
            break;
        // The second pass is checked as well: a source rewritten in place
        // between the passes keeps its length but not its bytes.
        copyCrc = crc32Update(copyCrc, buffer.constData(), n);
        if (!d->writeAll(buffer.constData(), n))
            return false;
        copied += quint64(n);
    }
    if (copied != e.size || copyCrc != e.crc)
        return d->fail(QStringLiteral("source changed while writing"));
    d->entries.append(e);
    return true;
}

bool ZipStoreWriter::finish()
{
    if (!d->usable())
        return false;
    const quint64 cdStart = quint64(d->file.pos());
    QByteArray directory;
    for (const Entry& e : d->entries) {
        directory += d->centralHeader(e);
        if (directory.size() >= kChunkBytes) {
            if (!d->writeAll(directory))
                return false;
            directory.clear();
        }
    }
    if (!directory.isEmpty() && !d->writeAll(directory))
        return false;
    const quint64 cdEnd = quint64(d->file.pos());
    const quint64 cdSize = cdEnd - cdStart;
    const quint64 count = quint64(d->entries.size());
    const bool zip64 = cdStart >= d->limit || count >= 0xFFFF;
    QByteArray end;
    if (zip64) {
        put32(end, 0x06064B50);
        put64(end, 44);
        put16(end, 45);
        put16(end, 45);
        put32(end, 0);
        put32(end, 0);
        put64(end, count);
        put64(end, count);
        put64(end, cdSize);
        put64(end, cdStart);
        put32(end, 0x07064B50);
        put32(end, 0);
        put64(end, cdEnd);
        put32(end, 1);
    }
    put32(end, 0x06054B50);
    put16(end, 0);
    put16(end, 0);
    put16(end, zip64 ? 0xFFFF : quint16(count));
    put16(end, zip64 ? 0xFFFF : quint16(count));
    put32(end, zip64 ? 0xFFFFFFFFU : quint32(cdSize));
    put32(end, zip64 ? 0xFFFFFFFFU : quint32(cdStart));
    put16(end, 0);
    if (!d->writeAll(end))
        return false;
    errno = 0;
    d->file.close();
    if (d->file.error() != QFileDevice::NoError)
        return d->fail(writeErrorText(d->file));
    return true;
}

} // namespace kivrel
