#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QThread>

#include <atomic>
#include <utility>

namespace kivrel::test {

// A settings portal on the session bus, answered from its own thread so the
// blocking first question about the theme can reach it.
class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    std::atomic<uint> scheme { 0 };
    std::atomic<int> reads { 0 };

    // Changes the scheme and tells the listeners, as the desktop's portal does.
    void change(QDBusConnection& connection, uint value)
    {
        scheme = value;
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
        connection.send(signal);
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& space, const QString& key)
    {
        ++reads;
        if (space != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant());
        // Like the portal's Read: the value wrapped in one more variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(scheme.load()))));
    }
};

// The fake portal served on the session bus from a thread of its own (so
// that a blocking question reaches it), under the portal's name, from its
// making until leave() or its end.
class SettingsPortalOnBus {
public:
    explicit SettingsPortalOnBus(uint scheme)
        : m_connection(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fakePortal")))
    {
        portal.scheme = scheme;
        portal.moveToThread(&m_thread);
        m_thread.start();
        m_serving = m_connection.isConnected()
            && m_connection.registerObject(
                QStringLiteral("/org/freedesktop/portal/desktop"), &portal, QDBusConnection::ExportAllSlots)
            && m_connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    ~SettingsPortalOnBus()
    {
        leave();
        m_connection.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fakePortal"));
        m_thread.quit();
        m_thread.wait();
    }
    SettingsPortalOnBus(const SettingsPortalOnBus&) = delete;
    SettingsPortalOnBus& operator=(const SettingsPortalOnBus&) = delete;

    bool isServing() const { return m_serving; }
    void change(uint scheme) { portal.change(m_connection, scheme); }
    // The portal leaves the bus, as when the desktop's portal ends.
    void leave()
    {
        if (std::exchange(m_serving, false))
            m_connection.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    FakeSettingsPortal portal;

private:
    QDBusConnection m_connection;
    QThread m_thread;
    bool m_serving = false;
};

} // namespace kivrel::test
