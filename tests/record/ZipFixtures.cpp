#include "ZipFixtures.h"

#include "record/LittleEndian.h"
#include "record/ZipStoreWriter.h"

#include <QFile>
#include <QProcess>

#include <zlib.h>

#include <random>

namespace kivrel::test {

using le::put16;
using le::put32;
using le::put64;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray noise(qsizetype size, quint32 seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random() & 0xFF);
    return bytes;
}

QByteArray deflateRaw(const QByteArray& data)
{
    z_stream z {};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

ToolRun runTool(
    const QString& program, const QStringList& arguments, const QString& workingDir, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.output = program + QStringLiteral(" did not finish");
        return run;
    }
    run.output = QString::fromUtf8(process.readAll());
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

ToolRun runPython(const QString& code, const QStringList& arguments)
{
    return runTool(QStringLiteral("python3"), QStringList { QStringLiteral("-c"), code } + arguments);
}

QString checkWithZipTools(const QString& archive)
{
    const ToolRun unzip = runTool(QStringLiteral("unzip"), { QStringLiteral("-t"), archive });
    if (!unzip.ok)
        return QStringLiteral("unzip -t: ") + unzip.output;
    const ToolRun zipinfo = runTool(QStringLiteral("zipinfo"), { archive });
    if (!zipinfo.ok)
        return QStringLiteral("zipinfo: ") + zipinfo.output;
    const ToolRun python = runPython(QStringLiteral("import sys, zipfile\n"
                                                    "bad = zipfile.ZipFile(sys.argv[1]).testzip()\n"
                                                    "sys.exit(0 if bad is None else 'bad entry %s' % bad)\n"),
        { archive });
    if (!python.ok)
        return QStringLiteral("zipfile: ") + python.output;
    return {};
}

RawEntry storedEntry(const QByteArray& name, const QByteArray& data)
{
    RawEntry e;
    e.name = name;
    e.data = data;
    e.crc = kivrel::crc32Update(0, data.constData(), data.size());
    e.compressedSize = e.uncompressedSize = quint64(data.size());
    return e;
}

RawEntry deflatedEntry(const QByteArray& name, const QByteArray& plain)
{
    RawEntry e = storedEntry(name, plain);
    e.method = 8;
    e.data = deflateRaw(plain);
    e.compressedSize = quint64(e.data.size());
    return e;
}

QByteArray rawArchive(const QList<RawEntry>& entries, qint64 declaredCount)
{
    QByteArray out;
    QList<quint64> offsets;
    for (const RawEntry& e : entries) {
        offsets.append(quint64(out.size()));
        put32(out, 0x04034B50);
        put16(out, 20);
        put16(out, e.flags);
        put16(out, e.method);
        put32(out, 0); // time and date
        put32(out, e.crc);
        put32(out, quint32(std::min<quint64>(e.compressedSize, 0xFFFFFFFFU)));
        put32(out, quint32(std::min<quint64>(e.uncompressedSize, 0xFFFFFFFFU)));
        put16(out, quint16(e.name.size()));
        put16(out, 0);
        out += e.name;
        out += e.data;
    }
    const quint64 cdStart = quint64(out.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const RawEntry& e = entries[i];
        const bool zip64 = e.compressedSize >= 0xFFFFFFFFU || e.uncompressedSize >= 0xFFFFFFFFU;
        put32(out, 0x02014B50);
        put16(out, e.madeBy);
        put16(out, zip64 ? 45 : 20);
        put16(out, e.flags);
        put16(out, e.method);
        put32(out, 0);
        put32(out, e.crc);
        put32(out, zip64 ? 0xFFFFFFFFU : quint32(e.compressedSize));
        put32(out, zip64 ? 0xFFFFFFFFU : quint32(e.uncompressedSize));
        put16(out, quint16(e.name.size()));
        put16(out, zip64 ? 20 : 0);
        put16(out, 0);
        put16(out, 0);
        put16(out, 0);
        put32(out, e.externalAttributes);
        put32(out, quint32(offsets[i]));
        out += e.name;
        if (zip64) {
            put16(out, 1);
            put16(out, 16);
            put64(out, e.uncompressedSize);
            put64(out, e.compressedSize);
        }
    }
    const quint64 cdSize = quint64(out.size()) - cdStart;
    const quint16 count = quint16(declaredCount < 0 ? entries.size() : declaredCount);
    put32(out, 0x06054B50);
    put32(out, 0);
    put16(out, count);
    put16(out, count);
    put32(out, quint32(cdSize));
    put32(out, quint32(cdStart));
    put16(out, 0);
    return out;
}

} // namespace kivrel::test
