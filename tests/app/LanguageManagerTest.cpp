// Interface languages: the table, how a setting resolves against the system
// languages, and the catalogues the manager really installs.

#include "app/FileLog.h"
#include "app/LanguageManager.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <string_view>

#include <gtest/gtest.h>

using kivrel::LanguageManager;
using kivrel::resolveLanguage;

namespace {

QString appText()
{
    return QCoreApplication::translate("main", "Kivrel 截图 / 标注 / 贴图工具");
}

QString qtCancel()
{
    static const char source[] = "Cancel";
    return QCoreApplication::translate("QPlatformTheme", source);
}

} // namespace

TEST(Languages, TableOrderAndExactLookup)
{
    EXPECT_EQ(kivrel::supportedLanguageCodes(),
        (QStringList { "zh", "zh-Hant", "en", "ja", "ko", "de", "fr", "es", "pt-BR", "ru", "it" }));
    ASSERT_NE(kivrel::findLanguage(QStringLiteral("pt-BR")), nullptr);
    EXPECT_STREQ(kivrel::findLanguage(QStringLiteral("pt-BR"))->locale, "pt_BR");
    EXPECT_STREQ(kivrel::findLanguage(QStringLiteral("zh-Hant"))->nativeName, "繁體中文");
    EXPECT_EQ(kivrel::findLanguage(QStringLiteral("zh"))->appCatalog, nullptr);
    EXPECT_EQ(kivrel::findLanguage(QStringLiteral("en"))->qtCatalog, nullptr);
    EXPECT_EQ(kivrel::findLanguage(QStringLiteral("zh-hant")), nullptr);
    EXPECT_EQ(kivrel::findLanguage(QStringLiteral("EN")), nullptr);
}

TEST(Languages, ResolutionTable)
{
    const struct {
        const char* setting;
        QStringList system;
        const char* expected;
    } cases[] = {
        { "ja", { "de-DE" }, "ja" },
        { "ja", {}, "ja" },
        { "JA", {}, "en" },
        { "ZH", { "fr-FR" }, "fr" },
        { "zh-hant", { "zh-CN" }, "zh" },
        { "system", { "zh-Hans-CN", "en-US" }, "zh" },
        { "system", { "zh-TW" }, "zh-Hant" },
        { "system", { "zh-HK" }, "zh-Hant" },
        { "system", { "zh-MO" }, "zh-Hant" },
        { "system", { "zh_Hant_SG" }, "zh-Hant" },
        { "system", { "ZH_HANT_SG" }, "zh-Hant" },
        { "system", { "zh-CN" }, "zh" },
        { "system", { "zh" }, "zh" },
        { "system", { "pt-PT" }, "pt-BR" },
        { "system", { "pt" }, "pt-BR" },
        { "system", { "nl-NL", "fr-CA" }, "fr" },
        { "system", { "nl" }, "en" },
        { "system", {}, "en" },
        { "system", { "C" }, "en" },
        { "system", { "POSIX", "de" }, "de" },
        { "system", { "ko_KR.UTF-8" }, "ko" },
        { "", { "it-IT" }, "it" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolveLanguage(QString::fromLatin1(c.setting), c.system), QLatin1String(c.expected))
            << c.setting << " / " << c.system.join(u',').toStdString();
    }
}

TEST(Languages, EnglishCatalogueTranslatesAndTheDestructorRemovesIt)
{
    {
        LanguageManager languages;
        EXPECT_EQ(languages.apply(QStringLiteral("en")), QStringLiteral("en"));
        EXPECT_EQ(appText(), QStringLiteral("Kivrel screenshot / annotation / pin tool"));
        EXPECT_EQ(QCoreApplication::translate("QObject", "设置…"), QStringLiteral("Settings…"));
        EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));
        EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
    }
    EXPECT_EQ(appText(), QStringLiteral("Kivrel 截图 / 标注 / 贴图工具"));
}

