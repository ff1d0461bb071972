#include "config/Languages.h"

namespace kivrel {

const QList<LanguageInfo>& supportedLanguages()
{
    static const QList<LanguageInfo> table = {
        { "zh", "简体中文", nullptr, "qtbase_zh_CN.qm", "zh_CN" },
        { "zh-Hant", "繁體中文", "kivrel_zh_Hant", "qtbase_zh_TW.qm", "zh_TW" },
        { "en", "English", "kivrel_en", nullptr, "en_US" },
        { "ja", "日本語", "kivrel_ja", "qtbase_ja.qm", "ja_JP" },
        { "ko", "한국어", "kivrel_ko", "qtbase_ko.qm", "ko_KR" },
        { "de", "Deutsch", "kivrel_de", "qtbase_de.qm", "de_DE" },
        { "fr", "Français", "kivrel_fr", "qtbase_fr.qm", "fr_FR" },
        { "es", "Español", "kivrel_es", "qtbase_es.qm", "es_ES" },
        { "pt-BR", "Português (Brasil)", "kivrel_pt_BR", "qtbase_pt_BR.qm", "pt_BR" },
        { "ru", "Русский", "kivrel_ru", "qtbase_ru.qm", "ru_RU" },
        { "it", "Italiano", "kivrel_it", "qtbase_it.qm", "it_IT" },
    };
    return table;
}

const LanguageInfo* findLanguage(const QString& code)
{
    for (const LanguageInfo& row : supportedLanguages()) {
        if (code == QLatin1String(row.code))
            return &row;
    }
    return nullptr;
}

QStringList supportedLanguageCodes()
{
    QStringList codes;
    for (const LanguageInfo& row : supportedLanguages())
        codes += QString::fromLatin1(row.code);
    return codes;
}

QString resolveLanguage(const QString& setting, const QList<QString>& uiLanguages)
{
    if (findLanguage(setting))
        return setting;
    for (const QString& language : uiLanguages) {
        const QString tag = QString(language).replace(u'_', u'-').toLower();
        const QString primary = tag.section(u'-', 0, 0);
        if (primary == QLatin1String("zh")) {
            if (tag.contains(QLatin1String("hans")))
                return QStringLiteral("zh");
            for (const char* traditional : { "hant", "-tw", "-hk", "-mo" }) {
                if (tag.contains(QLatin1String(traditional)))
                    return QStringLiteral("zh-Hant");
            }
            return QStringLiteral("zh");
        }
        if (primary == QLatin1String("pt"))
            return QStringLiteral("pt-BR");
        if (findLanguage(primary))
            return primary;
    }
    return QStringLiteral("en");
}

} // namespace kivrel
