#include "config/SettingsStore.h"

#include "config/AppInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSettings>
#include <QStandardPaths>

namespace kivrel {

QString SettingsStore::settingsFileName() const
{
    return m_settings->fileName();
}

SettingsStore::SettingsStore(const QString& path, QObject* parent)
    : QObject(parent)
    , m_settings(path.isEmpty() ? std::make_unique<QSettings>(organisationName(), QStringLiteral("Kivrel"))
                                : std::make_unique<QSettings>(path, QSettings::IniFormat))
{
    load();
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::settingsKey()
{
    return QStringLiteral("settings_config");
}

QString SettingsStore::backupKey()
{
    return QStringLiteral("settings_config_unreadable");
}

namespace {

// `current` with what a newer build stored put back wherever this build has
// not changed the value since it read it (`asRead`): keys it does not know,
// values it refused and the newer schema version. Objects merge key by key.
QJsonObject withNewerKeys(QJsonObject current, const QJsonObject& stored, const QJsonObject& asRead)
{
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const QJsonValue now = current.value(it.key());
        const QJsonValue then = asRead.value(it.key());
        if (now == then)
            current.insert(it.key(), it.value());
        else if (now.isObject() && then.isObject() && it.value().isObject())
            current.insert(it.key(), withNewerKeys(now.toObject(), it.value().toObject(), then.toObject()));
    }
    return current;
}

} // namespace

void SettingsStore::load()
{
    const QVariant raw = m_settings->value(settingsKey());
    const QString text = raw.toString();
    if (text.isEmpty()) {
        // A hand-edited file can hold a list or bytes here, which read as no text.
        if (raw.isValid() && raw.typeId() != QMetaType::QString)
            keepUnreadable(raw, QStringLiteral("not a text"));
        m_config = SettingsConfig::defaults();
        persist();
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (!document.isObject()) {
        keepUnreadable(text,
            error.error != QJsonParseError::NoError
                ? QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset)
                : QStringLiteral("not a JSON object"));
    }
    const QJsonObject stored = document.object();
    bool changed = false;
    m_config = SettingsConfig::fromJson(stored, &changed);
    if (SettingsConfig::storedSchemaVersion(stored) > SettingsConfig::kSchemaVersion) {
        m_newerStored = stored;
        m_newerAsRead = m_config.toJson();
    }
    if (changed || !document.isObject())
        persist();
}

// Keeps what the user had before the defaults replace it: one damaged byte
// must not silently wipe the configuration.
void SettingsStore::keepUnreadable(const QVariant& value, const QString& reason)
{
    qWarning("Settings: stored configuration is unreadable (%s); kept under \"%s\" in %s, "
             "using defaults",
        qPrintable(reason), qPrintable(backupKey()), qPrintable(m_settings->fileName()));
    m_settings->setValue(backupKey(), value);
}

void SettingsStore::persist()
{
    QJsonObject object = m_config.toJson();
    if (!m_newerStored.isEmpty())
        object = withNewerKeys(object, m_newerStored, m_newerAsRead);
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    m_settings->setValue(settingsKey(), QString::fromUtf8(json));
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        qWarning("Settings: could not write %s", qPrintable(m_settings->fileName()));
}

void SettingsStore::update(const SettingsConfig& config)
{
    SettingsConfig next = config;
    next.configSchemaVersion = SettingsConfig::kSchemaVersion;
    // Read back what would be stored: values JSON cannot hold (a NaN opacity)
    // or that reading would refuse take their defaults here too. Without this
    // a NaN would make every value unequal to itself and a receiver that
    // calls update() from changed() would never stop.
    next = SettingsConfig::fromJson(next.toJson());
    if (next == m_config)
        return;
    m_config = next;
    persist();
    Q_EMIT changed(m_config);
}

void SettingsStore::resetToDefaults()
{
    update(SettingsConfig::defaults());
}

QString SettingsStore::effectiveSaveDirectory() const
{
    const QString configured = m_config.savePath.trimmed();
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty())
        return pictures;
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

QString SettingsStore::saveDialogDirectory() const
{
    const QString configured = m_config.savePath.trimmed();
    return firstExistingFolder({ QDir::isAbsolutePath(configured) ? configured : QString(),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStandardPaths::writableLocation(QStandardPaths::HomeLocation) });
}

QString SettingsStore::firstExistingFolder(const QStringList& candidates)
{
    for (const QString& folder : candidates) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

} // namespace kivrel
