#pragma once

#include <QString>

namespace kivrel::ui {

// Sentences for the failure codes of the account and cloud services,
// translated in the context "Account". Codes compare whole and
// case-sensitively; a code one function does not know goes on to the next:
// cloudErrorBrief -> cloudErrorText -> accountErrorText, whose last resort
// names the code itself.
QString accountErrorText(const QString& code, int seconds);
QString cloudErrorText(const QString& code, int seconds);
// A short label for a failed upload in a record's details.
QString cloudErrorBrief(const QString& code);

} // namespace kivrel::ui
