// The real kivrel started from the line kivrel-cloud-dev-server prints, on
// a desktop without xdg-open: the account page is clicked through XTest,
// the sign-in is confirmed on the server's page, and no issued token shows
// in anything either process wrote.

#include "WelcomeSeen.h"
#include "XTree.h"
#include "platform/SecureStore.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::test::builtProgram;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::test::XTree;

const auto* const kWelcomeSeen = testing::AddGlobalTestEnvironment(new kivrel::test::WelcomeSeen);

namespace {

// Tokens as the development server issues them.
const QRegularExpression kIssuedToken(QStringLiteral("(at|rt)_[0-9a-f]{24,}"));

bool holdsIssuedToken(const QByteArray& bytes)
{
    return kIssuedToken.match(QString::fromLatin1(bytes)).hasMatch();
}

} // namespace

TEST(AccountProcess, SignsInFromTheToolsLineWithoutXdgOpen)
{
    ASSERT_TRUE(kivrel::test::haveX11Display());
    XTestInput input;
    ASSERT_TRUE(input.isValid());

    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start(builtProgram(QStringLiteral("kivrel-cloud-dev-server")), {});
    ASSERT_TRUE(server.waitForStarted(kivrel::test::kHangGuardMs));
    QByteArray serverOut;
    const auto readServer = [&] {
        serverOut += server.readAllStandardOutput();
        return serverOut;
    };
    ASSERT_TRUE(waitUntil([&] { return readServer().contains("Browser sign-ins are confirmed at"); }))
        << serverOut.toStdString();

    // The printed line: variables, then the program.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    QString caFile;
    QString base;
    for (const QByteArray& line : serverOut.split('\n')) {
        if (!line.trimmed().startsWith("KIVREL_API_BASE="))
            continue;
        for (const QByteArray& word : line.trimmed().split(' ')) {
            const qsizetype equals = word.indexOf('=');
            if (equals > 0) {
                env.insert(QString::fromUtf8(word.left(equals)), QString::fromUtf8(word.mid(equals + 1)));
                if (word.startsWith("KIVREL_API_CA="))
                    caFile = QString::fromUtf8(word.mid(equals + 1));
                if (word.startsWith("KIVREL_API_BASE="))
                    base = QString::fromUtf8(word.mid(equals + 1));
            }
        }
    }
    ASSERT_FALSE(base.isEmpty()) << serverOut.toStdString();
    ASSERT_TRUE(QFile::exists(caFile));
    // No xdg-open, nor anything else, on the way.
    QTemporaryDir emptyBin;
    env.insert(QStringLiteral("PATH"), emptyBin.path());

    QProcess kivrel;
    kivrel.setProcessEnvironment(env);
    kivrel.setProcessChannelMode(QProcess::SeparateChannels);
    kivrel.start(builtProgram(QStringLiteral("kivrel")), { QStringLiteral("--settings") });
    ASSERT_TRUE(kivrel.waitForStarted(kivrel::test::kHangGuardMs));

    XTree tree;
    std::optional<XTree::Window> window;
    ASSERT_TRUE(waitUntil([&] {
        window = tree.find("kivrel", {}, true, [](const XTree::Window& w) { return w.rect.width() >= 800; });
        return window.has_value();
    }));
    kivrel::test::pumpEvents(500);
    window = tree.find("kivrel", {}, true, [](const XTree::Window& w) { return w.rect.width() >= 800; });
    ASSERT_TRUE(window);
    const QRect rect = window->rect;
    // The profile header opens the account page; the sign-in button sits at
    // the right of its first card, at the card's middle (whatever the
    // language, its right part is under this point).
    input.click(rect.topLeft() + QPoint(60, 50));
    kivrel::test::pumpEvents(400);
    const QPoint signIn = rect.topLeft() + QPoint(rect.width() - 60, 94);
    ASSERT_TRUE(waitUntil([&] {
        if (readServer().contains("Browser sign-in "))
            return true;
        // Clicked again only when nothing reached the server for a long
        // while (a click sent before the window took input).
        input.click(signIn);
        kivrel::test::pumpEvents(5000);
        return readServer().contains("Browser sign-in ");
    })) << serverOut.toStdString();

    // Confirmed on the server's page, as a browser elsewhere would.
    const QRegularExpressionMatch waiting
        = QRegularExpression(QStringLiteral("Browser sign-in (\\S+) waits at (\\S+)"))
              .match(QString::fromUtf8(serverOut));
    ASSERT_TRUE(waiting.hasMatch());
    const kivrel::test::ProcessResult approved = kivrel::test::runProgram(QStringLiteral("curl"),
        { QStringLiteral("-sS"), QStringLiteral("--cacert"), caFile, QStringLiteral("-d"),
            QStringLiteral("code=%1&email=process%40example.com").arg(waiting.captured(1)),
            base + QStringLiteral("/device/approve") });
    ASSERT_TRUE(kivrel::test::ranToEnd(approved));
    ASSERT_EQ(approved.exitCode, 0) << approved.err.toStdString();
    EXPECT_TRUE(approved.out.contains("已允许")) << approved.out.toStdString();
    ASSERT_TRUE(waitUntil([&] { return readServer().contains("GET /v1/me (bearer ***) -> 200"); }))
        << serverOut.toStdString();
    EXPECT_EQ(kivrel.state(), QProcess::Running) << "no browser to open is no failure";

    kivrel::test::stopProcess(kivrel);
    kivrel::test::stopProcess(server);
    readServer();
    EXPECT_FALSE(holdsIssuedToken(serverOut)) << "the server's output";
    EXPECT_FALSE(holdsIssuedToken(kivrel.readAllStandardOutput() + kivrel.readAllStandardError()))
        << "kivrel's output";
    // Nothing the process wrote in the private home holds a token in the
    // clear (the settings file and the log among them).
    QDirIterator files(kivrel::test::privateHome(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/keyrings/")))
            continue; // the keyring's own, encrypted
        QFile file(path);
        if (file.size() < 64 * 1024 * 1024 && file.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(holdsIssuedToken(file.readAll())) << path.toStdString();
        }
    }
    kivrel::platform::createSecureStore()->remove(QStringLiteral("account.refresh"));
}
