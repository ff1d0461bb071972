// The stored ZIP writer: exact bytes where they are fixed, every archive
// checked by the real ZIP tools, the ZIP64 forms at their limits, and the
// failures of sources and output.

#include "ZipFixtures.h"
#include "record/LittleEndian.h"
#include "record/ZipStoreWriter.h"
#include "record/ZipStreamReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

using namespace kivrel;
using namespace kivrel::test;

namespace {

const unsigned char* at(const QByteArray& b, qsizetype offset)
{
    return reinterpret_cast<const unsigned char*>(b.constData()) + offset;
}

quint16 le16(const QByteArray& b, qsizetype offset)
{
    return le::get16(at(b, offset));
}

quint32 le32(const QByteArray& b, qsizetype offset)
{
    return le::get32(at(b, offset));
}

quint64 le64(const QByteArray& b, qsizetype offset)
{
    return le::get64(at(b, offset));
}

// The checksum as ZIP defines it, one byte per step through the table.
quint32 referenceCrc(const QByteArray& data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t {};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 r = i;
            for (int k = 0; k < 8; ++k)
                r = (r & 1) ? 0xEDB88320U ^ (r >> 1) : r >> 1;
            t[i] = r;
        }
        return t;
    }();
    quint32 r = 0xFFFFFFFFU;
    for (const char c : data)
        r = table[(r ^ quint8(c)) & 0xFF] ^ (r >> 8);
    return ~r;
}

} // namespace

TEST(ZipStoreWriterTest, ChecksumsMatchTheTableFormAndSplitAnywhere)
{
    EXPECT_EQ(crc32Update(0, "123456789", 9), 0xCBF43926U);
    for (const qsizetype size : { 1, 7, 64, 4099, 1 << 20 }) {
        const QByteArray data = noise(size, quint32(size));
        const quint32 whole = crc32Update(0, data.constData(), data.size());
        EXPECT_EQ(whole, referenceCrc(data)) << size;
        for (const qsizetype split : { qsizetype(0), size / 3, size - 1 })
            EXPECT_EQ(
                crc32Update(crc32Update(0, data.constData(), split), data.constData() + split, size - split),
                whole);
    }
    EXPECT_EQ(crc32Update(0x1234U, "abc", 0), 0x1234U);
    EXPECT_EQ(crc32Update(0x1234U, "abc", -5), 0x1234U);
}

