#include "app/CommandLine.h"

#include <QCommandLineParser>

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
