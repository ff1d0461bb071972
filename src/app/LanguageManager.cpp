#include "app/LanguageManager.h"

#include "config/Languages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

namespace kivrel {

LanguageManager::~LanguageManager()
{
    removeTranslators();
}

QString LanguageManager::apply(const QString& setting)
{
    const QString code = resolveLanguage(setting, QLocale::system().uiLanguages());
    if (code == m_effectiveCode)
        return code;

    removeTranslators();
    if (const LanguageInfo* row = findLanguage(code)) {
        bool appLoaded = row->appCatalog
            && m_appTranslator.load(QStringLiteral(":/i18n/%1.qm").arg(QLatin1String(row->appCatalog)));
        // A language whose catalogue is not there yet reads English rather
        // than the Chinese source texts; Qt's own texts then stay English
        // too, so one window never mixes two languages. Chinese variants
        // keep the source texts.
        const bool english = !appLoaded && row->appCatalog && !code.startsWith(QLatin1String("zh"));
        if (english)
            appLoaded = m_appTranslator.load(QStringLiteral(":/i18n/kivrel_en.qm"));
        if (appLoaded)
            QCoreApplication::installTranslator(&m_appTranslator);
        if (row->qtCatalog && !english) {
            const QString file = QString::fromLatin1(row->qtCatalog);
            const QString dir = qtTranslationDir(file);
            if (!dir.isEmpty() && m_qtTranslator.load(file, dir))
                QCoreApplication::installTranslator(&m_qtTranslator);
        }
        QLocale::setDefault(QLocale(QString::fromLatin1(row->locale)));
    }
    m_effectiveCode = code;
    return code;
}

void LanguageManager::clear()
{
    removeTranslators();
    m_effectiveCode.clear();
}

void LanguageManager::removeTranslators()
{
    QCoreApplication::removeTranslator(&m_appTranslator);
    QCoreApplication::removeTranslator(&m_qtTranslator);
}

QString LanguageManager::qtTranslationDir(const QString& file)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString folders[] = {
        appDir + QStringLiteral("/../share/kivrel/translations"),
        appDir + QStringLiteral("/translations"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    for (const QString& folder : folders) {
        if (QFileInfo(folder + u'/' + file).isFile())
            return folder;
    }
    return {};
}

} // namespace kivrel
