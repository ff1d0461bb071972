// The step-recording self-test of the real kivrel on the test desktop, at
// device pixel ratio 1 and 2: its verdict, its evidence pictures read back
// with Qt's PNG reader and both guides' doc.json read with QJsonDocument.

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using kivrel::test::builtProgram;
using kivrel::test::ProcessResult;
using kivrel::test::runProgram;

namespace {

struct ScaleCase {
    const char* name;
    const char* scaleFactors;
    // The left monitor, primary, in physical pixels, and the tool's window
    // of 360 x 240 points at the ratio.
    QSize screenImage;
    QSize regionImage;
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class StepRecordSelfTestRun : public testing::TestWithParam<ScaleCase> { };

// The one guide folder under `root`, read as JSON; null when there is not
// exactly one or it does not parse.
QJsonObject onlyGuide(const QString& root)
{
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (folders.size() != 1)
        return {};
    QFile file(QDir(root).filePath(folders.first() + QStringLiteral("/doc.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    return error.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
}

QStringList kinds(const QJsonObject& guide)
{
    QStringList names;
    for (const QJsonValue& step : guide.value(QStringLiteral("steps")).toArray())
        names.append(step.toObject().value(QStringLiteral("kind")).toString());
    return names;
}

QSize pngSize(const QString& path)
{
    QImageReader reader(path, "png");
    const QImage image = reader.read();
    return image.isNull() ? QSize() : image.size();
}

TEST_P(StepRecordSelfTestRun, RecordsTheScreenAndARegionFromRealInput)
{
    const ScaleCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QString::fromLatin1(c.scaleFactors));
    const ProcessResult run = runProgram(builtProgram(QStringLiteral("kivrel")),
        { QStringLiteral("--step-record-selftest"), out },
        std::chrono::milliseconds(2 * kivrel::test::kHangGuardMs), env);
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    const QString text = QString::fromUtf8(run.out);
    EXPECT_EQ(run.exitCode, 0) << run.out.constData();
    EXPECT_TRUE(text.endsWith(QStringLiteral("RESULT: OK\n"))) << run.out.constData();
    EXPECT_FALSE(text.contains(QStringLiteral("FAIL "))) << run.out.constData();

    EXPECT_EQ(pngSize(QDir(out).filePath(QStringLiteral("step1.png"))), c.screenImage);
    EXPECT_EQ(pngSize(QDir(out).filePath(QStringLiteral("region-step1.png"))), c.regionImage);

    // A click, the double click merged into one step, the key; the drag
    // left none. The key step has no click position.
    const QJsonObject screen = onlyGuide(QDir(out).filePath(QStringLiteral("docs")));
    EXPECT_EQ(kinds(screen), QStringList({ "click", "double", "key" })) << run.out.constData();
    const QJsonArray steps = screen.value(QStringLiteral("steps")).toArray();
    if (steps.size() == 3) {
        EXPECT_EQ(steps.at(2).toObject().value(QStringLiteral("cx")).toDouble(), -1.0);
        EXPECT_EQ(steps.at(2).toObject().value(QStringLiteral("cy")).toDouble(), -1.0);
    }
    const QJsonObject region = onlyGuide(QDir(out).filePath(QStringLiteral("docs-region")));
    EXPECT_EQ(kinds(region), QStringList({ "click" })) << run.out.constData();
}

INSTANTIATE_TEST_SUITE_P(Scales, StepRecordSelfTestRun,
    testing::Values(ScaleCase { "ratio1", "1", QSize(1920, 1080), QSize(360, 240) },
        ScaleCase { "ratio2", "2", QSize(1920, 1080), QSize(720, 480) }),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

} // namespace
