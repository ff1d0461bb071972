#include "history/browser/HistoryDelegate.h"
#include "history/browser/HistoryModel.h"
#include "support/TestImages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

using kivrel::HistoryRecord;
using namespace kivrel::ui;

namespace {

QRect edges(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}

HistoryRecord sized(qint64 id, int w, int h, int daysAgo = 0)
{
    HistoryRecord r;
    r.id = id;
    r.createdAt = QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(12, 0));
    r.outW = w;
    r.outH = h;
    return r;
}

QSize hint(const HistoryDelegate& delegate, int row)
{
    return delegate.sizeHint(QStyleOptionViewItem(), delegate.model->index(row));
}

} // namespace

TEST(HistoryDelegate, GeometryPerLayout)
{
    HistoryModel model(QStringLiteral("/nonexistent"));
    HistoryDelegate delegate(&model, Theme::light());
    const QRect cell(0, 0, 204, 178);
    const struct {
        qint32 layout;
        QRect cell;
        QRect card, thumb, check, star, share;
    } cases[] = {
        { HistoryGridLayout, cell, edges(5, 5, 198, 172), edges(13, 13, 190, 122), edges(19, 19, 40, 40),
            edges(130, 94, 153, 117), edges(162, 94, 185, 117) },
        { HistoryJustifiedLayout, QRect(10, 20, 300, 180), edges(13, 23, 306, 196), edges(13, 23, 306, 196),
            edges(19, 29, 40, 50), edges(246, 168, 269, 191), edges(278, 168, 301, 191) },
        { HistoryListLayout, QRect(0, 100, 800, 64), edges(6, 103, 793, 160), edges(52, 109, 127, 154),
            edges(20, 120, 41, 141), edges(725, 119, 748, 142), edges(755, 119, 778, 142) },
    };
    for (const auto& c : cases) {
        delegate.layout = c.layout;
        const HistoryDelegate::Geo geo = delegate.geometry(c.cell);
        EXPECT_EQ(geo.card, c.card) << c.layout;
        EXPECT_EQ(geo.thumb, c.thumb) << c.layout;
        EXPECT_EQ(geo.check, c.check) << c.layout;
        EXPECT_EQ(geo.favoriteButton, c.star) << c.layout;
        EXPECT_EQ(geo.shareButton, c.share) << c.layout;
        EXPECT_EQ(geo.favoriteButton.size(), QSize(24, 24));
        EXPECT_EQ(geo.check.size(), QSize(22, 22));
    }
}

TEST(HistoryDelegate, SizeHints)
{
    HistoryModel model(QStringLiteral("/nonexistent"));
    model.setRecords({ sized(1, 100, 100) });
    HistoryDelegate delegate(&model, Theme::light());
    delegate.viewWidth = 777;
    const struct {
        int tileWidth;
        QSize tile;
    } grid[] = { { 140, QSize(140, 122) }, { 150, QSize(150, 130) }, { 204, QSize(204, 178) },
        { 360, QSize(360, 314) } };
    for (const auto& c : grid) {
        delegate.tileWidth = c.tileWidth;
        EXPECT_EQ(hint(delegate, 1), c.tile) << c.tileWidth;
        EXPECT_EQ(hint(delegate, 0), QSize(777, 40));
    }
    delegate.layout = HistoryListLayout;
    EXPECT_EQ(hint(delegate, 1), QSize(777, 64));
    EXPECT_EQ(hint(delegate, 0), QSize(777, 40));
    // Justified without computed sizes falls back to the grid tile.
    delegate.layout = HistoryJustifiedLayout;
    EXPECT_EQ(hint(delegate, 1), QSize(360, 314));
}

