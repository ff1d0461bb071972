#include "steps/StepDocStore.h"

#include "config/AtomicFile.h"
#include "history/BoundedPicture.h"
#include "history/HistoryStorage.h"
#include "history/ImageFileReader.h"
#include "steps/JsonText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivrel::steps {

namespace {

Q_LOGGING_CATEGORY(lcSteps, "kivrel.steps")

constexpr int kMaxImageNumber = 99999;
// Folders tried for one creation time before giving up.
constexpr int kMaxFolderSuffix = 100000;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The last path component of a stored or given image name, or empty when
// it names no file of the folder.
QString plainName(const QString& name)
{
    const QString last = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (last == QLatin1StringView(".") || last == QLatin1StringView(".."))
        return {};
    return last;
}

// Everything in the folder, links and special files too.
QSet<QString> takenNames(const QString& dir)
{
    const QStringList names
        = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return QSet<QString>(names.begin(), names.end());
}

QString imageName(int number)
{
    return QStringLiteral("step-%1.png").arg(number, 3, 10, QLatin1Char('0'));
}

QString firstFreeImageName(const QSet<QString>& taken)
{
    for (int n = 1; n <= kMaxImageNumber; ++n) {
        const QString name = imageName(n);
        if (!taken.contains(name))
            return name;
    }
    return QStringLiteral("step-overflow.png");
}

bool isGuideFolderName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{8}-[0-9]{6}(-[0-9]+)?$"));
    return pattern.match(name).hasMatch();
}

// Files a guide folder holds before its first doc.json is written.
bool isGuideImageName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(step-[0-9]{3,}|step-overflow|cover-logo)\\.png$"));
    return pattern.match(name).hasMatch();
}

// Whether `path` is a regular file itself, not a link to one: a link in a
// guide folder could hand any file of the user's to the guide.
bool isPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile();
}

// A plain copy of a source image under a name that must still be free: the
// copy never replaces a file, and gets the guide's private mode.
bool copyImage(const QString& source, const QString& target)
{
    if (!isPlainFile(source))
        return false;
    if (!QFile::copy(source, target))
        return false;
    return QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

const QString StepDocStore::kDocFileName = QStringLiteral("doc.json");

QString StepDocStore::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/steps");
}

