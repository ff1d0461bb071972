#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace kivrel {

// One interface language. Null pointers mark a catalogue the row does not have.
struct LanguageInfo {
    const char* code = nullptr;       // stored in the settings (ASCII)
    const char* nativeName = nullptr; // UTF-8
    const char* appCatalog = nullptr; // ":/i18n/<appCatalog>.qm"
    const char* qtCatalog = nullptr;  // Qt's base catalogue file name
    const char* locale = nullptr;     // made the default QLocale
};

// The eleven interface languages, in the order the settings window lists them.
const QList<LanguageInfo>& supportedLanguages();
const LanguageInfo* findLanguage(const QString& code); // exact, case-sensitive
QStringList supportedLanguageCodes();

// The effective code for a setting: a code of the table stands as it is;
// anything else ("system") follows the first usable system UI language, and
// English when there is none. Always a code of the table.
QString resolveLanguage(const QString& setting, const QList<QString>& uiLanguages);

// Installs the application's and Qt's catalogues of the effective language
// and sets the default locale. It does not re-translate open windows; the
// caller compares the returned code with the previous one for that.
class LanguageManager {
public:
    LanguageManager() = default;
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

    QTranslator m_appTranslator;
    QTranslator m_qtTranslator;
    QString m_effectiveCode;
};

} // namespace kivrel
