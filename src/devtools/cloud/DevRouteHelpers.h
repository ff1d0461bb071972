#pragma once

// Small pieces the development server's routes share.

#include "devtools/cloud/CloudDevServer.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace kivrel::devtools::routes {

inline qint64 nowSec()
{
    return QDateTime::currentSecsSinceEpoch();
}

// `bytes` random bytes (a multiple of 4) in hex.
inline QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toHex());
}

inline DevReply json(int status, const QJsonObject& body)
{
    DevReply reply;
    reply.status = status;
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return reply;
}

inline DevReply error(int status, const char* code, int retryAfter = 0)
{
    QJsonObject body { { QStringLiteral("error"), QLatin1String(code) } };
    if (retryAfter > 0)
        body.insert(QStringLiteral("retry_after"), retryAfter);
    return json(status, body);
}

inline QJsonObject bodyOf(const DevRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace kivrel::devtools::routes
