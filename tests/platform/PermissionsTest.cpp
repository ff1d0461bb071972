// Permissions of the X11 session, the XDG autostart entry and the updater.

#include "platform/Updater.h"
#include "platform/linux/X11Permissions.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::platform::PermissionKind;
using kivrel::platform::PermissionState;
using kivrel::platform::X11Permissions;
using kivrel::platform::XdgAutoStart;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

TEST(PermissionsTest, X11SessionGrantsEveryKindAndAnswersAtOnce)
{
    if (!kivrel::test::haveX11Display())
        GTEST_SKIP() << "needs the X11 test desktop";
    X11Permissions permissions;
    const PermissionKind kinds[] = { PermissionKind::ScreenCapture, PermissionKind::Accessibility,
        PermissionKind::InputMonitoring, PermissionKind::Microphone };
    for (PermissionKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_TRUE(permissions.supported(kind));
        EXPECT_EQ(permissions.state(kind), PermissionState::Granted);
        int calls = 0;
        PermissionState answer = PermissionState::NotDetermined;
        permissions.request(kind, [&](PermissionState s) {
            ++calls;
            answer = s;
        });
        EXPECT_EQ(calls, 1) << "answered before request returns";
        EXPECT_EQ(answer, PermissionState::Granted);
        permissions.request(kind, {}); // an empty callback is allowed
    }
    // The camera depends on the machine's video devices: only its consistency is checked.
    EXPECT_NE(permissions.state(PermissionKind::Camera), PermissionState::NotDetermined);

    EXPECT_TRUE(QSettings().value(QStringLiteral("permissions/asked/0")).toBool());
    EXPECT_TRUE(QSettings().value(QStringLiteral("permissions/asked/2")).toBool());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("permissions/asked/1")));

    const auto unknown = static_cast<PermissionKind>(7);
    EXPECT_FALSE(permissions.supported(unknown));
    EXPECT_EQ(permissions.state(unknown), PermissionState::Denied);
    bool called = false;
    permissions.request(unknown, [&](PermissionState) { called = true; });
    EXPECT_FALSE(called);
}

TEST(AutoStartTest, EntryIsWrittenReadAndRemoved)
{
    auto autoStart = kivrel::platform::createAutoStart();
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + "/autostart/cn.brumel.kivrel.desktop";
    ASSERT_TRUE(path.startsWith(kivrel::test::privateHome()));
    EXPECT_FALSE(autoStart->isEnabled());

    QString error;
    ASSERT_TRUE(autoStart->setEnabled(true, &error)) << error.toStdString();
    EXPECT_TRUE(autoStart->isEnabled());
    const QByteArray text = readAll(path);
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    const QByteArray exec
        = QByteArray("\nExec=\"") + QFile::encodeName(QCoreApplication::applicationFilePath()) + "\"\n";
    EXPECT_TRUE(text.contains(exec));
    EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size() == 1)
        << "no temporary file left behind";

    ASSERT_TRUE(autoStart->setEnabled(false, &error));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(autoStart->isEnabled());
    EXPECT_TRUE(autoStart->setEnabled(false, &error)) << "switching off twice is fine";
}

TEST(AutoStartTest, ExecLineQuotesTheProgramPath)
{
    struct Case {
        QString program;
        QString exec;
    };
    const Case cases[] = {
        { "/usr/bin/kivrel", R"("/usr/bin/kivrel")" },
        { "/opt/My Apps/kivrel", R"("/opt/My Apps/kivrel")" },
        { R"(/opt/a"b/kivrel)", R"("/opt/a\\"b/kivrel")" },
        { "/opt/$HOME/`x`/kivrel", R"("/opt/\\$HOME/\\`x\\`/kivrel")" },
        { R"(/opt/back\slash/kivrel)", R"("/opt/back\\\\slash/kivrel")" },
        { "/opt/100%/kivrel", R"("/opt/100%%/kivrel")" },
        { "/opt/line\nExec=evil/kivrel", R"("/opt/line\nExec=evil/kivrel")" },
        { "kivrel", "kivrel" },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        XdgAutoStart autoStart(dir.filePath("autostart/kivrel.desktop"), c.program);
        ASSERT_TRUE(autoStart.setEnabled(true, nullptr));
        const QList<QByteArray> lines = readAll(autoStart.entryPath()).split('\n');
        QList<QByteArray> execLines;
        for (const QByteArray& line : lines) {
            if (line.startsWith("Exec="))
                execLines.append(line);
        }
        ASSERT_EQ(execLines.size(), 1);
        EXPECT_EQ(QString::fromUtf8(execLines.first()), "Exec=" + c.exec);
        // The desktop's own checker accepts the entry as written.
        const kivrel::test::ProcessResult check
            = kivrel::test::runProgram(QStringLiteral("desktop-file-validate"), { autoStart.entryPath() });
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        EXPECT_TRUE(check.out.isEmpty()) << "no warnings: " << check.out.toStdString();
    }
}

