#include "devtools/IconSheet.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::test::builtProgram;
using kivrel::test::runProgram;

TEST(IconSheetTest, ProgramWritesTheSheetAsPng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("sheet.png"));
    const auto result = runProgram(builtProgram(QStringLiteral("kivrel_icon_sheet")),
        { output, QStringLiteral("--ratio"), QStringLiteral("1") });
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();

    QImage written(output);
    ASSERT_FALSE(written.isNull());
    const QImage direct = kivrel::devtools::renderIconSheet(1.0);
    EXPECT_EQ(written.size(), direct.size());
    EXPECT_GT(written.width(), 600);
    EXPECT_GT(written.height(), 600);
}

TEST(IconSheetTest, BadArgumentsAndUnwritablePathFailWithoutOutput)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = builtProgram(QStringLiteral("kivrel_icon_sheet"));
    const QString output = dir.filePath(QStringLiteral("sheet.png"));

    const auto badRatio = runProgram(program, { output, QStringLiteral("--ratio"), QStringLiteral("zero") });
    EXPECT_EQ(badRatio.exitCode, 2);
    EXPECT_FALSE(QFile::exists(output));

    const auto noFolder = runProgram(program, { dir.filePath(QStringLiteral("missing/sheet.png")) });
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_FALSE(noFolder.err.isEmpty());
}

TEST(IconSheetTest, SheetScalesWithTheRatio)
{
    const QImage one = kivrel::devtools::renderIconSheet(1.0);
    const QImage two = kivrel::devtools::renderIconSheet(2.0);
    EXPECT_EQ(two.size(), one.size() * 2);
    EXPECT_DOUBLE_EQ(two.devicePixelRatio(), 2.0);
}
