#pragma once

#include "config/Languages.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace kivrel::test {

// Puts one interface language's compiled application catalogue in force for
// its lifetime (none for the source language, which has none). `qmDir` is
// where the build put the catalogues.
class CatalogueScope {
public:
    CatalogueScope(const LanguageInfo& language, const QString& qmDir)
    {
        if (!language.appCatalog) {
            m_loaded = true;
            return;
        }
        m_loaded
            = m_translator.load(QStringLiteral("%1/%2.qm").arg(qmDir, QLatin1String(language.appCatalog)));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~CatalogueScope() { QCoreApplication::removeTranslator(&m_translator); }
    CatalogueScope(const CatalogueScope&) = delete;
    CatalogueScope& operator=(const CatalogueScope&) = delete;

    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace kivrel::test
