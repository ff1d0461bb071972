#include "config/SettingsStore.h"

#include "config/AppInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kivrel {

// Writes the store's text on a thread of its own, one write at a time, with
// a QSettings of its own on the same file (instances on one file in one
// process share a locked copy of it, so the GUI thread's instance and the
// account keys written elsewhere stay consistent). Texts that arrive while a
// write is under way replace each other: only the newest is written next;
// so do values of one key (storeValue), which go with it in one sync.
class SettingsStore::Writer {
public:
    Writer(const QString& fileName, QSettings::Format format)
        : m_fileName(fileName)
        , m_absolutePath(QFileInfo(fileName).absoluteFilePath())
        , m_format(format)
    {
        const std::lock_guard lock(registryMutex());
        registry().push_back(this);
    }

    ~Writer()
    {
        {
            const std::lock_guard lock(registryMutex());
            std::erase(registry(), this);
        }
        flush();
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void write(QString text)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_pending = std::move(text);
            startThread();
        }
        m_wake.notify_one();
    }

    void writeValue(const QString& key, const QVariant& value)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_pendingValues.insert_or_assign(key, value);
            startThread();
        }
        m_wake.notify_one();
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !hasWork() && !m_writing; });
    }

    // Waits for what every store of this process has still to write to
    // `fileName`, so a store opened on it reads the newest text.
    static void flushFile(const QString& fileName)
    {
        const QString path = QFileInfo(fileName).absoluteFilePath();
        const std::lock_guard lock(registryMutex());
        for (Writer* writer : registry()) {
            if (writer->m_absolutePath == path)
                writer->flush();
        }
    }

private:
    bool hasWork() const { return m_pending || !m_pendingValues.empty(); }

    // With m_mutex held.
    void startThread()
    {
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return hasWork() || m_stop; });
            if (!hasWork())
                return;
            const std::optional<QString> text = std::move(m_pending);
            m_pending.reset();
            const std::map<QString, QVariant> values = std::move(m_pendingValues);
            m_pendingValues.clear();
            m_writing = true;
            lock.unlock();
            store(text, values);
            lock.lock();
            m_writing = false;
            if (!hasWork())
                m_idle.notify_all();
        }
    }

    void store(const std::optional<QString>& text, const std::map<QString, QVariant>& values) const
    {
        QSettings settings(m_fileName, m_format);
        if (text)
            settings.setValue(SettingsStore::settingsKey(), *text);
        for (const auto& [key, value] : values)
            settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            qWarning("Settings: could not write %s", qPrintable(m_fileName));
    }

    static std::mutex& registryMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<Writer*>& registry()
    {
        static std::vector<Writer*> writers;
        return writers;
    }

    const QString m_fileName;
    const QString m_absolutePath;
    const QSettings::Format m_format;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<QString> m_pending;
    std::map<QString, QVariant> m_pendingValues;
    bool m_writing = false;
    bool m_stop = false;
    std::thread m_thread;
};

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
    m_writer = std::make_unique<Writer>(m_settings->fileName(), m_settings->format());
}

// The writer's destructor waits for the last change to reach the file.
SettingsStore::~SettingsStore() = default;

void SettingsStore::flush()
{
    m_writer->flush();
}

void SettingsStore::storeValue(const QString& key, const QVariant& value)
{
    m_writer->writeValue(key, value);
}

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
    Writer::flushFile(m_settings->fileName());
    const QVariant raw = m_settings->value(settingsKey());
    const QString text = raw.toString();
    if (text.isEmpty()) {
        // A hand-edited file can hold a list or bytes here, which read as no text.
        if (raw.isValid() && raw.typeId() != QMetaType::QString)
            keepUnreadable(raw, QStringLiteral("not a text"));
        m_config = SettingsConfig::defaults();
        writeNow();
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
        writeNow();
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

QString SettingsStore::storedText() const
{
    QJsonObject object = m_config.toJson();
    if (!m_newerStored.isEmpty())
        object = withNewerKeys(object, m_newerStored, m_newerAsRead);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Loading writes on the spot: a start that replaced or migrated the stored
// text, or kept an unreadable one aside, has it in the file before it goes on.
void SettingsStore::writeNow()
{
    m_settings->setValue(settingsKey(), storedText());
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
    m_writer->write(storedText());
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