TEST(ZipStoreWriterTest, WritesExactArchivesThatZipToolsAccept)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.bin"));
    const QByteArray sourceBytes = noise(3 * 1024 * 1024 + 17, 3); // several copy chunks
    writeAll(source, sourceBytes);
    const QString emptySource = dir.filePath(QStringLiteral("empty.bin"));
    writeAll(emptySource, {});

    // The archive without entries is the 22-byte end record.
    {
        const QString path = dir.filePath(QStringLiteral("empty.zip"));
        ZipStoreWriter writer(path);
        ASSERT_TRUE(writer.isOpen());
        ASSERT_TRUE(writer.finish());
        QByteArray expected("PK\x05\x06", 4);
        expected += QByteArray(18, '\0');
        EXPECT_EQ(readAll(path), expected);
        EXPECT_FALSE(writer.finish());
        EXPECT_FALSE(writer.addData(QStringLiteral("a"), "b"));
        EXPECT_FALSE(writer.isOpen());
    }

    // Small entries of every kind; the first one's headers byte for byte.
    const QString path = dir.filePath(QStringLiteral("mixed.zip"));
    {
        ZipStoreWriter writer(path);
        ASSERT_TRUE(writer.addData(QStringLiteral("hello.txt"), "hello"));
        ASSERT_TRUE(writer.addData(QStringLiteral("empty.txt"), {}));
        ASSERT_TRUE(writer.addFile(QStringLiteral("data/source.bin"), source));
        ASSERT_TRUE(writer.addFile(QStringLiteral("empty.bin"), emptySource));
        ASSERT_TRUE(writer.addData(QStringLiteral("报告 é.txt"), "utf-8"));
        ASSERT_TRUE(writer.addData(QStringLiteral("hello.txt"), "twice")); // duplicates are written
        ASSERT_TRUE(writer.finish());
    }
    const QByteArray zip = readAll(path);
    const quint32 helloCrc = crc32Update(0, "hello", 5);
    EXPECT_EQ(le32(zip, 0), 0x04034B50U);
    EXPECT_EQ(le16(zip, 4), 20);
    EXPECT_EQ(le16(zip, 6), 0x0800);
    EXPECT_EQ(le16(zip, 8), 0);
    EXPECT_EQ(le32(zip, 14), helloCrc);
    EXPECT_EQ(le32(zip, 18), 5U);
    EXPECT_EQ(le32(zip, 22), 5U);
    EXPECT_EQ(le16(zip, 26), 9);
    EXPECT_EQ(le16(zip, 28), 0);
    EXPECT_EQ(zip.mid(30, 14), QByteArray("hello.txthello"));
    EXPECT_EQ(le32(zip, 44), 0x04034B50U); // the empty entry follows at once
    EXPECT_EQ(le32(zip, 44 + 14), 0U);
    const quint32 cdStart = le32(zip, zip.size() - 6);
    const quint32 cdSize = le32(zip, zip.size() - 10);
    EXPECT_EQ(le16(zip, zip.size() - 12), 6);
    EXPECT_EQ(quint64(cdStart) + cdSize + 22, quint64(zip.size()));
    const QByteArray central = zip.mid(cdStart, 46 + 9);
    EXPECT_EQ(le32(central, 0), 0x02014B50U);
    EXPECT_EQ(le16(central, 4), 20);
    EXPECT_EQ(le16(central, 6), 20);
    EXPECT_EQ(le16(central, 8), 0x0800);
    EXPECT_EQ(le16(central, 12), le16(zip, 10)); // the local header's time and date
    EXPECT_EQ(le16(central, 14), le16(zip, 12));
    EXPECT_EQ(le32(central, 16), helloCrc);
    EXPECT_EQ(le32(central, 20), 5U);
    EXPECT_EQ(le16(central, 30), 0);
    EXPECT_EQ(le32(central, 42), 0U);
    EXPECT_EQ(central.mid(46), QByteArray("hello.txt"));
    EXPECT_EQ(checkWithZipTools(path), QString());
    const ToolRun listed
        = runPython(QStringLiteral("import sys, zipfile\n"
                                   "z = zipfile.ZipFile(sys.argv[1])\n"
                                   "print('|'.join(i.filename for i in z.infolist()))\n"
                                   "print(z.read('data/source.bin') == open(sys.argv[2], 'rb').read())\n"
                                   "print(all(i.flag_bits & 0x800 for i in z.infolist()))\n"),
            { path, source });
    EXPECT_EQ(listed.output,
        QStringLiteral("hello.txt|empty.txt|data/source.bin|empty.bin|报告 é.txt|hello.txt\nTrue\nTrue\n"));
}

namespace {

// What the central directory says of one entry.
struct CentralEntry {
    quint16 version = 0;
    quint32 size32 = 0;
    quint16 extraLength = 0;
    quint32 offset32 = 0;
    QList<quint64> extraValues; // the ZIP64 extra's 64-bit values
};

struct ArchiveLayout {
    bool zip64End = false;
    QList<quint64> localOffsets;
    QList<CentralEntry> entries;
};

ArchiveLayout layoutOf(const QByteArray& zip)
{
    ArchiveLayout layout;
    const qsizetype eocd = zip.size() - 22;
    layout.zip64End = le32(zip, eocd - 20) == 0x07064B50U;
    const quint64 cdStart = layout.zip64End ? le64(zip, eocd - 20 - 56 + 48) : le32(zip, eocd + 16);
    qsizetype at = qsizetype(cdStart);
    while (le32(zip, at) == 0x02014B50U) {
        CentralEntry e;
        e.version = le16(zip, at + 6);
        e.size32 = le32(zip, at + 20);
        e.extraLength = le16(zip, at + 30);
        e.offset32 = le32(zip, at + 42);
        const qsizetype extra = at + 46 + le16(zip, at + 28);
        for (qsizetype v = extra + 4; v < extra + e.extraLength; v += 8)
            e.extraValues.append(le64(zip, v));
        layout.entries.append(e);
        at = extra + e.extraLength;
    }
    return layout;
}

} // namespace

