#include "devtools/cloud/DevFeedbackRoutes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrlQuery>

namespace kivrel::devtools {

namespace {

DevReply jsonReply(int status, const QJsonObject& body)
{
    DevReply reply;
    reply.status = status;
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return reply;
}

DevReply refusal(int status, const char* code)
{
    return jsonReply(status, { { QStringLiteral("error"), QLatin1String(code) } });
}

QByteArray randomToken(int words)
{
    QByteArray raw(words * 4, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), words);
    return raw.toHex();
}

// A file name that stays inside its folder.
QString safeName(const QString& name)
{
    QString base = QFileInfo(name).fileName();
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._ -]")), QStringLiteral("_"));
    while (base.startsWith(u'.'))
        base.remove(0, 1);
    return base.isEmpty() ? QStringLiteral("file") : base.left(80);
}

const QRegularExpression& emailPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]{2,}$"));
    return pattern;
}

} // namespace

bool DevFeedbackRoutes::setFolder(const QString& folder, QString* error)
{
    if (!folder.isEmpty()) {
        if (!QDir().mkpath(folder)
            || !QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            if (error)
                *error = QStringLiteral("cannot make the private folder %1").arg(folder);
            return false;
        }
    }
    QMutexLocker lock(&m_mutex);
    m_folder = folder;
    return true;
}

void DevFeedbackRoutes::setPrinter(std::function<void(const QString&)> printer)
{
    QMutexLocker lock(&m_mutex);
    m_printer = std::move(printer);
}

void DevFeedbackRoutes::setMaxFileBytes(qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_maxFileBytes = bytes;
}

QList<DevFeedbackRoutes::Report> DevFeedbackRoutes::reports() const
{
    QMutexLocker lock(&m_mutex);
    return m_reports;
}

void DevFeedbackRoutes::clear()
{
    QMutexLocker lock(&m_mutex);
    m_reports.clear();
    m_pingCounts.clear();
    m_pings.clear();
}

QHash<QString, int> DevFeedbackRoutes::pingCounts() const
{
    QMutexLocker lock(&m_mutex);
    return m_pingCounts;
}

QList<QJsonObject> DevFeedbackRoutes::pings() const
{
    QMutexLocker lock(&m_mutex);
    return m_pings;
}

bool DevFeedbackRoutes::handle(const DevRequest& request, DevReply* reply)
{
    const QString path = QString::fromUtf8(request.path());
    if (path == u"/v1/ping") {
        *reply = request.method == "POST" ? takePing(request) : refusal(405, "method_not_allowed");
        return true;
    }
    if (path == u"/v1/feedback") {
        *reply = request.method == "POST" ? takeReport(request) : refusal(405, "method_not_allowed");
        return true;
    }
    static const QRegularExpression filesPath(QStringLiteral("^/v1/feedback/([0-9a-f]+)/files$"));
    const QRegularExpressionMatch match = filesPath.match(path);
    if (!match.hasMatch())
        return false;
    *reply = request.method == "POST" ? takeFile(request, match.captured(1))
                                      : refusal(405, "method_not_allowed");
    return true;
}

