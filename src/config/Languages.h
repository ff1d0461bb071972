#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kivrel {

// One interface language. Null pointers mark a catalogue the row does not have.
struct LanguageInfo {
    const char* code = nullptr; // stored in the settings (ASCII)
    const char* nativeName = nullptr; // UTF-8
    const char* appCatalog = nullptr; // ":/i18n/<appCatalog>.qm"
    const char* qtCatalog = nullptr; // Qt's base catalogue file name
    const char* locale = nullptr; // made the default QLocale
};

// The eleven interface languages, in the order the settings window lists them.
const QList<LanguageInfo>& supportedLanguages();
const LanguageInfo* findLanguage(const QString& code); // exact, case-sensitive
QStringList supportedLanguageCodes();

// The effective code for a setting: a code of the table stands as it is;
// anything else ("system") follows the first usable system UI language, and
// English when there is none. Always a code of the table.
QString resolveLanguage(const QString& setting, const QList<QString>& uiLanguages);

} // namespace kivrel
