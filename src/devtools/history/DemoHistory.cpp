#include "devtools/history/DemoHistory.h"

#include "history/CaptureHistory.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

namespace kivrel::dev {
namespace {

QImage screenshotPicture(std::mt19937& generator, const DemoScreenshotRow& row, int number)
{
    const int widthPx = row.minWidthPx + int(drawBelow(generator, quint32(row.widthSpreadPx)));
    const int heightPx = row.minHeightPx + int(drawBelow(generator, quint32(row.heightSpreadPx)));
    QImage image(widthPx, heightPx, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromHsv(int(drawBelow(generator, 360)), 120, 230, 255));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(60);
    painter.setFont(font);
    painter.drawText(QPoint(40, 100), row.labelPattern.arg(number));
    return image;
}

QString pick(std::mt19937& generator, const QStringList& words)
{
    if (words.isEmpty())
        return {};
    return words.at(qsizetype(drawBelow(generator, quint32(words.size()))));
}

// A new capture is stamped with the time it is added: its age is set
// afterwards.
void addScreenshot(const CaptureHistory& history, const HistoryRecord& record, const QImage& image,
    const QDateTime& createdAt, int number, DemoHistoryResult& result)
{
    const qint64 id = history.add(record, image, image).id;
    if (id == 0 || !history.update(id, [&createdAt](HistoryRecord& r) { r.createdAt = createdAt; }))
        result.errors << QStringLiteral("record %1: the history at %2 refused a screenshot")
                             .arg(number)
                             .arg(history.root());
    else
        ++result.written;
}

void writeScreenshots(const CaptureHistory& history, std::mt19937& generator, const DemoScreenshotRow& row,
    const QDateTime& now, int& number, DemoHistoryResult& result)
{
    for (int i = 0; i < row.count; ++i, ++number) {
        const QImage image = screenshotPicture(generator, row, number);
        HistoryRecord record;
        record.rect = QRectF(0, 0, image.width(), image.height());
        record.action = QStringLiteral("copy");
        record.sourceApp = pick(generator, row.sourceApps);
        record.sourceTitle = row.titlePattern.arg(number);
        record.createdAt = now.addSecs(-qint64(drawBelow(generator, quint32(row.maxAgeSec))));
        if (!row.tagWords.isEmpty() && drawBelow(generator, quint32(row.tagOneIn)) == 0)
            record.tags << pick(generator, row.tagWords);
        record.favorite = drawBelow(generator, quint32(row.favoriteOneIn)) == 0;
        record.outW = image.width();
        record.outH = image.height();
        addScreenshot(history, record, image, record.createdAt, number, result);
    }
}

QImage previewShotPicture(int index)
{
    QImage image(480, 300, QImage::Format_ARGB32_Premultiplied);
    QLinearGradient gradient(0, 0, 480, 300);
    gradient.setColorAt(0, QColor::fromHsv((47 * index) % 360, 120, 235, 255));
    gradient.setColorAt(1, QColor::fromHsv((47 * index + 70) % 360, 160, 190, 255));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRect(40, 40, 400, 220), 18, 18);
    return image;
}

void writePreviewShot(const CaptureHistory& history, const DemoPreviewShotRow& row, const QDateTime& now,
    int& number, DemoHistoryResult& result)
{
    static const char* const kActions[] = { "copy", "save", "pin", "edit", "cloud" };
    static const char* const kApps[]
        = { "Firefox", "Visual Studio Code", "Inkscape", "Slack", "Eye of GNOME" };
    const int i = row.index;
    const QImage image = previewShotPicture(i);
    HistoryRecord record;
    record.rect = QRectF(0, 0, 480, 300);
    record.outW = image.width();
    record.outH = image.height();
    record.action = QString::fromLatin1(kActions[i % 5]);
    record.sourceApp = QString::fromLatin1(kApps[i % 5]);
    record.sourceTitle = QStringLiteral("窗口 %1").arg(i + 1);
    record.favorite = i % 4 == 0;
    if (i % 3 == 0)
        record.tags = { QStringLiteral("设计"), QStringLiteral("评审") };
    else if (i % 3 == 1)
        record.tags = { QStringLiteral("bug") };
    if (i % 5 == 2) {
        record.cloudObjectId = QStringLiteral("o%1").arg(i);
        record.shareUrl = QStringLiteral("https://share.example.com/s/%1").arg(i);
        record.shareExpiresAt = QDateTime::currentMSecsSinceEpoch() + 432000000;
    }
    record.ocrState = QStringLiteral("done");
    record.ocrText = QStringLiteral(
        "Account settings form\n账户设置：姓名、邮箱、手机号\n保存后下次登录生效，可随时修改。");
    addScreenshot(history, record, image, now.addSecs(-previewShotAgeSec(i)), number, result);
    ++number;
}

void writeShowcase(const CaptureHistory& history, const DemoShowcaseRow& row, const QDateTime& now,
    int& number, DemoHistoryResult& result)
{
    HistoryRecord record;
    record.rect = QRectF(0, 0, row.picture.width(), row.picture.height());
    record.outW = row.picture.width();
    record.outH = row.picture.height();
    record.sourceApp = row.sourceApp;
    record.sourceTitle = row.sourceTitle;
    record.action = QStringLiteral("copy");
    if (!row.tag.isEmpty())
        record.tags << row.tag;
    record.favorite = row.favorite;
    record.ocrState = QStringLiteral("done");
    record.ocrText = row.ocrText;
    if (!row.cloudObjectId.isEmpty()) {
        record.cloudObjectId = row.cloudObjectId;
        record.shareUrl = row.shareUrl;
        record.shareExpiresAt = row.shareExpiresAtMs;
    }
    addScreenshot(history, record, row.picture, now.addSecs(-row.ageSec), number, result);
    ++number;
}

void writeMedia(const CaptureHistory& history, const DemoMediaRow& row, const QDateTime& now, int& number,
    DemoHistoryResult& result)
{
    HistoryRecord record;
    record.createdAt = now;
    record.kind = row.kind;
    record.mediaPath = row.mediaPath.isEmpty()
        ? QDir(history.root()).filePath(row.mediaFilePattern.arg(row.kind))
        : row.mediaPath;
    record.durationMs = row.durationMs;
    record.stepCount = row.stepCount;
    record.ownedDir = row.ownedDir;
    if (row.sourceSize.isValid()) {
        record.sourceW = row.sourceSize.width();
        record.sourceH = row.sourceSize.height();
    }
    record.sourceTitle = row.sourceTitle;
    record.sourceApp = row.sourceApp;
    if (!row.action.isEmpty())
        record.action = row.action;
    QImage poster = row.poster;
    if (poster.isNull()) {
        poster = QImage(row.posterWidthPx, row.posterHeightPx, QImage::Format_ARGB32);
        poster.fill(QColor(80, 80, 120));
    }
    if (history.addMedia(record, poster).id == 0)
        result.errors << QStringLiteral("record %1: the history at %2 refused a %3 record")
                             .arg(number)
                             .arg(history.root(), row.kind);
    else
        ++result.written;
    ++number;
}

} // namespace

