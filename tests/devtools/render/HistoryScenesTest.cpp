// The history window's selection scene on a history that takes fewer
// records than it selects, run in the test's process on the test desktop.

#include "devtools/render/HistoryScenes.h"
#include "history/CaptureHistory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kivrel;

// The store refuses every row without a picture: of the demo history's
// twelve only the two newest get in. "batch" selects both, one frame each,
// and still holds the last selection for its closing frame; nothing else
// is written.
TEST(HistoryScenes, BatchOnAHistoryThatRefusesMostRecords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    dev::DemoHistoryTable table = render::historyScenesTable();
    ASSERT_EQ(table.rows.size(), 12);
    for (int i = 2; i < table.rows.size(); ++i)
        table.rows[i].showcase.picture = QImage();
    {
        QTemporaryDir probe;
        ASSERT_TRUE(probe.isValid());
        const dev::DemoHistoryResult written = dev::writeDemoHistory(probe.path(), table);
        EXPECT_EQ(written.written, 2);
        EXPECT_EQ(written.errors.size(), 10);
        EXPECT_EQ(CaptureHistory(probe.path()).loadAll().size(), 2);
    }

    int failedWrites = 0;
    render::runHistoryScenes(
        dir.path(), SettingsConfig::defaults(), { QStringLiteral("batch") }, &failedWrites, &table);
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("batch") });
    QFile durations(QDir(dir.path()).filePath(QStringLiteral("batch/durations.txt")));
    ASSERT_TRUE(durations.open(QIODevice::ReadOnly));
    QList<int> times;
    for (const QByteArray& line : durations.readAll().split('\n')) {
        if (!line.isEmpty())
            times << line.split(' ').value(1).toInt();
    }
    EXPECT_EQ(times, (QList<int> { 800, 420, 420, 1200 }));
    QFile first(QDir(dir.path()).filePath(QStringLiteral("batch/frame_0002.png")));
    QFile second(QDir(dir.path()).filePath(QStringLiteral("batch/frame_0003.png")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_NE(first.readAll(), second.readAll());
}
