#include "history/HistoryQuery.h"

#include <gtest/gtest.h>

using kivrel::HistoryQuery;
using kivrel::HistoryRecord;

namespace {

HistoryRecord sample()
{
    HistoryRecord r;
    r.createdAt = QDateTime::fromMSecsSinceEpoch(1000000);
    r.tags = { QStringLiteral("work") };
    r.sourceApp = QStringLiteral("Safari Browser");
    r.sourceTitle = QStringLiteral("Quarterly report");
    r.ocrText = QStringLiteral("revenue grew 12%");
    r.savedPath = QStringLiteral("/home/u/Pictures/invoice_march.png");
    r.mediaPath = QStringLiteral("/rec/screencast.mp4"); // not searched for a screenshot
    return r;
}

} // namespace

TEST(HistoryQuery, ParseSyntaxTable)
{
    struct Case {
        const char* text;
        QStringList words, tags, apps, kinds;
        bool fav, uploaded, local;
    };
    const QString tab = QStringLiteral("a\tb");
    const Case cases[] = {
        { "", {}, {}, {}, {}, false, false, false },
        { "   ", {}, {}, {}, {}, false, false, false },
        { "#", { "#" }, {}, {}, {}, false, false, false },
        { "#Work", {}, { "Work" }, {}, {}, false, false, false },
        { "app:", { "app:" }, {}, {}, {}, false, false, false },
        { "APP:Safari", {}, {}, { "Safari" }, {}, false, false, false },
        { "IS:FAV", {}, {}, {}, {}, true, false, false },
        { "is:favs", { "is:favs" }, {}, {}, {}, false, false, false },
        { "is:image is:video", {}, {}, {}, { "image", "video" }, false, false, false },
        { "is:guide is:steps is:gif", {}, {}, {}, { "steps", "steps", "gif" }, false, false, false },
        { "is:uploaded is:local", {}, {}, {}, {}, false, true, true },
        { "\"two words\"", { "\"two", "words\"" }, {}, {}, {}, false, false, false },
        { "a\tb  c", { tab, "c" }, {}, {}, {}, false, false, false },
    };
    for (const Case& c : cases) {
        const HistoryQuery q = HistoryQuery::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(q.words, c.words) << c.text;
        EXPECT_EQ(q.tags, c.tags) << c.text;
        EXPECT_EQ(q.apps, c.apps) << c.text;
        EXPECT_EQ(q.kinds, c.kinds) << c.text;
        EXPECT_EQ(q.favoritesOnly, c.fav) << c.text;
        EXPECT_EQ(q.uploadedOnly, c.uploaded) << c.text;
        EXPECT_EQ(q.localOnly, c.local) << c.text;
    }
    EXPECT_TRUE(HistoryQuery::parse(QStringLiteral("  ")).isEmpty());
}

TEST(HistoryQuery, BaseIsKeptAndExtended)
{
    HistoryQuery base;
    base.actions = { QStringLiteral("save") };
    base.favoritesOnly = true;
    base.words = { QStringLiteral("x") };
    const HistoryQuery q = HistoryQuery::parse(QStringLiteral("x #t"), base);
    EXPECT_EQ(q.words, (QStringList { QStringLiteral("x"), QStringLiteral("x") }));
    EXPECT_EQ(q.actions, base.actions);
    EXPECT_TRUE(q.favoritesOnly);
    EXPECT_EQ(HistoryQuery::parse(QString(), base).words, base.words);
}

TEST(HistoryQuery, MatchesTable)
{
    HistoryRecord gif = sample();
    gif.kind = QStringLiteral("gif");
    HistoryRecord steps = sample();
    steps.kind = QStringLiteral("steps");
    HistoryRecord video = sample();
    video.kind = QStringLiteral("video");
    HistoryRecord uploaded = sample();
    uploaded.cloudObjectId = QStringLiteral("obj");
    HistoryRecord untagged = sample();
    untagged.tags.clear();

    struct Case {
        const char* text;
        const HistoryRecord* record;
        bool match;
    };
    const HistoryRecord plain = sample();
    const Case cases[] = {
        { "", &plain, true },
        { "#work", &plain, true },
        { "#WORK", &plain, true },
        { "#wor", &plain, false },
        { "#work", &untagged, false },
        { "app:safari", &plain, true },
        { "app:chrome", &plain, false },
        { "revenue invoice", &plain, true }, // OCR text and saved file name
        { "REVENUE missing", &plain, false }, // both words must be found
        { "quarterly", &plain, true },
        { "wor", &plain, true }, // free words search tags too
        { "screencast", &plain, false }, // media path of a screenshot
        { "screencast", &video, true },
        { "is:image is:video", &plain, true },
        { "is:image is:video", &video, true },
        { "is:image is:video", &gif, false },
        { "is:image is:video", &steps, false },
        { "is:guide", &steps, true },
        { "is:fav", &plain, false },
        { "is:uploaded", &uploaded, true },
        { "is:uploaded", &plain, false },
        { "is:local", &plain, true },
        { "is:uploaded is:local", &uploaded, false },
        { "is:uploaded is:local", &plain, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistoryQuery::parse(QString::fromUtf8(c.text)).matches(*c.record), c.match) << c.text;
}

TEST(HistoryQuery, ActionsAndTimeSpan)
{
    HistoryRecord r = sample();
    r.action = QStringLiteral("save");
    r.editedAt = 5000000; // edited after it was taken: its time is the edit
    HistoryQuery q;
    q.actions = { QStringLiteral("copy"), QStringLiteral("save") };
    EXPECT_TRUE(q.matches(r));
    q.actions = { QStringLiteral("Save") };
    EXPECT_FALSE(q.matches(r));

    HistoryQuery span;
    span.from = QDateTime::fromMSecsSinceEpoch(2000000);
    EXPECT_TRUE(span.matches(r));
    span.from = QDateTime::fromMSecsSinceEpoch(5000000); // equal to from: in
    EXPECT_TRUE(span.matches(r));
    span.to = QDateTime::fromMSecsSinceEpoch(5000000); // equal to to: out
    EXPECT_FALSE(span.matches(r));
    span.to = QDateTime::fromMSecsSinceEpoch(5000001);
    EXPECT_TRUE(span.matches(r));
    EXPECT_FALSE(span.isEmpty());
}
