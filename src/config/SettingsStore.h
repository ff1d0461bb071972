#pragma once

#include "config/SettingsConfig.h"

#include <QJsonObject>
#include <QObject>
#include <QVariant>

#include <memory>

class QSettings;

namespace kivrel {

// The one owner of the persisted configuration. The whole value lives under
// the key "settings_config" as compact JSON text.
//
// A change is kept in memory and announced at once; the file is written on a
// thread of the store's own, newest text only, so no change waits for the
// disk. Another store opened on the same file in this process first waits
// for those writes, and so does the destructor: quitting loses no change.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    // An empty path opens the application's native settings store; any other
    // path opens that file in INI format.
    explicit SettingsStore(const QString& path = QString(), QObject* parent = nullptr);
    ~SettingsStore() override;

    const SettingsConfig& config() const { return m_config; }
    // The file the configuration is kept in.
    QString settingsFileName() const;
    // The one settings object on that file, for the few keys others keep
    // beside the configuration (the account's cache, the install ping's id
    // and time): with a single writer no write can undo another's.
    QSettings* sharedSettings() const { return m_settings.get(); }

    // Stores `config` and emits changed() when it differs from the current
    // value. The value is normalised the way reading normalises it, so what
    // is kept in memory always equals what the next start reads back.
    void update(const SettingsConfig& config);
    void resetToDefaults();
    // Waits until every change made so far is in the file (written, or its
    // failure logged).
    void flush();
    // Stores `value` under `key` of the file beside the configuration, on
    // the store's writing thread: a sync writes the whole file and waits for
    // the disk (tens of milliseconds on a busy one), which the GUI thread
    // must not. The shared settings read the value once it is written
    // (flush() waits for that); the newest value of a key wins.
    void storeValue(const QString& key, const QVariant& value);

    // The folder a save without a dialog writes into: the configured folder
    // when it is an absolute path, else the user's Pictures folder (the home
    // folder when there is none).
    QString effectiveSaveDirectory() const;
    // The folder a save dialog opens in: the configured folder, else the
    // user's Pictures folder, else the home folder; only an existing folder
    // counts, so a dialog never opens wherever Kivrel happened to start.
    QString saveDialogDirectory() const;
    static QString firstExistingFolder(const QStringList& candidates);

    static QString settingsKey();
    // Where a stored text that could not be read is kept before the
    // defaults replace it.
    static QString backupKey();

Q_SIGNALS:
    void changed(const kivrel::SettingsConfig& config);

private:
    class Writer;

    void load();
    QString storedText() const;
    void writeNow();
    void keepUnreadable(const QVariant& value, const QString& reason);

    std::unique_ptr<QSettings> m_settings;
    SettingsConfig m_config;
    // A text written by a newer build, and what this build made of it: the
    // keys it does not know, and the values it refused, go back unchanged
    // on every write so a downgrade does not lose them.
    QJsonObject m_newerStored;
    QJsonObject m_newerAsRead;
    std::unique_ptr<Writer> m_writer;
};

} // namespace kivrel
