#pragma once

// Reads ZIP archives from disk without holding an entry in memory: the
// central directory (ZIP64 included) is walked entry by entry, and an entry's
// bytes, stored or deflated, are streamed to a file descriptor in chunks with
// their sizes and CRC-32 checked. Written for archives from other people:
// every offset and size is checked against the file before it is used.

#include <QByteArray>
#include <QString>

#include <functional>

namespace kivrel {

struct ZipEntryInfo {
    QByteArray name; // as stored (UTF-8 for the archives we write)
    quint64 compressedSize = 0;
    quint64 uncompressedSize = 0;
    quint64 localHeaderOffset = 0;
    quint32 crc = 0;
    quint16 method = 0; // 0 stored, 8 deflated; others are not read
    bool directory = false;
    bool symlink = false;
    bool encrypted = false;
};

class ZipStreamReader {
public:
    ZipStreamReader() = default;
    ~ZipStreamReader();
    ZipStreamReader(const ZipStreamReader&) = delete;
    ZipStreamReader& operator=(const ZipStreamReader&) = delete;

    // Finds the end records and checks that the central directory lies inside
    // the file. False with a reason in *error when it is not a ZIP archive
    // this reader can walk.
    bool open(const QString& path, QString* error);
    // Entries the end record declares.
    quint64 entryCount() const { return m_count; }
    // Calls `visit` for every central directory entry in archive order until
    // it returns false. False with a reason when the directory is damaged.
    bool forEachEntry(const std::function<bool(const ZipEntryInfo&)>& visit, QString* error) const;
    // Writes the entry's uncompressed bytes to `fd`. Fails on a damaged or
    // lying entry: data outside the file, more or fewer bytes than declared,
    // a declared size more than 200 times the compressed one (beyond the
    // first MiB), a wrong CRC.
    bool extractTo(const ZipEntryInfo& entry, int fd, QString* error) const;
    // The checks extractTo makes before it reads any data; the offset of the
    // entry's data in *dataStart.
    bool checkEntry(const ZipEntryInfo& entry, QString* error, quint64* dataStart = nullptr) const;

private:
    bool readAt(quint64 offset, void* buffer, qint64 size) const;
    bool readEnd(QString* error);

    int m_fd = -1;
    quint64 m_fileSize = 0;
    quint64 m_count = 0;
    quint64 m_cdStart = 0;
    quint64 m_cdSize = 0;
};

} // namespace kivrel
