#include "net/FeedbackClient.h"

#include "net/ApiClient.h"

#include <QJsonValue>
#include <QUrlQuery>

namespace kivrel::net {

QString feedbackContentType(const feedback::Attachment& attachment)
{
    if (attachment.kind == feedback::Attachment::kLog)
        return QStringLiteral("text/plain");
    if (attachment.data.startsWith("\x89PNG"))
        return QStringLiteral("image/png");
    if (attachment.data.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("image/jpeg");
    return QStringLiteral("image/webp");
}

QString feedbackUploadPath(const QString& recordId, const feedback::Attachment& attachment)
{
    const QString kind
        = attachment.kind == feedback::Attachment::kLog ? QStringLiteral("log") : QStringLiteral("image");
    const QString query = QStringLiteral("kind=%1&name=%2")
                              .arg(kind, QString::fromLatin1(QUrl::toPercentEncoding(attachment.name)));
    return QStringLiteral("/v1/feedback/%1/files?%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(recordId)), query);
}

FeedbackClient::FeedbackClient(ApiClient* api, TokenSource tokenSource)
    : m_api(api)
    , m_tokenSource(std::move(tokenSource))
{ }

void FeedbackClient::submit(const feedback::Draft& draft, std::function<void(const feedback::Result&)> done)
{
    if (!m_tokenSource) {
        send(draft, {}, std::move(done));
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_tokenSource([this, alive, draft, done](const QByteArray& token) {
        if (alive.expired())
            return;
        send(draft, token, done);
    });
}

void FeedbackClient::send(const feedback::Draft& draft, const QByteArray& token, Done done)
{
    if (!m_api) {
        feedback::Result result;
        result.error = QStringLiteral("network");
        done(result);
        return;
    }
    QJsonObject body { { QStringLiteral("source"), QStringLiteral("app") },
        { QStringLiteral("category"), draft.category }, { QStringLiteral("message"), draft.message },
        { QStringLiteral("diag"), draft.diagnostics } };
    const QString email = draft.email.trimmed();
    if (!email.isEmpty())
        body.insert(QStringLiteral("email"), email);
    std::weak_ptr<bool> alive = m_alive;
    const QList<feedback::Attachment> attachments = draft.attachments;
    m_api->post(QStringLiteral("/v1/feedback"), body, token,
        [this, alive, attachments, done](const ApiResponse& response) {
            if (alive.expired())
                return;
            feedback::Result result;
            result.status = response.status;
            // A 2xx that is not the server's JSON (a portal's page, a cut
            // body) is no proof the report arrived.
            if (response.status < 200 || response.status > 299 || !response.error.isEmpty()) {
                result.error = response.error.isEmpty() ? QStringLiteral("http_%1").arg(response.status)
                                                        : response.error;
                done(result);
                return;
            }
            result.ok = true;
            result.reference = response.json.value(QLatin1String("ref")).toString();
            const QString recordId = response.json.value(QLatin1String("id")).toString();
            const QByteArray uploadToken
                = response.json.value(QLatin1String("upload_token")).toString().toUtf8();
            if (recordId.isEmpty()) {
                // Nowhere to put the files: each counts as not arrived.
                result.failedAttachments = int(attachments.size());
                done(result);
                return;
            }
            uploadNext(recordId, uploadToken, attachments, 0, result, done);
        });
}

void FeedbackClient::uploadNext(const QString& recordId, const QByteArray& uploadToken,
    const QList<feedback::Attachment>& attachments, qsizetype index, feedback::Result result, Done done)
{
    if (index >= attachments.size()) {
        done(result);
        return;
    }
    const feedback::Attachment& attachment = attachments.at(index);
    std::weak_ptr<bool> alive = m_alive;
    m_api->postRaw(feedbackUploadPath(recordId, attachment), {}, attachment.data,
        feedbackContentType(attachment), { { QByteArrayLiteral("X-Feedback-Token"), uploadToken } },
        [this, alive, recordId, uploadToken, attachments, index, result, done](
            const ApiResponse& response) mutable {
            if (alive.expired())
                return;
            if (response.status < 200 || response.status > 299)
                ++result.failedAttachments;
            uploadNext(recordId, uploadToken, attachments, index + 1, result, done);
        });
}

} // namespace kivrel::net
