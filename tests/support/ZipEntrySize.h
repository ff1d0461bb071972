#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace kivrel::test {

// Restates the size of the entry `name` in the central directory of the
// stored ZIP archive at `path` as `bytes` (below 4 GiB), the way an archive
// with a far larger entry lists it, without writing that entry's bytes. A
// reader that refuses the entry by its listed size never reaches the data.
// False when the archive holds no such entry.
inline bool restateZipEntrySize(const QString& path, const QByteArray& name, quint32 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray archive = file.readAll();
    const QByteArray signature("PK\x01\x02", 4);
    for (qsizetype at = archive.indexOf(signature); at >= 0 && at + 46 <= archive.size();
         at = archive.indexOf(signature, at + 4)) {
        auto* header = reinterpret_cast<uchar*>(archive.data() + at);
        const quint16 nameLength = qFromLittleEndian<quint16>(header + 28);
        if (archive.mid(at + 46, nameLength) != name)
            continue;
        qToLittleEndian<quint32>(bytes, header + 20); // compressed
        qToLittleEndian<quint32>(bytes, header + 24); // uncompressed
        return file.seek(0) && file.write(archive) == archive.size();
    }
    return false;
}

} // namespace kivrel::test