TEST(Languages, ChineseUsesSourceTextsAndQtsCatalogue)
{
    LanguageManager languages;
    languages.apply(QStringLiteral("en"));
    EXPECT_EQ(languages.apply(QStringLiteral("zh")), QStringLiteral("zh"));
    EXPECT_EQ(appText(), QStringLiteral("Kivrel 截图 / 标注 / 贴图工具"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
    if (LanguageManager::qtTranslationDir(QStringLiteral("qtbase_zh_CN.qm")).isEmpty())
        GTEST_SKIP() << "Qt's Chinese catalogue is not installed (qt6-translations-l10n)";
    EXPECT_EQ(qtCancel(), QStringLiteral("取消"));
    EXPECT_TRUE(LanguageManager::qtTranslationDir(QStringLiteral("no_such_catalogue.qm")).isEmpty());
}

TEST(Languages, ApplyIsIdleForTheSameCodeAndClearForgetsIt)
{
    LanguageManager languages;
    EXPECT_EQ(languages.apply(QStringLiteral("en")), QStringLiteral("en"));
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // Same code: nothing is reloaded, not even the default locale.
    EXPECT_EQ(languages.apply(QStringLiteral("en")), QStringLiteral("en"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("de_DE"));

    languages.clear();
    EXPECT_EQ(languages.currentCode(), QString());
    EXPECT_EQ(appText(), QStringLiteral("Kivrel 截图 / 标注 / 贴图工具"));
    // After clear() the same language installs again.
    EXPECT_EQ(languages.apply(QStringLiteral("en")), QStringLiteral("en"));
    EXPECT_EQ(appText(), QStringLiteral("Kivrel screenshot / annotation / pin tool"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
}

TEST(Languages, TwoManagersRemoveOnlyTheirOwnTranslators)
{
    LanguageManager startUp;
    startUp.apply(QStringLiteral("en"));
    {
        LanguageManager tool;
        tool.apply(QStringLiteral("zh"));
    }
    EXPECT_EQ(appText(), QStringLiteral("Kivrel screenshot / annotation / pin tool"));
}

// Qt's own texts (dialog buttons and the like) come from Qt's catalogue of
// the language, found in Qt's installed translations folder.
TEST(Languages, QtsOwnTextsComeFromItsCatalogue)
{
    for (const kivrel::LanguageInfo& row : kivrel::supportedLanguages()) {
        if (row.qtCatalog) {
            EXPECT_FALSE(LanguageManager::qtTranslationDir(QString::fromLatin1(row.qtCatalog)).isEmpty())
                << row.qtCatalog << " is not installed (package qt6-translations-l10n)";
        }
    }
    const struct {
        const char* code;
        const char* cancel;
    } cases[] = {
        { "de", "Abbrechen" },
        { "zh-Hant", "取消" },
        { "ko", "취소" },
        { "ja", "キャンセル" },
        { "ru", "Отмена" },
        { "en", "Cancel" },
    };
    LanguageManager languages;
    for (const auto& c : cases) {
        languages.apply(QString::fromLatin1(c.code));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QString::fromUtf8(c.cancel))
            << c.code;
    }
}

// A catalogue that is missing or damaged leaves the run in the source texts
// (Qt's catalogue and the locale still apply) and says so in the file log;
// loading it never crashes. A sound catalogue in the same folder loads.
TEST(Languages, AMissingOrDamagedCatalogueFallsBackToTheSourceTextsAndIsLogged)
{
    const QString log = kivrel::installFileLogging();
    ASSERT_FALSE(log.isEmpty());
    QFile::remove(log);
    QFile english(QStringLiteral(":/i18n/kivrel_en.qm"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    const QByteArray sound = english.readAll();
    ASSERT_GT(sound.size(), 1000);

    QByteArray flipped = sound;
    for (qsizetype i = 16; i < flipped.size(); i += 7)
        flipped[i] = char(flipped[i] ^ 0x5a);
    const struct {
        const char* code;
        const char* catalogue;
        QByteArray bytes;
        bool missing;
    } cases[] = {
        { "de", "kivrel_de.qm", {}, true },
        { "ja", "kivrel_ja.qm", {}, false },
        { "ko", "kivrel_ko.qm", QByteArray("not a catalogue at all\n").repeated(40), false },
        { "fr", "kivrel_fr.qm", sound.left(sound.size() / 2), false },
        { "ru", "kivrel_ru.qm", sound.left(20), false },
        { "es", "kivrel_es.qm", flipped, false },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        if (c.missing)
            continue;
        QFile file(dir.filePath(QLatin1String(c.catalogue)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
    }
    QFile::copy(QStringLiteral(":/i18n/kivrel_en.qm"), dir.filePath(QStringLiteral("kivrel_it.qm")));

    const QString source = QStringLiteral("Kivrel 截图 / 标注 / 贴图工具");
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        LanguageManager languages(dir.path());
        EXPECT_EQ(languages.apply(code), code);
        // Bits flipped all over may still pass the loader's checks; whatever
        // it then gives, it gives without crashing.
        if (c.code != std::string_view("es")) {
            EXPECT_EQ(appText(), source) << c.code;
        }
        EXPECT_EQ(QLocale().name(), QString::fromLatin1(kivrel::findLanguage(code)->locale));
        EXPECT_NE(qtCancel(), QStringLiteral("Cancel")) << c.code << ": Qt's catalogue applies all the same";
    }
    LanguageManager italian(dir.path());
    italian.apply(QStringLiteral("it"));
    EXPECT_EQ(appText(), QStringLiteral("Kivrel screenshot / annotation / pin tool"));

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    for (const auto& c : cases) {
        if (c.code == std::string_view("es"))
            continue;
        const QString path = dir.filePath(QLatin1String(c.catalogue));
        EXPECT_TRUE(written.contains(QStringLiteral("The catalogue %1 is missing or damaged").arg(path)))
            << c.catalogue << "\n"
            << written.toStdString();
    }
    EXPECT_FALSE(written.contains(dir.filePath(QStringLiteral("kivrel_it.qm"))));
}