TEST(HistoryDelegate, JustifiedLineBreaking)
{
    HistoryModel model(QStringLiteral("/nonexistent"));
    HistoryDelegate delegate(&model, Theme::light());
    delegate.layout = HistoryJustifiedLayout;
    delegate.viewWidth = 1000;
    delegate.tileWidth = 204; // target height 146.88

    // Five 16:9 pictures: three fill the first line, two end the section.
    QList<HistoryRecord> five;
    for (int i = 1; i <= 5; ++i)
        five << sized(i, 1920, 1080);
    model.setRecords(five);
    delegate.recomputeJustified();
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(hint(delegate, row), QSize(333, 188)) << row;
    EXPECT_EQ(hint(delegate, 4).height(), 147);
    EXPECT_EQ(hint(delegate, 5).height(), 147);
    EXPECT_EQ(hint(delegate, 0), QSize(1000, 40));

    const struct {
        const char* what;
        QList<HistoryRecord> records;
        int row;
        QSize size;
    } cases[] = {
        // A panorama counts as 3.2 wide, a tall portrait as 0.45, no size as 1.5.
        { "panorama", { sized(1, 10000, 100) }, 1, QSize(int(3.2 * 146.88), 147) },
        { "portrait", { sized(1, 100, 1000) }, 1, QSize(int(0.45 * 146.88), 147) },
        { "unsized", { sized(1, 0, 0) }, 1, QSize(int(1.5 * 146.88), 147) },
        // The line before a header is never stretched past the target.
        { "narrow last line of a section", { sized(1, 100, 1000, 0), sized(2, 100, 100, 20) }, 1,
            QSize(int(0.45 * 146.88), 147) },
    };
    for (const auto& c : cases) {
        model.setRecords(c.records);
        delegate.recomputeJustified();
        EXPECT_EQ(hint(delegate, c.row), c.size) << c.what;
    }

    // A narrow view (room for 2.72 aspects at the target height): a lone
    // portrait would need 889 px of height to fill its line and keeps
    // round(1.7 x target); a lone panorama too wide for the line shrinks.
    delegate.viewWidth = 400;
    model.setRecords({ sized(1, 100, 1000), sized(2, 10000, 100), sized(3, 10000, 100) });
    delegate.recomputeJustified();
    EXPECT_EQ(hint(delegate, 1), QSize(int(0.45 * 1.7 * 146.88), 250));
    EXPECT_EQ(hint(delegate, 2), QSize(400, 125));
    EXPECT_EQ(hint(delegate, 3), QSize(400, 125));

    // The smallest target height is 60.
    delegate.viewWidth = 1000;
    delegate.tileWidth = 50;
    model.setRecords({ sized(1, 100, 100), sized(2, 100, 100) });
    delegate.recomputeJustified();
    EXPECT_EQ(hint(delegate, 1), QSize(60, 60));
}

TEST(HistoryDelegate, KindPillAndUploadBadge)
{
    HistoryModel model(QStringLiteral("/nonexistent"));
    HistoryDelegate delegate(&model, Theme::light());
    const auto record = [](const QString& kind, qint64 ms, int steps = 0) {
        HistoryRecord r;
        r.kind = kind;
        r.durationMs = ms;
        r.stepCount = steps;
        return r;
    };
    EXPECT_EQ(HistoryDelegate::kindPillText(record(QStringLiteral("gif"), 0)), QStringLiteral("GIF"));
    EXPECT_EQ(
        HistoryDelegate::kindPillText(record(QStringLiteral("gif"), 12400)), QStringLiteral("GIF · 0:12"));
    EXPECT_EQ(HistoryDelegate::kindPillText(record(QStringLiteral("steps"), 0, 5)), QStringLiteral("5 步"));
    EXPECT_EQ(HistoryDelegate::kindPillText(record(QStringLiteral("video"), 0)), QStringLiteral("视频"));
    EXPECT_EQ(HistoryDelegate::kindPillText(record(QStringLiteral("video"), 65000)), QStringLiteral("1:05"));
    EXPECT_TRUE(HistoryDelegate::kindPillText(record(QString(), 65000)).isEmpty());

    const QColor red(0xFF, 0x45, 0x3A);
    const struct {
        const char* what;
        QString cloudBlock, shareUrl, objectId, error;
        bool shown;
        QColor colour;
    } badges[] = {
        { "blocked without link", QStringLiteral("b"), {}, {}, {}, true, red },
        { "only an upload error", {}, {}, {}, QStringLiteral("e"), true, red },
        { "link and object", {}, QStringLiteral("https://s"), QStringLiteral("o"), {}, true,
            Theme::light().accent },
        { "link without object", {}, QStringLiteral("https://s"), {}, {}, false, Theme::light().accent },
        { "nothing", {}, {}, {}, {}, false, Theme::light().accent },
    };
    for (const auto& c : badges) {
        HistoryRecord r;
        r.cloudBlock = c.cloudBlock;
        r.shareUrl = c.shareUrl;
        r.cloudObjectId = c.objectId;
        r.uploadError = c.error;
        QColor colour;
        EXPECT_EQ(delegate.uploadBadge(r, &colour), c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(colour, c.colour) << c.what;
        }
    }
}

