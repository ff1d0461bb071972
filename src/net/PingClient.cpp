#include "net/PingClient.h"

#include "net/ApiClient.h"

#include <QJsonObject>
#include <QPointer>

namespace kivrel::net {

PingClient::PingClient(ApiClient* api, QObject* parent)
    : QObject(parent)
    , m_api(api)
{ }

void PingClient::send(const PingFields& fields, std::function<void(bool ok)> done)
{
    if (!m_api) {
        done(false);
        return;
    }
    QJsonObject body { { QStringLiteral("id"), fields.installId },
        { QStringLiteral("platform"), fields.platform }, { QStringLiteral("version"), fields.version } };
    if (!fields.os.isEmpty())
        body.insert(QStringLiteral("os"), fields.os);
    m_api->post(QStringLiteral("/v1/ping"), body, {}, [done = std::move(done)](const ApiResponse& response) {
        done(response.status >= 200 && response.status <= 299);
    });
}

} // namespace kivrel::net