quint32 drawBelow(std::mt19937& generator, quint32 n)
{
    if (n < 1)
        return 0;
    return quint32(generator()) % n;
}

DemoHistoryRow DemoHistoryRow::shots(const DemoScreenshotRow& row)
{
    DemoHistoryRow r;
    r.kind = Kind::Screenshots;
    r.screenshots = row;
    return r;
}

DemoHistoryRow DemoHistoryRow::mediaRecord(const DemoMediaRow& row)
{
    DemoHistoryRow r;
    r.kind = Kind::Media;
    r.media = row;
    return r;
}

DemoHistoryRow DemoHistoryRow::previewShotRecord(const DemoPreviewShotRow& row)
{
    DemoHistoryRow r;
    r.kind = Kind::PreviewShot;
    r.previewShot = row;
    return r;
}

DemoHistoryRow DemoHistoryRow::showcaseRecord(const DemoShowcaseRow& row)
{
    DemoHistoryRow r;
    r.kind = Kind::Showcase;
    r.showcase = row;
    return r;
}

qint64 previewShotAgeSec(int index)
{
    static const int kAgeDays[14] = { 0, 0, 0, 1, 1, 2, 3, 5, 9, 15, 25, 40, 70, 100 };
    return qint64(kAgeDays[((index % 14) + 14) % 14]) * 24 * 3600 + 600 * qint64(index);
}

