#pragma once

#include <QString>

#include <memory>

class QCommandLineParser;
class QCoreApplication;
class QLockFile;

namespace kivrel {

// What the start-up stage (log, options, single instance: the shared library
// kivrel_start) hands to the GUI application in the shared library
// kivrel_gui, which it opens only when this process is to run.
struct GuiStart {
    int* argc = nullptr;
    char** argv = nullptr;
    // Replaced by the GUI application; the name, version and log stay.
    std::unique_ptr<QCoreApplication> core;
    const QCommandLineParser* parser = nullptr;
    bool testRun = false;
    // Held by the lock holder for the whole run; null otherwise.
    std::unique_ptr<QLockFile> lock;
    QString serverPath;
};

inline constexpr char kGuiModule[] = "kivrel_gui";
inline constexpr char kGuiEntry[] = "kivrelGuiMain";
using GuiMainEntry = int (*)(GuiStart& start);

} // namespace kivrel
