// The hand-over between a second start and the running instance: the request
// line, what the instance does with it, the private runtime folder and the
// server's handling of slow, silent and oversized clients.

#include "app/HandOverServer.h"
#include "app/SingleInstance.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using kivrel::HandOverRequest;
using kivrel::HandOverServer;
using kivrel::test::kHangGuardMs;

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QString makeFolder(const QString& path, QFile::Permissions permissions = kOwnerOnly)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, permissions);
    return path;
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray* value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_old;
};

} // namespace

TEST(HandOverRequest, LineIsCompactJsonInKeyOrderWithLineFeed)
{
    HandOverRequest request;
    EXPECT_EQ(request.toLine(),
        QByteArray(R"({"capture":false,"files":[],"history":false,"settings":false})"
                   "\n"));
    request.capture = true;
    request.settings = true;
    request.files = { QStringLiteral("/home/u/录制 1.kivrel"), QStringLiteral("/tmp/a\"b.mp4") };
    const QByteArray line = request.toLine();
    EXPECT_EQ(line,
        QByteArray(R"({"capture":true,"files":["/home/u/录制 1.kivrel","/tmp/a\"b.mp4"],)"
                   R"("history":false,"settings":true})"
                   "\n"));
    EXPECT_EQ(line.count('\n'), 1);

    const HandOverRequest back = HandOverRequest::fromLine(line);
    EXPECT_TRUE(back.capture);
    EXPECT_FALSE(back.history);
    EXPECT_TRUE(back.settings);
    EXPECT_EQ(back.files, request.files);
}

TEST(HandOverRequest, MalformedLinesGiveTheEmptyRequest)
{
    const struct {
        QByteArray line;
        bool capture;
        bool history;
        QStringList files;
    } cases[] = {
        { "not json\n", false, false, {} }, { "[1,2]\n", false, false, {} }, { "", false, false, {} },
        { R"({"capture":"yes","history":1,"files":"a.kivrel"})", false, false, {} },
        { R"({"history":true,"files":[3,"/x.kivrel",null]})", false, true,
            { QString(), "/x.kivrel", QString() } },
        { R"({"capture":true,"files":[)", false, false, {} }, // cut short
    };
    for (const auto& c : cases) {
        const HandOverRequest request = HandOverRequest::fromLine(c.line);
        EXPECT_EQ(request.capture, c.capture) << c.line.constData();
        EXPECT_EQ(request.history, c.history) << c.line.constData();
        EXPECT_EQ(request.files, c.files) << c.line.constData();
    }
}

