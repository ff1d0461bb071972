#pragma once

// Shows the interface in one language for a while: installs the language's
// catalogues as the application does and puts the source language back
// when it ends. Tests that use it link the catalogues (kivrel_core).

#include "app/LanguageManager.h"
#include "config/Languages.h"

#include <QDir>
#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

namespace kivrel::test {

class InLanguage {
public:
    explicit InLanguage(const QString& code)
        : m_locale(QLocale())
    {
        EXPECT_EQ(m_manager.apply(code), code);
    }
    explicit InLanguage(const char* code)
        : InLanguage(QString::fromLatin1(code))
    { }
    ~InLanguage()
    {
        m_manager.clear();
        QLocale::setDefault(m_locale);
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    LanguageManager m_manager;
    QLocale m_locale;
};

// Every interface language: the source texts and each catalogue's.
inline QStringList interfaceLanguages()
{
    return supportedLanguageCodes();
}

#ifdef KIVREL_SHOTS_DIR
// Where a test keeps a window as it shows in a language, for a person to
// look at: build/screenshots/languages/<name>.png.
inline QString languageShotPath(const QString& name)
{
    const QString dir = QStringLiteral(KIVREL_SHOTS_DIR "/languages");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}
#endif

} // namespace kivrel::test
