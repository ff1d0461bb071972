#include "devtools/DevProbe.h"

#include "config/Modules.h"
#include "devtools/DevToolFlags.h"

#include <QCoreApplication>

#include <cstdio>

namespace kivrel {
namespace {

void printLine(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

QString devToolFlagIn(const QStringList& arguments)
{
    for (const DevToolFlag& entry : kDevToolFlags) {
        if (arguments.contains(QLatin1String(entry.flag), Qt::CaseSensitive))
            return QString::fromLatin1(entry.flag);
    }
    return {};
}

int runDevProbe(DevToolStart& start)
{
    const DevToolFlag* entry = devToolFlagEntry(start.flag);
    if (!entry)
        return -1;
    if (entry->needsValue) {
        const qsizetype at = start.arguments.indexOf(start.flag);
        if (at + 1 >= start.arguments.size() || start.arguments.at(at + 1).isEmpty()) {
            printLine(devToolUsage(start.flag));
            return 2;
        }
    }
    QString error;
    const auto run = reinterpret_cast<DevToolEntry>(moduleSymbol(kDevToolsModule, kDevToolsEntry, &error));
    if (!run) {
        printLine(QStringLiteral("NOTE %1: not available in this build (%2)\n").arg(start.flag, error));
        return 1;
    }
    return run(start);
}

} // namespace kivrel
