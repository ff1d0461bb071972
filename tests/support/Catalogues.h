#pragma once

// The application's compiled catalogues, for tests that walk every
// interface language.

#include "config/Languages.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace kivrel::test {

// Loads `language`'s catalogue from `qmDir` into `translator` and installs
// it. The source language has none: nothing is installed and the answer is
// true. False when the catalogue cannot be read.
inline bool installCatalogue(QTranslator& translator, const LanguageInfo& language, const QString& qmDir)
{
    if (!language.appCatalog)
        return true;
    if (!translator.load(QStringLiteral("%1/%2.qm").arg(qmDir, QLatin1String(language.appCatalog))))
        return false;
    QCoreApplication::installTranslator(&translator);
    return true;
}

} // namespace kivrel::test
