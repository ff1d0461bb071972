#include "HistoryTestSupport.h"

#include "annotate/erase/EraseSource.h"
#include "history/ExportService.h"

#include <QPainter>

using namespace kivrel;
using kivrel::test::filledImage;

namespace {

// Stands in for the annotation manager: draws known shapes in logical
// pixels of the source image and records what the renderer handed it.
class BoxPainter : public OutputAnnotations {
public:
    QList<QRectF> boxes;                 // filled red, logical pixels
    QList<EraseRegion> erase;            // handed out as smart-erase regions
    QRect pasteErased;                   // device rect of the erased image to paint back
    mutable OutputPaintContext seen;
    mutable QTransform transform;
    mutable QList<EraseRegion> eraseApplied;
    mutable double askedRatio = 0;

    bool isEmpty() const override { return boxes.isEmpty() && erase.isEmpty(); }
    QList<EraseRegion> eraseRegions(double ratio, QPoint offset) const override
    {
        askedRatio = ratio;
        QList<EraseRegion> shifted = erase;
        for (EraseRegion& region : shifted)
            region.rect.translate(offset);
        return shifted;
    }
    void paint(QPainter& painter, const OutputPaintContext& context) const override
    {
        seen = context;
        transform = painter.worldTransform();
        eraseApplied = context.erase ? context.erase->regions() : QList<EraseRegion>();
        if (!pasteErased.isNull() && context.erase) {
            const double r = context.source->devicePixelRatio();
            QImage erased = context.erase->image().copy(pasteErased);
            erased.setDevicePixelRatio(r);
            painter.drawImage(QPointF(pasteErased.x() / r, pasteErased.y() / r), erased);
        }
        for (const QRectF& box : boxes)
            painter.fillRect(box, Qt::red);
    }
};

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

using HistoryOutput = kivrel::test::HistoryFolder;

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
        {&twice, {10.3, 10.3, 20, 20}, QRect(QPoint(21, 21), QPoint(60, 60))},
        {&twice, {0.25, 0, 1, 1}, QRect(1, 0, 2, 2)},
        {&twice, {30, 30, -20, -10}, QRect(QPoint(20, 40), QPoint(59, 59))}, // drawn the other way round
        {&twice, {90, 40, 50, 50}, QRect(QPoint(180, 80), QPoint(199, 99))}, // clipped
        {&once, {300, 300, 10, 10}, QRect()},
        {&once, {10, 10, 0, 5}, QRect()},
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
    BoxPainter empty;
    const QImage out = ExportService::renderSelection(image, QRectF(10, 10, 30, 20), &empty);
    EXPECT_EQ(out.size(), QSize(60, 40));
    EXPECT_EQ(out.devicePixelRatio(), 2.0);
    EXPECT_EQ(out.deviceIndependentSize(), QSizeF(30, 20));
    EXPECT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(out.pixel(5, 5), qRgb(10, 20, 30));
    EXPECT_TRUE(empty.transform.isIdentity()); // no shapes: not painted at all
}

TEST(ExportService, AnnotationsAreDrawnAtDeviceRatioTwo)
{
    QImage image = filledImage(200, 200, Qt::white, 2.0); // 100 x 100 logical
    BoxPainter painter;
    painter.boxes = {QRectF(20, 20, 10, 10), QRectF(48, 10, 1, 40)};
    const QRectF selection(10, 10, 40, 40);
    const QImage out = ExportService::renderSelection(image, selection, &painter);
    ASSERT_EQ(out.size(), QSize(80, 80));
    EXPECT_EQ(out.devicePixelRatio(), 2.0);
    // The box at logical (20, 20, 10, 10) covers device pixels 20..39 of the output.
    EXPECT_TRUE(isRed(out.pixel(20, 20)));
    EXPECT_TRUE(isRed(out.pixel(39, 39)));
    EXPECT_FALSE(isRed(out.pixel(19, 19)));
    EXPECT_FALSE(isRed(out.pixel(40, 40)));
    // A one-logical-pixel line is two device pixels wide.
    EXPECT_TRUE(isRed(out.pixel(76, 50)));
    EXPECT_TRUE(isRed(out.pixel(77, 50)));
    EXPECT_FALSE(isRed(out.pixel(75, 50)));
    EXPECT_FALSE(isRed(out.pixel(78, 50)));

    EXPECT_EQ(painter.seen.canvasRect, selection);
    ASSERT_NE(painter.seen.source, nullptr);
    EXPECT_EQ(painter.seen.source->size(), QSize(200, 200));
    EXPECT_EQ(painter.transform.m11(), 2.0);
    EXPECT_EQ(painter.askedRatio, 2.0);
}

