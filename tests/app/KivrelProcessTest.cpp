// Runs the real kivrel executable on the test desktop.

#include "app/CrashReport.h"
#include "config/AppInfo.h"
#include "config/Languages.h"
#include "TsCatalogue.h"
#include "WelcomeSeen.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstring>

#include <gtest/gtest.h>

using kivrel::test::builtProgram;
using kivrel::test::kHangGuardMs;
using kivrel::test::runProgram;

// The kivrel started here finds its welcome seen.
const auto* const kWelcomeSeen = testing::AddGlobalTestEnvironment(new kivrel::test::WelcomeSeen);

namespace {

QProcessEnvironment testEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    return env;
}

// The language probe's two samples for `code` as its catalogue in the source
// tree has them; the source texts for Chinese and for a language whose
// catalogue is not there.
QString probeSamples(const QString& code)
{
    const QString screenshot = QStringLiteral("截图");
    const QString settings = QStringLiteral("设置…");
    const kivrel::LanguageInfo* row = kivrel::findLanguage(code);
    const QString path = row && row->appCatalog
        ? QStringLiteral(KIVREL_SOURCE_DIR "/resources/i18n/%1.ts").arg(QLatin1String(row->appCatalog))
        : QString();
    if (path.isEmpty() || !QFile::exists(path))
        return screenshot + QStringLiteral(" · ") + settings;
    const kivrel::test::TsCatalogue catalogue = kivrel::test::readTsFile(path);
    const QString context = QStringLiteral("QObject");
    return kivrel::test::tsTranslation(catalogue, context, screenshot) + QStringLiteral(" · ")
        + kivrel::test::tsTranslation(catalogue, context, settings);
}

} // namespace

TEST(KivrelProcess, VersionAndHelp)
{
    const auto version = runProgram(builtProgram(QStringLiteral("kivrel")), { QStringLiteral("--version") });
    ASSERT_TRUE(kivrel::test::ranToEnd(version));
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(version.out).trimmed(), QStringLiteral("Kivrel ") + kivrel::appVersion());

    EXPECT_TRUE(version.err.isEmpty()) << version.err.constData();

    // Users see their own options in their language; the developer and test
    // options are still accepted but listed only by --help-all.
    const auto help = runProgram(builtProgram(QStringLiteral("kivrel")),
        { QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--help") });
    ASSERT_TRUE(kivrel::test::ranToEnd(help));
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.isEmpty()) << "nothing before the help: " << help.err.constData();
    const QString text = QString::fromUtf8(help.out);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Usage:"))) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Kivrel screenshot / annotation / pin tool")));
    EXPECT_TRUE(text.contains(QStringLiteral("--capture")));
    EXPECT_TRUE(text.contains(QStringLiteral("--lang <code>")));
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    EXPECT_FALSE(text.contains(han)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("--qa-")));
    EXPECT_FALSE(text.contains(QStringLiteral("--quit-after-ms")));

    const auto all = runProgram(builtProgram(QStringLiteral("kivrel")), { QStringLiteral("--help-all") });
    ASSERT_TRUE(kivrel::test::ranToEnd(all));
    EXPECT_EQ(all.exitCode, 0);
    const QString everything = QString::fromUtf8(all.out);
    EXPECT_TRUE(everything.contains(QStringLiteral("--qa-flows <dir>")));
    EXPECT_TRUE(everything.contains(QStringLiteral("--quit-after-ms <ms>")));
    EXPECT_LT(everything.indexOf(QStringLiteral("--long-own-probe")),
        everything.indexOf(QStringLiteral("--lang <code>")));
}

