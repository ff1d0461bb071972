#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Parsed {
    bool ok = false;
    QStringList names;
    QCommandLineParser parser;
};

void parse(Parsed& p, const QStringList& arguments)
{
    kivrel::setUpParser(p.parser);
    p.ok = p.parser.parse(QStringList { QStringLiteral("kivrel") } + arguments);
    p.names = p.parser.optionNames();
}

} // namespace

TEST(CommandLine, OptionsInHelpOrder)
{
    const auto& options = kivrel::applicationOptions();
    ASSERT_EQ(options.size(), 36);
    EXPECT_STREQ(options.first().name, "long-own-probe");
    EXPECT_STREQ(options.at(8).name, "quit-after-ms");
    EXPECT_STREQ(options.last().name, "lang");
    EXPECT_STREQ(options.at(7).defaultValue, "quick");
}

TEST(CommandLine, NormalAndTestRuns)
{
    const struct {
        QStringList arguments;
        bool allowMulti;
        bool testRun;
    } cases[] = {
        { {}, false, false },
        { { QStringLiteral("--settings"), QStringLiteral("--capture") }, false, false },
        { { QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--history") }, false, false },
        { { QStringLiteral("a.kivrel"), QStringLiteral("b.mp4") }, false, false },
        { { QStringLiteral("--verbose") }, false, false },
        { {}, true, true },
        { { QStringLiteral("--quit-after-ms"), QStringLiteral("500") }, false, true },
        { { QStringLiteral("--fake-capture") }, false, true },
        { { QStringLiteral("--capture"), QStringLiteral("--record-mode=gif") }, false, true },
    };
    for (const auto& c : cases) {
        Parsed p;
        parse(p, c.arguments);
        ASSERT_TRUE(p.ok) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(kivrel::isTestRun(p.names, c.allowMulti), c.testRun)
            << c.arguments.join(QLatin1Char(' ')).toStdString() << " allowMulti=" << c.allowMulti;
    }
}

TEST(CommandLine, ValuesAfterEqualsOrAsNextArgument)
{
    for (const QStringList& arguments : { QStringList { QStringLiteral("--quit-after-ms=250") },
             QStringList { QStringLiteral("--quit-after-ms"), QStringLiteral("250") } }) {
        Parsed p;
        parse(p, arguments);
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.parser.value(QStringLiteral("quit-after-ms")), QStringLiteral("250"));
    }
    Parsed missing;
    parse(missing, { QStringLiteral("--lang") });
    EXPECT_FALSE(missing.ok);
    Parsed unknown;
    parse(unknown, { QStringLiteral("--no-such-option") });
    EXPECT_FALSE(unknown.ok);
}

TEST(CommandLine, QuitDelay)
{
    const struct {
        const char* text;
        std::optional<int> delay;
    } cases[] = {
        { "500", 500 },
        { "0", 0 },
        { "abc", 0 },
        { "", 0 },
        { "12ms", 0 },
        { "99999999999", 0 },
        { "-1", std::nullopt },
        { "-500", std::nullopt },
        { "2147483647", 2147483647 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kivrel::quitDelayMs(QString::fromLatin1(c.text)), c.delay) << c.text;
}

TEST(CommandLine, EveryFileGivenIsOpenedInOrder)
{
    EXPECT_EQ(kivrel::recordingArguments({ QStringLiteral("a.KIVREL"), QStringLiteral("b.mp4"), QString(),
                  QStringLiteral("c.kivrel"), QStringLiteral("notes.txt") }),
        (QStringList { QStringLiteral("a.KIVREL"), QStringLiteral("b.mp4"), QStringLiteral("c.kivrel"),
            QStringLiteral("notes.txt") }));
}

TEST(CommandLine, TestFoldersMustBeUsable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool lockHolds = !QFileInfo(locked).isWritable(); // not for root

    const struct {
        QStringList arguments;
        const char* problem; // "" for none
    } cases[] = {
        { { "--qa-flows" }, "--qa-flows: 缺少输出目录" },
        { { "--qa-flows", "--fake-capture" }, "--qa-flows: 缺少输出目录" },
        { { "--qa-flows", "" }, "--qa-flows: 输出目录为空" },
        { { "--qa-flows=" }, "--qa-flows: 输出目录为空" },
        { { "--qa-flows", dir.filePath(QStringLiteral("a/b")) }, "" },
        { { "--fake-capture", "--long-selftest=" + dir.filePath(QStringLiteral("c")) }, "" },
        { { "--qa-pins", dir.filePath(QStringLiteral("x")), "--qa-tray", dir.filePath(QStringLiteral("y")) },
            "--qa-pins 与 --qa-tray 不能在一次运行里同时使用" },
        { { "--pin-selftest", dir.filePath(QStringLiteral("plain/sub")) }, "--pin-selftest: 无法创建目录 " },
        { { "--quit-after-ms", "5", "--modifier-state", "--grab-settings", "out.png" }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const QString problem
            = kivrel::testFolderProblem(QStringList { QStringLiteral("kivrel") } + c.arguments);
        if (*c.problem == 0)
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        else
            EXPECT_TRUE(problem.startsWith(QString::fromUtf8(c.problem))) << problem.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("a/b"))).isDir());
    if (lockHolds) {
        EXPECT_EQ(
            kivrel::testFolderProblem({ QStringLiteral("kivrel"), QStringLiteral("--qa-video"), locked }),
            QStringLiteral("--qa-video: 目录不可写 ") + locked);
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
