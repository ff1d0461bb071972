#include "TsCatalogue.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace kivrel::test {

namespace {

// Placeholders QString::arg() and tr()'s plural substitution replace:
// %1 … %99, the localised %L1 …, and %n / %Ln.
QMap<QString, int> placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%L?(?:[1-9][0-9]?|n)"));
    QMap<QString, int> found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        ++found[it.next().captured()];
    return found;
}

// Rich-text tags, byte for byte with their attributes.
QMap<QString, int> tags(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("</?[A-Za-z][A-Za-z0-9]*(?:\\s[^<>]*)?/?>"));
    QMap<QString, int> found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        ++found[it.next().captured()];
    return found;
}

// What `a` has more of than `b`, e.g. "%1 ×2, %3" (no arg(): the keys are
// placeholders themselves).
QString surplus(const QMap<QString, int>& a, const QMap<QString, int>& b)
{
    QStringList parts;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const int extra = it.value() - b.value(it.key());
        if (extra > 0)
            parts += extra == 1 ? it.key() : it.key() + QStringLiteral(" ×") + QString::number(extra);
    }
    return parts.join(QStringLiteral(", "));
}

void readMessage(QXmlStreamReader& xml, const QString& context, TsCatalogue& catalogue)
{
    TsEntry entry;
    entry.context = context;
    entry.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            entry.comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            if (entry.numerus) {
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("numerusform"))
                        entry.translations += xml.readElementText();
                    else
                        xml.skipCurrentElement();
                }
            } else {
                entry.translations += xml.readElementText();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    catalogue.entries += entry;
}

} // namespace

TsCatalogue readTsCatalogue(const QByteArray& bytes)
{
    TsCatalogue catalogue;
    QXmlStreamReader xml(bytes);
    if (xml.readNextStartElement() && xml.name() == QLatin1String("TS")) {
        catalogue.language = xml.attributes().value(QLatin1String("language")).toString();
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("context")) {
                xml.skipCurrentElement();
                continue;
            }
            QString context;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("name"))
                    context = xml.readElementText();
                else if (xml.name() == QLatin1String("message"))
                    readMessage(xml, context, catalogue);
                else
                    xml.skipCurrentElement();
            }
        }
    } else if (!xml.hasError()) {
        catalogue.error = QStringLiteral("no TS element");
    }
    if (xml.hasError())
        catalogue.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return catalogue;
}

TsCatalogue readTsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TsCatalogue catalogue;
        catalogue.error = file.errorString();
        return catalogue;
    }
    return readTsCatalogue(file.readAll());
}

QString tsTranslation(const TsCatalogue& catalogue, const QString& context, const QString& source)
{
    for (const TsEntry& entry : catalogue.entries) {
        if (entry.context == context && entry.source == source && entry.type.isEmpty()
            && !entry.translations.isEmpty())
            return entry.translations.first();
    }
    return {};
}

int pluralFormCount(const QString& language)
{
    const QString primary = language.section(u'_', 0, 0).section(u'-', 0, 0);
    static const QMap<QString, int> counts {
        { QStringLiteral("zh"), 1 },
        { QStringLiteral("ja"), 1 },
        { QStringLiteral("ko"), 1 },
        { QStringLiteral("en"), 2 },
        { QStringLiteral("de"), 2 },
        { QStringLiteral("fr"), 2 },
        { QStringLiteral("es"), 2 },
        { QStringLiteral("pt"), 2 },
        { QStringLiteral("it"), 2 },
        { QStringLiteral("ru"), 3 },
    };
    return counts.value(primary, 0);
}

QStringList catalogueFaults(const QString& fileName, const TsCatalogue& catalogue)
{
    if (!catalogue.error.isEmpty())
        return { QStringLiteral("%1: cannot be read: %2").arg(fileName, catalogue.error) };
    QStringList faults;
    const int forms = pluralFormCount(catalogue.language);
    for (const TsEntry& entry : catalogue.entries) {
        if (entry.type == QLatin1String("vanished") || entry.type == QLatin1String("obsolete"))
            continue;
        const QString where = QStringLiteral("%1: [%2] \"%3\"").arg(fileName, entry.context, entry.source);
        if (entry.type == QLatin1String("unfinished")) {
            faults += where + QStringLiteral(": unfinished");
            continue;
        }
        if (entry.numerus && forms > 0 && entry.translations.size() != forms)
            faults += where
                + QStringLiteral(": %1 plural forms, language %2 has %3")
                      .arg(entry.translations.size())
                      .arg(catalogue.language)
                      .arg(forms);
        if (entry.translations.isEmpty())
            faults += where + QStringLiteral(": no translation");
        const auto wantedPlaceholders = placeholders(entry.source);
        const auto wantedTags = tags(entry.source);
        for (const QString& text : entry.translations) {
            const QString which = QStringLiteral(" (translation \"%1\")").arg(text);
            if (text.isEmpty()) {
                faults += where + QStringLiteral(": empty translation");
                continue;
            }
            const auto got = placeholders(text);
            if (got != wantedPlaceholders) {
                const QString missing = surplus(wantedPlaceholders, got);
                const QString extra = surplus(got, wantedPlaceholders);
                faults += where + QStringLiteral(": placeholders differ")
                    + (missing.isEmpty() ? QString() : QStringLiteral(", missing ") + missing)
                    + (extra.isEmpty() ? QString() : QStringLiteral(", extra ") + extra) + which;
            }
            const auto gotTags = tags(text);
            if (gotTags != wantedTags) {
                const QString missing = surplus(wantedTags, gotTags);
                const QString extra = surplus(gotTags, wantedTags);
                faults += where + QStringLiteral(": rich-text tags differ")
                    + (missing.isEmpty() ? QString() : QStringLiteral(", missing ") + missing)
                    + (extra.isEmpty() ? QString() : QStringLiteral(", extra ") + extra) + which;
            }
        }
    }
    return faults;
}

} // namespace kivrel::test
