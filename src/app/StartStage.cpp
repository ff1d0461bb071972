// The start-up stage, opened by the executable for every start it does not
// finish by itself: it writes the log, answers --help and --version and hands
// a second start over to the running instance with nothing but the core
// library loaded; only a process that is to run opens the GUI application
// (kivrel_gui, GuiMain.cpp).

#include "app/CommandLine.h"
#include "app/CrashReport.h"
#include "app/FileLog.h"
#include "config/SanitizerBuild.h"
#include "app/GuiStart.h"
#include "app/LanguageManager.h"
#include "app/ProcessLimits.h"
#include "app/SingleInstance.h"
#include "app/StartStage.h"
#include "config/AppInfo.h"
#include "config/Modules.h"
#include "devtools/DevProbe.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>

#include <cstdio>
#include <memory>

#include <signal.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcMain, "kivrel.main")

// The request a second start hands to the running instance; files go as
// absolute paths, since the instance runs in another folder.
kivrel::HandOverRequest handOverRequest(const QCommandLineParser& parser)
{
    kivrel::HandOverRequest request;
    request.capture = parser.isSet(QStringLiteral("capture"));
    request.history = parser.isSet(QStringLiteral("history"));
    request.settings = parser.isSet(QStringLiteral("settings"));
    for (const QString& file : parser.positionalArguments())
        request.files += QFileInfo(file).absoluteFilePath();
    return request;
}

// Takes the single-instance lock. A lock whose holder runs is not waited
// for: its request goes over at once. The short wait is for a holder that is
// just ending (a lock of a process that is gone counts as free anyway).
bool takeLock(QLockFile& lock)
{
    if (lock.tryLock(0))
        return true;
    qint64 pid = 0;
    QString host;
    QString application;
    const bool holderRuns
        = lock.getLockInfo(&pid, &host, &application) && pid > 0 && ::kill(pid_t(pid), 0) == 0;
    return !holderRuns && lock.tryLock(50);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int kivrelStartMain(int* argcPointer, char** argv)
{
    // Qt keeps a reference to the count for the whole run, which ends here.
    int& argc = *argcPointer;
    // Everything up to the hand-over runs on a plain core application: a
    // second start, --help and --version neither connect to the display nor
    // load the GUI's plugins, and they work without any display.
    // Before any library opens its descriptors.
    const long descriptorLimit = kivrel::raiseDescriptorLimit();
    auto core = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kivrel"));
    QCoreApplication::setApplicationVersion(kivrel::appVersion());
    QCoreApplication::setOrganizationName(kivrel::organisationName());
    QCoreApplication::setOrganizationDomain(kivrel::organisationName());

    const QStringList arguments = QCoreApplication::arguments();
    kivrel::applyLogVerbosity(arguments.contains(QStringLiteral("--verbose")));
    kivrel::answerHelpOrVersion(*core);

    const QString logPath = kivrel::installFileLogging();
    kivrel::installCrashReport(logPath);
    // The lines for the person at the terminal are in the interface
    // language; the GUI application installs its own catalogues later.
    auto language = std::make_unique<kivrel::LanguageManager>();
    language->apply(kivrel::interfaceLanguageSetting(arguments));
    kivrel::tellUser(QtInfoMsg,
        QStringLiteral("Kivrel %1 started (log: %2)").arg(kivrel::appVersion(), logPath),
        QCoreApplication::translate("main", "Kivrel %1 启动（日志：%2）").arg(kivrel::appVersion(), logPath));
    qCInfo(lcMain) << "open descriptor limit:" << descriptorLimit;

    // A developer tool runs instead of Kivrel, before the single-instance
    // lock: it never disturbs a running instance.
    const QString toolFlag = kivrel::devToolFlagIn(arguments);
    if (!toolFlag.isEmpty()) {
        language.reset();
        kivrel::DevToolStart tool;
        tool.argc = &argc;
        tool.argv = argv;
        tool.core = std::move(core);
        tool.flag = toolFlag;
        tool.arguments = arguments;
        return kivrel::runDevProbe(tool);
    }

    // A self-test that cannot write its evidence stops here, before any
    // window or service is made.
    if (const QString problem = kivrel::testFolderProblem(arguments); !problem.isEmpty()) {
        std::fprintf(stderr, "kivrel: %s\n", problem.toLocal8Bit().constData());
        return 2;
    }

    QCommandLineParser parser;
    kivrel::setUpParser(parser);
    parser.process(*core);

    kivrel::GuiStart start;
    start.testRun = kivrel::isTestRun(parser.optionNames(), qEnvironmentVariableIsSet("KIVREL_ALLOW_MULTI"));

    // Single instance: a normal run takes the lock or hands its request to the
    // instance that holds it.
    std::unique_ptr<QLockFile>& lock = start.lock;
    QString& serverPath = start.serverPath;
    if (!start.testRun) {
        QString error;
        const QString runtimeDir = kivrel::instanceRuntimeDir(&error);
        if (runtimeDir.isEmpty()) {
            qCWarning(lcMain).noquote() << "no private runtime folder, no single-instance check:" << error;
        } else {
            serverPath = runtimeDir + u'/' + QLatin1String(kivrel::kInstanceName);
            lock = std::make_unique<QLockFile>(serverPath + QStringLiteral(".lock"));
            lock->setStaleLockTime(0);
            if (!takeLock(*lock)) {
                lock.reset();
                if (kivrel::sendHandOver(serverPath, handOverRequest(parser))) {
                    kivrel::tellUser(QtInfoMsg, QLatin1String(kivrel::kHandedOverLogText),
                        QCoreApplication::translate(
                            "main", "已有一个 Kivrel 在运行：已转交启动请求，本进程退出"));
                    return 0;
                }
                qCWarning(lcMain) << "another Kivrel holds the single-instance lock but does not answer: "
                                     "starting anyway";
            }
        }
    }

    QString error;
    const auto guiMain = reinterpret_cast<kivrel::GuiMainEntry>(
        kivrel::moduleSymbol(kivrel::kGuiModule, kivrel::kGuiEntry, &error));
    if (!guiMain) {
        qCCritical(lcMain).noquote() << "cannot open the application library:" << error;
        return 1;
    }
    language.reset();
    start.argc = &argc;
    start.argv = argv;
    start.core = std::move(core);
    start.parser = &parser;
    const int exitCode = guiMain(start);
    qCDebug(lcMain) << "end: application gone";
    // Everything of Kivrel's is written and closed by now (the log is
    // written line by line, unbuffered; the application object handed the
    // clipboard on). What is left, the libraries' static objects and their
    // unloading, has nothing of the user's to write: the process ends here
    // rather than wait for them. Sanitizer builds go the long way, which
    // runs their leak check.
    if constexpr (!kivrel::kSanitizerBuild) {
        std::fflush(nullptr);
        ::_exit(exitCode);
    }
    return exitCode;
}
