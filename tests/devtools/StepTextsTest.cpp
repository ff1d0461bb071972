// The dogfood run's texts file: what it gives the guide, and the files it
// refuses whole, each with the line that says why.

#include "devtools/selftests/StepDogfood.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivrel {
namespace {

struct RefusedCase {
    const char* name;
    QByteArray content;
    const char* cause; // what the printed line names
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedTexts : public testing::TestWithParam<RefusedCase> { };

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST_P(RefusedTexts, NothingAppliedAndTheCauseNamed)
{
    const RefusedCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("texts.json"));
    ASSERT_TRUE(writeFile(path, c.content));
    QString why;
    EXPECT_FALSE(readStepTexts(path, &why).has_value());
    EXPECT_EQ(why, QStringLiteral("texts 没有用上（%1）：%2").arg(QString::fromUtf8(c.cause), path));
}

QByteArray longTitle()
{
    return R"({"steps": [{"title": ")" + QByteArray(1024 * 1024, 'x') + R"("}]})";
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedTexts,
    testing::Values(RefusedCase { "array", "[{\"title\": \"a\"}]", "不是 JSON 对象" },
        RefusedCase { "hidden_as_text", R"({"steps": [{"title": "a"}, {"hidden": "yes"}]})",
            "steps[1].hidden 不是布尔值" },
        RefusedCase { "title_as_number", R"({"title": 7, "steps": []})", "title 不是字符串" },
        RefusedCase { "desc_as_object", R"({"steps": [{"desc": {}}]})", "steps[0].desc 不是字符串" },
        RefusedCase { "steps_as_object", R"({"steps": {"title": "a"}})", "steps 不是数组" },
        RefusedCase { "entry_as_string", R"({"steps": ["a"]})", "steps[0] 不是对象" },
        RefusedCase { "megabyte_title", longTitle(), "steps[0].title 超过 20000 个字符" },
        RefusedCase { "huge_file", QByteArray(9 * 1024 * 1024, ' '), "文件大于 8 MB" }),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(StepTexts, ABrokenFileNamesWhereItBroke)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("texts.json"));
    ASSERT_TRUE(writeFile(path, "{\"title\": \"a\","));
    QString why;
    EXPECT_FALSE(readStepTexts(path, &why).has_value());
    EXPECT_TRUE(why.startsWith(QStringLiteral("texts 没有用上（不是 JSON："))) << why.toStdString();
    EXPECT_TRUE(why.endsWith(QStringLiteral("）：") + path)) << why.toStdString();
}

TEST(StepTexts, AMissingFileIsUnreadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("none.json"));
    QString why;
    EXPECT_FALSE(readStepTexts(path, &why).has_value());
    EXPECT_EQ(why, QStringLiteral("读不到 texts：") + path);
}

TEST(StepTexts, EntriesInOrderWithMissingKeysEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("texts.json"));
    ASSERT_TRUE(writeFile(path,
        R"({"title": "指南", "steps": [{"title": "一", "desc": "说明"}, {"hidden": true, "title": "二"}, {}]})"));
    QString why;
    const std::optional<StepTexts> texts = readStepTexts(path, &why);
    ASSERT_TRUE(texts.has_value()) << why.toStdString();
    EXPECT_EQ(texts->title, QStringLiteral("指南"));
    ASSERT_EQ(texts->steps.size(), 3);
    EXPECT_FALSE(texts->steps.at(0).hidden);
    EXPECT_EQ(texts->steps.at(0).title, QStringLiteral("一"));
    EXPECT_EQ(texts->steps.at(0).desc, QStringLiteral("说明"));
    EXPECT_TRUE(texts->steps.at(1).hidden);
    EXPECT_FALSE(texts->steps.at(2).hidden);
    EXPECT_TRUE(texts->steps.at(2).title.isEmpty());
    EXPECT_TRUE(texts->steps.at(2).desc.isEmpty());

    // A file without steps keeps every recorded text but the title.
    ASSERT_TRUE(writeFile(path, R"({"title": "只有标题"})"));
    const std::optional<StepTexts> titleOnly = readStepTexts(path, &why);
    ASSERT_TRUE(titleOnly.has_value());
    EXPECT_TRUE(titleOnly->steps.isEmpty());
}

} // namespace
} // namespace kivrel
