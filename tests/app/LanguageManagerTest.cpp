// Interface languages: the table, how a setting resolves against the system
// languages, and the catalogues the manager really installs.

#include "app/LanguageManager.h"

#include <QCoreApplication>
#include <QLocale>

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
        EXPECT_EQ(QCoreApplication::translate("kivrel::AppController", "设置…"), QStringLiteral("Settings…"));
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
