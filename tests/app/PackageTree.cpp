#include "PackageTree.h"

#include <QDir>
#include <QRegularExpression>

namespace kivrel::test {

QString packageFile()
{
    const QStringList found = QDir(QStringLiteral(KIVREL_PACKAGE_DIR))
                                  .entryList({ QStringLiteral("kivrel_*_amd64.deb") }, QDir::Files);
    return found.size() == 1 ? QStringLiteral(KIVREL_PACKAGE_DIR "/") + found.first() : QString();
}

QString packageRoot()
{
    return QStringLiteral(KIVREL_PACKAGE_DIR "/root");
}

QString installedPath(const QString& relative)
{
    return packageRoot() + QStringLiteral("/usr/") + relative;
}

QStringList optionsOfHelp(const QByteArray& helpText)
{
    // "  -h, --help          Displays ..." and "  --lang <code>    Run ...".
    static const QRegularExpression line(QStringLiteral("^\\s+(?:-(\\w), )?--([\\w-]+)"));
    QStringList names;
    for (const QString& text : QString::fromUtf8(helpText).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        if (!match.captured(1).isEmpty())
            names << match.captured(1);
        names << match.captured(2);
    }
    return names;
}

} // namespace kivrel::test
