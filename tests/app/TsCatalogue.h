#pragma once

// Reads translation catalogues (.ts) and finds the faults that show as wrong
// or missing text at run time: unfinished entries, placeholders that differ
// from the source (a missing %2 leaves "%2" on screen, an extra one takes an
// argument meant for another), plural entries without their forms, rich-text
// tags lost on the way.

#include <QList>
#include <QString>
#include <QStringList>

namespace kivrel::test {

struct TsEntry {
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
    QString type; // "" (finished), "unfinished", "vanished" or "obsolete"
    QStringList translations; // one per plural form in numerus entries
};

struct TsCatalogue {
    QString language; // the TS element's language attribute, e.g. "de" or "zh_TW"
    QList<TsEntry> entries;
    QString error; // not empty when the file could not be read
};

TsCatalogue readTsCatalogue(const QByteArray& xml);
TsCatalogue readTsFile(const QString& path);

// The translation of `source` in `context` (first plural form), empty when
// the catalogue has no finished entry for it.
QString tsTranslation(const TsCatalogue& catalogue, const QString& context, const QString& source);

// One line per fault, each naming `fileName`, the context and the source.
// Entries that left the sources (vanished, obsolete) are not checked.
QStringList catalogueFaults(const QString& fileName, const TsCatalogue& catalogue);

// Plural forms a language has in Qt's catalogues; 0 when not known here.
int pluralFormCount(const QString& language);

} // namespace kivrel::test
