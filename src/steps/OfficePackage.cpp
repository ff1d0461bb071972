#include "steps/OfficePackage.h"

#include "config/AtomicFile.h"
#include "config/FileErrors.h"
#include "record/ZipStoreWriter.h"
#include "steps/ExportItem.h"

#include <QColor>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

namespace kivrel::steps::exportdetail {

bool failWith(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

PackageFile::PackageFile(const QString& path)
    : m_path(path)
    , m_temporary(temporaryPathFor(path))
{
    const QByteArray temporary = QFile::encodeName(m_temporary);
    // Whatever has the temporary's name (a file left by a crash, a link) is
    // removed, not followed.
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        m_error = qt_error_string(errno);
        return;
    }
    m_created = true;
    // The mode a new file gets under the umask; a replaced file keeps its own.
    struct stat info { };
    if (::fstat(fd, &info) == 0)
        m_finalMode = info.st_mode & 07777;
    struct stat target { };
    if (::stat(QFile::encodeName(path).constData(), &target) == 0 && S_ISREG(target.st_mode))
        m_finalMode = target.st_mode & 07777;
    const bool privateNow = ::fchmod(fd, 0600) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!privateNow) {
        m_error = qt_error_string(savedErrno);
        return;
    }
    m_zip = std::make_unique<ZipStoreWriter>(m_temporary);
    if (!m_zip->isOpen())
        m_error = m_zip->error();
}

PackageFile::~PackageFile()
{
    m_zip.reset();
    if (m_created)
        QFile::remove(m_temporary);
}

bool PackageFile::isOpen() const
{
    return m_zip && m_zip->isOpen();
}

bool PackageFile::add(const QString& name, const QByteArray& data)
{
    if (!isOpen())
        return false;
    if (m_zip->addData(name, data))
        return true;
    if (m_error.isEmpty())
        m_error = m_zip->error();
    return false;
}

bool PackageFile::commit(QString* error)
{
    if (!isOpen() || !m_zip->finish()) {
        if (m_error.isEmpty())
            m_error = m_zip ? m_zip->error() : QString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("cannot write ") + m_path;
        m_zip.reset();
        return failWith(error, m_error);
    }
    m_zip.reset();
    const QByteArray temporary = QFile::encodeName(m_temporary);
    if (::chmod(temporary.constData(), m_finalMode) != 0) {
        m_error = qt_error_string(errno);
        return failWith(error, m_error);
    }
    errno = 0;
    if (!replaceWithTemporary(m_temporary, m_path, true)) {
        m_error = errno != 0 ? writeErrorText(errno, m_path) : QStringLiteral("cannot write ") + m_path;
        m_created = false; // removed by replaceWithTemporary
        return failWith(error, m_error);
    }
    m_created = false;
    return true;
}

QString PackageFile::error() const
{
    return m_error;
}

namespace ooxml {

QByteArray relationshipsPart(const QList<Relationship>& relationships)
{
    QString text = QLatin1String(kDeclaration) + QStringLiteral("<Relationships xmlns=\"")
        + QLatin1String(kRelationshipsNs) + QStringLiteral("\">");
    for (const Relationship& relationship : relationships) {
        text += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2/%3\" Target=\"%4\"/>")
                    .arg(relationship.id, QLatin1String(kOfficeRelNs), relationship.type,
                        xmlText(relationship.target));
    }
    return (text + QStringLiteral("</Relationships>")).toUtf8();
}

QByteArray contentTypesPart(const QList<std::pair<QString, QString>>& overrides)
{
    QString text = QLatin1String(kDeclaration) + QStringLiteral("<Types xmlns=\"")
        + QLatin1String(kContentTypesNs)
        + QStringLiteral("\"><Default Extension=\"rels\" "
                         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                         "<Default Extension=\"png\" ContentType=\"image/png\"/>");
    for (const auto& [partName, contentType] : overrides)
        text += QStringLiteral("<Override PartName=\"%1\" ContentType=\"%2\"/>").arg(partName, contentType);
    return (text + QStringLiteral("</Types>")).toUtf8();
}

QString hex(const QColor& color)
{
    return color.name(QColor::HexRgb).mid(1).toUpper();
}

QString accentText(const QColor& accent)
{
    return accent.isValid() ? hex(accent) : QStringLiteral("007DFF");
}

} // namespace ooxml

QList<QByteArray> encodePngs(const QList<std::pair<QImage, int>>& images, const std::atomic<bool>* cancel)
{
    QList<QByteArray> bytes(images.size());
    parallelFor(int(images.size()), [&](int i) {
        if (!(cancel && cancel->load(std::memory_order_relaxed)))
            bytes[i] = pngBytes(images.at(i).first, images.at(i).second);
    });
    return bytes;
}

} // namespace kivrel::steps::exportdetail
