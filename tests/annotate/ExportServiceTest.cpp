#include "annotate/AnnotationManager.h"
#include "annotate/ExportService.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace kivrel;

namespace {

QImage filledImage(int width, int height, QColor color = QColor(200, 40, 40), double ratio = 1.0)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    image.setDevicePixelRatio(ratio);
    return image;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// A document of the shapes in `json` (a JSON array of shape objects).
std::unique_ptr<AnnotationManager> document(const char* json)
{
    auto manager = std::make_unique<AnnotationManager>();
    EXPECT_TRUE(manager->rebuildFrom(QString::fromUtf8(json)));
    return manager;
}

} // namespace

TEST(ExportService, PhysicalRectTable)
{
    const QImage twice = filledImage(200, 100, Qt::white, 2.0);
    const QImage once = filledImage(200, 100);
    const struct {
        const QImage* image;
        QRectF selection;
        QRect expected;
    } cases[] = {
        { &twice, { 10.3, 10.3, 20, 20 }, QRect(QPoint(21, 21), QPoint(60, 60)) },
        { &twice, { 0.25, 0, 1, 1 }, QRect(1, 0, 2, 2) },
        { &twice, { 30, 30, -20, -10 }, QRect(QPoint(20, 40), QPoint(59, 59)) }, // drawn the other way round
        { &twice, { 90, 40, 50, 50 }, QRect(QPoint(180, 80), QPoint(199, 99)) }, // clipped
        { &once, { 300, 300, 10, 10 }, QRect() },
        { &once, { 10, 10, 0, 5 }, QRect() },
    };
    for (const auto& c : cases) {
        const QRect rect = ExportService::physicalRect(*c.image, c.selection);
        if (c.expected.isNull())
            EXPECT_TRUE(rect.isEmpty());
        else
            EXPECT_EQ(rect, c.expected);
    }
}

TEST(ExportService, PlainCutOutKeepsRatioAndLogicalSize)
{
    EXPECT_TRUE(ExportService::renderSelection(QImage(), QRectF(0, 0, 5, 5), nullptr).isNull());
    const QImage image = filledImage(200, 100, QColor(10, 20, 30), 2.0);
    EXPECT_TRUE(ExportService::renderSelection(image, QRectF(0, 0, 0, 5), nullptr).isNull());
    EXPECT_TRUE(ExportService::renderSelection(image, QRectF(500, 0, 5, 5), nullptr).isNull());
    const AnnotationManager empty;
    const QImage out = ExportService::renderSelection(image, QRectF(10, 10, 30, 20), &empty);
    EXPECT_EQ(out.size(), QSize(60, 40));
    EXPECT_EQ(out.devicePixelRatio(), 2.0);
    EXPECT_EQ(out.deviceIndependentSize(), QSizeF(30, 20));
    EXPECT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(out.pixel(5, 5), qRgb(10, 20, 30));
}

