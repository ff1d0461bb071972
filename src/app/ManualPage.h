#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kivrel {

// One option as --help lists it for users.
struct UserOption {
    QStringList names; // without dashes, the short name first ("h", "help")
    QString valueName; // empty: a flag
    QString help; // in the current language
};

// The options --help lists, in its order: the parser's own (help, help-all,
// version), then the application options meant for users. Texts in the
// language installed now.
QList<UserOption> userOptions();

// The manual page kivrel(1) in roff, from the same option table as --help.
// `date` is the release date (YYYY-MM-DD).
QString manualPage(const QString& version, const QString& date);

// A bash completion script for the user options, their values and the
// recordings Kivrel opens.
QString bashCompletion();

} // namespace kivrel