TEST(HandOverRequest, InstanceOpensEveryFileInOrderAndShowsSettingsOnlyWhenNothingWasAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto touch = [&dir](const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    };
    const QString a = touch(QStringLiteral("a.kivrel"));
    const QString b = touch(QStringLiteral("b.KIVREL"));
    const QString video = touch(QStringLiteral("clip.mp4"));
    const QString missing = dir.filePath(QStringLiteral("gone.kivrel"));
    const QString folder = makeFolder(dir.filePath(QStringLiteral("folder.kivrel")));

    const struct {
        const char* name;
        HandOverRequest request;
        QStringList expected;
    } cases[] = {
        { "no arguments", {}, { "settings" } },
        { "settings and capture", { true, {}, false, true }, { "capture" } },
        { "history and capture", { true, {}, true, false }, { "history", "capture" } },
        { "plain video file", { false, { video }, false, false }, { "open " + video } },
        { "two recordings", { false, { a, b }, false, false }, { "open " + a, "open " + b } },
        // The opener names each with its reason.
        { "missing recording and a folder", { false, { missing, folder }, false, false },
            { "open " + missing, "open " + folder } },
        { "recording, history, capture", { true, { a }, true, false },
            { "open " + a, "history", "capture" } },
    };
    for (const auto& c : cases) {
        QStringList calls;
        kivrel::carryOutHandOver(c.request,
            {
                [&calls](const QString& path) { calls += QStringLiteral("open ") + path; },
                [&calls] { calls += QStringLiteral("history"); },
                [&calls] { calls += QStringLiteral("capture"); },
                [&calls] { calls += QStringLiteral("settings"); },
            });
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST(InstanceRuntimeDir, OnlyAFolderPrivateToThisUserIsUsed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray tmp = QFile::encodeName(
        makeFolder(dir.filePath(QStringLiteral("tmp")), kOwnerOnly | QFile::ReadOther | QFile::ExeOther));
    const ScopedEnv tmpEnv("TMPDIR", &tmp);
    const QString fallback
        = QString::fromUtf8(tmp) + QStringLiteral("/kivrel-runtime-") + QString::number(::geteuid());

    const QString privateDir = makeFolder(dir.filePath(QStringLiteral("private")));
    const QString openDir = makeFolder(dir.filePath(QStringLiteral("open")),
        kOwnerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(privateDir, link));

    const struct {
        const char* name;
        const char* xdg; // nullptr: unset
        QString expected;
    } cases[] = {
        { "private XDG_RUNTIME_DIR", "private", privateDir },
        { "XDG_RUNTIME_DIR open to others", "open", fallback },
        { "XDG_RUNTIME_DIR a link", "link", fallback },
        { "XDG_RUNTIME_DIR missing", "nowhere", fallback },
        { "XDG_RUNTIME_DIR relative", "", fallback },
        { "XDG_RUNTIME_DIR unset", nullptr, fallback },
    };
    for (const auto& c : cases) {
        QByteArray value;
        if (c.xdg)
            value
                = *c.xdg ? QFile::encodeName(dir.filePath(QLatin1String(c.xdg))) : QByteArray("relative/run");
        const ScopedEnv xdg("XDG_RUNTIME_DIR", c.xdg ? &value : nullptr);
        QString error;
        EXPECT_EQ(kivrel::instanceRuntimeDir(&error), c.expected) << c.name << ' ' << error.toStdString();
    }

    struct stat info { };
    ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(InstanceRuntimeDir, FallbackOfAnotherUserOrOpenToOthersIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray tmp = QFile::encodeName(dir.path());
    const ScopedEnv tmpEnv("TMPDIR", &tmp);
    const ScopedEnv xdg("XDG_RUNTIME_DIR", nullptr);
    const QString fallback = dir.filePath(QStringLiteral("kivrel-runtime-") + QString::number(::geteuid()));

    makeFolder(fallback, kOwnerOnly | QFile::WriteOther | QFile::ReadOther | QFile::ExeOther);
    QString error;
    EXPECT_TRUE(kivrel::instanceRuntimeDir(&error).isEmpty());
    EXPECT_TRUE(error.contains(QLatin1String("open to other users"))) << error.toStdString();

    // A folder someone else made under our name, even with tight permissions.
    QFile::setPermissions(fallback, kOwnerOnly);
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the folder to another user needs root";
    ASSERT_EQ(::chown(QFile::encodeName(fallback).constData(), 65534, 65534), 0);
    error.clear();
    EXPECT_TRUE(kivrel::instanceRuntimeDir(&error).isEmpty());
    EXPECT_TRUE(error.contains(QLatin1String("another user"))) << error.toStdString();
}

class HandOverServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile::setPermissions(m_dir.path(), kOwnerOnly);
        m_path = m_dir.filePath(QLatin1String(kivrel::kInstanceName));
        // Only the test of silent clients waits for the time-out; the others
        // must not depend on how fast a busy machine sends.
        m_server.setConnectionTimeoutMs(kHangGuardMs);
        QString error;
        ASSERT_TRUE(m_server.listen(m_path, &error)) << error.toStdString();
    }

    // A connected client socket owned by the test.
    std::unique_ptr<QLocalSocket> connectClient()
    {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(m_path);
        EXPECT_TRUE(socket->waitForConnected(kHangGuardMs));
        return socket;
    }

    // Waits with the event loop running, so the server in this thread works.
    static bool closedByServer(QLocalSocket& socket, int timeoutMs)
    {
        return QTest::qWaitFor(
            [&socket] { return socket.state() == QLocalSocket::UnconnectedState; }, timeoutMs);
    }

    static void send(QLocalSocket& socket, const QByteArray& bytes)
    {
        socket.write(bytes);
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(1000)) { }
    }

    QTemporaryDir m_dir;
    QString m_path;
    HandOverServer m_server;
};