// A system language picks its own catalogue; one outside the table gets
// English. The expected texts are the catalogues' own, read from the sources.
TEST(KivrelProcess, TheSystemLanguagePicksItsCatalogue)
{
    const struct {
        const char* lang;
        const char* code;
    } cases[] = {
        { "zh_TW.UTF-8", "zh-Hant" },
        { "ko_KR.UTF-8", "ko" },
        { "zh_CN.UTF-8", "zh" },
        { "nl_NL.UTF-8", "en" },
    };
    for (const auto& c : cases) {
        QProcessEnvironment env = testEnvironment();
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        env.remove(QStringLiteral("LANGUAGE"));
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_MESSAGES"));
        const auto result = runProgram(builtProgram(QStringLiteral("kivrel")),
            { QStringLiteral("--language-probe") }, std::chrono::milliseconds(kHangGuardMs), env);
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        const QString first = QString::fromUtf8(result.out).section(QLatin1Char('\n'), 0, 0);
        const QString expected = QStringLiteral("setting=system -> %1 | app: %2 | ")
                                     .arg(QLatin1String(c.code), probeSamples(QLatin1String(c.code)));
        EXPECT_TRUE(first.startsWith(expected)) << c.lang << ": " << first.toStdString();
    }
}

// --help and --version work anywhere; a run that needs the desktop says in
// one line that it has none and ends with 1 instead of aborting.
TEST(KivrelProcess, WithoutADisplay)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct Case {
        const char* display; // nullptr: DISPLAY not set
    };
    for (const Case& c : { Case { nullptr }, Case { ":197" } }) {
        QProcessEnvironment env = testEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        const std::string where = c.display ? c.display : "no DISPLAY";

        const auto version = runProgram(builtProgram(QStringLiteral("kivrel")),
            { QStringLiteral("--version") }, std::chrono::seconds(60), env);
        ASSERT_TRUE(kivrel::test::ranToEnd(version)) << where;
        EXPECT_EQ(version.exitCode, 0) << where;
        EXPECT_EQ(QString::fromUtf8(version.out).trimmed(), QStringLiteral("Kivrel ") + kivrel::appVersion());

        const auto help = runProgram(builtProgram(QStringLiteral("kivrel")), { QStringLiteral("--help") },
            std::chrono::seconds(60), env);
        ASSERT_TRUE(kivrel::test::ranToEnd(help)) << where;
        EXPECT_EQ(help.exitCode, 0) << where;
        EXPECT_TRUE(QString::fromUtf8(help.out).contains(QStringLiteral("--capture"))) << where;

        // A normal run and a test run alike.
        for (const QStringList& arguments :
            { QStringList {}, QStringList { QStringLiteral("--quit-after-ms=0") } }) {
            const auto run = runProgram(
                builtProgram(QStringLiteral("kivrel")), arguments, std::chrono::seconds(60), env);
            ASSERT_TRUE(kivrel::test::ranToEnd(run)) << where;
            EXPECT_EQ(run.exitCode, 1) << where << " " << run.err.constData();
            const QStringList lines = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts);
            const auto saying = std::count_if(lines.begin(), lines.end(),
                [](const QString& line) { return line.contains(QLatin1String("X11")); });
            EXPECT_EQ(saying, 1) << where << " " << run.err.constData();
            if (c.display) {
                EXPECT_TRUE(run.err.contains(c.display)) << run.err.constData();
            }
            EXPECT_FALSE(run.err.contains("platform plugin")) << run.err.constData();
        }
    }
}

