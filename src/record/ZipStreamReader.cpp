#include "record/ZipStreamReader.h"

#include "record/LittleEndian.h"
#include "record/ZipStoreWriter.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivrel {

namespace {

constexpr qint64 kChunkBytes = 256 * 1024; // stays in the processor's cache
// The archives read here hold videos and event lists, which deflate shrinks
// by a few times at most; a declared size far beyond its compressed size
// (deflate reaches 1032 to 1 on zeros) is a bomb. Small entries may shrink
// more.
constexpr quint64 kMaxInflateRatio = 200;
constexpr quint64 kInflateSlack = 1024 * 1024;

using le::get16;
using le::get32;
using le::get64;

bool setError(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// Writes an entry out, starting the disk write-back of every few MiB as it
// goes: a large entry then never piles up as dirty memory that the system
// makes the writer wait for all at once.
class EntryOutput {
public:
    explicit EntryOutput(int fd)
        : m_fd(fd)
    { }

    bool write(const char* data, qint64 size)
    {
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size_t(size));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            data += n;
            size -= n;
            m_written += n;
        }
        if (m_written - m_writeBackFrom >= kWriteBackBytes) {
            ::sync_file_range(m_fd, m_writeBackFrom, m_written - m_writeBackFrom, SYNC_FILE_RANGE_WRITE);
            m_writeBackFrom = m_written;
        }
        return true;
    }

private:
    static constexpr qint64 kWriteBackBytes = 8 * 1024 * 1024;
    int m_fd = -1;
    qint64 m_written = 0;
    qint64 m_writeBackFrom = 0;
};

QString entryText(const ZipEntryInfo& entry)
{
    return QString::fromUtf8(entry.name);
}

} // namespace

ZipStreamReader::~ZipStreamReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ZipStreamReader::readAt(quint64 offset, void* buffer, qint64 size) const
{
    if (offset > m_fileSize || quint64(size) > m_fileSize - offset)
        return false;
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::pread(m_fd, out, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n;
        size -= n;
        offset += quint64(n);
    }
    return true;
}

bool ZipStreamReader::open(const QString& path, QString* error)
{
    // Non-blocking, so that a pipe given as the archive cannot hang the open.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info { };
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))
        return setError(error, QStringLiteral("cannot open ") + path);
    m_fileSize = quint64(info.st_size);
    return readEnd(error);
}

