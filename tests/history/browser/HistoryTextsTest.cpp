#include "history/HistoryRecord.h"
#include "history/browser/HistoryTexts.h"

#include <gtest/gtest.h>

using kivrel::HistoryRecord;
using namespace kivrel::ui;

namespace {

HistoryRecord media(const QString& kind, qint64 durationMs, int w, int h, int steps = 0)
{
    HistoryRecord r;
    r.kind = kind;
    r.durationMs = durationMs;
    r.outW = w;
    r.outH = h;
    r.stepCount = steps;
    return r;
}

} // namespace

TEST(HistoryTexts, ActionAndKindLabels)
{
    const struct {
        const char* action;
        const char* text;
    } actions[] = { { "pin", "已贴图" }, { "save", "已保存" }, { "edit", "已编辑" }, { "cloud", "已分享" },
        { "steps", "录制指南" }, { "draft", "未完成" }, { "import", "已导入" }, { "record", "录屏" },
        { "export", "已导出" }, { "copy", "已复制" }, { "", "已复制" }, { "Pin", "已复制" },
        { "whatever", "已复制" } };
    for (const auto& c : actions)
        EXPECT_EQ(historyActionText(QString::fromUtf8(c.action)), QString::fromUtf8(c.text)) << c.action;

    const struct {
        const char* kind;
        const char* text;
    } kinds[] = { { "gif", "GIF" }, { "video", "视频" }, { "steps", "指南" }, { "image", "截图" },
        { "", "截图" }, { "Video", "截图" } };
    for (const auto& c : kinds)
        EXPECT_EQ(historyKindText(media(QString::fromUtf8(c.kind), 0, 0, 0)), QString::fromUtf8(c.text))
            << c.kind;
}

TEST(HistoryTexts, DurationRoundsToSecondsHalvesUp)
{
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = { { 0, "0:00" }, { 499, "0:00" }, { 500, "0:01" }, { 59499, "0:59" }, { 59500, "1:00" },
        { 3599499, "59:59" }, { 3599500, "1:00:00" }, { 3723000, "1:02:03" }, { -2000, "0:00" },
        { std::numeric_limits<qint64>::max(), "2562047788015:12:55" } };
    for (const auto& c : cases)
        EXPECT_EQ(historyDurationText(c.ms), QString::fromLatin1(c.text)) << c.ms;
}

TEST(HistoryTexts, DetailLine)
{
    const struct {
        HistoryRecord record;
        QString text;
    } cases[] = {
        { media(QStringLiteral("video"), 12400, 1920, 1080), QStringLiteral("0:12 · 1920×1080") },
        { media(QStringLiteral("video"), 12400, -1, -1), QStringLiteral("0:12") },
        { media(QStringLiteral("gif"), 0, 640, 480), QStringLiteral("640×480") },
        { media(QString(), 5000, 800, 600), QStringLiteral("800×600") },
        { media(QStringLiteral("steps"), 0, 800, 600, 7), QStringLiteral("7 步") },
        { media(QString(), 0, 0, 600), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(historyDetailText(c.record), c.text) << c.text.toStdString();
}

TEST(HistoryTexts, TimeLabelByDay)
{
    const QDateTime now = QDateTime::currentDateTime();
    bool today = false;
    EXPECT_EQ(historyTimeLabel(now, &today), now.toString(QStringLiteral("HH:mm")));
    EXPECT_TRUE(today);
    const QDate day = QDate::currentDate();
    // An earlier day of this year when there is one (not on 1 January).
    if (day.dayOfYear() > 1) {
        const QDateTime earlier(QDate(day.year(), 1, 1), QTime(9, 30));
        EXPECT_EQ(historyTimeLabel(earlier, &today), QStringLiteral("01-01"));
        EXPECT_FALSE(today);
    }
    const QDateTime lastYear(QDate(day.year() - 1, 12, 31), QTime(23, 59));
    EXPECT_EQ(historyTimeLabel(lastYear, nullptr), lastYear.toString(QStringLiteral("yyyy-MM-dd")));
}

TEST(HistoryTexts, EffectiveTimeIsTheLaterOfCaptureAndEdit)
{
    HistoryRecord r;
    r.createdAt = QDateTime::currentDateTime().addDays(-8);
    EXPECT_EQ(historyEffectiveTime(r), r.createdAt);
    r.editedAt = QDateTime::currentMSecsSinceEpoch();
    EXPECT_EQ(historyEffectiveTime(r).toMSecsSinceEpoch(), r.editedAt);
    r.editedAt = r.createdAt.toMSecsSinceEpoch() - 1000;
    EXPECT_EQ(historyEffectiveTime(r), r.createdAt);
}