TEST(ExportService, SmartEraseSeesTheWholeSourceImage)
{
    // A red mark across the selection's left edge on a green ground: the
    // erase fills it from pixels on both sides, inside and outside.
    QImage image = filledImage(200, 200, QColor(0, 160, 0), 2.0);
    for (int y = 60; y < 80; ++y)
        for (int x = 30; x < 50; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    BoxPainter painter;
    painter.erase = {EraseRegion{QRect(26, 56, 28, 28), EraseSolver::Smooth}};
    painter.pasteErased = QRect(26, 56, 28, 28);
    const QImage out = ExportService::renderSelection(image, QRectF(20, 20, 50, 50), &painter);
    ASSERT_EQ(painter.eraseApplied.size(), 1);
    EXPECT_EQ(painter.eraseApplied.first().rect, QRect(26, 56, 28, 28));
    const QColor filled = out.pixelColor(4, 30); // source pixel (44, 70)
    EXPECT_LT(filled.red(), 60);
    EXPECT_GT(filled.green(), 120);
}

TEST_F(HistoryOutput, HistoryOutputPrefersTheEditedImage)
{
    const QImage image = filledImage(100, 80, Qt::white, 2.0);
    HistoryRecord record;
    record.rect = QRectF(0, 0, 0, 0); // no selection: the whole image
    record.annotations = QStringLiteral("[{\"box\":true}]");
    record.seqCounter = QStringLiteral("{\"n\":2}");
    const HistoryRecord stored = history().add(record, image, QImage());

    QString seenJson;
    QString seenCounters;
    const OutputAnnotationsLoader loader = [&](const QString& json, const QString& counters) {
        seenJson = json;
        seenCounters = counters;
        auto painter = std::make_unique<BoxPainter>();
        painter->boxes = {QRectF(0, 0, 5, 5)};
        return std::unique_ptr<OutputAnnotations>(std::move(painter));
    };
    const QImage whole = renderHistoryOutput(history(), stored, loader);
    EXPECT_EQ(whole.size(), QSize(100, 80));
    EXPECT_EQ(whole.devicePixelRatio(), 2.0);
    EXPECT_TRUE(isRed(whole.pixel(9, 9)));
    EXPECT_FALSE(isRed(whole.pixel(10, 10)));
    EXPECT_EQ(seenJson, record.annotations);
    EXPECT_EQ(seenCounters, record.seqCounter);

    ASSERT_TRUE(history().saveEdited(stored.id, filledImage(30, 30, Qt::blue)));
    const HistoryRecord edited = history().readIndex().first();
    const QImage output = renderHistoryOutput(history(), edited, loader);
    EXPECT_EQ(output.size(), QSize(30, 30));
    EXPECT_EQ(output.pixel(15, 15), qRgb(0, 0, 255));

    HistoryRecord missing = stored;
    missing.imageFile = QStringLiteral("gone.png");
    EXPECT_TRUE(renderHistoryOutput(history(), missing).isNull());
}

TEST(OutputOptions, ScalingToOneX)
{
    const struct {
        QSize size;
        double ratio;
        QSize expected;
    } cases[] = {{{3, 3}, 2.0, {2, 2}}, {{1, 1}, 3.0, {1, 1}}, {{40, 30}, 1.0, {40, 30}}, {{300, 200}, 1.5, {200, 133}}};
    for (const auto& c : cases) {
        const QImage out = applyOutputOptions(filledImage(c.size.width(), c.size.height(), Qt::red, c.ratio), {true, false});
        EXPECT_EQ(out.size(), c.expected);
        EXPECT_EQ(out.devicePixelRatio(), c.ratio > 1.0 ? 1.0 : c.ratio);
    }
    EXPECT_TRUE(applyOutputOptions(QImage(), {true, true}).isNull());
}

TEST(OutputOptions, BorderDarkensTheOuterRingOfDevicePixels)
{
    QImage indexed(6, 5, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(200, 200, 200)});
    indexed.fill(0);
    const QImage bordered = applyOutputOptions(indexed, {false, true});
    EXPECT_EQ(bordered.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(bordered.size(), QSize(6, 5));
    const int darkened = (200 * 191 + 127) / 255;
    for (const QPoint& p : {QPoint(0, 0), QPoint(5, 4), QPoint(3, 0), QPoint(0, 2), QPoint(5, 2)})
        EXPECT_EQ(qRed(bordered.pixel(p)), darkened) << p.x() << "," << p.y();
    EXPECT_EQ(bordered.pixel(1, 1), qRgb(200, 200, 200));
    EXPECT_EQ(bordered.pixel(4, 3), qRgb(200, 200, 200));

    const QImage retina = applyOutputOptions(filledImage(10, 10, QColor(200, 200, 200), 2.0), {false, true});
    EXPECT_EQ(retina.size(), QSize(10, 10));
    EXPECT_EQ(retina.devicePixelRatio(), 2.0);
    EXPECT_EQ(qRed(retina.pixel(0, 5)), darkened);
    EXPECT_EQ(qRed(retina.pixel(1, 5)), 200); // one device pixel, not one logical pixel

    const QImage both = applyOutputOptions(filledImage(20, 20, QColor(200, 200, 200), 2.0), {true, true});
    EXPECT_EQ(both.size(), QSize(10, 10));
    EXPECT_EQ(qRed(both.pixel(0, 5)), darkened);
    EXPECT_EQ(qRed(both.pixel(1, 5)), 200);
}
