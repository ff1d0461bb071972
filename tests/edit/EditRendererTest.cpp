#include "edit/EditDocument.h"
#include "edit/EditRenderer.h"

#include "annotate/AnnotationManager.h"
#include "annotate/RenderContext.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace kivrel;
using namespace kivrel::edit;

namespace {

BackgroundSettings colourBackground(const char* colour, double padding, double corner, double shadow)
{
    BackgroundSettings s;
    s.type = BackgroundType::Color;
    s.color = QString::fromLatin1(colour);
    s.padding = padding;
    s.cornerRadius = corner;
    s.shadowSize = shadow;
    return s;
}

// The image written as PNG and read back, as a user's viewer would see it.
QImage throughPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool sameRegion(const QImage& image, QPoint at, const QImage& part)
{
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            if (image.pixel(at.x() + x, at.y() + y) != part.pixel(x, y))
                return false;
        }
    }
    return true;
}

int gray(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y));
}

// A Gaussian of standard deviation `sigma` written out directly, edges clamped.
QImage directGaussian(const QImage& source, double sigma)
{
    const int reach = int(std::ceil(4 * sigma));
    std::vector<double> weights;
    double total = 0;
    for (int i = -reach; i <= reach; ++i) {
        weights.push_back(std::exp(-(i * i) / (2 * sigma * sigma)));
        total += weights.back();
    }
    for (double& w : weights)
        w /= total;
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const bool horizontal : { true, false }) {
        QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                double sums[4] = { 0, 0, 0, 0 };
                for (int i = -reach; i <= reach; ++i) {
                    const int sx = horizontal ? std::clamp(x + i, 0, image.width() - 1) : x;
                    const int sy = horizontal ? y : std::clamp(y + i, 0, image.height() - 1);
                    const QRgb p = reinterpret_cast<const QRgb*>(image.constScanLine(sy))[sx];
                    for (int c = 0; c < 4; ++c)
                        sums[c] += weights[size_t(i + reach)] * ((p >> (8 * c)) & 0xFF);
                }
                QRgb value = 0;
                for (int c = 0; c < 4; ++c)
                    value |= QRgb(std::lround(sums[c])) << (8 * c);
                reinterpret_cast<QRgb*>(out.scanLine(y))[x] = value;
            }
        }
        image = out;
    }
    return image;
}

} // namespace

