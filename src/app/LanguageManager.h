#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace kivrel {

// The eleven interface languages, in table order.
const QStringList& supportedLanguageCodes();

// Installs the catalogues of the effective language. apply() takes a setting
// ("system" or a code) and returns the effective code.
class LanguageManager : public QObject {
    Q_OBJECT
public:
    explicit LanguageManager(QObject* parent = nullptr);
    ~LanguageManager() override;

    QString apply(const QString& setting);
    QString currentCode() const { return m_code; }

private:
    QString m_code;
};

} // namespace kivrel
