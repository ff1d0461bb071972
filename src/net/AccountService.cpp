#include "net/AccountService.h"

#include <QJsonValue>

namespace kivrel::account {

namespace {

const char* const kStateTexts[] = { "none", "active", "past_due", "cancelled", "lapsed", "expired" };

QDateTime dateFrom(const QJsonValue& value, bool positiveOnly)
{
    if (!value.isDouble())
        return {};
    const auto seconds = static_cast<qint64>(value.toDouble());
    if (positiveOnly && seconds <= 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(seconds);
}

qint64 secondsOf(const QDateTime& time)
{
    return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

} // namespace

CloudStatus::State CloudStatus::stateFromText(const QString& text)
{
    for (int i = 1; i <= Expired; ++i) {
        if (text == QLatin1String(kStateTexts[i]))
            return static_cast<State>(i);
    }
    return None;
}

QString CloudStatus::stateText(int state)
{
    return QLatin1String(kStateTexts[state >= Active && state <= Expired ? state : None]);
}

CloudStatus CloudStatus::fromServerJson(const QJsonObject& cloud)
{
    CloudStatus status;
    status.state = stateFromText(cloud.value(QLatin1String("state")).toString());
    status.entitled = cloud.value(QLatin1String("entitled")).toBool();
    status.readOnly = cloud.value(QLatin1String("read_only")).toBool();
    status.renewsAt = dateFrom(cloud.value(QLatin1String("renews_at")), false);
    status.endsAt = dateFrom(cloud.value(QLatin1String("ends_at")), false);
    status.quotaBytes = static_cast<qint64>(cloud.value(QLatin1String("quota_bytes")).toDouble());
    status.usedBytes = static_cast<qint64>(cloud.value(QLatin1String("used_bytes")).toDouble());
    status.portalAvailable = cloud.value(QLatin1String("portal_available")).toBool();
    return status;
}

QJsonObject CloudStatus::toCacheJson() const
{
    return QJsonObject {
        { QStringLiteral("state"), stateText(state) },
        { QStringLiteral("entitled"), entitled },
        { QStringLiteral("read_only"), readOnly },
        { QStringLiteral("renews_at"), static_cast<double>(secondsOf(renewsAt)) },
        { QStringLiteral("ends_at"), static_cast<double>(secondsOf(endsAt)) },
        { QStringLiteral("quota"), static_cast<double>(quotaBytes) },
        { QStringLiteral("used"), static_cast<double>(usedBytes) },
        { QStringLiteral("portal"), portalAvailable },
    };
}

CloudStatus CloudStatus::fromCacheJson(const QJsonObject& cache)
{
    CloudStatus status;
    status.state = stateFromText(cache.value(QLatin1String("state")).toString());
    status.entitled = cache.value(QLatin1String("entitled")).toBool();
    status.readOnly = cache.value(QLatin1String("read_only")).toBool();
    status.renewsAt = dateFrom(cache.value(QLatin1String("renews_at")), true);
    status.endsAt = dateFrom(cache.value(QLatin1String("ends_at")), true);
    status.quotaBytes = static_cast<qint64>(cache.value(QLatin1String("quota")).toDouble());
    status.usedBytes = static_cast<qint64>(cache.value(QLatin1String("used")).toDouble());
    status.portalAvailable = cache.value(QLatin1String("portal")).toBool();
    return status;
}

void IAccountService::startBrowserLogin()
{
    Q_EMIT operationFinished(
        AccountOutcome { AccountOutcome::BrowserLogin, false, QStringLiteral("not_supported"), 0 });
}

void IAccountService::accessToken(AccessTokenCallback callback)
{
    callback(false, {}, QStringLiteral("unauthorized"));
}

} // namespace kivrel::account
