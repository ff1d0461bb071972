// Real kivrel processes meeting through the single-instance lock and socket.
// Each test gives its processes a runtime folder of their own.

#include "app/SingleInstance.h"
#include "EditorFixture.h"
#include "WelcomeSeen.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using kivrel::test::builtProgram;
using kivrel::test::waitUntil;

// The kivrel started here finds its welcome seen.
const auto* const kWelcomeSeen = testing::AddGlobalTestEnvironment(new kivrel::test::WelcomeSeen);

namespace {

class HandOverProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_runtime = m_dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(m_runtime);
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_socket = m_runtime + u'/' + QLatin1String(kivrel::kInstanceName);
    }

    void TearDown() override
    {
        for (const auto& process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // The environment of a normal run (KIVREL_ALLOW_MULTI unset) in this
    // test's runtime folder, its log in the state folder `name`.
    QProcessEnvironment normalRunEnvironment(const QString& name) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        env.insert(QStringLiteral("XDG_STATE_HOME"), m_dir.filePath(name));
        return env;
    }

    // A normal run (no test options) whose log goes to the state folder `name`.
    QProcess* start(const QString& name, const QStringList& arguments, const QString& workingDir = QString())
    {
        const QProcessEnvironment env = normalRunEnvironment(name);
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (!workingDir.isEmpty())
            process->setWorkingDirectory(workingDir);
        process->start(builtProgram(QStringLiteral("kivrel")), arguments);
        EXPECT_TRUE(process->waitForStarted(kivrel::test::kHangGuardMs));
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    QString log(const QString& name) const
    {
        QFile file(m_dir.filePath(name) + QStringLiteral("/Kivrel/kivrel.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    bool waitForLog(
        const QString& name, const QString& text, int timeoutMs = kivrel::test::kHangGuardMs) const
    {
        return waitUntil([&] { return log(name).contains(text); }, timeoutMs);
    }

    bool waitForListening(int timeoutMs = kivrel::test::kHangGuardMs) const
    {
        return waitUntil(
            [this] {
                QLocalSocket probe;
                probe.connectToServer(m_socket);
                return probe.waitForConnected(100);
            },
            timeoutMs);
    }

    static bool finishes(QProcess* process, int timeoutMs)
    {
        return process->waitForFinished(timeoutMs) && process->exitStatus() == QProcess::NormalExit;
    }

    // A second start's environment (log folder "second") whose loader lists
    // every library it opens into files named `trace`.<pid>.
    QProcessEnvironment tracedEnvironment(const QString& trace) const
    {
        QProcessEnvironment env = normalRunEnvironment(QStringLiteral("second"));
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        env.insert(QStringLiteral("LD_DEBUG_OUTPUT"), m_dir.filePath(trace));
        return env;
    }

    QByteArray loaderTrace(const QString& trace) const
    {
        QByteArray loaded;
        for (const QFileInfo& file : QDir(m_dir.path()).entryInfoList({ trace + QStringLiteral(".*") })) {
            QFile part(file.filePath());
            if (part.open(QIODevice::ReadOnly))
                loaded += part.readAll();
        }
        return loaded;
    }

    // Plays the running instance: holds the lock and listens; every byte
    // sent ends up in `received`.
    bool listenAsInstance(QLockFile& lock, QLocalServer& server, QByteArray& received) const
    {
        if (!lock.tryLock(0))
            return false;
        QObject::connect(&server, &QLocalServer::newConnection, &server, [&server, &received] {
            QLocalSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                [socket, &received] { received += socket->readAll(); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket,
                [socket, &received] { received += socket->readAll(); });
        });
        return server.listen(m_socket);
    }

    QString makeFile(const QString& relative)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir m_dir;
    QString m_runtime;
    QString m_socket;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace

TEST_F(HandOverProcessTest, SecondStartHandsCaptureAndRecordingToTheFirst)
{
    QProcess* first = start(QStringLiteral("first"), {});
    ASSERT_TRUE(waitForListening()) << log(QStringLiteral("first")).toStdString();

    const QString recording = makeFile(QStringLiteral("work/clip.kivrel"));
    QProcess* second
        = start(QStringLiteral("second"), { QStringLiteral("--capture"), QStringLiteral("clip.kivrel") },
            m_dir.filePath(QStringLiteral("work")));
    ASSERT_TRUE(finishes(second, kivrel::test::kHangGuardMs));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(log(QStringLiteral("second")).contains(QStringLiteral("start request was handed over")));

    // The relative argument went over as an absolute path.
    const QString line = QStringLiteral(R"({"capture":true,"files":["%1"],"history":false,"settings":false})")
                             .arg(recording);
    ASSERT_TRUE(waitForLog(QStringLiteral("first"), QStringLiteral("capture requested")))
        << log(QStringLiteral("first")).toStdString();
    const QString firstLog = log(QStringLiteral("first"));
    EXPECT_TRUE(firstLog.contains(line)) << firstLog.toStdString();
    EXPECT_TRUE(firstLog.contains(QStringLiteral("recording requested: \"%1\"").arg(recording)));
    EXPECT_FALSE(firstLog.contains(QStringLiteral("settings window requested")));
    EXPECT_LT(firstLog.indexOf(QStringLiteral("recording requested")),
        firstLog.indexOf(QStringLiteral("capture requested")));
    EXPECT_EQ(first->state(), QProcess::Running);
}

// The second start needs neither a display nor Qt: the executable hands
// over with the C library alone. The running instance takes the screenshot
// without mapping the recognition, video or sound libraries.
TEST_F(HandOverProcessTest, SecondStartHandsOverWithoutTheGuiAndTheCaptureLoadsNoHeavyLibrary)
{
    QProcess* first = start(QStringLiteral("first"), {});
    ASSERT_TRUE(waitForListening()) << log(QStringLiteral("first")).toStdString();

    QProcessEnvironment env = tracedEnvironment(QStringLiteral("second-libraries"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const auto second = kivrel::test::runProgram(builtProgram(QStringLiteral("kivrel")),
        { QStringLiteral("--capture") }, std::chrono::seconds(60), env);
    ASSERT_TRUE(kivrel::test::ranToEnd(second));
    EXPECT_EQ(second.exitCode, 0) << second.err.constData();
    ASSERT_TRUE(waitForLog(QStringLiteral("first"), QStringLiteral("capture ready:")))
        << log(QStringLiteral("first")).toStdString();

    const QByteArray loaded = loaderTrace(QStringLiteral("second-libraries"));
    ASSERT_TRUE(loaded.contains("libc.so")) << "no loader trace";
    for (const char* library : { "libQt6Core", "libQt6Gui", "libQt6Widgets", "libQt6Network",
             "libkivrel_start", "libkivrel_gui", "libxcb.so" })
        EXPECT_FALSE(loaded.contains(library)) << "the second start loaded " << library;

    QFile maps(QStringLiteral("/proc/%1/maps").arg(first->processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libkivrel_gui"));
    for (const char* library : { "libonnxruntime", "libavcodec", "libavformat", "libavdevice", "libpulse",
             "libQt6Multimedia", "libkivrel_media", "libkivrel_ocr_engine" })
        EXPECT_FALSE(mapped.contains(library)) << "the running instance mapped " << library;
}

TEST_F(HandOverProcessTest, SecondStartSendsOneJsonLineWithAbsolutePaths)
{
    // This test plays the running instance: it holds the lock and listens.
    QLockFile lock(m_socket + QStringLiteral(".lock"));
    QLocalServer server;
    QByteArray received;
    ASSERT_TRUE(listenAsInstance(lock, server, received));

    const QString work = QFileInfo(makeFile(QStringLiteral("cwd/x"))).path();
    QProcess* second = start(QStringLiteral("second"),
        { QStringLiteral("--history"), QStringLiteral("a.kivrel"), QStringLiteral("sub/b.mp4"),
            QStringLiteral("--lang=en") },
        work);
    ASSERT_TRUE(
        waitUntil([&] { return received.endsWith('\n') && second->state() == QProcess::NotRunning; }));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(received,
        (QStringLiteral(R"({"capture":false,"files":["%1/a.kivrel","%1/sub/b.mp4"],)"
                        R"("history":true,"settings":false})")
                .arg(work)
                .toUtf8()
            + '\n'));
}

// The executable hands a plain second start over by itself, in the line the
// start-up stage would send; anything else (a relative path, another option)
// goes through the stage. This test plays the running instance.
TEST_F(HandOverProcessTest, PlainSecondStartsLeaveOutQtAndSendTheStagesLine)
{
    QLockFile lock(m_socket + QStringLiteral(".lock"));
    QLocalServer server;
    QByteArray received;
    ASSERT_TRUE(listenAsInstance(lock, server, received));
    const QString work = QFileInfo(makeFile(QStringLiteral("cwd/x"))).path();
    const QString odd = QStringLiteral("/srv/录屏 \"1\" back\\slash/a.kivrel");

    const struct {
        QStringList arguments;
        kivrel::HandOverRequest request;
        bool throughTheStage;
    } cases[] = {
        { { QStringLiteral("--capture") }, { true, {}, false, false }, false },
        { {}, {}, false },
        { { QStringLiteral("--history"), odd, QStringLiteral("--settings") }, { false, { odd }, true, true },
            false },
        { { QStringLiteral("--capture"), QStringLiteral("/srv/a.kivrel"), QStringLiteral("/srv/b.mp4") },
            { true, { QStringLiteral("/srv/a.kivrel"), QStringLiteral("/srv/b.mp4") }, false, false },
            false },
        { { QStringLiteral("--capture"), QStringLiteral("rel.kivrel") },
            { true, { work + QStringLiteral("/rel.kivrel") }, false, false }, true },
        { { QStringLiteral("--lang=en"), QStringLiteral("--settings") }, { false, {}, false, true }, true },
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        received.clear();
        const QString trace = QStringLiteral("trace%1").arg(++run);
        QProcess second;
        second.setProcessEnvironment(tracedEnvironment(trace));
        second.setWorkingDirectory(work);
        second.start(builtProgram(QStringLiteral("kivrel")), c.arguments);
        ASSERT_TRUE(
            waitUntil([&] { return received.endsWith('\n') && second.state() == QProcess::NotRunning; }));
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(received, c.request.toLine());

        const QByteArray loaded = loaderTrace(trace);
        ASSERT_TRUE(loaded.contains("libc.so")) << "no loader trace";
        EXPECT_EQ(loaded.contains("libQt6Core"), c.throughTheStage);
    }
    // Each start logged its hand-over.
    EXPECT_EQ(log(QStringLiteral("second")).count(QStringLiteral("start request was handed over")), run);
}

TEST_F(HandOverProcessTest, LockOfAKilledHolderIsTakenOver)
{
    QProcess* first = start(QStringLiteral("first"), {});
    ASSERT_TRUE(waitForListening());
    first->kill();
    ASSERT_TRUE(first->waitForFinished(kivrel::test::kHangGuardMs));
    ASSERT_TRUE(QFile::exists(m_socket + QStringLiteral(".lock")));

    // The next start finds the lock of a dead process and the socket it left.
    QProcess* next = start(QStringLiteral("next"), {});
    ASSERT_TRUE(waitForLog(QStringLiteral("next"), QStringLiteral("controller started")));
    EXPECT_FALSE(log(QStringLiteral("next")).contains(QStringLiteral("handed over")));
    ASSERT_TRUE(waitForListening());

    QProcess* third = start(QStringLiteral("third"), { QStringLiteral("--history") });
    ASSERT_TRUE(finishes(third, kivrel::test::kHangGuardMs));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_TRUE(waitForLog(QStringLiteral("next"), QStringLiteral("history window requested")));
    EXPECT_EQ(next->state(), QProcess::Running);
}

TEST_F(HandOverProcessTest, HolderWithoutServerLeavesTheSecondStartOnItsOwn)
{
    QLockFile lock(m_socket + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.tryLock(0));

    QProcess* second = start(QStringLiteral("second"), {});
    ASSERT_TRUE(waitForLog(QStringLiteral("second"), QStringLiteral("controller started")));
    const QString text = log(QStringLiteral("second"));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "another Kivrel holds the single-instance lock but does not answer: starting anyway")));
    EXPECT_EQ(second->state(), QProcess::Running);
    // It holds no lock, so it started no server either.
    EXPECT_FALSE(QFile::exists(m_socket));
}

// A recording package handed to the running Kivrel opens in its editor on
// the recording's first frame.
TEST_F(HandOverProcessTest, ARecordingHandedOverOpensInTheEditorOnItsFirstFrame)
{
    kivrel::test::EditorFixture fixture;
    QString error;
    ASSERT_TRUE(kivrel::test::editorFixture(&fixture, &error)) << error.toStdString();
    QProcess* first = start(QStringLiteral("first"), {});
    ASSERT_TRUE(waitForListening()) << log(QStringLiteral("first")).toStdString();
    QProcess* second = start(QStringLiteral("second"), { fixture.package });
    ASSERT_TRUE(finishes(second, kivrel::test::kHangGuardMs));
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_TRUE(
        waitForLog(QStringLiteral("first"), QStringLiteral("video editor shows the recording at 0 ms")))
        << log(QStringLiteral("first")).toStdString();
    EXPECT_TRUE(log(QStringLiteral("first")).contains(QStringLiteral("recording opened in the editor:")));
    EXPECT_EQ(first->state(), QProcess::Running);
}

// A video handed to the running Kivrel opens in its editor; a file that is
// no video, and a folder, are named with their reason on a card. None of
// them opens the settings window, which a plain second start opens.
TEST_F(HandOverProcessTest, AVideoHandedOverOpensInTheEditorAndOtherFilesAreNamed)
{
    kivrel::test::EditorFixture fixture;
    QString error;
    ASSERT_TRUE(kivrel::test::editorFixture(&fixture, &error)) << error.toStdString();
    const QString notes = makeFile(QStringLiteral("work/notes.txt"));
    const QString folder = m_dir.filePath(QStringLiteral("work"));
    QProcess* first = start(QStringLiteral("first"), {});
    ASSERT_TRUE(waitForListening()) << log(QStringLiteral("first")).toStdString();

    QProcess* video = start(QStringLiteral("video"), { fixture.video });
    ASSERT_TRUE(finishes(video, kivrel::test::kHangGuardMs));
    ASSERT_TRUE(
        waitForLog(QStringLiteral("first"), QStringLiteral("video editor shows the recording at 0 ms")))
        << log(QStringLiteral("first")).toStdString();
    EXPECT_TRUE(log(QStringLiteral("first"))
                    .contains(QStringLiteral("recording opened in the editor: \"%1\"").arg(fixture.video)));

    for (const QString& other : { notes, folder }) {
        QProcess* second = start(QStringLiteral("other"), { other });
        ASSERT_TRUE(finishes(second, kivrel::test::kHangGuardMs));
        EXPECT_TRUE(waitForLog(QStringLiteral("first"),
            QStringLiteral("cannot open the recording: \"%1\"").arg(QDir::toNativeSeparators(other))))
            << log(QStringLiteral("first")).toStdString();
    }
    EXPECT_FALSE(log(QStringLiteral("first")).contains(QStringLiteral("settings window opened")));
    EXPECT_EQ(first->state(), QProcess::Running);
}

namespace {

// Letters of Chinese, Japanese and Korean script and their punctuation.
bool hasCjk(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3000 && u <= 0x9fff) || (u >= 0xac00 && u <= 0xd7af) || (u >= 0xff00 && u <= 0xffef);
    });
}

} // namespace

// A second start prints its lines in the interface language the
// environment asks for; the log file is English whatever the language. This
// test plays the running instance.
TEST_F(HandOverProcessTest, TerminalLinesFollowTheLanguageAndTheLogStaysEnglish)
{
    QLockFile lock(m_socket + QStringLiteral(".lock"));
    QLocalServer server;
    QByteArray received;
    ASSERT_TRUE(listenAsInstance(lock, server, received));
    const QString work = QFileInfo(makeFile(QStringLiteral("cwd/x"))).path();

    const struct {
        const char* language;
        const char* started;
        const char* handedOver;
    } cases[] = {
        { "en", "started (log:", "Kivrel is already running" },
        { "de", "gestartet (Protokoll:", "Kivrel läuft bereits" },
        { "ja", "を起動しました", "Kivrel は既に実行中です" },
        { "zh_CN", "启动（日志：", "已有一个 Kivrel 在运行" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const QString language = QString::fromLatin1(c.language);
        const QString state = QStringLiteral("state-") + language;
        QProcessEnvironment env = normalRunEnvironment(state);
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_MESSAGES"));
        env.insert(QStringLiteral("LANGUAGE"), language);
        env.insert(QStringLiteral("LANG"), language + QStringLiteral(".UTF-8"));
        // Fresh settings: the interface follows the system's language.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config-") + language));

        received.clear();
        // A relative path: the request goes over through the start-up stage.
        QProcess second;
        second.setProcessEnvironment(env);
        second.setWorkingDirectory(work);
        second.start(builtProgram(QStringLiteral("kivrel")), { QStringLiteral("rel.kivrel") });
        ASSERT_TRUE(
            waitUntil([&] { return received.endsWith('\n') && second.state() == QProcess::NotRunning; }));
        EXPECT_EQ(second.exitCode(), 0);
        const QString terminal = QString::fromUtf8(second.readAllStandardError());
        EXPECT_TRUE(terminal.contains(QString::fromUtf8(c.started))) << terminal.toStdString();
        EXPECT_TRUE(terminal.contains(QString::fromUtf8(c.handedOver))) << terminal.toStdString();

        const QString logged = log(state);
        EXPECT_TRUE(logged.contains(QStringLiteral("started (log:"))) << logged.toStdString();
        EXPECT_TRUE(logged.contains(QStringLiteral("the start request was handed over")))
            << logged.toStdString();
        EXPECT_FALSE(hasCjk(logged)) << logged.toStdString();

        // From a terminal the plain second start speaks the same language.
        const auto fromTerminal = kivrel::test::runProgram(QStringLiteral("script"),
            { QStringLiteral("-qec"), builtProgram(QStringLiteral("kivrel")) + QStringLiteral(" --capture"),
                QStringLiteral("/dev/null") },
            std::chrono::milliseconds(kivrel::test::kHangGuardMs), env);
        ASSERT_TRUE(kivrel::test::ranToEnd(fromTerminal));
        const QString shown = QString::fromUtf8(fromTerminal.out);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.handedOver))) << shown.toStdString();
        EXPECT_FALSE(hasCjk(log(state))) << log(state).toStdString();
    }
}

