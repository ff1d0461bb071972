#include "edit/CropGeometry.h"
#include "edit/EditDocument.h"
#include "edit/EditOps.h"

#include "support/TestImages.h"

#include <gtest/gtest.h>

using namespace kivrel::edit;
namespace test = kivrel::test;

namespace {

void expectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_DOUBLE_EQ(actual.x(), expected.x());
    EXPECT_DOUBLE_EQ(actual.y(), expected.y());
    EXPECT_DOUBLE_EQ(actual.width(), expected.width());
    EXPECT_DOUBLE_EQ(actual.height(), expected.height());
}

} // namespace

TEST(EditOps, RotateFlipAndCrop)
{
    // Straight ARGB in, premultiplied out, pixels unchanged for opaque ones.
    const QImage start = test::noiseImage(300, 200).convertToFormat(QImage::Format_ARGB32);
    QImage turned = ops::rotateCCW(start);
    ASSERT_EQ(turned.size(), QSize(200, 300));
    EXPECT_EQ(turned.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(turned.pixel(0, 0), start.pixel(299, 0));
    EXPECT_EQ(turned.pixel(0, 299), start.pixel(0, 0));
    for (int i = 0; i < 3; ++i)
        turned = ops::rotateCCW(turned);
    EXPECT_EQ(turned, start.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    const QImage mirrored = ops::flipHorizontal(start);
    EXPECT_EQ(mirrored.pixel(0, 10), start.pixel(299, 10));
    EXPECT_EQ(ops::flipHorizontal(mirrored), start.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    const QImage half = ops::crop(start, QRect(250, 150, 100, 100));
    ASSERT_EQ(half.size(), QSize(50, 50));
    EXPECT_EQ(half.pixel(0, 0), start.pixel(250, 150));
    EXPECT_EQ(half.pixel(49, 49), start.pixel(299, 199));
    EXPECT_TRUE(ops::crop(start, QRect(400, 0, 10, 10)).isNull());
    EXPECT_TRUE(ops::crop(start, QRect(10, 10, 0, 5)).isNull());

    for (const QImage& result :
        { ops::rotateCCW(QImage()), ops::flipHorizontal(QImage()), ops::crop(QImage(), QRect(0, 0, 5, 5)) })
        EXPECT_TRUE(result.isNull());
}

TEST(EditOps, FlattenAndSamplingBaseWithLayerOutside)
{
    EditDocument document;
    document.base = test::filledImage(200, 100, Qt::red);
    document.layers.append(EditLayer { 1, test::filledImage(100, 100, Qt::blue), QPointF(-50, 0), 1 });

    const ops::FlattenResult flat = ops::flattenLayers(document);
    ASSERT_EQ(flat.image.size(), QSize(250, 100));
    EXPECT_EQ(flat.offset, QPointF(50, 0));
    EXPECT_EQ(flat.pieces, (QList<QRectF> { QRectF(50, 0, 200, 100), QRectF(0, 0, 100, 100) }));
    EXPECT_EQ(flat.image.pixelColor(10, 50), QColor(Qt::blue));
    EXPECT_EQ(flat.image.pixelColor(99, 50), QColor(Qt::blue)); // the layer lies over the base
    EXPECT_EQ(flat.image.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(flat.image.pixelColor(249, 99), QColor(Qt::red));

    QPoint origin(9, 9);
    const QImage sampled = ops::samplingBase(document, &origin);
    EXPECT_EQ(sampled.size(), QSize(250, 100));
    EXPECT_EQ(origin, QPoint(-50, 0));
    EXPECT_EQ(sampled, flat.image);

    // Without layers: the base itself at the origin.
    EditDocument plain;
    plain.base = document.base;
    plain.pieces = { QRectF(0, 0, 200, 40), QRectF(0, 40, 200, 60) };
    origin = QPoint(9, 9);
    EXPECT_EQ(ops::samplingBase(plain, &origin).cacheKey(), plain.base.cacheKey());
    EXPECT_EQ(origin, QPoint(0, 0));
    EXPECT_EQ(ops::flattenLayers(plain).pieces, plain.pieces);

    // Nothing to compose, or a composition larger than any output.
    EXPECT_TRUE(ops::flattenLayers(EditDocument()).image.isNull());
    EXPECT_TRUE(ops::flattenLayers(EditDocument()).pieces.isEmpty());
    EXPECT_TRUE(ops::samplingBase(EditDocument(), nullptr).isNull());
    document.layers.first().pos = QPointF(1e9, 1e9);
    EXPECT_TRUE(ops::flattenLayers(document).image.isNull());
    EXPECT_TRUE(ops::samplingBase(document, &origin).isNull());
    // The tallest stitch still flattens; a layer below it makes it too tall.
    EditDocument tall;
    tall.base = QImage(2, 65535, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(ops::flattenLayers(tall).image.size(), QSize(2, 65535));
    tall.layers.append(EditLayer { 1, test::filledImage(2, 2, Qt::blue), QPointF(0, 65535), 1 });
    EXPECT_TRUE(ops::flattenLayers(tall).image.isNull());
    EXPECT_TRUE(ops::samplingBase(tall, nullptr).isNull());
    document.layers.first().pos = QPointF(qQNaN(), 0);
    EXPECT_TRUE(ops::flattenLayers(document).image.isNull());
    EXPECT_TRUE(ops::samplingBase(document, &origin).isNull());
}

TEST(CropGeometry, DetectHandle)
{
    const QRectF rect(0, 0, 100, 100);
    const struct {
        QPointF point;
        int handle;
    } cases[] = {
        { { 3, 4 }, crop::TopLeft },
        { { 97, 3 }, crop::TopRight },
        { { 0, 100 }, crop::BottomLeft },
        { { 105, 105 }, crop::BottomRight },
        { { 50, 2 }, crop::Top },
        { { 50, 99 }, crop::Bottom },
        { { 1, 50 }, crop::Left },
        { { 100, 45 }, crop::Right },
        { { 50, 50 }, crop::Inside },
        { { 0, 30 }, crop::None },
        { { 150, 50 }, crop::None },
    };
    for (const auto& c : cases)
        EXPECT_EQ(crop::detectHandle(rect, c.point, 8), c.handle) << c.point.x() << "," << c.point.y();
    // On a small rectangle the corners win over the edge middles.
    EXPECT_EQ(crop::detectHandle(QRectF(0, 0, 10, 10), QPointF(5, 0), 8), crop::TopLeft);
    EXPECT_EQ(crop::detectHandle(QRectF(0, 0, 10, 10), QPointF(10, 5), 8), crop::TopRight);
}

TEST(CropGeometry, DragRatioAndBounds)
{
    const QRectF square(0, 0, 100, 100);
    const struct {
        int handle;
        QRectF result;
    } drags[] = {
        { 0, { 10, 5, 90, 95 } },
        { 1, { 0, 5, 110, 95 } },
        { 2, { 10, 0, 90, 105 } },
        { 3, { 0, 0, 110, 105 } },
        { 4, { 0, 5, 100, 95 } },
        { 5, { 0, 0, 100, 105 } },
        { 6, { 10, 0, 90, 100 } },
        { 7, { 0, 0, 110, 100 } },
        { 8, { 10, 5, 100, 100 } },
        { -1, square },
        { 9, square },
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.handle);
        expectRect(crop::applyDrag(square, 10, 5, d.handle), d.result);
    }

    const struct {
        QRectF rect;
        double ratio;
        int handle;
        QRectF result;
    } ratios[] = {
        { { 0, 0, 200, 100 }, 1, 3, { 0, 0, 100, 100 } },
        { { 0, 0, 200, 100 }, 1, 0, { 100, 0, 100, 100 } },
        { { 0, 0, 200, 100 }, 1, 6, { 100, 0, 100, 100 } },
        { { 0, 0, 100, 200 }, 1, 0, { 0, 100, 100, 100 } },
        { { 0, 0, 100, 200 }, 1, 5, { 0, 0, 100, 100 } },
        { { 0, 0, 160, 90 }, 16.0 / 9, 0, { 0, 0, 160, 90 } },
        { { 0, 0, 200, 100 }, 0, 3, { 0, 0, 200, 100 } },
        { { 0, 0, 0, 100 }, 1, 3, { 0, 0, 0, 100 } },
    };
    for (const auto& r : ratios) {
        SCOPED_TRACE(testing::Message() << r.rect.width() << "x" << r.rect.height() << " h" << r.handle);
        expectRect(crop::constrainToRatio(r.rect, r.ratio, r.handle), r.result);
    }

    const struct {
        QRectF rect;
        QSizeF bounds;
        QRectF result;
    } clamps[] = {
        { { -5, -5, 5, 5 }, { 100, 100 }, { 0, 0, 10, 10 } },
        { { 95, 0, 20, 20 }, { 100, 100 }, { 90, 0, 10, 20 } },
        { { 0, 95, 20, 20 }, { 100, 100 }, { 0, 90, 20, 10 } },
        { { 20, 20, 50, 50 }, { 100, 100 }, { 20, 20, 50, 50 } },
        { { 0, 0, 50, 50 }, { 6, 100 }, { -4, 0, 10, 50 } },
    };
    for (const auto& c : clamps) {
        SCOPED_TRACE(testing::Message() << c.rect.x() << "," << c.rect.y());
        expectRect(crop::clampToBounds(c.rect, c.bounds), c.result);
    }
}

TEST(CropGeometry, RatioFor)
{
    const struct {
        const char* key;
        QSizeF image;
        double ratio;
    } cases[] = {
        { "free", { 1920, 1080 }, 0 },
        { "original", { 1920, 1080 }, 16.0 / 9 },
        { "original", { 1920, 0 }, 0 },
        { "16:9", { 10, 10 }, 16.0 / 9 },
        { "1:1", { 10, 10 }, 1 },
        { "4:3", { 10, 10 }, 4.0 / 3 },
        { "4:0", { 10, 10 }, 0 },
        { "-4:3", { 10, 10 }, 0 },
        { "x:3", { 10, 10 }, 0 },
        { "4:3:1", { 10, 10 }, 0 },
        { "", { 10, 10 }, 0 },
        { "Free", { 10, 10 }, 0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(crop::ratioFor(QString::fromLatin1(c.key), c.image), c.ratio) << c.key;
}