QString StepDocStore::createDocDir(const QString& root, const QDateTime& when)
{
    if (root.isEmpty())
        return {};
    history::makePrivateFolder(root);
    const QDateTime time = when.isValid() ? when.toLocalTime() : QDateTime::currentDateTime();
    const QString base = time.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir folder(root);
    for (int n = 1; n <= kMaxFolderSuffix; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
        const QString path = folder.filePath(name);
        // Creating is the test for a free name: another recorder starting
        // in the same second gets the next suffix, never this folder.
        if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0) {
            ::chmod(QFile::encodeName(path).constData(), 0700);
            return path;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

bool StepDocStore::save(const StepDocument& doc, const QString& dir, QString* error)
{
    return saveJson(compactJson(doc.toJson()), dir, error);
}

bool StepDocStore::saveJson(const QByteArray& json, const QString& dir, QString* error)
{
    if (dir.isEmpty() || !history::makePrivateFolder(dir)) {
        setError(error, QStringLiteral("cannot create dir"));
        return false;
    }
    return writeFileAtomically(QDir(dir).filePath(kDocFileName), json, history::kPrivateFileMode, error);
}

bool StepDocStore::load(const QString& dir, StepDocument* doc, QString* error)
{
    const QString path = QDir(dir).filePath(kDocFileName);
    const QFileInfo info(path);
    // A pipe or device under that name would block or never end.
    if (info.exists() && !info.isFile()) {
        setError(error, QStringLiteral("doc.json is not a file"));
        return false;
    }
    QFile file(path);
    if (dir.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return false;
    }
    if (file.size() > kMaxDocBytes) {
        setError(error, QStringLiteral("doc.json is too large (%1 bytes)").arg(file.size()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return false;
    }
    QJsonObject json;
    if (!parseJsonObject(bytes, &json, error))
        return false;
    if (doc)
        *doc = StepDocument::fromJson(json);
    return true;
}

QString StepDocStore::imagePath(const QString& dir, const QString& name)
{
    const QString file = plainName(name);
    return file.isEmpty() ? QString() : QDir(dir).filePath(file);
}

bool StepDocStore::writeImage(const QString& dir, const QString& name, const QImage& image, QString* error)
{
    if (name.isEmpty() || image.isNull()) {
        setError(error, QStringLiteral("empty image"));
        return false;
    }
    const QString path = imagePath(dir, name);
    if (path.isEmpty()) {
        setError(error, QStringLiteral("invalid image name"));
        return false;
    }
    return writeImageAtomically(path, image, "png", -1, history::kPrivateFileMode, error);
}

namespace {

// Opens the plain file of a guide's picture into *file: refused for a bad
// name, a link (refused here when opening, as the import refuses it in
// isPlainFile, so that no link put in place after a check is followed) and
// anything but a regular file (a pipe put there is not waited on).
bool openPicture(const QString& dir, const QString& name, QFile* file)
{
    const QString path = StepDocStore::imagePath(dir, name);
    if (path.isEmpty())
        return false;
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

QImage StepDocStore::readImage(const QString& dir, const QString& name, const QSize& fitInto)
{
    QFile file;
    if (!openPicture(dir, name, &file))
        return {};
    // The pictures this program writes take the fast PNG path; anything
    // else, and a picture wanted smaller, the bounded general reader.
    if (!fitInto.isValid()) {
        QImage image = readPlainPngFile(&file);
        if (!image.isNull() || !file.seek(0))
            return image;
    }
    return readBoundedPicture(&file, fitInto).image;
}

QImage StepDocStore::readPaintImage(const QString& dir, const QString& name)
{
    QFile file;
    if (!openPicture(dir, name, &file))
        return {};
    // The fast PNG path decodes straight into the premultiplied format.
    QImage image = readPlainPngFile(&file, true);
    if (!image.isNull() || !file.seek(0))
        return image;
    return convertedOnThisThread(readBoundedPicture(&file).image, QImage::Format_ARGB32_Premultiplied);
}

QSize StepDocStore::readImageSize(const QString& dir, const QString& name)
{
    QFile file;
    if (!openPicture(dir, name, &file))
        return {};
    return QImageReader(&file).size();
}

QString StepDocStore::nextImageName(const QString& dir)
{
    return firstFreeImageName(takenNames(dir));
}

QList<Step> StepDocStore::importSteps(
    const QString& sourceDir, const QStringList& ids, const QString& targetDir, QString* error)
{
    StepDocument source;
    if (!load(sourceDir, &source, error))
        return {};
    QList<Step> result;
    QHash<QString, QString> copies; // source image name -> its copy's name
    for (const Step& step : std::as_const(source.steps)) {
        if (!ids.isEmpty() && !ids.contains(step.id))
            continue;
        Step copy = step;
        copy.id = newStepId();
        if (copy.image.isEmpty()) {
            result.append(copy);
            continue;
        }
        const QString name = plainName(copy.image);
        if (const auto it = copies.constFind(name); !name.isEmpty() && it != copies.constEnd()) {
            copy.image = it.value();
            result.append(copy);
            continue;
        }
        const QString targetName = nextImageName(targetDir);
        if (!name.isEmpty()
            && copyImage(QDir(sourceDir).filePath(name), QDir(targetDir).filePath(targetName))) {
            copies.insert(name, targetName);
            copy.image = targetName;
            result.append(copy);
            continue;
        }
        copy.image.clear();
        copy.click = QPointF(-1, -1);
        copy.ann.clear();
        copy.seq.clear();
        copy.annHistory.clear();
        copy.annIndex = 0;
        result.append(copy);
    }
    return result;
}

QStringList StepDocStore::recentDocs(const QString& root, int limit)
{
    QStringList result;
    if (limit < 1 || root.isEmpty())
        return result;
    const QDir folder(root);
    QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a > b; });
    for (const QString& name : std::as_const(names)) {
        const QString path = QDir::cleanPath(folder.absoluteFilePath(name));
        if (!QFileInfo(QDir(path).filePath(kDocFileName)).isFile())
            continue;
        result.append(path);
        if (result.size() >= limit)
            break;
    }
    return result;
}

bool StepDocStore::removeDoc(const QString& dir)
{
    if (dir.isEmpty())
        return false;
    const QFileInfo info(dir);
    if (info.isSymLink() || !info.isDir() || !isGuideFolderName(info.fileName())) {
        qCWarning(lcSteps).noquote() << "not removed, not a guide folder:" << dir;
        return false;
    }
    const QDir folder(dir);
    const QFileInfo docFile(folder.filePath(kDocFileName));
    if (!docFile.isFile() || docFile.isSymLink()) {
        // Without doc.json it is a guide only while it holds nothing but
        // the images a recording writes before its first save.
        const QFileInfoList entries
            = folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            if (entry.isSymLink() || !entry.isFile() || !isGuideImageName(entry.fileName())) {
                qCWarning(lcSteps).noquote() << "not removed, holds more than a guide:" << dir;
                return false;
            }
        }
    }
    return QDir(dir).removeRecursively();
}

} // namespace kivrel::steps
