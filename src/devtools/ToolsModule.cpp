// The developer tools' module: opened by the start-up stage only when a tool
// flag is given, it makes the GUI application and runs the tool in place of
// Kivrel.

#include "config/AppInfo.h"
#include "config/AtomicFile.h"
#include "devtools/DevProbe.h"
#include "devtools/IconSheet.h"
#include "devtools/dev/Report.h"

#include <QApplication>

namespace kivrel {
namespace {

// The value right after the first `flag`; empty when it is the last one.
QString valueAfter(const QStringList& arguments, const QString& flag)
{
    const qsizetype at = arguments.indexOf(flag);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

int renderIconSheet(const QStringList& arguments)
{
    const QString path = valueAfter(arguments, QStringLiteral("--render-icon-sheet"));
    const bool saved = writeImageAtomically(path, devtools::renderIconSheet(2.0), "png");
    stdoutStream() << (saved ? "saved=" : "FAILED ") << path << '\n';
    stdoutStream().flush();
    return saved ? 0 : 1;
}

struct Tool {
    const char* flag;
    int (*run)(const QStringList& arguments);
};

// The tools this build carries.
constexpr Tool kTools[] = {
    { "--render-icon-sheet", &renderIconSheet },
};

} // namespace
} // namespace kivrel

extern "C" __attribute__((visibility("default"))) int kivrelRunDevTool(kivrel::DevToolStart& start)
{
    const kivrel::Tool* tool = nullptr;
    for (const kivrel::Tool& candidate : kivrel::kTools) {
        if (start.flag == QLatin1String(candidate.flag))
            tool = &candidate;
    }
    if (!tool) {
        kivrel::stdoutStream() << "NOTE " << start.flag << ": not available in this build\n";
        kivrel::stdoutStream().flush();
        return 1;
    }
    start.core.reset();
    QApplication app(*start.argc, start.argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kivrel"));
    QCoreApplication::setApplicationVersion(kivrel::appVersion());
    QCoreApplication::setOrganizationName(kivrel::organisationName());
    QCoreApplication::setOrganizationDomain(kivrel::organisationName());
    QGuiApplication::setDesktopFileName(kivrel::bundleIdentifier());
    const int result = tool->run(start.arguments);
    kivrel::stdoutStream().flush();
    return result;
}
