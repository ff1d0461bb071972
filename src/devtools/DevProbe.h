#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QCoreApplication;

namespace kivrel {

// The first tool flag of kDevToolFlags (DevToolFlags.h) among `arguments`:
// whole, case-sensitive arguments only ("--Capture-Probe" and
// "--capture-probe=x" are none). Empty when there is none.
QString devToolFlagIn(const QStringList& arguments);

// What the start-up stage hands to the developer tools' module
// (kivrel_devtools_tools), which makes the GUI application and runs the tool.
struct DevToolStart {
    int* argc = nullptr;
    char** argv = nullptr;
    // Replaced by the tool's GUI application.
    std::unique_ptr<QCoreApplication> core;
    QString flag;
    QStringList arguments; // the whole command line, program first
};

inline constexpr char kDevToolsModule[] = "kivrel_devtools_tools";
inline constexpr char kDevToolsEntry[] = "kivrelRunDevTool";
using DevToolEntry = int (*)(DevToolStart& start);

// Runs the tool of `start.flag` from the tools' module and returns its exit
// code: 2 with its usage line when the value it needs is missing, 1 with a
// NOTE when this build does not carry it (or the module does not open).
int runDevProbe(DevToolStart& start);

} // namespace kivrel