TEST(ZipStoreWriterTest, SwitchesToZip64AtTheLimitExactly)
{
    // With a lowered limit the ZIP64 forms show on small archives: a size or
    // offset one below the limit stays classic, the limit itself switches.
    // Each archive: a first entry of some size, then a one-byte entry.
    constexpr quint64 L = 100;
    const quint64 header = 30 + 1; // local header with a one-byte name
    struct Case {
        const char* name;
        quint64 firstSize;
        bool firstZip64;
        bool secondZip64; // by its offset: header + firstSize (+ 20 when the first is ZIP64)
        bool zip64End; // the directory starts at or past the limit
    };
    const Case cases[] = {
        { "size one below", L - 1, false, true, true },
        { "size at the limit", L, true, true, true },
        { "offset one below", L - 1 - header, false, false, true },
        { "offset at the limit", L - header, false, true, true },
        { "small", 10, false, false, false },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".zip"));
        {
            ZipStoreWriter writer(path);
            writer.setZip64LimitForTesting(L);
            ASSERT_TRUE(writer.addData(QStringLiteral("a"), QByteArray(qsizetype(c.firstSize), 'a')));
            ASSERT_TRUE(writer.addData(QStringLiteral("b"), "b"));
            ASSERT_TRUE(writer.finish());
        }
        const QByteArray zip = readAll(path);
        const ArchiveLayout layout = layoutOf(zip);
        ASSERT_EQ(layout.entries.size(), 2);
        const quint64 secondOffset = header + c.firstSize + (c.firstZip64 ? 20 : 0);

        // Local headers: ZIP64 entries have 0xFFFFFFFF sizes and a 20-byte
        // extra with both real sizes, whatever made them ZIP64.
        EXPECT_EQ(le16(zip, 4), c.firstZip64 ? 45 : 20);
        EXPECT_EQ(le32(zip, 18), c.firstZip64 ? 0xFFFFFFFFU : quint32(c.firstSize));
        EXPECT_EQ(le16(zip, 28), c.firstZip64 ? 20 : 0);
        const qsizetype second = qsizetype(secondOffset);
        EXPECT_EQ(le32(zip, second), 0x04034B50U);
        EXPECT_EQ(le16(zip, second + 4), c.secondZip64 ? 45 : 20);
        EXPECT_EQ(le32(zip, second + 22), c.secondZip64 ? 0xFFFFFFFFU : 1U);
        EXPECT_EQ(le16(zip, second + 28), c.secondZip64 ? 20 : 0);
        if (c.secondZip64) {
            EXPECT_EQ(le64(zip, second + 31 + 4), 1U);
        }

        // Central directory: the size fields go to the extra only for a
        // large size, the offset only for a large offset.
        const CentralEntry& a = layout.entries[0];
        EXPECT_EQ(a.version, c.firstZip64 ? 45 : 20);
        EXPECT_EQ(a.size32, c.firstZip64 ? 0xFFFFFFFFU : quint32(c.firstSize));
        EXPECT_EQ(a.extraLength, c.firstZip64 ? 20 : 0);
        EXPECT_EQ(a.offset32, 0U);
        if (c.firstZip64) {
            EXPECT_EQ(a.extraValues, (QList<quint64> { c.firstSize, c.firstSize }));
        }
        const CentralEntry& b = layout.entries[1];
        EXPECT_EQ(b.version, c.secondZip64 ? 45 : 20);
        EXPECT_EQ(b.size32, 1U);
        EXPECT_EQ(b.extraLength, c.secondZip64 ? 12 : 0);
        EXPECT_EQ(b.offset32, c.secondZip64 ? 0xFFFFFFFFU : quint32(secondOffset));
        if (c.secondZip64) {
            EXPECT_EQ(b.extraValues, (QList<quint64> { secondOffset }));
        }

        EXPECT_EQ(layout.zip64End, c.zip64End);
        if (c.zip64End) {
            const qsizetype end64 = zip.size() - 22 - 20 - 56;
            EXPECT_EQ(le32(zip, end64), 0x06064B50U);
            EXPECT_EQ(le64(zip, end64 + 4), 44U);
            EXPECT_EQ(le16(zip, end64 + 12), 45);
            EXPECT_EQ(le64(zip, end64 + 24), 2U);
            EXPECT_EQ(le64(zip, end64 + 32), 2U);
            EXPECT_EQ(le64(zip, end64 + 40) + le64(zip, end64 + 48), quint64(end64));
            EXPECT_EQ(le64(zip, end64 + 56 + 8), quint64(end64));
            EXPECT_EQ(le32(zip, end64 + 56 + 16), 1U);
            EXPECT_EQ(le16(zip, zip.size() - 12), 0xFFFF);
            EXPECT_EQ(le32(zip, zip.size() - 10), 0xFFFFFFFFU);
            EXPECT_EQ(le32(zip, zip.size() - 6), 0xFFFFFFFFU);
        } else {
            EXPECT_EQ(le16(zip, zip.size() - 12), 2);
        }
        EXPECT_EQ(checkWithZipTools(path), QString());
    }
}

