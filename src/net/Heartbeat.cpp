#include "net/Heartbeat.h"

#include <QDateTime>
#include <QPointer>
#include <QSettings>
#include <QUuid>

namespace kivrel {

namespace {

const QString kInstallIdKey = QStringLiteral("telemetry/installId");
const QString kLastPingKey = QStringLiteral("telemetry/lastPingAt");

} // namespace

Heartbeat::Heartbeat(QSettings* settings, Sender sender, Config config, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_sender(std::move(sender))
    , m_config(std::move(config))
    , m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{ }

void Heartbeat::store(const QString& key, const QVariant& value)
{
    if (m_store) {
        m_store(key, value);
        return;
    }
    m_settings->setValue(key, value);
    m_settings->sync();
}

QString Heartbeat::installId()
{
    if (!m_installId.isEmpty())
        return m_installId;
    QString id = m_settings->value(kInstallIdKey).toString();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        store(kInstallIdKey, id);
    }
    m_installId = id;
    return id;
}

qint64 Heartbeat::lastSentAtSec() const
{
    return m_lastSentAtSec > 0 ? m_lastSentAtSec : m_settings->value(kLastPingKey).toLongLong();
}

bool Heartbeat::due() const
{
    const qint64 last = lastSentAtSec();
    const qint64 now = m_clock();
    // A last time ahead of the clock was never a real ping (a clock that was
    // wrong then); it must not hold the pings back until it comes.
    return last < 1 || last > now || now - last >= kIntervalSec;
}

void Heartbeat::maybeSend()
{
    if (m_inFlight || !m_sender || !due())
        return;
    m_inFlight = true;
    const net::PingFields fields { installId(), m_config.platform, m_config.version, m_config.os };
    QPointer<Heartbeat> guard(this);
    m_sender(fields, [guard](bool ok) {
        if (!guard)
            return;
        guard->m_inFlight = false;
        if (ok) {
            guard->m_lastSentAtSec = guard->m_clock();
            guard->store(kLastPingKey, guard->m_lastSentAtSec);
        }
        Q_EMIT guard->sent(ok);
    });
}

} // namespace kivrel
