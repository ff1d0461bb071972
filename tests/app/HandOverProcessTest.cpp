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

    // A normal run (no test options, KIVREL_ALLOW_MULTI unset) whose log
    // goes to the state folder `name`.
    QProcess* start(const QString& name, const QStringList& arguments, const QString& workingDir = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        env.insert(QStringLiteral("XDG_STATE_HOME"), m_dir.filePath(name));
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        env.insert(QStringLiteral("XDG_STATE_HOME"), m_dir.filePath(QStringLiteral("second")));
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
    EXPECT_TRUE(log(QStringLiteral("second")).contains(QStringLiteral("已转交启动请求")));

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
    ASSERT_TRUE(second.finished);
    EXPECT_EQ(second.exitCode, 0) << second.err.constData();
    ASSERT_TRUE(waitForLog(QStringLiteral("first"), QStringLiteral("截图就绪")))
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
    EXPECT_EQ(log(QStringLiteral("second")).count(QStringLiteral("已转交启动请求")), run);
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
    EXPECT_FALSE(log(QStringLiteral("next")).contains(QStringLiteral("已转交")));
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
    EXPECT_TRUE(text.contains(QStringLiteral("检测到另一个 Kivrel 持有单实例锁但连不上它：继续启动")));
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
