#include "app/SettingsStore.h"

#include "app/AppInfo.h"

#include <QDir>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>

namespace kivrel {

SettingsStore::SettingsStore(const QString& path, QObject* parent)
    : QObject(parent)
    , m_settings(path.isEmpty()
                     ? std::make_unique<QSettings>(organisationName(), QStringLiteral("Kivrel"))
                     : std::make_unique<QSettings>(path, QSettings::IniFormat))
{
    load();
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::settingsKey()
{
    return QStringLiteral("settings_config");
}

void SettingsStore::load()
{
    const QString text = m_settings->value(settingsKey()).toString();
    if (text.isEmpty()) {
        m_config = SettingsConfig::defaults();
        persist();
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    bool changed = false;
    m_config = SettingsConfig::fromJson(document.object(), &changed);
    if (changed || !document.isObject())
        persist();
}

void SettingsStore::persist()
{
    const QByteArray json = QJsonDocument(m_config.toJson()).toJson(QJsonDocument::Compact);
    m_settings->setValue(settingsKey(), QString::fromUtf8(json));
    m_settings->sync();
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

} // namespace kivrel