// Timings and the overlay's paint rehearsal are debug lines: off in a plain
// run, in the log with --verbose. A capture handed over gives each run the
// point where its timing line would follow at once.
TEST_F(HandOverProcessTest, TimingLinesOnlyWithVerbose)
{
    for (const bool verbose : { false, true }) {
        SCOPED_TRACE(verbose ? "--verbose" : "plain");
        const QString name = verbose ? QStringLiteral("verbose") : QStringLiteral("plain");
        QProcess* first = start(name, verbose ? QStringList { QStringLiteral("--verbose") } : QStringList {});
        ASSERT_TRUE(waitForListening()) << log(name).toStdString();
        if (verbose) {
            EXPECT_TRUE(waitForLog(name, QStringLiteral("overlay paint rehearsal step")))
                << log(name).toStdString();
        }
        QProcess* second = start(name + QStringLiteral("-second"), { QStringLiteral("--capture") });
        ASSERT_TRUE(finishes(second, kivrel::test::kHangGuardMs));
        ASSERT_TRUE(waitForLog(name, QStringLiteral("capture ready:"))) << log(name).toStdString();
        const QString logged = log(name);
        EXPECT_EQ(logged.contains(QStringLiteral("capture timings: grab")), verbose) << logged.toStdString();
        EXPECT_EQ(logged.contains(QStringLiteral("overlay paint rehearsal step")), verbose);
        EXPECT_EQ(logged.contains(QStringLiteral("[DEBUG]")), verbose);

        first->terminate();
        ASSERT_TRUE(first->waitForFinished(kivrel::test::kHangGuardMs));
        // The next run takes the lock and the socket over.
        waitUntil([this] { return !QFile::exists(m_socket); });
    }
}