// The application runs with the C library's heap in huge pages: the
// launcher runs itself once more with the tunable added to the user's own,
// and a user's own choice about huge pages stands.
TEST(KivrelProcess, TheApplicationRunsWithItsHeapInHugePages)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator reads no glibc tunable: the launcher does not run itself again";
#endif
    QFile thp(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!thp.open(QIODevice::ReadOnly) || thp.readAll().contains("[never]"))
        GTEST_SKIP() << "this kernel gives no transparent huge pages";
    const struct {
        const char* userTunables; // nullptr: not set
        QByteArray running;
    } cases[] = {
        { nullptr, "glibc.malloc.hugetlb=1" },
        { "glibc.malloc.tcache_count=0", "glibc.malloc.tcache_count=0:glibc.malloc.hugetlb=1" },
        { "glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0" },
    };
    for (const auto& c : cases) {
        const std::string where = c.userTunables ? c.userTunables : "(unset)";
        QProcessEnvironment env = testEnvironment();
        env.remove(QStringLiteral("GLIBC_TUNABLES"));
        if (c.userTunables)
            env.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(c.userTunables));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(builtProgram(QStringLiteral("kivrel")), { QStringLiteral("--quit-after-ms=-1") });
        ASSERT_TRUE(process.waitForStarted(kHangGuardMs)) << where;
        const QString proc = QStringLiteral("/proc/%1/").arg(process.processId());
        // The start-up stage is loaded once the launcher has run again (or
        // decided not to).
        QElapsedTimer clock;
        clock.start();
        bool started = false;
        while (!started && clock.elapsed() < kHangGuardMs && process.state() == QProcess::Running) {
            QFile maps(proc + QStringLiteral("maps"));
            started = maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libkivrel_start");
            if (!started)
                process.waitForFinished(50);
        }
        ASSERT_TRUE(started) << where << " " << process.readAllStandardError().constData();
        QFile environ(proc + QStringLiteral("environ"));
        ASSERT_TRUE(environ.open(QIODevice::ReadOnly)) << where;
        // The C library reads the tunables in place, ending each at its
        // colon: the entries after the variable's own are its later tunables.
        QByteArray running = "(unset)";
        bool inTunables = false;
        for (const QByteArray& entry : environ.readAll().split('\0')) {
            if (entry.startsWith("GLIBC_TUNABLES=")) {
                running = entry.mid(int(std::strlen("GLIBC_TUNABLES=")));
                inTunables = true;
            } else if (inTunables && entry.startsWith("glibc.")) {
                running += ':' + entry;
            } else {
                inTunables = false;
            }
        }
        EXPECT_EQ(running, c.running) << where;
        kivrel::test::stopProcess(process);
    }
}

