#include "history/SaveService.h"

#include "config/AtomicFile.h"
#include "config/SettingsConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace kivrel {

namespace {

const QRegularExpression& tokenPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{\\{([^{}]+)\\}\\}"));
    return pattern;
}

const QRegularExpression& forbiddenPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[/\\\\:*?\"<>|\\x{0000}-\\x{001F}]"));
    return pattern;
}

// Characters that are dropped: DEL and the C1 controls, bidirectional
// embeddings, overrides, isolates and marks (they can make "gpj.exe" look
// like "exe.jpg"), and the line and paragraph separators.
const QRegularExpression& droppedPattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        "[\\x{007F}-\\x{009F}\\x{061C}\\x{200E}\\x{200F}\\x{2028}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return pattern;
}

QString randomToken()
{
    static const QLatin1String alphabet("abcdefghijklmnopqrstuvwxyz0123456789");
    QString text;
    for (int i = 0; i < 6; ++i)
        text.append(QChar(alphabet.at(int(QRandomGenerator::global()->bounded(quint32(alphabet.size()))))));
    return text;
}

// Cuts `name` to at most `maxBytes` of UTF-8 without splitting a character.
QString capUtf8(const QString& name, int maxBytes)
{
    int bytes = 0;
    qsizetype end = 0;
    while (end < name.size()) {
        const char32_t code = name.at(end).isHighSurrogate() && end + 1 < name.size()
            ? QChar::surrogateToUcs4(name.at(end), name.at(end + 1))
            : name.at(end).unicode();
        const int length = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (bytes + length > maxBytes)
            break;
        bytes += length;
        end += code >= 0x10000 ? 2 : 1;
    }
    return name.left(end);
}

QString translated(const char* text)
{
    return QCoreApplication::translate("SaveService", text);
}

QString candidatePath(const QDir& dir, const QString& baseName, const QString& extension, int n)
{
    if (n == 0)
        return dir.filePath(baseName + QLatin1Char('.') + extension);
    return dir.filePath(baseName + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + extension);
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return ::fsync(fd) == 0;
}

// The image as a saved file holds it: PNG, or JPEG over white (JPEG has no
// transparency); empty when it cannot be encoded, with the reason in *error.
QByteArray encodeForSaving(
    const QImage& image, const QString& format, int jpegQuality, QString* error = nullptr)
{
    if (format != QLatin1String("jpg"))
        return encodeImage(image, "png", -1, error);
    QImage source = image;
    source.setDevicePixelRatio(1.0);
    QImage opaque(source.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, source);
    painter.end();
    return encodeImage(opaque, "jpg", jpegQuality, error);
}

// What the user reads when a file cannot be written: the path, and the
// system's reason when there is one.
QString writeFailure(const QString& path, const QString& reason)
{
    QString message = translated(QT_TRANSLATE_NOOP("SaveService", "写入文件失败：%1")).arg(path);
    if (!reason.isEmpty())
        message += QLatin1Char('\n') + reason;
    return message;
}

} // namespace

QString SaveService::expandFilenameTemplate(
    const QString& filenameTemplate, const QDateTime& time, const FilenameContext& context)
{
    QString t = filenameTemplate.trimmed();
    if (t.isEmpty())
        t = kDefaultFilenameTemplate;
    const QDateTime when = context.useUtc ? time.toUTC() : time;
    QString name;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = tokenPattern().globalMatch(t);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        name += QStringView(t).mid(last, match.capturedStart() - last);
        const QString token = match.captured(1);
        if (token == QLatin1String("app"))
            name += context.appName;
        else if (token == QLatin1String("window"))
            name += context.windowTitle;
        else if (token == QLatin1String("index"))
            name += QString::number(std::max(1, context.index));
        else if (token == QLatin1String("random"))
            name += randomToken();
        else
            name += when.toString(token);
        last = match.capturedEnd();
    }
    name += QStringView(t).mid(last);
    name.replace(forbiddenPattern(), QStringLiteral("_"));
    name.remove(droppedPattern());
    name = name.trimmed();
    // A leading dot would hide the file (and "." or ".." name no file).
    while (name.startsWith(QLatin1Char('.')))
        name = name.mid(1).trimmed();
    name = capUtf8(name, kMaxNameBytes).trimmed();
    return name.isEmpty() ? QStringLiteral("Kivrel") : name;
}

QString SaveService::uniquePath(const QString& directory, const QString& baseName, const QString& extension)
{
    const QDir dir(directory);
    for (int n = 0;; ++n) {
        const QString path = candidatePath(dir, baseName, extension, n);
        if (!QFileInfo::exists(path))
            return path;
    }
}

