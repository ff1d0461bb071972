// A program that logs before its file log exists, inside main and from a
// static destructor that runs after main has returned; FileLogTest checks
// what reached the file.

#include "app/FileLog.h"

#include <QCoreApplication>

namespace {

struct LogsAfterMain {
    ~LogsAfterMain() { qWarning("after main, token=abcdef"); }
};

// Constructed before the log state, so destroyed after it would have been.
LogsAfterMain logsAfterMain;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qWarning("before the log");
    kivrel::installFileLogging();
    qWarning("inside main");
    return 0;
}
