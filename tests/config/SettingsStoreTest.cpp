#include "config/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using kivrel::SettingsConfig;
using kivrel::SettingsStore;

namespace {

class SettingsStoreTest : public testing::Test {
protected:
    QString iniPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    QString storedText() const
    {
        return QSettings(iniPath(), QSettings::IniFormat).value(SettingsStore::settingsKey()).toString();
    }

    void storeText(const QString& text) const
    {
        QSettings settings(iniPath(), QSettings::IniFormat);
        settings.setValue(SettingsStore::settingsKey(), text);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsStoreTest, FirstStartWritesTheDefaults)
{
    SettingsStore store(iniPath());
    EXPECT_TRUE(store.config() == SettingsConfig::defaults());
    const QJsonDocument stored = QJsonDocument::fromJson(storedText().toUtf8());
    ASSERT_TRUE(stored.isObject());
    EXPECT_EQ(stored.object().value(QStringLiteral("configSchemaVersion")).toInt(), 9);
    EXPECT_FALSE(storedText().contains(QLatin1Char('\n')));
}

TEST_F(SettingsStoreTest, UpdateSignalsOnlyRealChanges)
{
    SettingsStore store(iniPath());
    QSignalSpy spy(&store, &SettingsStore::changed);

    store.update(store.config());
    SettingsConfig sameButVersion = store.config();
    sameButVersion.configSchemaVersion = 3;
    store.update(sameButVersion);
    store.resetToDefaults();
    EXPECT_EQ(spy.count(), 0);

    SettingsConfig next = store.config();
    next.theme = QStringLiteral("dark");
    next.configSchemaVersion = 4;
    store.update(next);
    ASSERT_EQ(spy.count(), 1);
    const auto emitted = spy.at(0).at(0).value<SettingsConfig>();
    EXPECT_EQ(emitted.configSchemaVersion, 9);
    EXPECT_EQ(emitted.theme, QStringLiteral("dark"));

    SettingsStore reopened(iniPath());
    EXPECT_EQ(reopened.config().theme, QStringLiteral("dark"));
}

TEST_F(SettingsStoreTest, NanOpacityDoesNotRecurseFromChangedHandler)
{
    SettingsStore store(iniPath());
    int calls = 0;
    QObject::connect(&store, &SettingsStore::changed, &store, [&](const SettingsConfig& c) {
        ASSERT_LT(++calls, 5);
        SettingsConfig again = c;
        again.pinInitialOpacity = std::numeric_limits<double>::quiet_NaN();
        store.update(again);
    });
    SettingsConfig next = store.config();
    next.pinInitialOpacity = std::numeric_limits<double>::quiet_NaN();
    next.autoStart = true;
    store.update(next);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(store.config() == store.config());
    EXPECT_DOUBLE_EQ(store.config().pinInitialOpacity, 1.0);
}

TEST_F(SettingsStoreTest, UnreadableTextsAreReplacedAndWrittenBack)
{
    for (const char* text : { "not json at all", "[1,2,3]", "{}" }) {
        storeText(QString::fromLatin1(text));
        SettingsStore store(iniPath());
        EXPECT_EQ(store.config().configSchemaVersion, 9) << text;
        EXPECT_TRUE(QJsonDocument::fromJson(storedText().toUtf8()).isObject()) << text;
    }
}

TEST_F(SettingsStoreTest, CurrentVersionTextIsNotRewritten)
{
    SettingsConfig c = SettingsConfig::defaults();
    c.language = QStringLiteral("ja");
    QJsonObject object = c.toJson();
    object.insert(QStringLiteral("someFutureKey"), 5);
    const QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    storeText(text);
    SettingsStore store(iniPath());
    EXPECT_EQ(store.config().language, QStringLiteral("ja"));
    EXPECT_EQ(storedText(), text);
}

TEST_F(SettingsStoreTest, NativeStoreLivesInThePrivateConfigFolder)
{
    {
        SettingsStore store;
        SettingsConfig next = store.config();
        next.autoStart = true;
        store.update(next);
    }
    const QString expected
        = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("brumel.cn/Kivrel.conf"));
    EXPECT_TRUE(QFile::exists(expected)) << expected.toStdString();
    SettingsStore again;
    EXPECT_TRUE(again.config().autoStart);
}

TEST_F(SettingsStoreTest, EffectiveSaveDirectory)
{
    SettingsStore store(iniPath());
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const struct {
        const char* stored;
        QString expected;
    } cases[] = {
        { "", pictures },
        { "   ", pictures },
        { "relative/folder", pictures },
        { "~/Pictures", pictures },
        { "/data/shots", QStringLiteral("/data/shots") },
        { "  /data/shots \t", QStringLiteral("/data/shots") },
    };
    for (const auto& c : cases) {
        SettingsConfig next = store.config();
        next.savePath = QString::fromLatin1(c.stored);
        store.update(next);
        EXPECT_EQ(store.effectiveSaveDirectory(), c.expected) << '"' << c.stored << '"';
    }
}

// The save dialog never opens in whatever folder Kivrel was started from.
TEST_F(SettingsStoreTest, SaveDialogStartsInTheFirstFolderThatExists)
{
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    const QString configured = m_dir.filePath(QStringLiteral("shots"));
    SettingsStore store(iniPath());
    const struct {
        const char* what;
        QString savePath;
        bool configuredExists;
        bool picturesExists;
        QString expected;
    } cases[] = {
        { "configured folder", configured, true, true, configured },
        { "configured folder missing", configured, false, true, pictures },
        { "nothing configured", QString(), false, true, pictures },
        { "relative configured folder", QStringLiteral("shots"), false, true, pictures },
        { "no Pictures folder", configured, false, false, home.path() },
        { "nothing at all", QString(), false, false, home.path() },
    };
    for (const auto& c : cases) {
        QDir(configured).removeRecursively();
        QDir(pictures).removeRecursively();
        if (c.configuredExists)
            QDir().mkpath(configured);
        if (c.picturesExists)
            QDir().mkpath(pictures);
        SettingsConfig next = store.config();
        next.savePath = c.savePath;
        store.update(next);
        EXPECT_EQ(QDir(store.saveDialogDirectory()).canonicalPath(), QDir(c.expected).canonicalPath())
            << c.what;
    }
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

namespace {

// Collects the warnings logged while it lives.
class WarningLog {
public:
    WarningLog()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    const QStringList& lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            s_lines << message;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

TEST_F(SettingsStoreTest, UnreadableTextIsKeptBeforeDefaultsAreWritten)
{
    SettingsConfig mine = SettingsConfig::defaults();
    mine.savePath = QStringLiteral("/srv/shots");
    const QString good = compact(mine.toJson());
    QString flipped = good;
    flipped[flipped.indexOf(QLatin1Char(':'))] = QLatin1Char(';');
    for (const QString& text : { good.left(good.size() / 2), flipped, QStringLiteral("not json"),
             QStringLiteral("[1,2,3]"), QStringLiteral("\"text\"") }) {
        storeText(text);
        WarningLog log;
        {
            SettingsStore store(iniPath());
            EXPECT_EQ(store.config().configSchemaVersion, 9);
        }
        QSettings settings(iniPath(), QSettings::IniFormat);
        EXPECT_EQ(settings.value(SettingsStore::backupKey()).toString(), text);
        EXPECT_TRUE(QJsonDocument::fromJson(storedText().toUtf8()).isObject());
        ASSERT_EQ(log.lines().size(), 1) << text.toStdString();
        EXPECT_TRUE(log.lines().first().contains(SettingsStore::backupKey()));

        // The next start reads the written defaults and leaves the backup alone.
        SettingsStore again(iniPath());
        EXPECT_EQ(
            QSettings(iniPath(), QSettings::IniFormat).value(SettingsStore::backupKey()).toString(), text);
        QSettings(iniPath(), QSettings::IniFormat).remove(SettingsStore::backupKey());
    }
}

TEST_F(SettingsStoreTest, ValueThatIsNoTextIsKept)
{
    // An unquoted value with commas, as a hand edit leaves it, reads as a list.
    const QStringList list = { QStringLiteral(R"({"theme":"dark")"), QStringLiteral(R"("autoStart":true})") };
    QSettings(iniPath(), QSettings::IniFormat).setValue(SettingsStore::settingsKey(), list);
    WarningLog log;
    SettingsStore store(iniPath());
    EXPECT_TRUE(store.config() == SettingsConfig::defaults());
    EXPECT_EQ(
        QSettings(iniPath(), QSettings::IniFormat).value(SettingsStore::backupKey()).toStringList(), list);
    EXPECT_EQ(log.lines().size(), 1);
}

TEST_F(SettingsStoreTest, ReadableTextsMakeNoBackup)
{
    for (const QString& text : { QStringLiteral("{}"), QStringLiteral(R"({"configSchemaVersion":3})"),
             QStringLiteral(R"({"configSchemaVersion":9,"theme":"purple"})") }) {
        storeText(text);
        WarningLog log;
        SettingsStore store(iniPath());
        EXPECT_FALSE(QSettings(iniPath(), QSettings::IniFormat).contains(SettingsStore::backupKey()));
        EXPECT_TRUE(log.lines().isEmpty()) << text.toStdString();
    }
}

TEST_F(SettingsStoreTest, OlderTextIsMigratedAndWrittenBack)
{
    storeText(QStringLiteral(
        R"({"configSchemaVersion":7,"savePath":"","saveToSpecifiedPath":true,"customColors":["#123abc"]})"));
    SettingsStore store(iniPath());
    EXPECT_FALSE(store.config().saveToSpecifiedPath);
    const QJsonObject stored = QJsonDocument::fromJson(storedText().toUtf8()).object();
    EXPECT_EQ(stored.value(QStringLiteral("configSchemaVersion")).toInt(), 9);
    EXPECT_EQ(stored.value(QStringLiteral("saveToSpecifiedPath")), QJsonValue(false));
    EXPECT_TRUE(stored.value(QStringLiteral("paletteColors")).toArray().contains(QStringLiteral("#123ABC")));
    EXPECT_FALSE(stored.contains(QStringLiteral("customColors")));
}

TEST_F(SettingsStoreTest, WritingBackKeepsWhatANewerBuildStored)
{
    QJsonObject newer = SettingsConfig::defaults().toJson();
    newer.insert(QStringLiteral("configSchemaVersion"), 12);
    newer.insert(QStringLiteral("futureOption"), QJsonObject { { QStringLiteral("level"), 3 } });
    newer.insert(QStringLiteral("theme"), QStringLiteral("sepia")); // refused by this build
    QJsonObject builtin = newer.value(QStringLiteral("builtin")).toObject();
    builtin.insert(QStringLiteral("undoLast"),
        QJsonObject {
            { QStringLiteral("enabled"), true }, { QStringLiteral("combo"), QStringLiteral("meta+90") } });
    newer.insert(QStringLiteral("builtin"), builtin);
    storeText(compact(newer));

    SettingsStore store(iniPath());
    EXPECT_EQ(store.config().theme, QStringLiteral("system"));
    EXPECT_EQ(storedText(), compact(newer)); // a current text is not rewritten on load

    SettingsConfig next = store.config();
    next.autoStart = true;
    next.builtin.pin.enabled = false;
    store.update(next);
    QJsonObject expected = newer;
    expected.insert(QStringLiteral("autoStart"), true);
    QJsonObject expectedBuiltin = builtin;
    expectedBuiltin.insert(QStringLiteral("pin"), next.builtin.pin.toJson());
    expected.insert(QStringLiteral("builtin"), expectedBuiltin);
    store.flush();
    EXPECT_EQ(storedText(), compact(expected));

    // A value the user changes here is written as changed.
    next.theme = QStringLiteral("dark");
    store.update(next);
    store.flush();
    EXPECT_EQ(QJsonDocument::fromJson(storedText().toUtf8()).object().value(QStringLiteral("theme")),
        QJsonValue(QStringLiteral("dark")));

    SettingsStore reopened(iniPath());
    EXPECT_EQ(reopened.config().theme, QStringLiteral("dark"));
    EXPECT_TRUE(reopened.config().autoStart);
    EXPECT_FALSE(reopened.config().builtin.pin.enabled);
}

namespace {

QString savePathIn(const QString& storedText)
{
    return QJsonDocument::fromJson(storedText.toUtf8()).object().value(QStringLiteral("savePath")).toString();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void changeSavePath(SettingsStore& store, const QString& path)
{
    SettingsConfig next = store.config();
    next.savePath = path;
    store.update(next);
}

} // namespace

// The file is written off the caller's thread, newest text only; flush()
// waits for it.
TEST_F(SettingsStoreTest, QuickUpdatesEndWithTheLastValueOnDisk)
{
    SettingsStore store(iniPath());
    for (int i = 0; i < 300; ++i) {
        changeSavePath(store, QStringLiteral("/srv/shots-%1").arg(i));
        EXPECT_EQ(store.config().savePath, QStringLiteral("/srv/shots-%1").arg(i));
    }
    store.flush();
    const QByteArray onDisk = fileBytes(iniPath());
    EXPECT_TRUE(onDisk.contains("/srv/shots-299")) << onDisk.constData();
    EXPECT_FALSE(onDisk.contains("/srv/shots-298"));
    EXPECT_EQ(savePathIn(storedText()), QStringLiteral("/srv/shots-299"));
}

// Quitting right after a change keeps it, also the keys a newer build wrote.
TEST_F(SettingsStoreTest, StoreDestroyedRightAfterAnUpdateLeavesItOnDisk)
{
    QJsonObject newer = SettingsConfig::defaults().toJson();
    newer.insert(QStringLiteral("configSchemaVersion"), 12);
    newer.insert(QStringLiteral("futureOption"), 7);
    storeText(compact(newer));
    for (int round = 0; round < 20; ++round) {
        const QString path = QStringLiteral("/srv/quit-%1").arg(round);
        {
            SettingsStore store(iniPath());
            changeSavePath(store, path);
        }
        const QByteArray onDisk = fileBytes(iniPath());
        ASSERT_TRUE(onDisk.contains(path.toUtf8())) << round << onDisk.constData();
        const QJsonObject stored = QJsonDocument::fromJson(storedText().toUtf8()).object();
        EXPECT_EQ(stored.value(QStringLiteral("savePath")).toString(), path);
        EXPECT_EQ(stored.value(QStringLiteral("futureOption")), QJsonValue(7));
    }
}

// A second store on the file in this process (a window reading the settings
// back) sees a change the first one has not written yet.
TEST_F(SettingsStoreTest, AnotherStoreOnTheFileReadsTheNewestChange)
{
    SettingsStore store(iniPath());
    for (int i = 0; i < 20; ++i) {
        changeSavePath(store, QStringLiteral("/srv/reread-%1").arg(i));
        EXPECT_EQ(SettingsStore(iniPath()).config().savePath, store.config().savePath);
    }
}

// Another writer of the same file in this process (the account keys) loses
// nothing to the store's writes, and the store loses nothing to it.
TEST_F(SettingsStoreTest, KeysWrittenBesideTheStoreSurvive)
{
    SettingsStore store(iniPath());
    QSettings account(iniPath(), QSettings::IniFormat);
    for (int i = 0; i < 100; ++i) {
        changeSavePath(store, QStringLiteral("/srv/beside-%1").arg(i));
        account.setValue(QStringLiteral("account/name"), QStringLiteral("user-%1").arg(i));
        if (i % 10 == 0)
            account.sync();
    }
    account.sync();
    store.flush();
    QSettings fresh(iniPath(), QSettings::IniFormat);
    fresh.sync();
    EXPECT_EQ(
        savePathIn(fresh.value(SettingsStore::settingsKey()).toString()), QStringLiteral("/srv/beside-99"));
    EXPECT_EQ(fresh.value(QStringLiteral("account/name")).toString(), QStringLiteral("user-99"));
    const QByteArray onDisk = fileBytes(iniPath());
    EXPECT_TRUE(onDisk.contains("/srv/beside-99"));
    EXPECT_TRUE(onDisk.contains("user-99"));
}

// Values stored beside the configuration go to the file on the store's
// thread with the configuration's own changes: the newest of each key and of
// the configuration end on disk, the shared settings read them, and a store
// destroyed right after keeps them.
TEST_F(SettingsStoreTest, ValuesStoredBesideTheConfigurationReachTheFile)
{
    {
        SettingsStore store(iniPath());
        for (int i = 0; i < 100; ++i) {
            store.storeValue(QStringLiteral("telemetry/installId"), QStringLiteral("id-%1").arg(i));
            if (i % 3 == 0)
                changeSavePath(store, QStringLiteral("/srv/with-values-%1").arg(i));
            if (i % 7 == 0)
                store.storeValue(QStringLiteral("telemetry/lastPingAt"), qint64(1700000000) + i);
        }
        store.flush();
        EXPECT_EQ(store.sharedSettings()->value(QStringLiteral("telemetry/installId")).toString(),
            QStringLiteral("id-99"));
        EXPECT_EQ(
            store.sharedSettings()->value(QStringLiteral("telemetry/lastPingAt")).toLongLong(), 1700000098);
        QSettings fresh(iniPath(), QSettings::IniFormat);
        EXPECT_EQ(fresh.value(QStringLiteral("telemetry/installId")).toString(), QStringLiteral("id-99"));
        EXPECT_EQ(savePathIn(fresh.value(SettingsStore::settingsKey()).toString()),
            QStringLiteral("/srv/with-values-99"));
        const QByteArray onDisk = fileBytes(iniPath());
        EXPECT_TRUE(onDisk.contains("id-99")) << onDisk.constData();
        EXPECT_FALSE(onDisk.contains("id-98"));
        store.storeValue(QStringLiteral("telemetry/installId"), QStringLiteral("kept-at-exit"));
    }
    EXPECT_TRUE(fileBytes(iniPath()).contains("kept-at-exit"));
    EXPECT_EQ(
        SettingsStore(iniPath()).sharedSettings()->value(QStringLiteral("telemetry/installId")).toString(),
        QStringLiteral("kept-at-exit"));
}

// changed() comes before update() returns, in the order of the changes, also
// for a change made from inside a receiver; the file ends with the last.
TEST_F(SettingsStoreTest, ChangedIsSignalledAtOnceInOrder)
{
    SettingsStore store(iniPath());
    QStringList seen;
    QObject::connect(&store, &SettingsStore::changed, &store, [&](const SettingsConfig& c) {
        seen << c.savePath;
        EXPECT_EQ(store.config().savePath, c.savePath);
        if (c.savePath == QStringLiteral("/srv/b")) {
            SettingsConfig again = c;
            again.savePath = QStringLiteral("/srv/from-receiver");
            store.update(again);
        }
    });
    SettingsConfig next = store.config();
    for (const char* path : { "/srv/a", "/srv/b", "/srv/c" }) {
        const qsizetype before = seen.size();
        next.savePath = QString::fromLatin1(path);
        store.update(next);
        EXPECT_GT(seen.size(), before) << path;
    }
    EXPECT_EQ(seen,
        QStringList({ QStringLiteral("/srv/a"), QStringLiteral("/srv/b"),
            QStringLiteral("/srv/from-receiver"), QStringLiteral("/srv/c") }));
    store.flush();
    EXPECT_EQ(savePathIn(storedText()), QStringLiteral("/srv/c"));
}

// A file that cannot be written is logged with its name; the change is
// still kept and announced, and the store goes on.
TEST_F(SettingsStoreTest, UnwritableFileIsLoggedNotFatal)
{
    QFile blocker(m_dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = blocker.fileName() + QStringLiteral("/settings.ini");
    std::unique_ptr<SettingsStore> store;
    {
        WarningLog log;
        store = std::make_unique<SettingsStore>(path);
        EXPECT_FALSE(log.lines().isEmpty());
    }
    QSignalSpy spy(store.get(), &SettingsStore::changed);
    WarningLog log;
    for (int i = 0; i < 3; ++i) {
        changeSavePath(*store, QStringLiteral("/srv/nowhere-%1").arg(i));
        store->flush();
    }
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(store->config().savePath, QStringLiteral("/srv/nowhere-2"));
    ASSERT_FALSE(log.lines().isEmpty());
    for (const QString& line : log.lines())
        EXPECT_TRUE(line.contains(path)) << line.toStdString();
    store.reset();
    EXPECT_FALSE(QFile::exists(path));
}
