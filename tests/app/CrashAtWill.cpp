// A program that installs the crash report and then dies as its argument
// says: a write to a page it may not touch (on the main thread or another
// one), an abort, or its stack run out. CrashReportTest reads what it left
// on stderr and in its log.

#include "app/CrashReport.h"
#include "app/FileLog.h"

#include <QCoreApplication>

#include <cstdlib>
#include <thread>

#include <sys/mman.h>

namespace {

// Read at run time, so the recursion below is not seen as endless.
volatile bool g_deeper = true;

void writeToAPageWithNoAccess()
{
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED)
        *static_cast<volatile int*>(page) = 1;
}

[[gnu::noinline]] int recurse(int depth)
{
    volatile char room[1024];
    room[0] = static_cast<char>(depth);
    return (g_deeper ? recurse(depth + 1) : 0) + room[0];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kivrel::installCrashReport(kivrel::installFileLogging());
    qWarning("before the fault");
    const QByteArray how = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (how == "page")
        writeToAPageWithNoAccess();
    else if (how == "thread")
        std::thread(writeToAPageWithNoAccess).join();
    else if (how == "abort")
        std::abort();
    else if (how == "stack")
        return recurse(0);
    return 3;
}
