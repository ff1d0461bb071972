// The frontmost query against a real running kivrel: once its settings
// window (opened by a second start) has the focus it names kivrel, though
// kivrel re-runs itself at start (its command name then reads "exe"), and
// once another program's window is raised over it, that program.

#include "app/WelcomeSeen.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/dev/WindowQueries.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

// The kivrel started here finds its welcome seen: no welcome window takes
// the focus first.
const auto* const kWelcomeSeen = testing::AddGlobalTestEnvironment(new kivrel::test::WelcomeSeen);

namespace {

using kivrel::test::builtProgram;
using kivrel::test::kHangGuardMs;
using kivrel::test::waitUntil;

QString logText()
{
    QFile file(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/Kivrel/kivrel.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void startKivrel(QProcess& process, const QStringList& arguments = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(builtProgram(QStringLiteral("kivrel")), arguments);
}

} // namespace

TEST(FrontmostKivrelTest, NamesTheRunningKivrelThenTheWindowRaisedOverIt)
{
    ASSERT_TRUE(kivrel::test::haveX11Display());
    QProcess kivrel;
    startKivrel(kivrel);
    ASSERT_TRUE(kivrel.waitForStarted(kHangGuardMs));
    ASSERT_TRUE(waitUntil([] { return logText().contains(QStringLiteral("controller started")); }))
        << logText().toStdString();

    // A second start hands over to the first, which opens its settings
    // window in front.
    QProcess second;
    startKivrel(second);
    ASSERT_TRUE(second.waitForFinished(kHangGuardMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitUntil([] { return kivrel::dev::frontmostAppBundleId() == QLatin1String("kivrel"); }))
        << qPrintable(kivrel::dev::frontmostAppBundleId());

    QProcess other;
    other.start(QStringLiteral("xmessage"), { QStringLiteral("-center"), QStringLiteral("over kivrel") });
    ASSERT_TRUE(other.waitForStarted(kHangGuardMs));
    // A window manager may leave the focus where the user just worked when a
    // new window maps soon after an activation (openbox's focus stealing
    // prevention; under load the settings window's activation can come late):
    // the new window is brought forward as a user would, through a pager's
    // request, until it holds the focus.
    EXPECT_TRUE(waitUntil([] {
        if (kivrel::dev::frontmostAppBundleId() == QLatin1String("Xmessage"))
            return true;
        kivrel::dev::activateWindowOfClass(QStringLiteral("Xmessage"));
        return false;
    })) << qPrintable(kivrel::dev::frontmostAppBundleId());
    // Kivrel itself still runs behind it.
    EXPECT_EQ(kivrel.state(), QProcess::Running);

    kivrel::test::stopProcess(other);
    kivrel::test::stopProcess(kivrel);
}
