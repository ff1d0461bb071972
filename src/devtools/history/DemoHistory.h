#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QList>
#include <QString>
#include <QStringList>

#include <random>

namespace kivrel::dev {

// Demo capture histories for the QA suites, the live tests' profiles and the
// demo pictures: a table of rows, each writing a batch of records into a
// history folder through CaptureHistory, drawn from one seeded MT19937 so
// that the same table always writes the same records.
//
// Draws follow one rule everywhere: an integer below n is the generator's
// next 32-bit output modulo n (std::uniform_int_distribution would change
// the records whenever the standard library does).

// A batch of screenshots: each a picture of a random size and hue with
// "<labelPattern>" (%1 = the record's number in the table) painted on it,
// a random source application, age, tag and favourite mark.
struct DemoScreenshotRow {
    int count = 0;
    int minWidthPx = 800;
    int widthSpreadPx = 900; // width = min + integer below spread
    int minHeightPx = 500;
    int heightSpreadPx = 600;
    QStringList sourceApps; // empty: none set (no draw)
    QStringList tagWords; // empty: no tags (no draws)
    int tagOneIn = 3; // a tag when an integer below this is 0
    int favoriteOneIn = 7; // a favourite when an integer below this is 0
    qint64 maxAgeSec = 3456000; // created up to this long before `now`
    QString labelPattern = QStringLiteral("record %1");
    QString titlePattern = QStringLiteral("窗口 %1");
};

// A recording, GIF or step guide whose media file is named, never made:
// "<folder>/<mediaFilePattern>" (%1 = the kind); a grey-blue poster. No
// draws.
struct DemoMediaRow {
    QString kind; // "video", "gif" or "steps"
    QString mediaFilePattern = QStringLiteral("nonexistent-%1");
    qint64 durationMs = 5000;
    int stepCount = 4;
    int posterWidthPx = 320;
    int posterHeightPx = 200;
    // For media made beforehand: used instead of the pattern and the grey
    // poster when set.
    QString mediaPath;
    QImage poster;
    QString ownedDir;
    QSize sourceSize;
    QString sourceTitle;
    QString sourceApp;
    QString action;
};

// Screenshot `index` of the history window preview: a 480 x 300 gradient of
// a hue that turns with the index under a white frame, its action, source,
// tags, favourite mark and cloud link following the index, recognised text
// and an age of previewShotAgeSec(index). No draws.
struct DemoPreviewShotRow {
    int index = 0;
};

// How long before `now` preview screenshot `index` was taken: 0, 0, 0, 1,
// 1, 2, 3, 5, 9, 15, 25, 40, 70 or 100 days by index modulo 14, and ten
// minutes more for each step of the index.
qint64 previewShotAgeSec(int index);

// One screenshot given in full, as the demo scenes show it: a picture made
// beforehand, a copied capture of the whole picture with its recognised text,
// at most one tag, and an upload when `cloudObjectId` is set. No draws.
struct DemoShowcaseRow {
    QImage picture;
    QString sourceApp;
    QString sourceTitle;
    QString ocrText;
    QString tag; // empty: no tags
    bool favorite = false;
    QString cloudObjectId; // empty: not uploaded
    QString shareUrl;
    qint64 shareExpiresAtMs = 0;
    qint64 ageSec = 0; // created this long before `now`
};

struct DemoHistoryRow {
    enum class Kind { Screenshots, Media, PreviewShot, Showcase } kind = Kind::Screenshots;
    DemoScreenshotRow screenshots;
    DemoMediaRow media;
    DemoPreviewShotRow previewShot;
    DemoShowcaseRow showcase;

    static DemoHistoryRow shots(const DemoScreenshotRow& row);
    static DemoHistoryRow mediaRecord(const DemoMediaRow& row);
    static DemoHistoryRow previewShotRecord(const DemoPreviewShotRow& row);
    static DemoHistoryRow showcaseRecord(const DemoShowcaseRow& row);
};

struct DemoHistoryTable {
    quint32 seed = 0;
    QList<DemoHistoryRow> rows;

    int recordCount() const;
};

struct DemoHistoryResult {
    int written = 0;
    // One line per record the history refused ("record 7: ..."); the rows
    // go on after a refusal.
    QStringList errors;

    bool ok() const { return errors.isEmpty(); }
};

// Writes the table's records into the history at `folder` (made when
// missing), times counted back from `now`.
DemoHistoryResult writeDemoHistory(const QString& folder, const DemoHistoryTable& table,
    const QDateTime& now = QDateTime::currentDateTime());

// The window suite's random history: 45 screenshots ("record 0" ..
// "record 44", titled "窗口 0" ..), then a video, a GIF and a step guide
// pointing at media files that do not exist. Seed 5.
DemoHistoryTable windowSuiteHistoryTable();

// The live tests' profile history of `screenshots` pictures followed by one
// GIF and one video record (their media missing, as in a profile whose
// recordings were deleted). Seed 12.
DemoHistoryTable liveProfileHistoryTable(int screenshots);

// The history window preview's 17 records: screenshots 0 to 13, then the
// three media rows given (a video, a GIF and a step guide made beforehand),
// so that the history lists the guide first and screenshot 0 fourth.
DemoHistoryTable historyPreviewTable(const QList<DemoMediaRow>& media);

// An integer below n from the generator; 0 for n below 1, without a draw,
// so an empty list never divides by zero.
quint32 drawBelow(std::mt19937& generator, quint32 n);

} // namespace kivrel::dev