TEST(ZipStoreWriterTest, SwitchesToZip64EndRecordsAt65535Entries)
{
    QTemporaryDir dir;
    for (const int count : { 65534, 65535 }) {
        SCOPED_TRACE(count);
        const QString path = dir.filePath(QStringLiteral("many%1.zip").arg(count));
        ZipStoreWriter writer(path);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(writer.addData(QString::number(i), {}));
        ASSERT_TRUE(writer.finish());
        const QByteArray zip = readAll(path);
        const bool zip64 = count == 65535;
        EXPECT_EQ(le32(zip, zip.size() - 22 - 20 - 56) == 0x06064B50U, zip64);
        EXPECT_EQ(le16(zip, zip.size() - 12), zip64 ? 0xFFFF : count);
        EXPECT_EQ(le32(zip, zip.size() - 10) == 0xFFFFFFFFU, zip64);
        if (zip64) {
            EXPECT_EQ(le64(zip, zip.size() - 22 - 20 - 56 + 24), quint64(count));
            EXPECT_EQ(checkWithZipTools(path), QString());
        }
    }
}

TEST(ZipStoreWriterTest, ReportsSourceAndOutputFailures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.zip"));
    const QString source = dir.filePath(QStringLiteral("source.bin"));
    writeAll(source, noise(2 * 1024 * 1024, 9));
    {
        ZipStoreWriter writer(path);
        // A missing source fails this entry only.
        EXPECT_FALSE(writer.addFile(QStringLiteral("gone"), dir.filePath(QStringLiteral("missing.mp4"))));
        EXPECT_FALSE(writer.error().isEmpty());
        EXPECT_TRUE(writer.isOpen());
        EXPECT_TRUE(writer.addData(QStringLiteral("still.txt"), "ok"));

        // A source rewritten in place between the passes, same length.
        ZipStoreWriter::setBetweenPassesHookForTesting([](const QString& sourcePath) {
            QFile file(sourcePath);
            file.open(QIODevice::ReadWrite);
            file.seek(1000);
            file.write("changed");
        });
        EXPECT_FALSE(writer.addFile(QStringLiteral("source.bin"), source));
        ZipStoreWriter::setBetweenPassesHookForTesting({});
        EXPECT_EQ(writer.error(), QStringLiteral("source changed while writing"));
        EXPECT_FALSE(writer.isOpen());
        EXPECT_FALSE(writer.addData(QStringLiteral("late.txt"), "no"));
        EXPECT_FALSE(writer.finish());
    }
    ZipStoreWriter nowhere(dir.filePath(QStringLiteral("no/such/folder/out.zip")));
    EXPECT_FALSE(nowhere.isOpen());
    EXPECT_FALSE(nowhere.error().isEmpty());
    EXPECT_FALSE(nowhere.addData(QStringLiteral("a"), "b"));

    ZipStoreWriter longName(dir.filePath(QStringLiteral("long.zip")));
    EXPECT_FALSE(longName.addData(QString(70000, QLatin1Char('n')), "x"));
    EXPECT_TRUE(longName.isOpen());
}

// Opt-in (KIVREL_TEST_ZIP64_LARGE=1): a real 4.1 GiB entry from a sparse
// file, and an entry after it at an offset past 4 GiB; writes 4.1 GiB.
TEST(ZipStoreWriterTest, WritesARealZip64ArchiveOnRequest)
{
    if (qEnvironmentVariable("KIVREL_TEST_ZIP64_LARGE") != QLatin1String("1"))
        GTEST_SKIP() << "set KIVREL_TEST_ZIP64_LARGE=1 to write a 4.1 GiB archive";
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("sparse.bin"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(4400LL * 1024 * 1024));
        file.seek(file.size() - 5);
        file.write("tail!");
    }
    const QString path = dir.filePath(QStringLiteral("large.zip"));
    ZipStoreWriter writer(path);
    ASSERT_TRUE(writer.addFile(QStringLiteral("sparse.bin"), source));
    ASSERT_TRUE(writer.addData(QStringLiteral("after.txt"), "after"));
    ASSERT_TRUE(writer.finish());
    QFile::remove(source);
    // Checking 4.4 GiB takes unzip minutes on a busy machine.
    const ToolRun unzip
        = runTool(QStringLiteral("unzip"), { QStringLiteral("-t"), path }, {}, 10 * kHangGuardMs);
    EXPECT_TRUE(unzip.ok) << qPrintable(unzip.output);
}
