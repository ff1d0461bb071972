#include "devtools/qa/HistoryWalk.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kivrel {
namespace {

QStringList describe(const QList<HistoryWalkStep>& plan)
{
    QStringList steps;
    for (const HistoryWalkStep& step : plan)
        steps << step.describe();
    return steps;
}

// The first steps of the window suite's walks over 48 records, worked out
// by a separate MT19937 (its first output for seed 5489 is 3499211612): a
// change to the draw order, or a distribution in place of "r mod n",
// changes them and every walk a failure was reproduced by.
TEST(HistoryWalk, FirstStepsOfKnownSeedsKeepTheirDraws)
{
    struct Case {
        quint32 seed;
        QStringList golden;
    };
    const Case cases[] = {
        { 11,
            QStringList { "all", "open 0", "resize 1533x767", "close", "search 1", "resize 1022x780", "close",
                "open 0", "all", "escape", "all", "open 13" } },
        { 77,
            QStringList { "resize 955x628", "search 7", "search 0", "open 32", "close", "left", "open 3",
                "escape", "right", "escape", "select 21,46,26,35", "close" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(describe(planHistoryWalk(c.seed, 48, 12)), c.golden)
            << describe(planHistoryWalk(c.seed, 48, 12)).join(QStringLiteral("\", \"")).toStdString();
    }
}

TEST(HistoryWalk, SelectionsHoldOneToSixRecordsAndStepsStayInRange)
{
    const QList<HistoryWalkStep> plan = planHistoryWalk(77, 48, 2000);
    ASSERT_EQ(plan.size(), 2000);
    for (const HistoryWalkStep& step : plan) {
        SCOPED_TRACE(step.describe().toStdString());
        ASSERT_GE(step.op, 0);
        ASSERT_LT(step.op, 12);
        if (step.op == HistoryWalkStep::Select) {
            EXPECT_GE(step.selection.size(), 1);
            EXPECT_LE(step.selection.size(), 6);
        }
        for (int record : step.selection)
            EXPECT_TRUE(record >= 0 && record < 48);
        if (step.op == 3 || step.op == 4) {
            EXPECT_TRUE(step.record >= 0 && step.record < 48);
        }
        if (step.op <= 1) {
            EXPECT_TRUE(step.query >= 0 && step.query < historyWalkQueries().size());
        }
        if (step.op == HistoryWalkStep::Resize) {
            EXPECT_TRUE(step.widthPx >= 700 && step.widthPx < 1600);
            EXPECT_TRUE(step.heightPx >= 520 && step.heightPx < 1020);
        }
    }
}

// A history whose writes all failed: no record to open or select, no
// division by zero, and the same ops as over a full history.
TEST(HistoryWalk, EmptyHistoryNamesNoRecordAndKeepsTheOps)
{
    const QList<HistoryWalkStep> empty = planHistoryWalk(77, 0, 150);
    const QList<HistoryWalkStep> full = planHistoryWalk(77, 48, 150);
    ASSERT_EQ(empty.size(), full.size());
    for (qsizetype i = 0; i < empty.size(); ++i) {
        EXPECT_EQ(empty[i].op, full[i].op);
        EXPECT_TRUE(empty[i].selection.isEmpty());
        if (empty[i].op == 3 || empty[i].op == 4) {
            EXPECT_EQ(empty[i].record, -1);
        }
    }
}

TEST(HistoryWalk, QueriesStartWithTheEmptyText)
{
    const QList<QString>& queries = historyWalkQueries();
    ASSERT_EQ(queries.size(), 12);
    EXPECT_TRUE(queries.first().isEmpty());
    EXPECT_TRUE(queries.contains(QStringLiteral("record 1")));
}

} // namespace
} // namespace kivrel
