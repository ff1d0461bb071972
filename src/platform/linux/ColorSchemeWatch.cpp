#include "platform/linux/ColorSchemeWatch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QPointer>
#include <QThread>

namespace kivrel::platform {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");
constexpr int kPortalTimeoutMs = 300;

QVariant unwrapVariant(QVariant value)
{
    // Read() of the settings portal wraps the value in one more variant.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

QDBusMessage colorSchemeRead()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("Read"));
    call << kAppearance << kColorSchemeKey;
    return call;
}

std::optional<uint> colorSchemeOf(const QVariant& value)
{
    bool ok = false;
    const uint scheme = unwrapVariant(value).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return scheme;
}

std::optional<uint> colorSchemeOf(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return colorSchemeOf(reply.arguments().constFirst());
}

// Asks the portal and waits for its answer (up to its time-out).
std::optional<uint> askPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    return colorSchemeOf(bus.call(colorSchemeRead(), QDBus::Block, kPortalTimeoutMs));
}

} // namespace

std::optional<uint> ColorSchemeWatch::current()
{
    ColorSchemeWatch* watch = instance();
    if (!watch)
        return askPortal();
    const int known = watch->m_scheme;
    if (known == kNoScheme)
        return std::nullopt;
    if (known >= 0)
        return uint(known);
    const std::optional<uint> scheme = askPortal();
    watch->store(scheme);
    // No answer in time: a portal still starting answers later.
    if (!scheme)
        watch->readLater();
    return scheme;
}

ColorSchemeWatch* ColorSchemeWatch::instance()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    static QPointer<ColorSchemeWatch> watch;
    if (!watch)
        watch = new ColorSchemeWatch(app);
    return watch;
}

ColorSchemeWatch::ColorSchemeWatch(QObject* parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_scheme = kNoScheme;
        return;
    }
    // Listened to before the first question, so no change is missed
    // between its answer and the first signal.
    bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
        SLOT(settingChanged(QDBusMessage)));
    auto* owners
        = new QDBusServiceWatcher(kPortalService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owners, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) {
            if (newOwner.isEmpty()) {
                ++m_reads;
                store(std::nullopt);
            } else {
                readLater();
            }
        });
}

void ColorSchemeWatch::store(std::optional<uint> scheme)
{
    const int was = m_scheme;
    m_scheme = scheme ? int(*scheme) : kNoScheme;
    // The first answer is no change: nobody read another one before it.
    if (was != kUnknown && was != m_scheme)
        Q_EMIT changed();
}

// Asks the portal without waiting: the answer replaces the kept one unless a
// later question was asked meanwhile.
void ColorSchemeWatch::readLater()
{
    const quint64 read = ++m_reads;
    auto* pending = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(colorSchemeRead(), kPortalTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, read](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (read == m_reads)
            store(colorSchemeOf(call->reply()));
    });
}

void ColorSchemeWatch::settingChanged(const QDBusMessage& signal)
{
    const QList<QVariant> arguments = signal.arguments();
    if (arguments.size() < 3 || arguments[0].toString() != kAppearance
        || arguments[1].toString() != kColorSchemeKey)
        return;
    if (const std::optional<uint> scheme = colorSchemeOf(arguments[2]))
        store(scheme);
}

} // namespace kivrel::platform
