#pragma once

#include "net/PingClient.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QSettings;

namespace kivrel {

// Decides when the weekly install ping is due, keeps the random install id
// and the time of the last successful ping, and lets one ping run at a time.
class Heartbeat : public QObject {
    Q_OBJECT
public:
    struct Config {
        QString platform;
        QString version;
        QString os;
    };
    using Sender = std::function<void(const net::PingFields& fields, std::function<void(bool ok)> done)>;
    // Seconds since the Unix epoch.
    using Clock = std::function<qint64()>;
    // Writes one of the heartbeat's keys into the settings file.
    using Store = std::function<void(const QString& key, const QVariant& value)>;

    static constexpr qint64 kIntervalSec = 7 * 24 * 60 * 60;

    // `settings` is not owned and must outlive the heartbeat.
    Heartbeat(QSettings* settings, Sender sender, Config config, QObject* parent = nullptr);

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Where the id and the ping time are written: by default into `settings`
    // with a sync on the calling thread. The heartbeat reads what it wrote
    // from its own memory until `settings` shows it.
    void setStore(Store store) { m_store = std::move(store); }

    // The stored id; made (a braceless random UUID) and stored on first use.
    QString installId();
    // 0 when no ping has succeeded yet.
    qint64 lastSentAtSec() const;
    bool due() const;
    bool inFlight() const { return m_inFlight; }

public Q_SLOTS:
    void maybeSend();

Q_SIGNALS:
    void sent(bool ok);

private:
    void store(const QString& key, const QVariant& value);

    QSettings* m_settings;
    Store m_store;
    // What this heartbeat wrote, for reads before the store has written it.
    QString m_installId;
    qint64 m_lastSentAtSec = 0;
    Sender m_sender;
    Config m_config;
    Clock m_clock;
    bool m_inFlight = false;
};

} // namespace kivrel
