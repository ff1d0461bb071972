#pragma once

// The painted texts of the demo scenes are English in the code. A run can
// show them in another language from a tab-separated file named by
// KIVREL_DEMO_I18N ("source<TAB>translation" per line, "\n" for a line
// break), and KIVREL_DEMO_I18N_DUMP names a file that receives every looked-up
// source text, one per line, for translators to fill in.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace kivrel {

// The text to paint for `source`. Both variables are read on the first call
// of the process and never again.
QString demoTr(const QString& source);
// The same for a UTF-8 text constant.
inline QString demoTr(const char* source)
{
    return demoTr(QString::fromUtf8(source));
}

namespace render {

// The largest translation file that is read; a bigger one is ignored.
inline constexpr qint64 kMaxDemoTranslationBytes = 16 * 1024 * 1024;

// The table of a translation file's bytes: records split at line feeds,
// nothing trimmed (a carriage return stays in the translation), the first tab
// separates, records without a tab or with an empty source are skipped, the
// later of two records wins.
QHash<QString, QString> parseDemoTranslations(const QByteArray& bytes);
// One dump line: the source with its line feeds written as "\n", in UTF-8,
// ended by a line feed.
QByteArray demoDumpLine(const QString& source);

} // namespace render
} // namespace kivrel
