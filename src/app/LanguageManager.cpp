#include "app/LanguageManager.h"

#include <QLocale>

namespace kivrel {

const QStringList& supportedLanguageCodes()
{
    static const QStringList codes = {
        QStringLiteral("zh"), QStringLiteral("zh-Hant"), QStringLiteral("en"),
        QStringLiteral("ja"), QStringLiteral("ko"),      QStringLiteral("de"),
        QStringLiteral("fr"), QStringLiteral("es"),      QStringLiteral("pt-BR"),
        QStringLiteral("ru"), QStringLiteral("it"),
    };
    return codes;
}

LanguageManager::LanguageManager(QObject* parent)
    : QObject(parent)
{
}

LanguageManager::~LanguageManager() = default;

QString LanguageManager::apply(const QString& setting)
{
    if (supportedLanguageCodes().contains(setting))
        m_code = setting;
    else
        m_code = QLocale::system().language() == QLocale::Chinese ? QStringLiteral("zh")
                                                                  : QStringLiteral("en");
    return m_code;
}

} // namespace kivrel