TEST_F(HandOverServerTest, SocketIsForThisUserOnly)
{
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(m_path).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(HandOverServerTest, RequestSplitOverTwoWritesArrivesWhole)
{
    QSignalSpy received(&m_server, &HandOverServer::requestReceived);
    auto client = connectClient();
    const QByteArray line = HandOverRequest { true, { QStringLiteral("/x/y.kivrel") }, true, false }.toLine();
    send(*client, line.left(10));
    QTest::qWait(150);
    EXPECT_EQ(received.count(), 0);
    send(*client, line.mid(10));
    ASSERT_TRUE(received.count() == 1 || received.wait(kHangGuardMs));
    const auto request = received.at(0).at(0).value<HandOverRequest>();
    EXPECT_TRUE(request.capture);
    EXPECT_TRUE(request.history);
    EXPECT_EQ(request.files, QStringList { QStringLiteral("/x/y.kivrel") });
    // The connection is closed once its line is read.
    EXPECT_TRUE(closedByServer(*client, kHangGuardMs));
}

TEST_F(HandOverServerTest, PeerCloseEndsARequestWithoutLineFeed)
{
    QSignalSpy received(&m_server, &HandOverServer::requestReceived);
    auto client = connectClient();
    send(*client, R"({"capture":false,"files":[],"history":true,"settings":false})");
    client->disconnectFromServer();
    ASSERT_TRUE(received.wait(kHangGuardMs));
    EXPECT_TRUE(received.at(0).at(0).value<HandOverRequest>().history);
}

TEST_F(HandOverServerTest, SilentAndOversizedClientsAreDroppedWithoutARequest)
{
    m_server.setConnectionTimeoutMs(400);
    QSignalSpy received(&m_server, &HandOverServer::requestReceived);
    QElapsedTimer sinceConnect;
    sinceConnect.start();
    auto silent = connectClient();
    auto endless = connectClient();
    send(*endless, QByteArray(HandOverServer::kMaxRequestBytes + 100, 'a'));

    EXPECT_TRUE(closedByServer(*endless, kHangGuardMs));
    EXPECT_TRUE(closedByServer(*silent, kHangGuardMs));
    EXPECT_GE(sinceConnect.elapsed(), 360); // not before the time-out (coarse timers fire up to 5% early)
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(received.count(), 0);
    EXPECT_EQ(m_server.openConnections(), 0);
}

TEST_F(HandOverServerTest, LineOfExactlyTheCapIsReadOneMoreByteIsNot)
{
    HandOverRequest capture;
    capture.capture = true;
    const QByteArray json = capture.toLine().trimmed();
    const auto padded = [&json](qsizetype total) {
        QByteArray bytes = json;
        bytes.append(total - json.size() - 1, ' ');
        bytes.append('\n');
        return bytes;
    };
    for (const auto& [bytes, accepted] : { std::pair { HandOverServer::kMaxRequestBytes, true },
             std::pair { HandOverServer::kMaxRequestBytes + 1, false } }) {
        QSignalSpy received(&m_server, &HandOverServer::requestReceived);
        auto client = connectClient();
        send(*client, padded(bytes));
        EXPECT_TRUE(closedByServer(*client, kHangGuardMs)) << bytes;
        QTest::qWait(50);
        EXPECT_EQ(received.count(), accepted ? 1 : 0) << bytes;
    }
}

TEST_F(HandOverServerTest, SenderDeliversToTheServerAndFailsWithoutOne)
{
    QSignalSpy received(&m_server, &HandOverServer::requestReceived);
    HandOverRequest request;
    request.files = { QStringLiteral("/a.kivrel") };
    ASSERT_TRUE(kivrel::sendHandOver(m_path, request, { 3, 200, 50, 1000 }));
    ASSERT_TRUE(received.wait(kHangGuardMs));
    EXPECT_EQ(received.at(0).at(0).value<HandOverRequest>().files, request.files);

    QString error;
    EXPECT_FALSE(
        kivrel::sendHandOver(m_dir.filePath(QStringLiteral("nobody")), request, { 2, 50, 10, 100 }, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(HandOverServerTest, StaleSocketLeftBehindIsReplaced)
{
    HandOverServer second;
    QString error;
    // The first server still holds the name; a new one removes the leftover
    // file and listens all the same (the lock decides who may do so).
    EXPECT_TRUE(second.listen(m_path, &error)) << error.toStdString();
    QSignalSpy received(&second, &HandOverServer::requestReceived);
    ASSERT_TRUE(kivrel::sendHandOver(m_path, HandOverRequest {}, { 3, 200, 50, 1000 }));
    EXPECT_TRUE(received.wait(kHangGuardMs));
}

TEST_F(HandOverServerTest, IdlePeersBeyondTheCapCloseTheOldestAndARequestStillArrives)
{
    QSignalSpy received(&m_server, &HandOverServer::requestReceived);
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 5 * HandOverServer::kMaxConnections; ++i)
        idle.push_back(connectClient());
    QTest::qWait(50);
    EXPECT_LE(m_server.openConnections(), HandOverServer::kMaxConnections);
    // The earliest idle peers were closed by the server, the newest are open.
    EXPECT_TRUE(closedByServer(*idle.front(), 2000));
    EXPECT_EQ(idle.back()->state(), QLocalSocket::ConnectedState);

    // A real request, sent while idle peers keep arriving after it, is read
    // even when its connection is the one pushed out.
    auto client = connectClient();
    send(*client, HandOverRequest { false, {}, true, false }.toLine());
    for (int i = 0; i < 2 * HandOverServer::kMaxConnections; ++i)
        idle.push_back(connectClient());
    ASSERT_TRUE(received.count() == 1 || received.wait(2000));
    EXPECT_TRUE(received.at(0).at(0).value<HandOverRequest>().history);
    EXPECT_LE(m_server.openConnections(), HandOverServer::kMaxConnections);
}

// When the process is out of descriptors, accepting a connection fails and
// the listening socket closes itself (its file goes too): the server says
// so and listens again once it can. Runs in a child process, whose
// descriptors the test uses up.
TEST(HandOverServerOutOfDescriptors, ListensAgainAfterAnAcceptError)
{
    const char kChild[] = "KIVREL_HANDOVER_OUT_OF_DESCRIPTORS";
    if (!qEnvironmentVariableIsSet(kChild)) {
        QProcessEnvironment environment;
        environment.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(environment, &output)) << output.toStdString();
        EXPECT_TRUE(output.contains("hand-over socket stopped listening")) << output.toStdString();
        EXPECT_TRUE(output.contains("hand-over socket listening again")) << output.toStdString();
        return;
    }
    rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 256);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile::setPermissions(
        dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = dir.filePath(QLatin1String(kivrel::kInstanceName));
    HandOverServer server;
    server.setConnectionTimeoutMs(kHangGuardMs);
    QString error;
    ASSERT_TRUE(server.listen(path, &error)) << error.toStdString();

    // A client socket made while descriptors remain connects once none is.
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(client, 0);
    std::vector<int> fillers;
    for (int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0;
         fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC))
        fillers.push_back(fd);
    ASSERT_EQ(errno, EMFILE);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    ASSERT_LT(size_t(encoded.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_TRUE(QTest::qWaitFor([&server] { return !server.isListening(); }, kHangGuardMs));

    for (int fd : fillers)
        ::close(fd);
    ::close(client);
    EXPECT_TRUE(QTest::qWaitFor([&server] { return server.isListening(); }, kHangGuardMs));
    QSignalSpy received(&server, &HandOverServer::requestReceived);
    ASSERT_TRUE(kivrel::sendHandOver(path, HandOverRequest { false, {}, true, false }, { 3, 200, 50, 1000 }));
    ASSERT_TRUE(received.count() == 1 || received.wait(kHangGuardMs));
    EXPECT_TRUE(received.at(0).at(0).value<HandOverRequest>().history);
}
