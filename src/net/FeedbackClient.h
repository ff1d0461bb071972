#pragma once

#include "net/FeedbackService.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace kivrel::net {

class ApiClient;
struct ApiResponse;

// The content type an attachment is uploaded as.
QString feedbackContentType(const feedback::Attachment& attachment);
// The path an attachment of record `recordId` is uploaded to.
QString feedbackUploadPath(const QString& recordId, const feedback::Attachment& attachment);

// Sends feedback reports to the API server: the record first, then each
// attachment, one at a time in order, bound to the record by its upload
// token. The user's bearer token goes with the record only.
class FeedbackClient : public feedback::IFeedbackService {
public:
    // Calls its callback once with the access token, empty for none.
    using TokenSource = std::function<void(std::function<void(const QByteArray& token)>)>;

    FeedbackClient(ApiClient* api, TokenSource tokenSource);

    void submit(const feedback::Draft& draft, std::function<void(const feedback::Result&)> done) override;

private:
    using Done = std::function<void(const feedback::Result&)>;
    void send(const feedback::Draft& draft, const QByteArray& token, Done done);
    void uploadNext(const QString& recordId, const QByteArray& uploadToken,
        const QList<feedback::Attachment>& attachments, qsizetype index, feedback::Result result, Done done);

    ApiClient* m_api;
    TokenSource m_tokenSource;
    // Answers that arrive after the client is gone are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kivrel::net
