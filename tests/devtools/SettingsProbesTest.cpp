// The permission, start-at-login and settings-window probes of the real
// kivrel on the test desktop, each run over this test's private profile.

#include "devtools/ToolRun.h"
#include "support/PrivateBus.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

using kivrel::test::ProcessResult;
using kivrel::test::reportLines;
using kivrel::test::runTool;

namespace {

// A session bus of the test's own with the desktop's AT-SPI launcher on it
// and the accessibility switch off, as a user who never turned it on has.
class AccessibilitySwitchedOff {
public:
    ~AccessibilitySwitchedOff()
    {
        kivrel::test::stopProcess(m_launcher);
        kivrel::test::stopProcess(m_bus);
    }

    // The bus's address once the switch is off; empty when it could not be.
    QString start()
    {
        const QString address = kivrel::test::startBareSessionBus(m_folder.path(), m_bus);
        if (address.isEmpty() || kivrel::test::atSpiBusLauncher().isEmpty())
            return {};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        m_launcher.setProcessEnvironment(env);
        m_launcher.start(kivrel::test::atSpiBusLauncher(), {});
        // Asked until the launcher has its name on the bus.
        const bool off = kivrel::test::waitUntil([&] {
            const ProcessResult set = kivrel::test::runProgram(QStringLiteral("dbus-send"),
                { QStringLiteral("--session"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                    QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                    QStringLiteral("string:org.a11y.Status"), QStringLiteral("string:IsEnabled"),
                    QStringLiteral("variant:boolean:false") },
                std::chrono::milliseconds(kivrel::test::kHangGuardMs), env);
            return set.finished && set.exitCode == 0;
        });
        return off ? address : QString();
    }

private:
    QTemporaryDir m_folder;
    QProcess m_bus;
    QProcess m_launcher;
};

// The five permission lines under desktops that refuse some of them: the
// screen and global input need an X11 session, accessibility the desktop's
// AT-SPI bus. A refused permission names what would help, since there is
// no settings page to send anyone to; accessibility switched off is not
// decided yet. Nothing is ever asked for.
TEST(SettingsProbes, PermissionsProbePrintsEveryStateWithItsRemedy)
{
    const QTemporaryDir nothing;
    ASSERT_TRUE(nothing.isValid());
    AccessibilitySwitchedOff switchedOff;
    const QString switchedOffBus = switchedOff.start();
    ASSERT_FALSE(switchedOffBus.isEmpty()) << "a session bus with the accessibility switch off";
    const QString x11Remedy = QStringLiteral("已拒绝 / 需要在 X11 会话中运行");
    const QString granted = QStringLiteral("已授权");
    // Without a video device there is no camera to be refused.
    const bool videoDevices
        = !QDir(QStringLiteral("/dev")).entryList({ QStringLiteral("video*") }, QDir::System).isEmpty();
    const struct {
        const char* name;
        const char* variable;
        QString value;
        QString screen;
        QString accessibility;
    } cases[] = {
        { "the test desktop", nullptr, QString(), granted, granted },
        { "no X11 session", "QT_QPA_PLATFORM", QStringLiteral("offscreen"), x11Remedy, granted },
        { "no session bus", "DBUS_SESSION_BUS_ADDRESS",
            QStringLiteral("unix:path=") + nothing.filePath("bus"), granted,
            QStringLiteral("已拒绝 / 需要桌面的无障碍服务（AT-SPI）") },
        { "accessibility switched off", "DBUS_SESSION_BUS_ADDRESS", switchedOffBus, granted,
            QStringLiteral("未决定") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env;
        if (c.variable)
            env.insert(QString::fromLatin1(c.variable), c.value);
        // What follows the flag is not read.
        const ProcessResult result
            = runTool({ QStringLiteral("--permissions-probe"), QStringLiteral("--request-permission") }, env);
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, 0);
        const QStringList expected { QStringLiteral("屏幕录制：") + c.screen,
            QStringLiteral("辅助功能：") + c.accessibility, QStringLiteral("输入监控：") + c.screen,
            QStringLiteral("麦克风：已授权"), QStringLiteral("摄像头：") + granted };
        const QStringList lines = reportLines(result);
        ASSERT_EQ(lines.size(), expected.size()) << result.out.toStdString();
        for (int i = 0; i < expected.size(); ++i) {
            if (i == 4 && videoDevices)
                continue;
            EXPECT_EQ(lines.at(i), expected.at(i));
        }
    }
}

// The bytes of a file, nothing when there is none.
std::optional<QByteArray> bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// kivrel with `arguments` in a mount namespace of its own, where `folder`
// is mounted over itself read-only.
ProcessResult runOverReadOnlyMount(
    const QString& folder, const QStringList& arguments, const QProcessEnvironment& extra)
{
    const QString script = QStringLiteral(
        "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && shift && exec \"$@\"");
    return kivrel::test::runProgram(QStringLiteral("unshare"),
        QStringList { QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
            QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
            folder, kivrel::test::builtProgram(QStringLiteral("kivrel")) }
            + arguments,
        kivrel::test::kToolRunLimit, kivrel::test::toolEnvironment(extra));
}

// Start at login switched over and back in a configuration folder of each
// case's own: the three lines, 0, and every entry as it was to the byte,
// an entry the user wrote by hand and one of an earlier version included.
// A folder the entry cannot be written to shows the reason between the
// quotes of the first switch; the restore then has nothing to undo.
TEST(SettingsProbes, AutoStartProbeSwitchesOverAndPutsEverythingBack)
{
    const QByteArray handWritten
        = "[Desktop Entry]\nType=Application\nName=Kivrel\n"
          "Exec=kivrel --minimized\n# started a little later\nX-GNOME-Autostart-Delay=5\n";
    const QString entryName = QStringLiteral("cn.brumel.kivrel.desktop");
    const QString legacyName = QStringLiteral("kivrel.desktop");
    enum class Folder { Plain, File, ReadOnly };
    const struct {
        const char* name;
        Folder folder;
        const char* entryFile; // written before the run with `handWritten`
        QStringList lines; // what follows the first line
        bool initial;
        bool failedSwitch;
    } cases[] = {
        { "no entry", Folder::Plain, nullptr,
            { QStringLiteral("切换为 1 → 返回 1 错误=\"\"；现在 enabled=1"),
                QStringLiteral("还原为 0 → 返回 1 错误=\"\"；现在 enabled=0") },
            false, false },
        { "an entry written by hand", Folder::Plain, "cn.brumel.kivrel.desktop",
            { QStringLiteral("切换为 0 → 返回 1 错误=\"\"；现在 enabled=0"),
                QStringLiteral("还原为 1 → 返回 1 错误=\"\"；现在 enabled=1") },
            true, false },
        { "an earlier version's entry", Folder::Plain, "kivrel.desktop",
            { QStringLiteral("切换为 0 → 返回 1 错误=\"\"；现在 enabled=0"),
                QStringLiteral("还原为 1 → 返回 1 错误=\"\"；现在 enabled=1") },
            true, false },
        { "a file where the folder should be", Folder::File, nullptr, {}, false, true },
        { "a read-only folder", Folder::ReadOnly, nullptr, {}, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir config;
        ASSERT_TRUE(config.isValid());
        const QString folder = config.filePath(QStringLiteral("autostart"));
        if (c.folder == Folder::File) {
            QFile blocker(folder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        } else {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        if (c.entryFile) {
            QFile entry(QDir(folder).filePath(QString::fromLatin1(c.entryFile)));
            ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
            entry.write(handWritten);
        }
        // The superuser writes into a folder whatever its mode says, but not
        // into a read-only mount.
        const bool readOnlyMount = c.folder == Folder::ReadOnly && ::geteuid() == 0;
        if (c.folder == Folder::ReadOnly && !readOnlyMount)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        const QStringList arguments { QStringLiteral("--autostart-probe"), QStringLiteral("1") };
        const ProcessResult result
            = readOnlyMount ? runOverReadOnlyMount(folder, arguments, env) : runTool(arguments, env);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, 0);
        const QStringList lines = reportLines(result);
        ASSERT_EQ(lines.size(), 3) << result.out.toStdString() << result.err.toStdString();
        EXPECT_EQ(lines.at(0), QStringLiteral("初始状态 enabled=%1").arg(c.initial ? 1 : 0));
        if (c.failedSwitch) {
            static const QRegularExpression refused(
                QStringLiteral("^切换为 1 → 返回 0 错误=\"[^\"]+\"；现在 enabled=0$"));
            EXPECT_TRUE(refused.match(lines.at(1)).hasMatch()) << lines.at(1).toStdString();
            EXPECT_EQ(lines.at(2), QStringLiteral("还原为 0 → 返回 1 错误=\"\"；现在 enabled=0"));
        } else {
            EXPECT_EQ(lines.mid(1), c.lines);
        }
        for (const QString& name : { entryName, legacyName }) {
            const std::optional<QByteArray> after = bytesOf(QDir(folder).filePath(name));
            const bool kept = c.entryFile && name == QLatin1String(c.entryFile);
            EXPECT_EQ(after.value_or("(absent)").toStdString(), kept ? handWritten.toStdString() : "(absent)")
                << name.toStdString();
        }
    }
}

// One line per direct child widget of the settings window shown over the
// profile's own store: class, name, visibility and geometry, and 0. The
// sidebar and the pages are among them and shown.
TEST(SettingsProbes, SettingsChildrenListsTheWindowsChildWidgets)
{
    const ProcessResult result = runTool({ QStringLiteral("--settings-children"), QStringLiteral("dark") });
    ASSERT_TRUE(kivrel::test::ranToEnd(result));
    EXPECT_EQ(result.exitCode, 0);
    const QStringList lines = reportLines(result);
    ASSERT_FALSE(lines.isEmpty()) << result.out.toStdString();
    static const QRegularExpression shape(
        QStringLiteral("^[A-Za-z_:]+ name=\"[^\"]*\" vis=([01]) geo=-?\\d+,-?\\d+ (\\d+)x(\\d+)$"));
    int shown = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = shape.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
        if (match.captured(1) == QLatin1String("1") && match.captured(2).toInt() > 0
            && match.captured(3).toInt() > 0)
            ++shown;
    }
    EXPECT_GE(shown, 2) << result.out.toStdString();
}

} // namespace
