#pragma once

// Archive helpers for the ZIP tests: files in and out, the real ZIP tools
// (unzip, zipinfo, zip, Python's zipfile) and a builder of raw archives
// whose fields a test sets by hand, lies included.

#include "support/TestEnv.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kivrel::test {

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);
// `size` bytes that do not repeat (a video compresses barely).
QByteArray noise(qsizetype size, quint32 seed);
// Raw deflate (no zlib header) at level 9.
QByteArray deflateRaw(const QByteArray& data);

struct ToolRun {
    bool ok = false; // exit code 0
    QString output; // stdout and stderr
};
ToolRun runTool(const QString& program, const QStringList& arguments, const QString& workingDir = {},
    int timeoutMs = kHangGuardMs);
// Checks the archive with `unzip -t`, `zipinfo` and zipfile.testzip(); the
// failing tool's output when one fails, else empty.
QString checkWithZipTools(const QString& archive);
// Python code run with the archive path as sys.argv[1].
ToolRun runPython(const QString& code, const QStringList& arguments);

struct RawEntry {
    QByteArray name;
    QByteArray data; // as stored in the archive (already deflated for method 8)
    quint16 method = 0;
    quint32 crc = 0;
    quint64 compressedSize = 0; // as declared in the central directory
    quint64 uncompressedSize = 0;
    quint16 flags = 0x0800;
    quint16 madeBy = 20;
    quint32 externalAttributes = 0;
};
// An entry whose declared fields match `data` (stored), or `plain` deflated.
RawEntry storedEntry(const QByteArray& name, const QByteArray& data);
RawEntry deflatedEntry(const QByteArray& name, const QByteArray& plain);
// Local headers, data, central directory (ZIP64 extra where a declared size
// needs it) and a classic end record declaring `declaredCount` entries (-1:
// the real count).
QByteArray rawArchive(const QList<RawEntry>& entries, qint64 declaredCount = -1);

} // namespace kivrel::test
