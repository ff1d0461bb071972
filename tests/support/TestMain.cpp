// The main of every test binary. Each test process gets a private HOME with
// its own XDG folders, so no test ever reads or writes the user's files, and
// a QApplication on the test desktop (offscreen when there is no display).

#include "platform/linux/desktop/GlibDefaultContext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool listingOnly(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}

void setFolder(const char* variable, const QString& path)
{
    QDir().mkpath(path);
    qputenv(variable, QFile::encodeName(path));
}

// Tests that do not hold the display lock run beside those that click on the
// desktop through XTest; a window they show may lie under such a click and
// swallow it. So a test that runs unlocked on X11 fails when it shows one.
class NoWindowsOnTheDesktop : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWindowType()) {
            ADD_FAILURE() << "this test shows a window (" << watched->metaObject()->className()
                          << ") on the shared desktop without the display lock: declare its binary "
                             "DISPLAY_LOCK in its CMakeLists.txt";
        }
        return false;
    }
};

// scripts/test-desktop may start several desktops; ctest then names the one
// this test has to itself ("id:1,slots:1"), whose display, session bus and
// sound server its file in $KIVREL_TEST_DESKTOPS gives. Everything the test
// starts inherits them; the choice is then forgotten, so a test binary the
// test runs again on another display (its own X server) stays there.
// Without either variable the test stays where it is.
bool moveToTheGivenDesktop()
{
    const QByteArray folder = qgetenv("KIVREL_TEST_DESKTOPS");
    const QByteArray given = qgetenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    if (folder.isEmpty() || given.isEmpty())
        return true;
    QByteArray id;
    for (const QByteArray& field : given.split(',')) {
        if (field.startsWith("id:"))
            id = field.mid(3);
    }
    QFile file(
        QFile::decodeName(folder) + QLatin1Char('/') + QString::fromLatin1(id) + QStringLiteral(".env"));
    if (id.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "test main: no desktop %s in %s (%s)\n", id.constData(), folder.constData(),
            given.constData());
        return false;
    }
    qunsetenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray name = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (value.isEmpty())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
    return true;
}

// Under AddressSanitizer, leaks are checked at exit in the binaries that run
// without the display lock (models, files, workers); those that show windows
// keep what Qt's window system, font and theme caches hold until exit, so
// their check would report the toolkit rather than Kivrel.
bool leakCheckWanted = true;

} // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __lsan_is_turned_off()
{
    return leakCheckWanted ? 0 : 1;
}
#endif

// A test binary that needs something in place before the application
// exists (a daemon that Qt's plugins look for at start) defines this.
void kivrelTestBeforeApplication() __attribute__((weak));

// A test binary whose leaks at exit are not Kivrel's to report (a library
// unloaded at exit with what it holds) defines this to answer false.
bool kivrelTestChecksLeaks() __attribute__((weak));

int main(int argc, char** argv)
{
    // Asked before InitGoogleTest, which takes its own flags out of argv.
    const bool listing = listingOnly(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    if (!moveToTheGivenDesktop())
        return 2;

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kivrel-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    const QString root = home.path();
    setFolder("HOME", root);
    setFolder("XDG_CONFIG_HOME", root + QStringLiteral("/.config"));
    setFolder("XDG_DATA_HOME", root + QStringLiteral("/.local/share"));
    setFolder("XDG_STATE_HOME", root + QStringLiteral("/.local/state"));
    setFolder("XDG_CACHE_HOME", root + QStringLiteral("/.cache"));
    // A runtime folder of its own, so instances started by one test never meet
    // those of a test running beside it.
    setFolder("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
    QFile::setPermissions(
        root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KIVREL_NO_TELEMETRY", "1");
    // As the application runs: Qt's own event dispatcher, GLib's default
    // context left to the accessibility thread.
    kivrel::platform::xdesk::leaveGlibDefaultContextToAtspi();
    if (kivrelTestBeforeApplication)
        kivrelTestBeforeApplication();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kivrel"));
    QApplication::setOrganizationName(QStringLiteral("brumel.cn"));
    QApplication::setOrganizationDomain(QStringLiteral("brumel.cn"));
    NoWindowsOnTheDesktop noWindows;
    leakCheckWanted = qEnvironmentVariableIsSet("KIVREL_TEST_UNLOCKED")
        && (!kivrelTestChecksLeaks || kivrelTestChecksLeaks());
#if defined(__SANITIZE_ADDRESS__)
    // The Kivrel processes such a test starts show windows too: at their
    // exit the toolkit's plugins are unloaded, and what they hold is reported
    // under no module a suppression could name.
    if (!leakCheckWanted) {
        const QByteArray options = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS", options + (options.isEmpty() ? "" : ":") + "detect_leaks=0");
    }
#endif
    if (qEnvironmentVariableIsSet("KIVREL_TEST_UNLOCKED") && QGuiApplication::platformName() == u"xcb")
        app.installEventFilter(&noWindows);
    return RUN_ALL_TESTS();
}
