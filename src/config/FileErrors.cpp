#include "config/FileErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>

namespace kivrel {

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("kivrel::FileErrors", source);
}

} // namespace

bool isNoRoomError(int errnum)
{
    return errnum == ENOSPC || errnum == EDQUOT || errnum == EFBIG;
}

QString writeErrorText(int errnum, const QString& path, qint64 neededBytes)
{
    if (!isNoRoomError(errnum))
        return errnum != 0 ? qt_error_string(errnum)
                           : text(QT_TRANSLATE_NOOP("kivrel::FileErrors", "写入失败"));
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    if (neededBytes <= 0)
        return text(QT_TRANSLATE_NOOP("kivrel::FileErrors", "磁盘已满：%1 所在的磁盘没有可用空间了"))
            .arg(folder);
    return text(QT_TRANSLATE_NOOP("kivrel::FileErrors", "磁盘已满：%1 所在的磁盘至少需要 %2 可用空间"))
        .arg(folder, QLocale().formattedDataSize(neededBytes));
}

QString writeErrorText(const QFileDevice& file, qint64 neededBytes)
{
    if (file.error() == QFileDevice::ResourceError)
        return writeErrorText(ENOSPC, file.fileName(), neededBytes);
    const QString own = file.errorString();
    // Qt gives "Unknown error" for some failed writes, whose errno still
    // tells why.
    if (isNoRoomError(errno))
        return writeErrorText(errno, file.fileName(), neededBytes);
    if (file.error() == QFileDevice::NoError || own.isEmpty() || own == QLatin1String("Unknown error"))
        return writeErrorText(errno, file.fileName(), neededBytes);
    return own;
}

} // namespace kivrel