bool ZipStreamReader::readEnd(QString* error)
{
    const QString notZip = QStringLiteral("no ZIP end record");
    if (m_fileSize < 22)
        return setError(error, notZip);
    // The end record is the last 22 bytes plus a comment of up to 64 KiB.
    const quint64 tailSize = std::min<quint64>(m_fileSize, 22 + 0xFFFF);
    const quint64 tailStart = m_fileSize - tailSize;
    std::vector<unsigned char> tail(tailSize);
    if (!readAt(tailStart, tail.data(), qint64(tailSize)))
        return setError(error, notZip);
    qint64 at = -1;
    for (qint64 i = qint64(tailSize) - 22; i >= 0; --i) {
        const unsigned char* p = tail.data() + i;
        if (get32(p) == 0x06054B50 && quint64(i) + 22 + get16(p + 20) <= tailSize) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return setError(error, notZip);
    const unsigned char* eocd = tail.data() + at;
    const quint64 eocdPos = tailStart + quint64(at);
    if (get16(eocd + 4) != 0 || get16(eocd + 6) != 0)
        return setError(error, QStringLiteral("multi-part ZIP archives are not supported"));
    m_count = get16(eocd + 10);
    m_cdSize = get32(eocd + 12);
    m_cdStart = get32(eocd + 16);
    quint64 directoryEnd = eocdPos;

    unsigned char locator[20];
    if (eocdPos >= 20 && readAt(eocdPos - 20, locator, 20) && get32(locator) == 0x07064B50) {
        const quint64 recordPos = get64(locator + 8);
        unsigned char record[56];
        if (recordPos > eocdPos - 20 || !readAt(recordPos, record, 56) || get32(record) != 0x06064B50)
            return setError(error, QStringLiteral("damaged ZIP64 end record"));
        m_count = get64(record + 32);
        m_cdSize = get64(record + 40);
        m_cdStart = get64(record + 48);
        directoryEnd = recordPos;
    } else if (m_count == 0xFFFF || m_cdSize == 0xFFFFFFFFU || m_cdStart == 0xFFFFFFFFU) {
        return setError(error, QStringLiteral("damaged ZIP64 end record"));
    }
    // The directory lies before the end records, and every entry takes at
    // least 46 bytes of it.
    if (m_cdStart > directoryEnd || m_cdSize > directoryEnd - m_cdStart || m_count > m_cdSize / 46)
        return setError(error, QStringLiteral("damaged central directory"));
    return true;
}

bool ZipStreamReader::forEachEntry(
    const std::function<bool(const ZipEntryInfo&)>& visit, QString* error) const
{
    const QString damaged = QStringLiteral("damaged central directory");
    quint64 pos = m_cdStart;
    const quint64 end = m_cdStart + m_cdSize;
    std::vector<unsigned char> variable;
    for (quint64 i = 0; i < m_count; ++i) {
        unsigned char h[46];
        if (end - pos < 46 || !readAt(pos, h, 46) || get32(h) != 0x02014B50)
            return setError(error, damaged);
        const quint16 nameLength = get16(h + 28);
        const quint16 extraLength = get16(h + 30);
        const quint16 commentLength = get16(h + 32);
        const quint64 variableLength = quint64(nameLength) + extraLength;
        if (end - pos - 46 < variableLength + commentLength)
            return setError(error, damaged);
        variable.resize(variableLength);
        if (!readAt(pos + 46, variable.data(), qint64(variableLength)))
            return setError(error, damaged);

        ZipEntryInfo entry;
        const quint16 madeBy = get16(h + 4);
        const quint16 flags = get16(h + 8);
        entry.method = get16(h + 10);
        entry.crc = get32(h + 16);
        entry.compressedSize = get32(h + 20);
        entry.uncompressedSize = get32(h + 24);
        entry.localHeaderOffset = get32(h + 42);
        entry.name = QByteArray(reinterpret_cast<const char*>(variable.data()), nameLength);
        // Bit 0: encrypted; bit 6: strong encryption; method 99: AES.
        entry.encrypted = (flags & 0x41) != 0 || entry.method == 99;
        const quint32 external = get32(h + 38);
        const quint32 unixMode = external >> 16;
        const bool unixHost = (madeBy >> 8) == 3;
        entry.symlink = unixHost && (unixMode & S_IFMT) == S_IFLNK;
        entry.directory = entry.name.endsWith('/') || (external & 0x10) != 0
            || (unixHost && (unixMode & S_IFMT) == S_IFDIR);

        // ZIP64 values replace the classic fields that hold 0xFFFFFFFF, in
        // the order uncompressed size, compressed size, offset.
        const bool needSize = entry.uncompressedSize == 0xFFFFFFFFU;
        const bool needCompressed = entry.compressedSize == 0xFFFFFFFFU;
        const bool needOffset = entry.localHeaderOffset == 0xFFFFFFFFU;
        if (needSize || needCompressed || needOffset) {
            bool found = false;
            const unsigned char* x = variable.data() + nameLength;
            quint64 left = extraLength;
            while (left >= 4) {
                const quint16 id = get16(x);
                const quint16 size = get16(x + 2);
                if (size > left - 4)
                    break;
                if (id == 0x0001) {
                    const unsigned char* v = x + 4;
                    quint64 have = size;
                    const auto take = [&](quint64* field) {
                        if (have < 8)
                            return false;
                        *field = get64(v);
                        v += 8;
                        have -= 8;
                        return true;
                    };
                    found = (!needSize || take(&entry.uncompressedSize))
                        && (!needCompressed || take(&entry.compressedSize))
                        && (!needOffset || take(&entry.localHeaderOffset));
                    break;
                }
                x += 4 + size;
                left -= 4 + quint64(size);
            }
            if (!found)
                return setError(error, damaged);
        }
        if (!visit(entry))
            return true;
        pos += 46 + variableLength + commentLength;
    }
    return true;
}

bool ZipStreamReader::checkEntry(const ZipEntryInfo& entry, QString* error, quint64* dataStart) const
{
    const QString damaged = QStringLiteral("damaged entry ") + entryText(entry);
    if (entry.encrypted)
        return setError(error, QStringLiteral("encrypted entry ") + entryText(entry));
    if (entry.method != 0 && entry.method != 8)
        return setError(error, QStringLiteral("unsupported compression of ") + entryText(entry));
    unsigned char h[30];
    if (!readAt(entry.localHeaderOffset, h, 30) || get32(h) != 0x04034B50)
        return setError(error, damaged);
    const quint64 start = entry.localHeaderOffset + 30 + get16(h + 26) + get16(h + 28);
    // The data lies between its header and the central directory.
    if (start > m_cdStart || entry.compressedSize > m_cdStart - start)
        return setError(error, damaged);
    if (entry.method == 0 && entry.compressedSize != entry.uncompressedSize)
        return setError(error, damaged);
    if (entry.method == 8 && entry.uncompressedSize > entry.compressedSize * kMaxInflateRatio + kInflateSlack)
        return setError(error, damaged);
    if (dataStart)
        *dataStart = start;
    return true;
}

bool ZipStreamReader::extractTo(const ZipEntryInfo& entry, int fd, QString* error) const
{
    quint64 dataStart = 0;
    if (!checkEntry(entry, error, &dataStart))
        return false;
    const QString damaged = QStringLiteral("damaged entry ") + entryText(entry);
    std::vector<char> in(kChunkBytes);
    EntryOutput output(fd);
    quint64 readPos = dataStart;
    quint64 inputLeft = entry.compressedSize;
    quint64 written = 0;
    quint32 crc = 0;
    const QString writeFailed = QStringLiteral("cannot write ") + entryText(entry);

    if (entry.method == 0) {
        while (inputLeft > 0) {
            const qint64 n = qint64(std::min<quint64>(inputLeft, kChunkBytes));
            if (!readAt(readPos, in.data(), n))
                return setError(error, damaged);
            crc = crc32Update(crc, in.data(), n);
            if (!output.write(in.data(), n))
                return setError(error, writeFailed);
            readPos += quint64(n);
            inputLeft -= quint64(n);
            written += quint64(n);
        }
    } else {
        z_stream z {};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return setError(error, damaged);
        std::vector<char> out(kChunkBytes);
        int status = Z_OK;
        bool ok = true;
        QString reason = damaged;
        while (ok && status != Z_STREAM_END) {
            if (z.avail_in == 0) {
                if (inputLeft == 0) {
                    ok = false; // the stream ends before its end marker
                    break;
                }
                const qint64 n = qint64(std::min<quint64>(inputLeft, kChunkBytes));
                if (!readAt(readPos, in.data(), n)) {
                    ok = false;
                    break;
                }
                readPos += quint64(n);
                inputLeft -= quint64(n);
                z.next_in = reinterpret_cast<Bytef*>(in.data());
                z.avail_in = uInt(n);
            }
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
            status = inflate(&z, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                ok = false;
                break;
            }
            const qint64 produced = qint64(out.size()) - qint64(z.avail_out);
            // Never more than the entry declares: a bomb stops here.
            if (quint64(produced) > entry.uncompressedSize - written) {
                ok = false;
                break;
            }
            crc = crc32Update(crc, out.data(), produced);
            if (!output.write(out.data(), produced)) {
                ok = false;
                reason = writeFailed;
                break;
            }
            written += quint64(produced);
        }
        inflateEnd(&z);
        if (!ok)
            return setError(error, reason);
    }
    if (written != entry.uncompressedSize || crc != entry.crc)
        return setError(error, damaged);
    return true;
}

} // namespace kivrel