int DemoHistoryTable::recordCount() const
{
    int n = 0;
    for (const DemoHistoryRow& row : rows)
        n += row.kind == DemoHistoryRow::Kind::Screenshots ? row.screenshots.count : 1;
    return n;
}

DemoHistoryResult writeDemoHistory(const QString& folder, const DemoHistoryTable& table, const QDateTime& now)
{
    DemoHistoryResult result;
    if (!QDir().mkpath(folder)) {
        result.errors << QStringLiteral("cannot make the history folder %1").arg(folder);
        return result;
    }
    const CaptureHistory history(folder);
    std::mt19937 generator(table.seed);
    int number = 0;
    for (const DemoHistoryRow& row : table.rows) {
        if (row.kind == DemoHistoryRow::Kind::Screenshots)
            writeScreenshots(history, generator, row.screenshots, now, number, result);
        else if (row.kind == DemoHistoryRow::Kind::PreviewShot)
            writePreviewShot(history, row.previewShot, now, number, result);
        else if (row.kind == DemoHistoryRow::Kind::Showcase)
            writeShowcase(history, row.showcase, now, number, result);
        else
            writeMedia(history, row.media, now, number, result);
    }
    return result;
}

DemoHistoryTable windowSuiteHistoryTable()
{
    DemoScreenshotRow shots;
    shots.count = 45;
    shots.sourceApps = { QStringLiteral("Safari"), QStringLiteral("Chrome"), QStringLiteral("Xcode"),
        QStringLiteral("微信") };
    shots.tagWords
        = { QStringLiteral("工作"), QStringLiteral("bug"), QStringLiteral("设计"), QStringLiteral("hello") };
    DemoHistoryTable table;
    table.seed = 5;
    table.rows << DemoHistoryRow::shots(shots);
    for (const char* kind : { "video", "gif", "steps" })
        table.rows << DemoHistoryRow::mediaRecord({ .kind = QString::fromLatin1(kind) });
    return table;
}

DemoHistoryTable liveProfileHistoryTable(int screenshots)
{
    DemoScreenshotRow shots;
    shots.count = screenshots;
    shots.minWidthPx = 320;
    shots.widthSpreadPx = 480;
    shots.minHeightPx = 200;
    shots.heightSpreadPx = 300;
    shots.sourceApps = { QStringLiteral("Firefox"), QStringLiteral("Terminal") };
    shots.tagWords = { QStringLiteral("工作"), QStringLiteral("bug") };
    shots.maxAgeSec = 7 * 24 * 3600;
    DemoHistoryTable table;
    table.seed = 12;
    table.rows << DemoHistoryRow::shots(shots);
    for (const char* kind : { "gif", "video" })
        table.rows << DemoHistoryRow::mediaRecord({ .kind = QString::fromLatin1(kind) });
    return table;
}

DemoHistoryTable historyPreviewTable(const QList<DemoMediaRow>& media)
{
    DemoHistoryTable table;
    for (int i = 0; i < 14; ++i)
        table.rows << DemoHistoryRow::previewShotRecord({ .index = i });
    for (const DemoMediaRow& row : media)
        table.rows << DemoHistoryRow::mediaRecord(row);
    return table;
}

} // namespace kivrel::dev
