#include "annotate/MosaicPathShape.h"
#include "annotate/MosaicShape.h"
#include "annotate/MosaicSource.h"

#include "ShapeCanvas.h"
#include "support/TestImages.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace kivrel;

namespace {

// The box blur written out directly from its definition.
QImage referenceBlur(const QImage& source, int r)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    const auto channel = [](QRgb p, int c) { return int((p >> (8 * c)) & 0xFF); };
    for (int pass = 0; pass < 3; ++pass) {
        for (const bool horizontal : { true, false }) {
            QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    int sums[4] = { 0, 0, 0, 0 };
                    for (int i = -r; i <= r; ++i) {
                        const int sx = horizontal ? std::clamp(x + i, 0, w - 1) : x;
                        const int sy = horizontal ? y : std::clamp(y + i, 0, h - 1);
                        const QRgb p = reinterpret_cast<const QRgb*>(image.constScanLine(sy))[sx];
                        for (int c = 0; c < 4; ++c)
                            sums[c] += channel(p, c);
                    }
                    QRgb value = 0;
                    for (int c = 0; c < 4; ++c)
                        value |= QRgb((sums[c] + r) / (2 * r + 1)) << (8 * c);
                    reinterpret_cast<QRgb*>(out.scanLine(y))[x] = value;
                }
            }
            image = out;
        }
    }
    return image;
}

