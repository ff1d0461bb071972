#include "ocr/ModelFiles.h"
#include "ocr/PpOcrEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

// The engine's model files, their lookup and their dictionary: plain Qt, so
// that finding the models never loads the inference library.
namespace kivrel::ocr {

namespace model {

namespace {

constexpr auto kDetFolder = "PP-OCRv6_tiny_det_onnx";
constexpr auto kRecFolder = "PP-OCRv6_tiny_rec_onnx";

} // namespace

QString detModelPath(const QString& root)
{
    return QDir(root).filePath(QLatin1String(kDetFolder)) + QStringLiteral("/inference.onnx");
}

QString recModelPath(const QString& root)
{
    return QDir(root).filePath(QLatin1String(kRecFolder)) + QStringLiteral("/inference.onnx");
}

QString recConfigPath(const QString& root)
{
    return QDir(root).filePath(QLatin1String(kRecFolder)) + QStringLiteral("/inference.yml");
}

QString translated(const char* text)
{
    return QCoreApplication::translate("kivrel::ocr::PpOcrEngine", text);
}

} // namespace model

namespace {

using model::detModelPath;
using model::recConfigPath;
using model::recModelPath;

constexpr int kMaxInferenceThreads = 4;

// A group-writable path is still safe when its group is the owner's private
// group (same name, no other members), as Debian's user private groups are.
bool isPrivateGroupOf(gid_t gid, uid_t uid)
{
    std::vector<char> buffer(16384);
    passwd pw {};
    passwd* pwResult = nullptr;
    if (getpwuid_r(uid, &pw, buffer.data(), buffer.size(), &pwResult) != 0 || !pwResult)
        return false;
    const QByteArray userName(pw.pw_name);
    const gid_t primary = pw.pw_gid;
    group gr {};
    group* grResult = nullptr;
    if (getgrgid_r(gid, &gr, buffer.data(), buffer.size(), &grResult) != 0 || !grResult)
        return false;
    const bool noMembers = !gr.gr_mem || !gr.gr_mem[0];
    return gid == primary && userName == QByteArray(gr.gr_name) && noMembers;
}

// Whether a path can only have been written by this user or by root: a model
// planted in a shared folder by someone else must not be loaded.
bool isTrustedPath(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (st.st_uid != geteuid() && st.st_uid != 0)
        return false;
    if (st.st_mode & S_IWOTH)
        return false;
    if ((st.st_mode & S_IWGRP) && !isPrivateGroupOf(st.st_gid, st.st_uid))
        return false;
    return true;
}

// Whether no one but this user or root can replace anything below `folder`:
// every folder above it is theirs, and writable by others only when sticky
// (as /tmp is, where others cannot rename or remove what is not theirs).
bool hasTrustedAncestors(const QString& folder)
{
    QString current = QFileInfo(folder).canonicalFilePath();
    if (current.isEmpty())
        return false;
    while (current != QLatin1String("/")) {
        current = QFileInfo(current).path();
        struct stat st { };
        if (::stat(QFile::encodeName(current).constData(), &st) != 0)
            return false;
        if (st.st_uid != geteuid() && st.st_uid != 0)
            return false;
        const bool othersWrite
            = (st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && !isPrivateGroupOf(st.st_gid, st.st_uid));
        if (othersWrite && !(st.st_mode & S_ISVTX))
            return false;
    }
    return true;
}

bool isTrustedModelRoot(const QString& root)
{
    if (!hasTrustedAncestors(root))
        return false;
    const QDir dir(root);
    QStringList paths { root, QFileInfo(detModelPath(root)).path(), QFileInfo(recModelPath(root)).path(),
        detModelPath(root), recModelPath(root) };
    if (QFileInfo::exists(recConfigPath(root)))
        paths << recConfigPath(root);
    for (const QString& path : paths) {
        if (!isTrustedPath(path))
            return false;
    }
    return true;
}

bool isUsableModelRoot(const QString& root)
{
    return PpOcrEngine::hasModelFiles(root) && isTrustedModelRoot(root);
}

const QRegularExpression& listEntryPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*-\\s?(.*)$"));
    return pattern;
}

QString unescapeDoubleQuoted(const QString& inner)
{
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar ch = inner.at(i);
        if (ch != QLatin1Char('\\') || i + 1 >= inner.size()) {
            out += ch;
            continue;
        }
        const QChar next = inner.at(++i);
        if (next == QLatin1Char('n')) {
            out += QLatin1Char('\n');
        } else if (next == QLatin1Char('t')) {
            out += QLatin1Char('\t');
        } else if (next == QLatin1Char('u')) {
            const QString digits = inner.mid(i + 1, 4);
            const bool hex = digits.size() == 4 && std::all_of(digits.begin(), digits.end(), [](QChar c) {
                const char16_t u = c.unicode();
                return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
            });
            if (hex) {
                out += QChar(digits.toUShort(nullptr, 16));
                i += 4;
            }
            // Otherwise the "\u" is dropped and what follows stays as text.
        } else {
            out += next;
        }
    }
    return out;
}

} // namespace

bool PpOcrEngine::isAvailable()
{
    return true;
}

bool PpOcrEngine::hasModelFiles(const QString& root)
{
    return QFileInfo::exists(detModelPath(root)) && QFileInfo::exists(recModelPath(root));
}

QString PpOcrEngine::findModelRoot()
{
    const QString fromEnvironment = qEnvironmentVariable("KIVREL_OCR_MODELS");
    if (!fromEnvironment.isEmpty() && isUsableModelRoot(fromEnvironment))
        return fromEnvironment;

    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!appDir.isEmpty()) {
        // An installed build keeps its data in ../share/kivrel beside bin/.
        const QString installed = QDir::cleanPath(appDir + QStringLiteral("/../share/kivrel/models/ocr"));
        if (isUsableModelRoot(installed))
            return installed;
        QDir dir(appDir);
        for (int level = 0; level < 10; ++level) {
            const QString candidate = QDir::cleanPath(dir.filePath(QStringLiteral("models/ocr")));
            if (isUsableModelRoot(candidate))
                return candidate;
            if (!dir.cdUp())
                break;
        }
    }

    const QString appData
        = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/models/ocr");
    if (isUsableModelRoot(appData))
        return appData;
    return {};
}

QString PpOcrEngine::unquoteYamlScalar(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() < 2)
        return t;
    if (t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return unescapeDoubleQuoted(t.mid(1, t.size() - 2));
    return t;
}

QStringList PpOcrEngine::parseCharacterDict(const QByteArray& yaml)
{
    QStringList lines = QString::fromUtf8(yaml).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    QStringList entries;
    qsizetype i = 0;
    while (i < lines.size() && lines.at(i).trimmed() != QLatin1String("character_dict:"))
        ++i;
    for (++i; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = listEntryPattern().match(lines.at(i));
        if (!match.hasMatch())
            break;
        QString value = match.captured(1);
        if (value.startsWith(QLatin1Char('\'')) || value.startsWith(QLatin1Char('"'))) {
            // Drop whatever follows the closing quote, such as a comment.
            value.truncate(value.lastIndexOf(value.at(0)) + 1);
        }
        entries << unquoteYamlScalar(value);
    }
    return entries;
}

int PpOcrEngine::inferenceThreadCount()
{
    // Qt counts the processors of the process's affinity mask.
    return std::clamp(QThread::idealThreadCount(), 1, kMaxInferenceThreads);
}

} // namespace kivrel::ocr
