#include "app/SettingsStore.h"

#include <QDir>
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
    for (const char* text : {"not json at all", "[1,2,3]", "{}"}) {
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
    const QString expected = QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                                 .filePath(QStringLiteral("brumel.cn/Kivrel.conf"));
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
        {"", pictures},
        {"   ", pictures},
        {"relative/folder", pictures},
        {"~/Pictures", pictures},
        {"/data/shots", QStringLiteral("/data/shots")},
        {"  /data/shots \t", QStringLiteral("/data/shots")},
    };
    for (const auto& c : cases) {
        SettingsConfig next = store.config();
        next.savePath = QString::fromLatin1(c.stored);
        store.update(next);
        EXPECT_EQ(store.effectiveSaveDirectory(), c.expected) << '"' << c.stored << '"';
    }
}
