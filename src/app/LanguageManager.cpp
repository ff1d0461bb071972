#include "app/LanguageManager.h"

#include "config/Languages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>

#include <utility>

namespace kivrel {

namespace {
Q_LOGGING_CATEGORY(lcLanguage, "kivrel.language")
} // namespace

LanguageManager::LanguageManager(QString appCatalogDir)
    : m_appCatalogDir(std::move(appCatalogDir))
{ }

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
        if (row->appCatalog) {
            const QString path
                = m_appCatalogDir + u'/' + QLatin1String(row->appCatalog) + QStringLiteral(".qm");
            // A file cut short after its header loads as an empty catalogue;
            // no catalogue of ours is empty.
            if (m_appTranslator.load(path) && !m_appTranslator.isEmpty())
                QCoreApplication::installTranslator(&m_appTranslator);
            else
                qCWarning(lcLanguage).noquote() << QStringLiteral(
                    "The catalogue %1 is missing or damaged; language %2 shows the source texts")
                                                       .arg(path, code);
        }
        if (row->qtCatalog) {
            const QString file = QString::fromLatin1(row->qtCatalog);
            const QString dir = qtTranslationDir(file);
            if (dir.isEmpty())
                qCInfo(lcLanguage).noquote()
                    << QStringLiteral("Qt's catalogue %1 is not installed; Qt's own texts stay English")
                           .arg(file);
            else if (m_qtTranslator.load(file, dir))
                QCoreApplication::installTranslator(&m_qtTranslator);
            else
                qCWarning(lcLanguage).noquote()
                    << QStringLiteral("Qt's catalogue %1/%2 is damaged; Qt's own texts stay English")
                           .arg(dir, file);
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