// The installed Kivrel is started by its name on the PATH, so the entry
// outlives updates; any other program by its own path.
TEST(AutoStartTest, LauncherOnThePathIsNamedPlainly)
{
    QTemporaryDir dir;
    const QString installed = dir.filePath("usr/bin/kivrel");
    const QString link = dir.filePath("bin/kivrel");
    const QString built = dir.filePath("build/bin/kivrel");
    ASSERT_TRUE(writeFile(installed, "#!/bin/sh\n"));
    ASSERT_TRUE(writeFile(built, "#!/bin/sh\n"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("bin")));
    ASSERT_TRUE(QFile::link(installed, link));
    struct Case {
        const char* name;
        QString program;
        QString onPath;
        QString command;
    };
    const Case cases[] = {
        { "installed, found on the PATH", installed, installed, "kivrel" },
        { "installed, a link to it on the PATH", installed, link, "kivrel" },
        { "a build beside an installed one", built, installed, built },
        { "nothing on the PATH", built, QString(), built },
        { "an unpacked tree elsewhere", installed, built, installed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XdgAutoStart::launcherCommand(c.program, c.onPath), c.command);
    }
}

// The entry of earlier versions (kivrel.desktop) still counts, and the
// next change of the switch leaves only the current one (or none).
TEST(AutoStartTest, EarlierEntryCountsAndIsReplaced)
{
    QTemporaryDir dir;
    const QString legacy = dir.filePath("autostart/kivrel.desktop");
    XdgAutoStart autoStart(dir.filePath("autostart/cn.brumel.kivrel.desktop"), QStringLiteral("kivrel"));
    const QByteArray enabledEntry = "[Desktop Entry]\nType=Application\nExec=/opt/old/kivrel\n";

    ASSERT_TRUE(writeFile(legacy, enabledEntry));
    EXPECT_TRUE(autoStart.isEnabled());
    ASSERT_TRUE(autoStart.setEnabled(true, nullptr));
    EXPECT_FALSE(QFile::exists(legacy));
    EXPECT_TRUE(readAll(autoStart.entryPath()).contains("\nExec=kivrel\nIcon=cn.brumel.kivrel\n"));
    EXPECT_TRUE(autoStart.isEnabled());

    ASSERT_TRUE(writeFile(legacy, enabledEntry));
    ASSERT_TRUE(autoStart.setEnabled(false, nullptr));
    EXPECT_FALSE(QFile::exists(legacy));
    EXPECT_FALSE(QFile::exists(autoStart.entryPath()));
    EXPECT_FALSE(autoStart.isEnabled());

    // Switched off in the earlier entry: off.
    ASSERT_TRUE(writeFile(legacy, enabledEntry + "Hidden=true\n"));
    EXPECT_FALSE(autoStart.isEnabled());
}

TEST(AutoStartTest, DisabledOrBrokenEntriesDoNotCount)
{
    QTemporaryDir dir;
    XdgAutoStart autoStart(dir.filePath("autostart/kivrel.desktop"), QStringLiteral("/usr/bin/kivrel"));
    struct Case {
        const char* name;
        QByteArray text;
        bool enabled;
    };
    const Case cases[] = {
        { "plain", "[Desktop Entry]\nType=Application\nExec=kivrel\n", true },
        { "hidden", "[Desktop Entry]\nExec=kivrel\nHidden=true\n", false },
        { "switched off in GNOME", "[Desktop Entry]\nExec=kivrel\nX-GNOME-Autostart-enabled=false\n", false },
        { "no Exec", "[Desktop Entry]\nType=Application\n", false },
        { "Exec in another group", "[Other]\nExec=kivrel\n", false },
        { "empty", "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(autoStart.entryPath(), c.text));
        EXPECT_EQ(autoStart.isEnabled(), c.enabled);
    }
}

TEST(AutoStartTest, FailedWriteSaysWhyAndHarmsNothing)
{
    QTemporaryDir dir;
    // A file in place of the autostart folder makes the write fail.
    XdgAutoStart blocked(dir.filePath("notadir/kivrel.desktop"), QStringLiteral("/usr/bin/kivrel"));
    ASSERT_TRUE(writeFile(dir.filePath("notadir"), "a file"));
    QString error;
    EXPECT_FALSE(blocked.setEnabled(true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(dir.filePath("notadir")), QByteArray("a file"));

    // Something else in the entry's place is left as it is.
    XdgAutoStart entry(dir.filePath("autostart/kivrel.desktop"), QStringLiteral("/usr/bin/kivrel"));
    ASSERT_TRUE(QDir().mkpath(entry.entryPath()));
    EXPECT_FALSE(entry.setEnabled(true, &error));
    EXPECT_TRUE(QFileInfo(entry.entryPath()).isDir());
}

TEST(UpdaterTest, IsNotAvailableAndDoesNothing)
{
    auto updater = kivrel::platform::createUpdater();
    EXPECT_FALSE(updater->isAvailable());
    updater->setAutomaticallyChecks(true);
    EXPECT_FALSE(updater->automaticallyChecks());
    updater->checkForUpdates();
    updater->setIdle(false);
    updater->setIdle(true);
    EXPECT_FALSE(updater->isAvailable());
}
