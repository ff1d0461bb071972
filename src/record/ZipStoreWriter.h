#pragma once

// Writes a ZIP archive in one forward pass: entries stored uncompressed, each
// with its CRC-32 and UTF-8 name, and the ZIP64 records where a size, an
// offset or the number of entries passes the classic fields' limits. Every
// local header already carries the final CRC and sizes, so there are no data
// descriptors and the output is never sought back.

#include <QString>

#include <functional>
#include <memory>

class QByteArray;

namespace kivrel {

// Continues a CRC-32 (the ZIP/zlib checksum) over `size` bytes; `crc` is 0 to
// start. A size below 1 returns `crc` unchanged.
unsigned int crc32Update(unsigned int crc, const char* data, long long size);

class ZipStoreWriter {
public:
    // Sizes and offsets at or above this go to the ZIP64 fields.
    static constexpr quint64 kZip64Limit = 0xFFFFFFFFULL;
    // Opens `path` for writing, emptying an existing file.
    explicit ZipStoreWriter(const QString& path);
    // Writes no central directory: an unfinished archive stays incomplete.
    ~ZipStoreWriter();
    ZipStoreWriter(const ZipStoreWriter&) = delete;
    ZipStoreWriter& operator=(const ZipStoreWriter&) = delete;

    // Open and no write has failed.
    bool isOpen() const;
    bool addData(const QString& name, const QByteArray& data);
    // Streams the file in twice (checksum, then copy); fails with "source
    // changed while writing" when the copy differs from the first pass in
    // length or checksum. A source that cannot be opened fails this call only.
    bool addFile(const QString& name, const QString& sourcePath);
    // Central directory and end records; closes the file.
    bool finish();
    QString error() const;

    // For tests: the value from which sizes and offsets count as too large for
    // the classic fields, so that the ZIP64 forms can be checked on small
    // archives. Never changed outside tests.
    void setZip64LimitForTesting(quint64 limit);
    // For tests: called with the source path between addFile's two passes,
    // where a test changes the source as another program could.
    static void setBetweenPassesHookForTesting(std::function<void(const QString& sourcePath)> hook);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kivrel