TEST(ExportService, ShapesAreDrawnAtDeviceRatioTwo)
{
    // 100 x 100 logical: black left of x = 55, white from there on.
    QImage image = filledImage(200, 200, Qt::white, 2.0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 110; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    const auto shapes = document(
        R"([{"type":"rect","x":20,"y":20,"w":10,"h":10,"color":"#FF0000","thickness":2},)"
        R"({"type":"mosaic","x":50,"y":20,"w":20,"h":20,"mosaicMode":"mosaic","mosaicIntensity":10}])");
    const QRectF selection(10, 10, 70, 40);
    const QImage out = ExportService::renderSelection(image, selection, shapes.get());
    ASSERT_EQ(out.size(), QSize(140, 80));
    EXPECT_EQ(out.devicePixelRatio(), 2.0);
    // The rectangle's left edge at logical x = 20 lies on device column 20 of
    // the output, its right edge on column 40; a 2-pixel stroke is 4 wide.
    EXPECT_TRUE(isRed(out.pixel(20, 30)));
    EXPECT_TRUE(isRed(out.pixel(40, 30)));
    EXPECT_FALSE(isRed(out.pixel(16, 30)));
    EXPECT_FALSE(isRed(out.pixel(30, 30)));
    EXPECT_FALSE(isRed(out.pixel(44, 30)));
    // The mosaic's cells are 20 device pixels, counted from the source
    // image's corner: the one over device columns 100..119 straddles the
    // black and white halves and turns grey, the next one stays white.
    const QRgb straddling = out.pixel(100 - 20 + 5, 40);
    EXPECT_GT(qRed(straddling), 100);
    EXPECT_LT(qRed(straddling), 160);
    EXPECT_EQ(out.pixel(120 - 20 + 5, 40), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(100 - 20 - 5, 40), qRgb(0, 0, 0)); // beside the mosaic
}

// A picture large enough for large-picture memory renders the same from an
// opaque, a premultiplied and a straight-alpha image: the same pixels, the
// mosaic read from the unmarked picture, and the resolution and texts kept.
TEST(ExportService, LargePicturesRenderAlikeFromEveryFormat)
{
    QImage straight(2400, 1400, QImage::Format_ARGB32);
    for (int y = 0; y < straight.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(straight.scanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            line[x] = qRgb(x % 256, (x / 7 + y) % 256, y % 256);
    }
    straight.setDevicePixelRatio(2.0);
    straight.setDotsPerMeterX(7559);
    straight.setDotsPerMeterY(7559);
    straight.setText(QStringLiteral("Source"), QStringLiteral("Kivrel"));
    const auto shapes = document(
        R"([{"type":"rect","x":20,"y":20,"w":300,"h":100,"color":"#FF0000","thickness":4},)"
        R"({"type":"mosaic","x":100,"y":40,"w":200,"h":200,"mosaicMode":"mosaic","mosaicIntensity":10}])");
    for (const QRectF& selection : { QRectF(0, 0, 1200, 700), QRectF(10, 30, 1000, 600) }) {
        const QImage expected = ExportService::renderSelection(straight, selection, shapes.get());
        for (const QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
            const QImage source = straight.convertToFormat(format);
            const QImage out = ExportService::renderSelection(source, selection, shapes.get());
            EXPECT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(out.devicePixelRatio(), 2.0);
            EXPECT_TRUE(out == expected) << "format " << int(format);
            EXPECT_EQ(out.dotsPerMeterX(), 7559);
            EXPECT_EQ(out.text(QStringLiteral("Source")), QStringLiteral("Kivrel"));
            // The source is left as it was.
            EXPECT_TRUE(source == straight.convertToFormat(format));
        }
    }
}

// A picture the caller gives up renders as one it keeps. Shapes drawn from
// their own state alone go onto the picture itself; any shape that reads the
// picture under it, a cut-out or a picture to convert takes the copy.
TEST(ExportService, GivenUpPictureRendersAsAKeptOne)
{
    QImage source(600, 400, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            line[x] = qRgb((x * 3) % 256, (x + 2 * y) % 256, y % 256);
    }
    source.setDevicePixelRatio(2.0);
    const char* plain
        = R"([{"type":"rect","x":20,"y":20,"w":100,"h":60,"color":"#FF0000","thickness":4},)"
          R"({"type":"circle","startX":150,"startY":40,"endX":260,"endY":150,"color":"#0A84FF"},)"
          R"({"type":"line","x1":10,"y1":190,"x2":290,"y2":20,"color":"#34C759","thickness":3}])";
    const struct {
        const char* name;
        const char* shapes;
        QRectF selection;
        QImage::Format format;
        bool drawnInPlace;
    } cases[] = {
        { "plain shapes on the whole picture", plain, QRectF(0, 0, 300, 200),
            QImage::Format_ARGB32_Premultiplied, true },
        { "a cut-out", plain, QRectF(10, 10, 200, 150), QImage::Format_ARGB32_Premultiplied, false },
        { "an opaque picture", plain, QRectF(0, 0, 300, 200), QImage::Format_RGB32, false },
        { "a mosaic",
            R"([{"type":"mosaic","x":40,"y":40,"w":120,"h":80,"mosaicMode":"mosaic","mosaicIntensity":10}])",
            QRectF(0, 0, 300, 200), QImage::Format_ARGB32_Premultiplied, false },
        { "a magnifier",
            R"([{"type":"magnifier","ax":20,"ay":20,"bx":80,"by":80,"isRound":true,"zoom":3,"offX":120,"offY":40,"hasOffset":true}])",
            QRectF(0, 0, 300, 200), QImage::Format_ARGB32_Premultiplied, false },
        { "a smart erase box",
            R"([{"type":"smart_erase","x":30,"y":30,"w":40,"h":30,"eraseSolver":"smooth"}])",
            QRectF(0, 0, 300, 200), QImage::Format_ARGB32_Premultiplied, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shapes = document(c.shapes);
        const QImage picture = source.convertToFormat(c.format);
        const QImage expected = ExportService::renderSelection(picture, c.selection, shapes.get());
        QImage given = picture.copy();
        const uchar* givenPixels = given.constBits();
        const QImage out = ExportService::renderSelection(std::move(given), c.selection, shapes.get());
        EXPECT_TRUE(out == expected);
        EXPECT_EQ(out.devicePixelRatio(), 2.0);
        EXPECT_EQ(out.constBits() == givenPixels, c.drawnInPlace);
    }
}

TEST(ExportService, SmartEraseSeesTheWholeSourceImage)
{
    // A red mark across the selection's left edge on a green ground: the
    // erase fills it from pixels on both sides, inside and outside.
    QImage image = filledImage(200, 200, QColor(0, 160, 0), 2.0);
    for (int y = 60; y < 80; ++y)
        for (int x = 30; x < 50; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    const auto shapes
        = document(R"([{"type":"smart_erase","x":13,"y":28,"w":14,"h":14,"eraseSolver":"smooth"}])");
    const QImage out = ExportService::renderSelection(image, QRectF(20, 20, 50, 50), shapes.get());
    const QColor filled = out.pixelColor(4, 30); // source pixel (44, 70)
    EXPECT_LT(filled.red(), 60);
    EXPECT_GT(filled.green(), 120);
}

TEST(OutputOptions, ScalingToOneX)
{
    const struct {
        QSize size;
        double ratio;
        QSize expected;
    } cases[] = { { { 3, 3 }, 2.0, { 2, 2 } }, { { 1, 1 }, 3.0, { 1, 1 } }, { { 40, 30 }, 1.0, { 40, 30 } },
        { { 300, 200 }, 1.5, { 200, 133 } } };
    for (const auto& c : cases) {
        const QImage out = applyOutputOptions(
            filledImage(c.size.width(), c.size.height(), Qt::red, c.ratio), { true, false });
        EXPECT_EQ(out.size(), c.expected);
        EXPECT_EQ(out.devicePixelRatio(), c.ratio > 1.0 ? 1.0 : c.ratio);
    }
    EXPECT_TRUE(applyOutputOptions(QImage(), { true, true }).isNull());
}

TEST(OutputOptions, BorderDarkensTheOuterRingOfDevicePixels)
{
    QImage indexed(6, 5, QImage::Format_Indexed8);
    indexed.setColorTable({ qRgb(200, 200, 200) });
    indexed.fill(0);
    const QImage bordered = applyOutputOptions(indexed, { false, true });
    EXPECT_EQ(bordered.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(bordered.size(), QSize(6, 5));
    const int darkened = (200 * 191 + 127) / 255;
    for (const QPoint& p : { QPoint(0, 0), QPoint(5, 4), QPoint(3, 0), QPoint(0, 2), QPoint(5, 2) })
        EXPECT_EQ(qRed(bordered.pixel(p)), darkened) << p.x() << "," << p.y();
    EXPECT_EQ(bordered.pixel(1, 1), qRgb(200, 200, 200));
    EXPECT_EQ(bordered.pixel(4, 3), qRgb(200, 200, 200));

    const QImage retina
        = applyOutputOptions(filledImage(10, 10, QColor(200, 200, 200), 2.0), { false, true });
    EXPECT_EQ(retina.size(), QSize(10, 10));
    EXPECT_EQ(retina.devicePixelRatio(), 2.0);
    EXPECT_EQ(qRed(retina.pixel(0, 5)), darkened);
    EXPECT_EQ(qRed(retina.pixel(1, 5)), 200); // one device pixel, not one logical pixel

    const QImage both = applyOutputOptions(filledImage(20, 20, QColor(200, 200, 200), 2.0), { true, true });
    EXPECT_EQ(both.size(), QSize(10, 10));
    EXPECT_EQ(qRed(both.pixel(0, 5)), darkened);
    EXPECT_EQ(qRed(both.pixel(1, 5)), 200);
}