namespace {

// A thumbnail with a gradient, so that scaling and clipping show.
QImage gradientThumb(QColor from, QColor to)
{
    QImage image(360, 203, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 360, 203);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    return image;
}

// The tile of `row` painted into an image of `cell`'s size at `dpr`.
QImage paintTile(HistoryDelegate& delegate, int row, const QRect& cell, QStyle::State state, qreal dpr)
{
    QImage image(cell.size() * int(dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(200, 210, 220));
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), cell.size());
    option.state = QStyle::State_Enabled | state;
    delegate.paint(&painter, option, delegate.model->index(row));
    return image;
}

} // namespace

// Cards, check circles, rings, badges, play buttons and rounded thumbnails
// are drawn once and copied after that: the copy must look like drawing
// them directly, in every layout and state and at both pixel ratios, the
// first time and from the stored pictures.
TEST(HistoryDelegate, StoredTilePicturesLookLikeDirectDrawing)
{
    HistoryModel model(QStringLiteral("/nonexistent"));
    HistoryRecord video = sized(1, 1920, 1080);
    video.kind = QStringLiteral("video");
    video.durationMs = 42000;
    video.favorite = true;
    video.cloudObjectId = QStringLiteral("o");
    video.tags = { QStringLiteral("work") };
    HistoryRecord shot = sized(2, 1280, 1024);
    shot.sourceApp = QStringLiteral("Files");
    model.setRecords({ video, shot });
    model.thumbs.insert(1, QPixmap::fromImage(gradientThumb(Qt::red, Qt::blue)));
    model.thumbs.insert(2, QPixmap::fromImage(gradientThumb(Qt::green, Qt::yellow)));
    HistoryDelegate stored(&model, Theme::light());
    HistoryDelegate direct(&model, Theme::light());
    direct.sprites.enabled = false;

    const struct {
        qint32 layout;
        QRect cell;
    } layouts[] = { { HistoryGridLayout, QRect(0, 0, 204, 178) },
        { HistoryJustifiedLayout, QRect(0, 0, 261, 147) }, { HistoryListLayout, QRect(0, 0, 700, 64) } };
    const QStyle::State states[] = { QStyle::State_None, QStyle::State_Selected, QStyle::State_MouseOver,
        QStyle::State_Selected | QStyle::State_MouseOver };
    for (const auto& l : layouts) {
        stored.layout = direct.layout = l.layout;
        for (const QStyle::State state : states) {
            for (const qreal dpr : { 1.0, 2.0 }) {
                for (const int row : { 1, 2 }) {
                    const QImage expected = paintTile(direct, row, l.cell, state, dpr);
                    for (const char* pass : { "first", "stored" }) {
                        const QImage painted = paintTile(stored, row, l.cell, state, dpr);
                        EXPECT_LE(kivrel::test::maxChannelDifference(painted, expected), 2)
                            << "layout " << l.layout << " state " << int(state) << " dpr " << dpr << " row "
                            << row << " " << pass;
                    }
                }
            }
        }
    }
    EXPECT_GT(stored.sprites.count(), 0);
    EXPECT_EQ(direct.sprites.count(), 0);
}

// A stored picture never outlives what it shows: a thumbnail loaded again
// (the record was edited) and a new theme show at the next paint.
TEST(HistoryDelegate, StoredTilePicturesFollowNewThumbnailsAndThemes)
{
    HistoryModel model(QStringLiteral("/nonexistent"));
    model.setRecords({ sized(7, 1920, 1080) });
    HistoryDelegate delegate(&model, Theme::light());
    const QRect cell(0, 0, 204, 178);
    const QPoint inThumb = delegate.geometry(cell).thumb.center();
    const QPoint onCard(100, 160); // below the thumbnail, left of the texts
    const auto solid = [](QColor colour) {
        QImage image(360, 203, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    model.onThumb(7, solid(Qt::red));
    EXPECT_EQ(paintTile(delegate, 1, cell, QStyle::State_None, 1).pixelColor(inThumb), QColor(Qt::red));
    model.onThumb(7, solid(Qt::blue));
    EXPECT_EQ(paintTile(delegate, 1, cell, QStyle::State_None, 1).pixelColor(inThumb), QColor(Qt::blue));

    EXPECT_EQ(paintTile(delegate, 1, cell, QStyle::State_None, 1).pixelColor(onCard),
        Theme::light().surface.toRgb());
    delegate.theme = Theme::darkTheme();
    EXPECT_EQ(paintTile(delegate, 1, cell, QStyle::State_None, 1).pixelColor(onCard),
        Theme::darkTheme().surface.toRgb());
}
