#pragma once

#include "devtools/cloud/CloudDevServer.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>

namespace kivrel::devtools {

// The feedback and install-ping routes of the development server:
// POST /v1/feedback takes a report and answers its reference, id and upload
// token; POST /v1/feedback/<id>/files takes one attachment when it carries
// that token in X-Feedback-Token; POST /v1/ping counts pings per install
// id. Kept in memory and, when a folder is set, written there (owner-only).
// Thread-safe.
class DevFeedbackRoutes {
public:
    static constexpr int kMaxFilesPerReport = 8;
    static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;

    struct File {
        QString kind;
        QString name;
        QByteArray contentType;
        QByteArray data;
    };
    struct Report {
        QString id;
        QString reference;
        QByteArray uploadToken;
        QJsonObject body;
        bool bearer = false; // an Authorization header came with the record
        QList<File> files;
    };

    // Answers `request` when it is one of these routes; false otherwise.
    bool handle(const DevRequest& request, DevReply* reply);

    // Where each report goes: <folder>/<id>/report.json and its files.
    // Empty: memory only.
    bool setFolder(const QString& folder, QString* error);
    // Called (on the server thread) with a one-line summary of each report,
    // attachment and ping; it holds no message, address or token.
    void setPrinter(std::function<void(const QString& line)> printer);

    // Largest attachment taken (413 above it); kMaxFileBytes at first.
    void setMaxFileBytes(qint64 bytes);

    QList<Report> reports() const;
    // Forgets the reports and pings received so far.
    void clear();
    QHash<QString, int> pingCounts() const;
    QList<QJsonObject> pings() const;

private:
    DevReply takeReport(const DevRequest& request);
    DevReply takeFile(const DevRequest& request, const QString& id);
    DevReply takePing(const DevRequest& request);
    void print(const QString& line);
    bool writePrivate(const QString& relativePath, const QByteArray& bytes);

    mutable QMutex m_mutex;
    std::function<void(const QString&)> m_printer;
    QString m_folder;
    QList<Report> m_reports;
    QHash<QString, int> m_pingCounts;
    QList<QJsonObject> m_pings;
    int m_nextReference = 100001;
    qint64 m_maxFileBytes = kMaxFileBytes;
};

} // namespace kivrel::devtools