DevReply DevFeedbackRoutes::takeReport(const DevRequest& request)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return refusal(400, "bad_request");
    const QJsonObject body = document.object();
    const QString message = body.value(QLatin1String("message")).toString().trimmed();
    if (message.size() < 3)
        return refusal(400, "message_required");
    const QJsonValue email = body.value(QLatin1String("email"));
    if (!email.isUndefined() && !emailPattern().match(email.toString()).hasMatch())
        return refusal(400, "invalid_email");

    Report report;
    report.id = QString::fromLatin1(randomToken(4));
    report.uploadToken = randomToken(8);
    report.body = body;
    report.bearer = !request.header("authorization").isEmpty();
    {
        QMutexLocker lock(&m_mutex);
        report.reference = QStringLiteral("FB-%1").arg(m_nextReference++);
        m_reports.append(report);
    }
    writePrivate(report.id + QStringLiteral("/report.json"), QJsonDocument(body).toJson());
    print(QStringLiteral("Feedback %1: %2, %3 characters, %4, %5%6")
              .arg(report.reference, body.value(QLatin1String("category")).toString(),
                  QString::number(message.size()),
                  email.isUndefined() ? QStringLiteral("no e-mail") : QStringLiteral("e-mail given"),
                  body.value(QLatin1String("diag")).toObject().isEmpty() ? QStringLiteral("no diagnostics")
                                                                         : QStringLiteral("diagnostics"),
                  report.bearer ? QStringLiteral(", signed in") : QString()));
    return jsonReply(200,
        { { QStringLiteral("ref"), report.reference }, { QStringLiteral("id"), report.id },
            { QStringLiteral("upload_token"), QString::fromLatin1(report.uploadToken) } });
}

DevReply DevFeedbackRoutes::takeFile(const DevRequest& request, const QString& id)
{
    const QUrlQuery query(QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1)));
    File file;
    file.kind = query.queryItemValue(QStringLiteral("kind"), QUrl::FullyDecoded);
    file.name = query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
    file.contentType = request.header("content-type");
    file.data = request.body;
    if (file.kind != u"image" && file.kind != u"log")
        return refusal(400, "bad_kind");
    int index = 0;
    QString reference;
    {
        QMutexLocker lock(&m_mutex);
        if (file.data.isEmpty() || file.data.size() > m_maxFileBytes)
            return refusal(413, "too_large");
        auto found = std::find_if(
            m_reports.begin(), m_reports.end(), [&id](const Report& report) { return report.id == id; });
        if (found == m_reports.end())
            return refusal(404, "not_found");
        if (!request.header("authorization").isEmpty()
            || request.header("x-feedback-token") != found->uploadToken)
            return refusal(403, "bad_token");
        if (found->files.size() >= kMaxFilesPerReport)
            return refusal(429, "too_many_files");
        found->files.append(file);
        index = int(found->files.size());
        reference = found->reference;
    }
    writePrivate(QStringLiteral("%1/%2-%3").arg(id).arg(index).arg(safeName(file.name)), file.data);
    print(QStringLiteral("Feedback %1 file %2: %3 %4, %5 bytes")
              .arg(reference)
              .arg(index)
              .arg(file.kind, QString::fromLatin1(file.contentType))
              .arg(file.data.size()));
    return jsonReply(200, { { QStringLiteral("ok"), true } });
}

DevReply DevFeedbackRoutes::takePing(const DevRequest& request)
{
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QString id = body.value(QLatin1String("id")).toString();
    if (id.isEmpty() || body.value(QLatin1String("platform")).toString().isEmpty())
        return refusal(400, "bad_request");
    int count = 0;
    {
        QMutexLocker lock(&m_mutex);
        count = ++m_pingCounts[id];
        m_pings.append(body);
    }
    print(QStringLiteral("Ping from install %1…: %2 %3, OS %4 (%5 this run)")
              .arg(id.left(8), body.value(QLatin1String("platform")).toString(),
                  body.value(QLatin1String("version")).toString(),
                  body.value(QLatin1String("os")).toString(QStringLiteral("-")))
              .arg(count));
    DevReply reply;
    reply.status = 204;
    reply.body.clear();
    return reply;
}

void DevFeedbackRoutes::print(const QString& line)
{
    std::function<void(const QString&)> printer;
    {
        QMutexLocker lock(&m_mutex);
        printer = m_printer;
    }
    if (printer)
        printer(line);
}

bool DevFeedbackRoutes::writePrivate(const QString& relativePath, const QByteArray& bytes)
{
    QString folder;
    {
        QMutexLocker lock(&m_mutex);
        folder = m_folder;
    }
    if (folder.isEmpty())
        return false;
    const QString path = QDir(folder).filePath(relativePath);
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(bytes);
    return file.commit();
}

} // namespace kivrel::devtools