QRgb pixelOf(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

std::unique_ptr<MosaicShape> mosaicAt(const QRectF& rect, MosaicMode mode, double intensity)
{
    auto shape = std::make_unique<MosaicShape>();
    shape->rect = rect;
    shape->mosaicMode = mode;
    shape->mosaicIntensity = intensity;
    return shape;
}

// A canvas in the pixels of the image, so drawn pixels compare one to one.
QImage canvasLike(const QImage& base)
{
    QImage canvas(base.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    canvas.setDevicePixelRatio(base.devicePixelRatio());
    return canvas;
}

void drawOn(QImage& canvas, const BaseShape& shape, const RenderContext& ctx)
{
    QPainter p(&canvas);
    shape.draw(p, ctx);
}

} // namespace

TEST(MosaicSource, SizesAndPhysicalLengths)
{
    const MosaicSource doubled(test::noiseImage(40, 30, 2));
    EXPECT_EQ(doubled.logicalSize(), QSizeF(20, 15));
    EXPECT_EQ(doubled.toPhysical(0.2), 1);
    EXPECT_EQ(doubled.toPhysical(15), 30);
    EXPECT_EQ(doubled.toPhysical(1.25), 3); // 2.5 rounds away from zero
    EXPECT_EQ(doubled.toPhysical(-4), 1);
    const MosaicSource noRatio(test::noiseImage(40, 30, 0));
    EXPECT_EQ(noRatio.logicalSize(), QSizeF(40, 30));
    EXPECT_EQ(noRatio.toPhysical(15), 15);
}

TEST(MosaicSource, BoxBlurFollowsItsDefinition)
{
    const QImage image = test::noiseImage(23, 17);
    for (const int radius : { 1, 2, 5, 16, 17, 30 }) {
        SCOPED_TRACE(radius);
        EXPECT_EQ(MosaicSource::boxBlur(image, radius), referenceBlur(image, radius));
    }
    EXPECT_EQ(MosaicSource::boxBlur(image, 0), image);
    EXPECT_TRUE(MosaicSource::boxBlur(QImage(), 3).isNull());
    // Split over threads in bands of rows and columns, with bands narrower
    // than the radius: the same bytes as one thread.
    const QImage large = test::noiseImage(1400, 400);
    for (const int radius : { 1, 90, 400 }) {
        SCOPED_TRACE(radius);
        const QImage single = MosaicSource::boxBlur(large, radius, MosaicSource::BoxRounding::Down, 1);
        for (const int threads : { 2, 7, 0 })
            EXPECT_EQ(MosaicSource::boxBlur(large, radius, MosaicSource::BoxRounding::Down, threads), single);
    }
    EXPECT_EQ(MosaicSource::boxBlur(test::noiseImage(8, 8, 2), 2).devicePixelRatio(), 2);
}

TEST(MosaicSource, PixelatedCellsAreFlatAndAnchoredAtTheOrigin)
{
    // 50 x 37 in cells of 8: the last column is 2 wide, the last row 5 high.
    const QImage image = test::noiseImage(50, 37);
    const QImage cells = MosaicSource::pixelate(image, 8);
    ASSERT_EQ(cells.size(), image.size());
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(pixelOf(cells, x, y), pixelOf(cells, x / 8 * 8, y / 8 * 8)) << x << "," << y;
    // Neighbouring cells of random pixels differ.
    EXPECT_NE(pixelOf(cells, 7, 0), pixelOf(cells, 8, 0));
    EXPECT_NE(pixelOf(cells, 47, 36), pixelOf(cells, 48, 36));
    // Each cell is the rounded average of its pixels.
    int sum = 0;
    for (int y = 32; y < 37; ++y)
        for (int x = 48; x < 50; ++x)
            sum += qRed(pixelOf(image, x, y));
    EXPECT_EQ(qRed(pixelOf(cells, 49, 36)), (sum + 5) / 10);
    EXPECT_EQ(MosaicSource::pixelate(image, 1), image);
}

TEST(MosaicSource, RegionsOfOneBlockSizeShowTheSameBlocks)
{
    // Two overlapping rectangles drawn apart give the same pixels where they
    // overlap, since both regions start on the grid of the whole image. The
    // second region reaches the image's bottom edge, where its last row of
    // cells is cut short; the cells above keep the grid.
    const QImage base = test::noiseImage(300, 240);
    const MosaicSource source(base);
    RenderContext ctx;
    ctx.mosaic = const_cast<MosaicSource*>(&source);
    QImage first = canvasLike(base);
    QImage second = canvasLike(base);
    drawOn(first, *mosaicAt(QRectF(13, 17, 150, 110), MosaicMode::Mosaic, 9), ctx);
    drawOn(second, *mosaicAt(QRectF(71, 53, 160, 150), MosaicMode::Mosaic, 9), ctx);
    int compared = 0;
    for (int y = 54; y < 126; ++y) {
        for (int x = 72; x < 162; ++x) {
            ASSERT_EQ(first.pixel(x, y), second.pixel(x, y)) << x << "," << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 6000);
    // And the blocks are the whole image's.
    const QImage whole = source.pixelated(9);
    EXPECT_EQ(first.pixel(100, 100), whole.pixel(100, 100));
    EXPECT_EQ(pixelOf(whole, 100, 100), pixelOf(whole, 99, 99)); // one block: 99..107
}

TEST(MosaicSource, BlurredRegionsMatchTheWholeImageBlur)
{
    // The region is blurred with its real neighbours, so its border pixels
    // equal those of the whole image blurred at once.
    const QImage base = test::noiseImage(200, 150);
    const MosaicSource source(base);
    const QImage whole = MosaicSource::boxBlur(base, 4);
    const MosaicSource::Region region = source.blurredRegion(4, QRect(90, 60, 20, 10));
    ASSERT_FALSE(region.image.isNull());
    EXPECT_EQ(region.offset, QPoint(26, 0)); // 64 pixels of margin, cut at the top edge
    for (int y = 0; y < region.image.height(); ++y)
        for (int x = 0; x < region.image.width(); ++x)
            ASSERT_EQ(
                pixelOf(region.image, x, y), pixelOf(whole, x + region.offset.x(), y + region.offset.y()))
                << x << "," << y;
}

TEST(MosaicShapeDrawing, BlurStrengthFollowsIntensityAndPixelRatio)
{
    const struct {
        const char* name;
        double ratio;
        double intensity;
        int radius; // in pixels of the image
    } cases[] = {
        { "intensity 3 on a 2x image blurs 3 pixels", 2, 3, 3 },
        { "intensity 10 on a 1x image blurs 5 pixels", 1, 10, 5 },
        { "intensity 0 still blurs 1 pixel", 1, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage base = test::noiseImage(120, 100, c.ratio);
        MosaicSource source(base);
        RenderContext ctx;
        ctx.mosaic = &source;
        QImage canvas = canvasLike(base);
        const double logical = 1 / c.ratio;
        drawOn(canvas,
            *mosaicAt(QRectF(20 * logical, 20 * logical, 60 * logical, 50 * logical), MosaicMode::Blur,
                c.intensity),
            ctx);
        const QImage expected = MosaicSource::boxBlur(base, c.radius);
        for (const QPoint at : { QPoint(30, 30), QPoint(50, 45), QPoint(78, 68) })
            EXPECT_EQ(canvas.pixel(at), expected.pixel(at)) << at.x() << "," << at.y();
        EXPECT_EQ(canvas.pixel(10, 10), QColor(Qt::white).rgb());
    }
}

TEST(MosaicShapeDrawing, ARepaintOfPartMakesOnlyThatPartAndPaintsItAsTheWhole)
{
    // Each kind on a 2x image, repainted through a small clip: the same
    // pixels there as a whole draw, and the source made no more than the
    // repainted part (plus its margin).
    for (const MosaicMode mode : { MosaicMode::Mosaic, MosaicMode::Blur }) {
        SCOPED_TRACE(int(mode));
        const QImage base = test::noiseImage(800, 600, 2);
        const auto shape = mosaicAt(QRectF(5, 5, 390, 290), mode, 12);
        const QRect part(50, 40, 30, 20); // logical
        const QRect partPixels(100, 80, 60, 40);
        MosaicSource wholeSource(base);
        RenderContext ctx;
        ctx.mosaic = &wholeSource;
        QImage whole = canvasLike(base);
        drawOn(whole, *shape, ctx);
        MosaicSource partSource(base);
        ctx.mosaic = &partSource;
        QImage clipped = canvasLike(base);
        {
            QPainter p(&clipped);
            p.setClipRect(part);
            shape->draw(p, ctx);
        }
        EXPECT_EQ(clipped.copy(partPixels), whole.copy(partPixels));
        EXPECT_LT(partSource.regionBytes(), wholeSource.regionBytes() / 4);
    }
}

TEST(MosaicShapeDrawing, WithoutASourceTheAreaIsGrey)
{
    const QColor grey(255 - 76 + 128 * 76 / 255, 255 - 76 + 128 * 76 / 255, 255 - 76 + 128 * 76 / 255);
    MosaicSource empty { QImage() };
    for (MosaicSource* source : { static_cast<MosaicSource*>(nullptr), &empty }) {
        SCOPED_TRACE(source ? "source without image" : "no source");
        RenderContext ctx;
        ctx.mosaic = source;
        ShapeCanvas canvas;
        canvas.draw(*mosaicAt(QRectF(20, 20, 60, 40), MosaicMode::Blur, 10), ctx);
        EXPECT_TRUE(near(canvas.at(50, 40), grey, 2)) << canvas.at(50, 40).name().toStdString();
        EXPECT_TRUE(canvas.isBackground(10, 10));
    }
}

TEST(MosaicShapeDrawing, NothingOutsideTheImageAndNothingWithoutArea)
{
    MosaicSource source(test::noiseImage(100, 100));
    RenderContext ctx;
    ctx.mosaic = &source;
    ctx.origin = QPointF(500, 500); // the image lies far from the shape
    ShapeCanvas canvas;
    canvas.draw(*mosaicAt(QRectF(20, 20, 60, 40), MosaicMode::Mosaic, 10), ctx);
    EXPECT_EQ(canvas.inked(), 0);
    ctx.origin = {};
    auto flat = mosaicAt(QRectF(20, 20, 0, 40), MosaicMode::Mosaic, 10);
    flat->selected = true;
    canvas.draw(*flat, ctx);
    EXPECT_EQ(canvas.inked(), 0);
}

TEST(MosaicShapeDrawing, ImageOffsetByTheOrigin)
{
    // The image starts at (40, 30) in annotation space: the shape shows the
    // pixels under it, not those at its own coordinates.
    const QImage base = test::noiseImage(100, 100);
    MosaicSource source(base);
    RenderContext ctx;
    ctx.mosaic = &source;
    ctx.origin = QPointF(40, 30);
    QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    drawOn(canvas, *mosaicAt(QRectF(50, 40, 60, 60), MosaicMode::Mosaic, 1), ctx);
    // Block size 1 copies the image.
    EXPECT_EQ(canvas.pixel(60, 50), base.pixel(20, 20));
    EXPECT_EQ(canvas.pixel(100, 90), base.pixel(60, 60));
}

TEST(MosaicShapeDrawing, BrushPixelatesAlongItsStroke)
{
    MosaicSource source(test::noiseImage(120, 120));
    RenderContext ctx;
    ctx.mosaic = &source;
    MosaicPathShape brush;
    EXPECT_EQ(brush.thickness, 5);
    brush.thickness = 12;
    brush.mosaicIntensity = 6;
    brush.points = { { 10, 60 } };
    ShapeCanvas single;
    single.draw(brush, ctx);
    EXPECT_EQ(single.inked(), 0);

    brush.points = { { 10, 60 }, { 60, 60 }, { 110, 60 } };
    ShapeCanvas canvas;
    canvas.draw(brush, ctx);
    const QImage whole = source.pixelated(6);
    EXPECT_EQ(canvas.image.pixel(60, 60), whole.pixel(60, 60));
    EXPECT_EQ(canvas.image.pixel(60, 64), whole.pixel(60, 64));
    EXPECT_TRUE(canvas.isBackground(60, 70));
    EXPECT_TRUE(canvas.isBackground(60, 50));
}

TEST(MosaicSourceCache, RegionHitsAreReusedWithoutPixelWork)
{
    MosaicSource source(test::noiseImage(1000, 800));
    const MosaicSource::Region first = source.pixelatedRegion(10, QRect(300, 300, 100, 80));
    // Inside the 64-pixel margin of the first request: the same pixels.
    const MosaicSource::Region again = source.pixelatedRegion(10, QRect(330, 320, 100, 80));
    EXPECT_EQ(again.image.cacheKey(), first.image.cacheKey());
    EXPECT_EQ(again.offset, first.offset);
    // Another level, another kind or a rectangle outside are misses.
    EXPECT_NE(source.pixelatedRegion(11, QRect(300, 300, 100, 80)).image.cacheKey(), first.image.cacheKey());
    EXPECT_NE(source.blurredRegion(10, QRect(300, 300, 100, 80)).image.cacheKey(), first.image.cacheKey());
    EXPECT_NE(source.pixelatedRegion(10, QRect(600, 300, 100, 80)).image.cacheKey(), first.image.cacheKey());
}

TEST(MosaicSourceCache, SeventhRegionPushesOutTheLeastRecentlyUsed)
{
    MosaicSource source(test::noiseImage(2000, 400));
    std::vector<qint64> keys;
    for (int i = 0; i < 6; ++i)
        keys.push_back(source.pixelatedRegion(8, QRect(i * 300, 100, 40, 40)).image.cacheKey());
    // Touch the first so that the second is now the least recently used.
    EXPECT_EQ(source.pixelatedRegion(8, QRect(0, 100, 40, 40)).image.cacheKey(), keys[0]);
    source.pixelatedRegion(8, QRect(1850, 300, 40, 40));
    EXPECT_EQ(source.pixelatedRegion(8, QRect(0, 100, 40, 40)).image.cacheKey(), keys[0]);
    EXPECT_NE(source.pixelatedRegion(8, QRect(300, 100, 40, 40)).image.cacheKey(), keys[1]);
}

TEST(MosaicSourceCache, OutsideTheImageIsNull)
{
    MosaicSource source(test::noiseImage(100, 100));
    const MosaicSource::Region region = source.pixelatedRegion(5, QRect(200, 200, 30, 30));
    EXPECT_TRUE(region.image.isNull());
    EXPECT_EQ(region.offset, QPoint(0, 0));
    EXPECT_TRUE(source.blurredRegion(5, QRect(-50, 10, 40, 40)).image.isNull());
    EXPECT_TRUE(MosaicSource(QImage()).pixelated(4).isNull());
}

TEST(MosaicSourceCache, WholeImageCopiesAreBoundedByBytesAndOutliveTheCache)
{
    const QImage base = test::noiseImage(300, 200);
    MosaicSource source(base);
    const QImage kept = source.pixelated(3);
    EXPECT_EQ(source.pixelated(3).cacheKey(), kept.cacheKey());
    const qint64 copyBytes = kept.sizeInBytes();
    source.setByteBudget(copyBytes * 5 / 2);
    for (int block = 4; block < 9; ++block)
        source.pixelated(block);
    source.blurred(2);
    EXPECT_LE(source.wholeImageBytes(), copyBytes * 5 / 2);
    EXPECT_GE(source.wholeImageBytes(), copyBytes * 2);
    // The newest survives; the first was dropped, yet the copy handed out
    // earlier is intact.
    const QImage blurred = source.blurred(2);
    EXPECT_EQ(source.blurred(2).cacheKey(), blurred.cacheKey());
    EXPECT_NE(source.pixelated(3).cacheKey(), kept.cacheKey());
    EXPECT_EQ(kept, MosaicSource::pixelate(base, 3));

    // One copy larger than the budget is still made and kept.
    source.setByteBudget(copyBytes / 2);
    const QImage large = source.pixelated(20);
    EXPECT_FALSE(large.isNull());
    EXPECT_EQ(source.wholeImageBytes(), copyBytes);
}

TEST(MosaicSourceCache, RegionsAreBoundedByBytes)
{
    MosaicSource source(test::noiseImage(1200, 900));
    source.setByteBudget(2 * 400 * 400 * 4);
    for (int i = 0; i < 5; ++i)
        source.blurredRegion(3, QRect(i * 200, 0, 300, 300));
    EXPECT_LE(source.regionBytes(), 2 * 400 * 400 * 4);
    EXPECT_GT(source.regionBytes(), 0);
}

TEST(MosaicShapes, HitTestsAndJson)
{
    auto box = mosaicAt(QRectF(10, 20, 30, 40), MosaicMode::Blur, 12);
    EXPECT_TRUE(box->isHit(25, 40));
    EXPECT_TRUE(box->isHit(10, 20));
    EXPECT_TRUE(box->isHit(40, 60));
    EXPECT_FALSE(box->isHit(40.5, 60));
    EXPECT_FALSE(box->isHit(9, 30));
    const QJsonObject o = box->toJson();
    EXPECT_EQ(o.value(QStringLiteral("type")).toString(), QStringLiteral("mosaic"));
    EXPECT_EQ(o.value(QStringLiteral("w")).toDouble(), 30);
    EXPECT_EQ(o.value(QStringLiteral("mosaicMode")).toString(), QStringLiteral("blur"));
    EXPECT_EQ(o.value(QStringLiteral("mosaicIntensity")).toDouble(), 12);

    MosaicPathShape brush;
    brush.points = { { 0, 0 }, { 100, 0 } };
    EXPECT_TRUE(brush.isHit(50, 4));
    const QJsonObject b = brush.toJson();
    EXPECT_EQ(b.value(QStringLiteral("type")).toString(), QStringLiteral("mosaic_pen"));
    EXPECT_EQ(b.value(QStringLiteral("points")).toArray().size(), 2);
    EXPECT_EQ(b.value(QStringLiteral("mosaicMode")).toString(), QStringLiteral("mosaic"));
}