TEST(EditRenderer, ColourBackgroundAroundTheUnchangedImage)
{
    EditDocument document;
    EXPECT_TRUE(EditRenderer::render(document, {}, nullptr).isNull());

    document.base = test::noiseImage(1000, 500);
    document.background = colourBackground("#FFFFFF", 40, 0, 0);
    const QImage out = throughPng(EditRenderer::render(document, {}, nullptr));
    ASSERT_EQ(out.size(), QSize(1800, 900));
    EXPECT_TRUE(sameRegion(out, QPoint(400, 200), document.base));
    for (const QPoint p :
        { QPoint(0, 0), QPoint(399, 450), QPoint(1400, 700), QPoint(1799, 899), QPoint(900, 199) })
        EXPECT_EQ(out.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();

    // Without a background: the content only, transparent between the pieces.
    document.background = BackgroundSettings();
    document.layers.append(EditLayer { 1, test::filledImage(100, 100, Qt::blue), QPointF(1100, 0), 1 });
    const QImage plain = EditRenderer::render(document, {}, nullptr);
    ASSERT_EQ(plain.size(), QSize(1200, 500));
    EXPECT_TRUE(sameRegion(plain, QPoint(0, 0), document.base));
    EXPECT_EQ(plain.pixel(1050, 50), 0u);
    EXPECT_EQ(plain.pixel(1150, 50), qRgb(0, 0, 255));
    EXPECT_EQ(plain.pixel(1150, 150), 0u);
}

TEST(EditRenderer, RoundedPiecesSeamsAndShadows)
{
    // A half-transparent picture shows whether a shadow falls on it.
    EditDocument document;
    document.base = test::filledImage(400, 200, QColor(0, 0, 255, 128));
    document.background = colourBackground("#FFFFFF", 10, 10, 0);
    QImage out = EditRenderer::render(document, {}, nullptr);
    ASSERT_EQ(out.size(), QSize(600, 300));
    const QPoint at(100, 50); // where the picture lies
    const QRgb inside = out.pixel(at + QPoint(200, 100));
    EXPECT_NE(inside, qRgb(255, 255, 255));
    for (const QPoint corner : { QPoint(1, 1), QPoint(398, 1), QPoint(1, 198), QPoint(398, 198) })
        EXPECT_EQ(out.pixel(at + corner), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();
    EXPECT_EQ(out.pixel(at + QPoint(30, 30)), inside);

    // A strong shadow: darker below the picture, none on the picture itself.
    document.background.shadowSize = 15;
    out = EditRenderer::render(document, {}, nullptr);
    EXPECT_LT(gray(out, 300, 50 + 200 + 8), 250);
    EXPECT_EQ(out.pixel(at + QPoint(200, 100)), inside);
    EXPECT_EQ(out.pixel(at + QPoint(200, 190)), inside);

    // Two pieces stacked without a gap: one outline, square at the seam.
    document.background.shadowSize = 0;
    document.base = test::filledImage(400, 200, Qt::blue);
    document.pieces = { QRectF(0, 0, 400, 100), QRectF(0, 100, 400, 100) };
    out = EditRenderer::render(document, {}, nullptr);
    EXPECT_EQ(EditRenderer::piecePaths(computeLayout(document)).size(), 1);
    EXPECT_EQ(out.pixel(at + QPoint(0, 99)), qRgb(0, 0, 255));
    EXPECT_EQ(out.pixel(at + QPoint(0, 100)), qRgb(0, 0, 255));
    EXPECT_EQ(out.pixel(at + QPoint(1, 1)), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(at + QPoint(1, 198)), qRgb(255, 255, 255));

    // Pieces apart keep their own corners; where they touch they stay square.
    document.pieces = { QRectF(0, 0, 200, 100), QRectF(200, 100, 200, 100) };
    out = EditRenderer::render(document, {}, nullptr);
    EXPECT_EQ(out.pixel(at + QPoint(1, 98)), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(at + QPoint(199, 99)), qRgb(0, 0, 255)); // square: touches the other piece
    EXPECT_EQ(out.pixel(at + QPoint(300, 50)), qRgb(255, 255, 255)); // not a piece

    const QPainterPath plain
        = EditRenderer::piecePath(QRectF(0, 0, 100, 40), 0.005, false, false, false, false);
    EXPECT_TRUE(plain.contains(QPointF(0.5, 0.5)));
    const QPainterPath round
        = EditRenderer::piecePath(QRectF(0, 0, 100, 40), 500, false, false, false, false);
    EXPECT_FALSE(round.contains(QPointF(3, 3))); // outside a 20 radius, inside a 10 one
    EXPECT_TRUE(round.contains(QPointF(10, 20)));
    EXPECT_EQ(round.boundingRect(), QRectF(0, 0, 100, 40));
    const QPainterPath square = EditRenderer::piecePath(QRectF(0, 0, 100, 40), 500, true, false, false, true);
    EXPECT_TRUE(square.contains(QPointF(0.5, 0.5)));
    EXPECT_TRUE(square.contains(QPointF(99.5, 39.5)));
    EXPECT_FALSE(square.contains(QPointF(99.5, 0.5)));
}

TEST(EditRenderer, BackgroundFills)
{
    const QRectF rect(0, 0, 64, 48);
    const auto fill = [&](const BackgroundSettings& s, const QImage& photo, const QImage& blurSource) {
        QImage out(64, 48, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        EditRenderer::paintBackgroundFill(painter, rect, s, photo, blurSource, QImage());
        return out;
    };
    BackgroundSettings s;
    s.type = BackgroundType::Image;
    QImage dark = test::filledImage(64, 48, QColor(0x1E, 0x1E, 0x1E));
    EXPECT_EQ(fill(s, QImage(), QImage()), dark);
    s.type = BackgroundType::Blurred;
    EXPECT_EQ(fill(s, QImage(), QImage()), dark);
    s.type = BackgroundType::Generated;
    EXPECT_EQ(fill(s, QImage(), QImage()), dark);
    s.type = BackgroundType::Transparent;
    EXPECT_EQ(fill(s, test::noiseImage(64, 48), QImage()), test::filledImage(64, 48, Qt::transparent));

    // Unblurred: the photo at full resolution. Blurred: a smooth thumbnail.
    const QImage photo = test::noiseImage(64, 48);
    s.type = BackgroundType::Image;
    EXPECT_EQ(fill(s, photo, QImage()), photo);
    s.bgBlur = 6;
    const QImage soft = fill(s, photo, QImage());
    EXPECT_NE(soft, photo);
    EXPECT_LT(std::abs(gray(soft, 30, 20) - gray(soft, 31, 20)), 12);
    // Covering: a wide photo is cut to the middle, not squeezed.
    s.bgBlur = 0;
    QImage wide = test::filledImage(128, 48, Qt::red);
    {
        QPainter painter(&wide);
        painter.fillRect(32, 0, 64, 48, Qt::green);
    }
    EXPECT_EQ(fill(s, wide, QImage()), test::filledImage(64, 48, Qt::green));

    double scale = 0;
    const QImage thumb = blurredThumbnail(test::noiseImage(1000, 500), 10, 320, &scale);
    EXPECT_EQ(thumb.size(), QSize(320, 160));
    EXPECT_DOUBLE_EQ(scale, 0.32);
    EXPECT_TRUE(blurredThumbnail(QImage(), 10, 320, &scale).isNull());
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(blurredThumbnail(test::noiseImage(1, 65535), 10, 320, &scale).size(), QSize(1, 320));
}

// The output never shows the selection frame, handles or hover glow of the
// document it was given.
TEST(EditRenderer, SelectedShapeRendersWithoutHandles)
{
    EditDocument document;
    document.base = test::filledImage(300, 200, Qt::white);
    document.background = colourBackground("#336699", 10, 5, 10);
    AnnotationManager annotations;
    annotations.rebuildFrom(
        QStringLiteral(R"([{"type":"rect","x":50,"y":40,"w":150,"h":100,"color":"#FF0000"},
        {"type":"mosaic","x":20,"y":150,"w":80,"h":40,"mosaicMode":"blur","mosaicIntensity":10}])"));
    ASSERT_EQ(annotations.shapes.size(), 2u);
    const QImage clean = EditRenderer::render(document, {}, &annotations);
    annotations.activateShape(annotations.shapes.front().get());
    annotations.setHoverShape(annotations.shapes.back().get());
    const QImage selected = EditRenderer::render(document, {}, &annotations);
    EXPECT_EQ(selected, clean);
    const EditLayout layout = computeLayout(document);
    const QPoint origin = (-layout.canvasRect.topLeft()).toPoint();
    EXPECT_EQ(clean.pixelColor(origin + QPoint(50, 90)).red(), 255); // the rectangle is drawn
    EXPECT_LT(clean.pixelColor(origin + QPoint(50, 90)).green(), 100);

    // Painting the manager itself does show them.
    QImage direct(layout.outputSize(), QImage::Format_ARGB32_Premultiplied);
    direct.fill(Qt::transparent);
    QPainter painter(&direct);
    painter.translate(-layout.canvasRect.topLeft());
    EditRenderer::paint(painter, document, layout, {}, &annotations, EditRenderer::Options {});
    painter.end();
    EXPECT_NE(direct, clean);
}

TEST(EditRenderer, SizeBounds)
{
    // A tall stitch renders; the edges of the picture arrive.
    EditDocument tall;
    tall.base = QImage(1920, 60000, QImage::Format_Grayscale8);
    ASSERT_FALSE(tall.base.isNull());
    tall.base.fill(200);
    tall.base.setPixel(1919, 59999, qRgb(10, 10, 10));
    QImage out = EditRenderer::render(tall, {}, nullptr);
    ASSERT_EQ(out.size(), QSize(1920, 60000));
    EXPECT_EQ(out.pixel(0, 0), qRgb(200, 200, 200));
    EXPECT_EQ(out.pixel(1919, 59999), qRgb(10, 10, 10));
    out = QImage();

    // A 4K picture on a 1000:1 canvas is refused with its reason.
    EditDocument wide;
    wide.base = QImage(3840, 2160, QImage::Format_Mono);
    wide.background = colourBackground("#FFFFFF", 40, 27, 15);
    wide.background.aspectRatio = QStringLiteral("100:0.1");
    EXPECT_TRUE(EditRenderer::render(wide, {}, nullptr).isNull());
    EXPECT_EQ(computeLayout(wide).outputLimit(), OutputLimit::SideTooLong);

    // The smallest picture renders with every decoration.
    EditDocument tiny;
    tiny.base = test::filledImage(1, 1, Qt::red);
    tiny.background = colourBackground("#FFFFFF", 40, 27, 15);
    tiny.background.aspectRatio = QStringLiteral("16:9");
    AnnotationManager annotations;
    annotations.rebuildFrom(QStringLiteral(R"([{"type":"mosaic","x":0,"y":0,"w":1,"h":1}])"));
    const QImage small = EditRenderer::render(tiny, {}, &annotations);
    EXPECT_EQ(small.size(), computeLayout(tiny).outputSize());

    // A layer at a damaged position: no render, and a view still paints.
    tiny.layers.append(EditLayer { 1, test::filledImage(4, 4, Qt::blue), QPointF(qQNaN(), 1e300), 1 });
    EXPECT_TRUE(EditRenderer::render(tiny, {}, &annotations).isNull());
    QImage view(50, 50, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::transparent);
    QPainter painter(&view);
    EditRenderer::paint(painter, tiny, computeLayout(tiny), {}, &annotations, EditRenderer::Options {});
}

TEST(EditRenderer, GaussianBlurMatchesADirectGaussian)
{
    QImage image(48, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.fillRect(10, 8, 20, 14, Qt::black);
        painter.fillRect(30, 20, 10, 10, QColor(255, 0, 0, 128));
    }
    // Radii whose three boxes have very nearly the Gaussian's variance.
    for (const double radius : { 1.5, 2.5, 3.5 }) {
        SCOPED_TRACE(radius);
        const QImage boxes = gaussianBlur(image, radius);
        const QImage exact = directGaussian(image, radius);
        ASSERT_EQ(boxes.format(), QImage::Format_ARGB32_Premultiplied);
        int worst = 0;
        double total = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb a = boxes.pixel(x, y);
                const QRgb b = exact.pixel(x, y);
                for (const int shift : { 0, 8, 16, 24 }) {
                    const int difference = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
                    worst = std::max(worst, difference);
                    total += difference;
                }
            }
        }
        EXPECT_LE(worst, 16);
        EXPECT_LE(total / (image.width() * image.height() * 4), 1.5);
        EXPECT_NE(boxes, image);
    }
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(gaussianBlur(straight, 0.3), image);
    EXPECT_EQ(gaussianBlur(straight, std::nan("")), image);
    EXPECT_TRUE(gaussianBlur(QImage(), 5).isNull());
    EXPECT_EQ(gaussianBlur(image, 1e12).size(), image.size());
    // A flat picture stays flat whatever the radius.
    EXPECT_EQ(gaussianBlur(test::filledImage(9, 7, Qt::red), 3), test::filledImage(9, 7, Qt::red));
}

TEST(EditRenderer, ShadowCache)
{
    QImage out(400, 400, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QImage untouched = out;
    {
        QPainter painter(&out);
        const QList<QPainterPath> paths { EditRenderer::piecePath(QRectF(50, 50, 100, 100), 10, 0, 0, 0, 0) };
        for (const double size : { 0.0, -3.0 }) {
            EditRenderer::paintBoxShadows(painter, QRectF(0, 0, 400, 400), size, paths);
            EXPECT_FALSE(painter.hasClipping());
            EXPECT_EQ(painter.opacity(), 1.0);
        }
    }
    EXPECT_EQ(out, untouched);

    EditRenderer::clearShadowCache();
    QPainter painter(&out);
    const auto paintSize = [&](int width) {
        const QPainterPath path = EditRenderer::piecePath(QRectF(10, 10, width, 80), 12, 0, 0, 0, 0);
        EditRenderer::paintBoxShadows(painter, QRectF(0, 0, 400, 400), 20, { path });
    };
    for (int i = 0; i < EditRenderer::kShadowCacheLimit; ++i)
        paintSize(40 + i);
    EXPECT_EQ(EditRenderer::shadowCacheSize(), EditRenderer::kShadowCacheLimit);
    paintSize(40); // a hit, also at another position
    EXPECT_EQ(EditRenderer::shadowCacheSize(), EditRenderer::kShadowCacheLimit);
    paintSize(300);
    EXPECT_EQ(EditRenderer::shadowCacheSize(), 1);
}

// The exporter paints shadows on pool threads while the editor paints on the
// GUI thread: both get the pictures a lone thread gets. Build with
// -fsanitize=thread to have ThreadSanitizer check the cache's locking.
TEST(EditRenderer, ShadowsFromSeveralThreads)
{
    const QImage photo = test::noiseImage(300, 200);
    const auto picture = [&photo](int round) {
        QImage out(240, 160, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::white);
        QPainter painter(&out);
        const QRectF piece(20, 20, 120 + round % 40, 100);
        const QList<QPainterPath> paths { EditRenderer::piecePath(piece, 9, false, false, false, false) };
        EditRenderer::paintBoxShadows(painter, out.rect(), 10 + round % 3, paths);
        BackgroundSettings s;
        s.type = BackgroundType::Blurred;
        s.bgBlur = 3 + round % 2;
        EditRenderer::paintBackgroundFill(painter, QRectF(150, 0, 90, 60), s, {}, photo, {});
        return out;
    };
    constexpr int kRounds = 120;
    std::vector<QImage> expected;
    for (int round = 0; round < kRounds; ++round)
        expected.push_back(picture(round));
    std::atomic<int> mismatches = 0;
    const auto work = [&](int first) {
        for (int i = 0; i < kRounds; ++i) {
            const int round = (first + i) % kRounds;
            if (picture(round) != expected[size_t(round)])
                ++mismatches;
        }
    };
    std::thread other(work, kRounds / 2);
    work(0);
    other.join();
    EXPECT_EQ(mismatches.load(), 0);
}
