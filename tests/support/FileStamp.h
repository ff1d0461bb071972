#pragma once
// Tells one write of a file from the next. Writers that replace a file
// (QSettings, QSaveFile) give it a new inode or modification time, so two
// stamps differ whenever the file was written in between. Empty for a file
// that is not there.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace kivrel::test {

inline QByteArray fileStamp(const QString& path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QByteArray::number(qulonglong(info.st_ino)) + ':'
        + QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
}

} // namespace kivrel::test
