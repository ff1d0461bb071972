#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace kivrel::feedback {

// One file sent with a report. Kind 1 is the log; any other kind an image.
struct Attachment {
    static constexpr int kImage = 0;
    static constexpr int kLog = 1;

    int kind = kImage;
    QString name;
    QByteArray data;
};

// What the user wrote, with what goes along.
struct Draft {
    QString category = QStringLiteral("question"); // "bug", "idea" or "question"
    QString message;
    QString email;
    QJsonObject diagnostics;
    QList<Attachment> attachments; // uploaded in this order
};

// The outcome of a submission. `ok` means the report itself arrived;
// attachments that did not are counted in failedAttachments.
struct Result {
    bool ok = false;
    QString error; // "network", "http_%1", "bad_response" or the server's code
    int status = 0;
    QString reference;
    int failedAttachments = 0;
};

class IFeedbackService {
public:
    virtual ~IFeedbackService() = default;
    // Calls `done` exactly once, on the GUI thread, after all answers came.
    virtual void submit(const Draft& draft, std::function<void(const Result&)> done) = 0;
};

} // namespace kivrel::feedback