TEST(KivrelProcess, UnknownOptionAndMissingValueFail)
{
    for (const QStringList& arguments :
        { QStringList { QStringLiteral("--bogus") }, QStringList { QStringLiteral("--quit-after-ms") } }) {
        const auto result = runProgram(builtProgram(QStringLiteral("kivrel")), arguments);
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, 1) << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(KivrelProcess, QuitsAfterTheGivenDelay)
{
    QElapsedTimer timer;
    timer.start();
    const auto result = runProgram(builtProgram(QStringLiteral("kivrel")),
        { QStringLiteral("--quit-after-ms"), QStringLiteral("500") }, std::chrono::milliseconds(kHangGuardMs),
        testEnvironment());
    ASSERT_TRUE(kivrel::test::ranToEnd(result));
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_GE(timer.elapsed(), 500);

    // Not a number: quits as soon as the loop runs.
    const auto notANumber
        = runProgram(builtProgram(QStringLiteral("kivrel")), { QStringLiteral("--quit-after-ms=soon") },
            std::chrono::milliseconds(kHangGuardMs), testEnvironment());
    ASSERT_TRUE(kivrel::test::ranToEnd(notANumber));
    EXPECT_EQ(notANumber.exitCode, 0);
}

TEST(KivrelProcess, NegativeDelayNeverQuitsByItself)
{
    QProcess process;
    process.setProcessEnvironment(testEnvironment());
    process.start(
        builtProgram(QStringLiteral("kivrel")), { QStringLiteral("--quit-after-ms"), QStringLiteral("-5") });
    ASSERT_TRUE(process.waitForStarted(10000));
    EXPECT_FALSE(process.waitForFinished(2000));
    EXPECT_EQ(process.state(), QProcess::Running);
    kivrel::test::stopProcess(process);
}

// A signal that ends the running application leaves its report: the line
// naming it and the stack, in the log and on stderr, and kivrel still dies
// of it.
TEST(KivrelProcess, AFatalSignalLeavesItsReportInTheLog)
{
    if (!kivrel::crashReportAvailable())
        GTEST_SKIP() << "a sanitizer build reports crashes itself";
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    QProcessEnvironment env = testEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(
        builtProgram(QStringLiteral("kivrel")), { QStringLiteral("--quit-after-ms"), QStringLiteral("-1") });
    ASSERT_TRUE(process.waitForStarted(10000));
    QFile log(state.filePath(QStringLiteral("Kivrel/kivrel.log")));
    // Once the controller runs, not only the start stage.
    ASSERT_TRUE(kivrel::test::waitUntil([&] {
        if (!log.open(QIODevice::ReadOnly))
            return false;
        const bool running = log.readAll().contains("system tray");
        log.close();
        return running || process.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().constData();
    ::kill(pid_t(process.processId()), SIGBUS);
    ASSERT_TRUE(process.waitForFinished(kHangGuardMs));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(process.exitCode(), SIGBUS);

    const QByteArray err = process.readAllStandardError();
    EXPECT_TRUE(err.contains("kivrel: fatal signal 7 (SIGBUS), thread ")) << err.constData();
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    const qsizetype at = logged.indexOf("[FATAL] fatal signal 7 (SIGBUS), thread ");
    ASSERT_GE(at, 0) << logged.constData();
    // The stack passes through Kivrel's own code.
    EXPECT_TRUE(logged.mid(at).contains("libkivrel_")) << logged.mid(at).constData();
}

// Every language of the table, each with the tray menu's texts from its
// catalogue (so every catalogue is seen to load inside the program), Qt's
// own text from Qt's catalogue and the default locale.
TEST(KivrelProcess, LanguageProbePrintsEveryLanguage)
{
    const auto result = runProgram(builtProgram(QStringLiteral("kivrel")),
        { QStringLiteral("--language-probe") }, std::chrono::milliseconds(kHangGuardMs), testEnvironment());
    ASSERT_TRUE(kivrel::test::ranToEnd(result));
    EXPECT_EQ(result.exitCode, 0);
    const QStringList lines = QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QList<kivrel::LanguageInfo>& table = kivrel::supportedLanguages();
    ASSERT_EQ(lines.size(), table.size() + 1) << result.out.constData();
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("setting=system -> ")));
    static const QRegularExpression shape(
        QStringLiteral("^setting=(\\S+) -> (\\S+) \\| app: (.+) \\| qt: (.+) \\| locale: (\\S+)$"));
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QString code = QString::fromLatin1(table.at(i).code);
        const QString& line = lines.at(i + 1);
        const QRegularExpressionMatch match = shape.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_EQ(match.captured(1), code);
        EXPECT_EQ(match.captured(2), code);
        EXPECT_EQ(match.captured(3), probeSamples(code)) << line.toStdString();
        EXPECT_EQ(match.captured(4) == QLatin1String("Cancel"), table.at(i).qtCatalog == nullptr)
            << line.toStdString();
        EXPECT_EQ(match.captured(5), QString::fromLatin1(table.at(i).locale));
    }
    EXPECT_EQ(lines.at(3),
        QStringLiteral("setting=en -> en | app: Screenshot · Settings… | qt: Cancel | locale: en_US"));
}

// An installed tree runs on its own: the executable opens the start-up and GUI
// libraries from lib/kivrel beside its bin folder (not from this build), the other modules
// find their libraries there too, and the models lie in share/kivrel.
TEST(KivrelProcess, InstalledTreeRunsFromItsOwnFolders)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const auto install = runProgram(QStringLiteral(KIVREL_CMAKE_COMMAND),
        { QStringLiteral("--install"), QStringLiteral(KIVREL_BINARY_DIR), QStringLiteral("--prefix"),
            prefix.path() },
        std::chrono::milliseconds(kHangGuardMs));
    ASSERT_TRUE(kivrel::test::ranToEnd(install));
    ASSERT_EQ(install.exitCode, 0) << install.err.constData();

    const QString moduleDir = prefix.filePath(QStringLiteral("lib/kivrel"));
    for (const char* module :
        { "libkivrel_start.so", "libkivrel_gui.so", "libkivrel_media.so", "libkivrel_ocr_engine.so" }) {
        const QString path = moduleDir + u'/' + QLatin1String(module);
        ASSERT_TRUE(QFile::exists(path)) << module;
        const auto ldd = runProgram(QStringLiteral("ldd"), { path });
        ASSERT_TRUE(kivrel::test::ranToEnd(ldd));
        EXPECT_FALSE(ldd.out.contains("not found")) << module << "\n" << ldd.out.constData();
        EXPECT_FALSE(ldd.out.contains(KIVREL_BINARY_DIR)) << module << "\n" << ldd.out.constData();
    }
    // The start-up library decides whether a running Kivrel takes the request
    // before anything heavy loads: Qt Core is all it may bring.
    const auto startLdd
        = runProgram(QStringLiteral("ldd"), { moduleDir + QStringLiteral("/libkivrel_start.so") });
    for (const char* heavy : { "libQt6Gui", "libQt6Network", "libQt6Widgets", "libxcb" })
        EXPECT_FALSE(startLdd.out.contains(heavy)) << heavy << "\n" << startLdd.out.constData();
    const auto ocrLdd
        = runProgram(QStringLiteral("ldd"), { moduleDir + QStringLiteral("/libkivrel_ocr_engine.so") });
    EXPECT_TRUE(ocrLdd.out.contains((moduleDir + QStringLiteral("/libonnxruntime.so.1")).toUtf8()))
        << ocrLdd.out.constData();
    if (QFile::exists(
            QStringLiteral(KIVREL_SOURCE_DIR "/models/ocr/PP-OCRv6_tiny_det_onnx/inference.onnx"))) {
        EXPECT_TRUE(QFile::exists(prefix.filePath(
            QStringLiteral("share/kivrel/models/ocr/PP-OCRv6_tiny_det_onnx/inference.onnx"))));
        EXPECT_TRUE(QFile::exists(prefix.filePath(
            QStringLiteral("share/kivrel/models/ocr/PP-OCRv6_tiny_rec_onnx/inference.onnx"))));
    }

    const QString installed = prefix.filePath(QStringLiteral("bin/kivrel"));
    const auto version = runProgram(installed, { QStringLiteral("--version") });
    ASSERT_TRUE(kivrel::test::ranToEnd(version));
    EXPECT_EQ(QString::fromUtf8(version.out).trimmed(), QStringLiteral("Kivrel ") + kivrel::appVersion());

    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = testEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(installed, { QStringLiteral("--quit-after-ms"), QStringLiteral("-1") });
    ASSERT_TRUE(process.waitForStarted(kHangGuardMs));
    const QString maps = QStringLiteral("/proc/%1/maps").arg(process.processId());
    const QByteArray guiModule = (moduleDir + QStringLiteral("/libkivrel_gui.so")).toUtf8();
    QByteArray mapped;
    const bool opened = kivrel::test::waitUntil([&] {
        QFile file(maps);
        if (!file.open(QIODevice::ReadOnly))
            return true; // ended: reported below
        mapped = file.readAll();
        return mapped.contains("libkivrel_gui.so");
    });
    kivrel::test::stopProcess(process);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(mapped.contains(guiModule)) << process.readAllStandardError().constData();
    EXPECT_TRUE(mapped.contains((moduleDir + QStringLiteral("/libkivrel_start.so")).toUtf8()));
    EXPECT_FALSE(mapped.contains(QByteArray(KIVREL_BINARY_DIR "/lib/")));
}
