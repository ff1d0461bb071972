#pragma once

#include "config/Languages.h"

#include <QString>
#include <QTranslator>

namespace kivrel {

// Installs the application's and Qt's catalogues of the effective language
// and sets the default locale. It does not re-translate open windows; the
// caller compares the returned code with the previous one for that. A
// catalogue that is missing or does not load is logged and left out: the
// run then shows the source texts (or Qt's English ones) instead.
class LanguageManager {
public:
    // appCatalogDir: the folder of the application catalogues
    // ("<appCatalog>.qm"); the ones built into the resources by default.
    explicit LanguageManager(QString appCatalogDir = QStringLiteral(":/i18n"));
    ~LanguageManager();
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    // Returns the effective code; loads nothing when it did not change.
    QString apply(const QString& setting);
    // Removes both translators and forgets the effective code, so the next
    // apply() installs again.
    void clear();
    QString currentCode() const { return m_effectiveCode; }

    // First folder of the search list that holds Qt's catalogue `file`.
    static QString qtTranslationDir(const QString& file);

private:
    void removeTranslators();

    QString m_appCatalogDir;
    QTranslator m_appTranslator;
    QTranslator m_qtTranslator;
    QString m_effectiveCode;
};

} // namespace kivrel