QString SaveService::writeNewFile(const QString& directory, const QString& baseName, const QString& extension,
    const QByteArray& bytes, unsigned permissions)
{
    const QDir dir(directory);
    const QByteArray folder = QFile::encodeName(dir.absolutePath());
    // The content goes into an unnamed file first, which is then given the
    // first free name in one step: the name never shows a partial file and
    // an existing file is never replaced (the link fails instead).
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions);
    if (fd >= 0) {
        if (!writeAll(fd, bytes)) {
            ::close(fd);
            return {};
        }
        const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd);
        for (int n = 0;; ++n) {
            const QString path = candidatePath(dir, baseName, extension, n);
            if (QFileInfo::exists(path))
                continue;
            if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, QFile::encodeName(path).constData(),
                    AT_SYMLINK_FOLLOW)
                == 0) {
                ::close(fd);
                return path;
            }
            if (errno != EEXIST)
                break;
        }
        ::close(fd);
        return {};
    }
    // File systems without unnamed files: create the name exclusively.
    for (int n = 0;; ++n) {
        const QString path = candidatePath(dir, baseName, extension, n);
        const QByteArray native = QFile::encodeName(path);
        const int out = ::open(native.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, permissions);
        if (out < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        const bool ok = writeAll(out, bytes);
        ::close(out);
        if (ok)
            return path;
        ::unlink(native.constData());
        return {};
    }
}

QString SaveService::saveImage(
    const QImage& image, const SaveOptions& options, const QDateTime& time, QString* error)
{
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return QString();
    };
    if (image.isNull())
        return fail(translated(QT_TRANSLATE_NOOP("SaveService", "没有可保存的图片")));
    if (options.directory.isEmpty())
        return fail(translated(QT_TRANSLATE_NOOP("SaveService", "未指定保存目录")));
    if (!QDir().mkpath(options.directory))
        return fail(translated(QT_TRANSLATE_NOOP("SaveService", "无法创建目录：%1")).arg(options.directory));
    QString format = options.format.toLower();
    if (format == QLatin1String("jpeg"))
        format = QStringLiteral("jpg");
    if (format != QLatin1String("png") && format != QLatin1String("jpg"))
        format = QStringLiteral("png");
    QString name = expandFilenameTemplate(options.filenameTemplate, time, options.context);
    if (options.retinaSuffix && image.devicePixelRatio() >= 1.5)
        name += QStringLiteral("@2x");

    const QByteArray bytes = encodeForSaving(image, format, options.jpegQuality);
    const bool encoded = !bytes.isEmpty();
    const QString path = encoded ? writeNewFile(options.directory, name, format, bytes) : QString();
    if (path.isEmpty())
        return fail(writeFailure(uniquePath(options.directory, name, format), QString()));
    return path;
}

bool SaveService::writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QString reason;
    if (writeFileAtomically(path, bytes, kKeepFileMode, &reason))
        return true;
    if (error)
        *error = writeFailure(path, reason);
    return false;
}

bool SaveService::writeImage(const QString& path, const QImage& image, QString* error, int jpegQuality)
{
    if (image.isNull()) {
        if (error)
            *error = translated(QT_TRANSLATE_NOOP("SaveService", "没有可保存的图片"));
        return false;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    QString reason;
    const QByteArray bytes
        = encodeForSaving(image, jpeg ? QStringLiteral("jpg") : QStringLiteral("png"), jpegQuality, &reason);
    if (bytes.isEmpty()) {
        if (error)
            *error = writeFailure(path, reason);
        return false;
    }
    return writeFile(path, bytes, error);
}

bool SaveService::copyFile(const QString& source, const QString& path, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = writeFailure(path, reason);
        return false;
    };
    const QFileInfo target(path);
    // Copying a file onto itself would truncate it before reading it.
    if (target.exists() && target.canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    const QString temporary = temporaryPathFor(path);
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(out.errorString());
    // A replaced file keeps its permission bits.
    if (target.exists())
        out.setPermissions(QFile::permissions(path));
    constexpr qint64 kChunkBytes = 1 << 20;
    QString reason;
    while (reason.isEmpty()) {
        const QByteArray chunk = in.read(kChunkBytes);
        if (chunk.isEmpty()) {
            if (in.error() != QFileDevice::NoError)
                reason = in.errorString();
            break;
        }
        if (out.write(chunk) != chunk.size())
            reason = out.errorString();
    }
    if (reason.isEmpty() && !out.flush())
        reason = out.errorString();
    out.close();
    if (!reason.isEmpty()) {
        QFile::remove(temporary);
        return fail(reason);
    }
    if (!replaceWithTemporary(temporary, path, true))
        return fail({});
    return true;
}

} // namespace kivrel
