#include "devtools/render/DemoText.h"

#include <QFile>
#include <QtDebug>

namespace kivrel {
namespace render {
namespace {

QString unescaped(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return text;
}

QHash<QString, QString> loadDemoTranslations()
{
    const QString path = qEnvironmentVariable("KIVREL_DEMO_I18N");
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > kMaxDemoTranslationBytes) {
        qWarning("demo texts: %s is larger than %lld bytes and is not read", qPrintable(path),
            static_cast<long long>(kMaxDemoTranslationBytes));
        return {};
    }
    return parseDemoTranslations(file.read(kMaxDemoTranslationBytes + 1));
}

struct DemoTextTable {
    QHash<QString, QString> translations = loadDemoTranslations();
    QString dumpPath = qEnvironmentVariable("KIVREL_DEMO_I18N_DUMP");
};

const DemoTextTable& demoTextTable()
{
    static const DemoTextTable table;
    return table;
}

} // namespace

QHash<QString, QString> parseDemoTranslations(const QByteArray& bytes)
{
    QHash<QString, QString> table;
    for (const QByteArray& record : bytes.split('\n')) {
        const qsizetype tab = record.indexOf('\t');
        if (tab <= 0)
            continue;
        table.insert(unescaped(record.left(tab)), unescaped(record.mid(tab + 1)));
    }
    return table;
}

QByteArray demoDumpLine(const QString& source)
{
    QString line = source;
    line.replace(u'\n', QStringLiteral("\\n"));
    return line.toUtf8() + '\n';
}

} // namespace render

QString demoTr(const QString& source)
{
    const render::DemoTextTable& table = render::demoTextTable();
    if (!table.dumpPath.isEmpty()) {
        QFile dump(table.dumpPath);
        if (dump.open(QIODevice::WriteOnly | QIODevice::Append))
            dump.write(render::demoDumpLine(source));
    }
    const auto found = table.translations.constFind(source);
    return found == table.translations.constEnd() ? source : *found;
}

} // namespace kivrel
