#include "edit/EditDocument.h"

#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kivrel::edit;
namespace test = kivrel::test;

namespace {

BackgroundSettings colour(
    double padding, const char* ratio = "auto", BackgroundPosition position = BackgroundPosition::Center)
{
    BackgroundSettings s;
    s.type = BackgroundType::Color;
    s.padding = padding;
    s.aspectRatio = QString::fromLatin1(ratio);
    s.position = position;
    return s;
}

} // namespace

TEST(EditLayout, BaseCanvasInfo)
{
    struct Case {
        QSize size;
        BackgroundSettings background;
        BaseCanvasInfo expected;
    };
    BackgroundSettings custom = colour(40, "1:1", BackgroundPosition::Custom);
    custom.customFX = 1.5;
    custom.customFY = -1;
    const Case cases[] = {
        { { 1000, 500 }, colour(40), { 1800, 900, 400, 200 } },
        { { 1000, 500 }, colour(40, "1:1"), { 1800, 1800, 400, 650 } },
        { { 1000, 500 }, colour(40, "4:3"), { 1800, 1350, 400, 425 } },
        { { 500, 1000 }, colour(10), { 600, 1200, 50, 100 } },
        { { 500, 1000 }, colour(10, "4:3"), { 1600, 1200, 550, 100 } },
        { { 500, 500 }, colour(10), { 600, 600, 50, 50 } },
        // Unclamped values (held by a live panel value) are clamped where used.
        { { 1000, 500 }, custom, { 1800, 1800, 800, 0 } },
        { { 1000, 500 }, colour(40, "auto", BackgroundPosition::BottomRight), { 1800, 900, 800, 400 } },
        { { 1000, 500 }, colour(40, "auto", BackgroundPosition::Top), { 1800, 900, 400, 0 } },
        { { 1000, 500 }, colour(40, "auto", BackgroundPosition::Left), { 1800, 900, 0, 200 } },
        { { 1000, 500 }, colour(40, "auto", BackgroundPosition(42)), { 1800, 900, 400, 200 } },
        { { 0, 10 }, colour(40), { -1, -1, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.size.width() << "x" << c.size.height() << " " << c.background.aspectRatio.toStdString()
            << " " << int(c.background.position));
        const BaseCanvasInfo info = baseCanvasInfo(c.size, c.background);
        EXPECT_DOUBLE_EQ(info.canvasWidth, c.expected.canvasWidth);
        EXPECT_DOUBLE_EQ(info.canvasHeight, c.expected.canvasHeight);
        EXPECT_DOUBLE_EQ(info.imageX, c.expected.imageX);
        EXPECT_DOUBLE_EQ(info.imageY, c.expected.imageY);
    }
    for (int position = 0; position <= 9; ++position) {
        const BaseCanvasInfo info
            = baseCanvasInfo(QSize(300, 200), colour(0, "auto", BackgroundPosition(position)));
        EXPECT_EQ(info.canvasWidth, 300);
        EXPECT_EQ(info.canvasHeight, 200);
        EXPECT_EQ(info.imageX, 0);
        EXPECT_EQ(info.imageY, 0);
    }
}

TEST(EditLayout, CornerRadiusBoundBySmallerSide)
{
    // Three pixels per step of the setting, but never more than 8 % of the
    // picture's shorter side, so the rounding cannot reach into its content.
    struct Case {
        QSize picture;
        double setting;
        double radius;
    };
    const Case cases[] = {
        { QSize(2000, 1500), 27, 81 },
        { QSize(1000, 500), 10, 30 },
        { QSize(478, 158), 27, 0.08 * 158 },
        { QSize(158, 478), 27, 0.08 * 158 },
        { QSize(100, 40), 100, 3.2 },
        { QSize(478, 158), 0, 0 },
    };
    for (const Case& c : cases) {
        EditDocument document;
        document.base = test::filledImage(c.picture.width(), c.picture.height(), Qt::red);
        document.background = colour(40);
        document.background.cornerRadius = c.setting;
        EXPECT_DOUBLE_EQ(computeLayout(document).cornerRadius, c.radius)
            << c.picture.width() << "x" << c.picture.height() << " at " << c.setting;
    }
}

TEST(EditLayout, ComputeLayout)
{
    EditDocument document;
    document.base = test::filledImage(1000, 500, Qt::red);
    document.background = colour(40);
    document.background.cornerRadius = 10;
    document.background.shadowSize = 5;
    EditLayout layout = computeLayout(document);
    EXPECT_EQ(layout.imageRect, QRectF(0, 0, 1000, 500));
    EXPECT_EQ(layout.pieces, QList<QRectF> { layout.imageRect });
    EXPECT_EQ(layout.canvasRect, QRectF(-400, -200, 1800, 900));
    EXPECT_EQ(layout.outputSize(), QSize(1800, 900));
    EXPECT_TRUE(layout.hasBackground);
    EXPECT_EQ(layout.cornerRadius, 30);
    EXPECT_EQ(layout.shadowSize, 20);
    EXPECT_FALSE(layout.outputTooLarge());

    // A layer beside the base, without background: the content is the canvas.
    document.background = BackgroundSettings();
    document.layers.append(EditLayer { 3, test::filledImage(200, 100, Qt::red), QPointF(1100, 0), 1 });
    layout = computeLayout(document);
    EXPECT_EQ(layout.pieces, (QList<QRectF> { QRectF(0, 0, 1000, 500), QRectF(1100, 0, 200, 100) }));
    EXPECT_EQ(layout.contentRect, QRectF(0, 0, 1300, 500));
    EXPECT_EQ(layout.canvasRect, layout.contentRect);
    EXPECT_FALSE(layout.hasBackground);
    EXPECT_EQ(layout.cornerRadius, 0);

    // With a background the layer's content gets the base image's margins.
    document.background = colour(40);
    layout = computeLayout(document);
    EXPECT_EQ(layout.canvasRect, QRectF(-400, -200, 2100, 900));

    // A null base image: no background, size at least 1 x 1.
    EditDocument empty;
    empty.background = colour(40);
    layout = computeLayout(empty);
    EXPECT_FALSE(layout.hasBackground);
    EXPECT_EQ(layout.outputSize(), QSize(1, 1));

    // Half pixels round away from zero.
    document.layers.clear();
    document.background = BackgroundSettings();
    document.pieces = { QRectF(0, 0, 1000, 500), QRectF(0, 500, 1000.5, 0.5) };
    EXPECT_EQ(computeLayout(document).outputSize(), QSize(1001, 501));
}

TEST(EditLayout, NextLayerId)
{
    EditDocument document;
    EXPECT_EQ(document.nextLayerId(), 1);
    for (const int id : { 3, 7, 5 })
        document.layers.append(EditLayer { id, QImage(), QPointF(), 1 });
    EXPECT_EQ(document.nextLayerId(), 8);
    document.layers = { EditLayer { -4, {}, {}, 1 }, EditLayer { -1, {}, {}, 1 } };
    EXPECT_EQ(document.nextLayerId(), 1);
}

// Outputs beyond what QImage and the output formats take are refused with
// their reason, not silently made null.
TEST(EditLayout, OutputSizeBounds)
{
    struct Case {
        QSize base;
        BackgroundSettings background;
        OutputLimit limit;
    };
    const Case cases[] = {
        { { 3840, 2160 }, colour(40, "100:0.1"), OutputLimit::SideTooLong },
        { { 3840, 2160 }, colour(40, "16:9"), OutputLimit::None },
        { { 1920, 60000 }, BackgroundSettings(), OutputLimit::None },
        { { 1920, 60000 }, colour(40), OutputLimit::SideTooLong },
        { { 1920, 65535 }, colour(0), OutputLimit::None },
        { { 1, 65535 }, colour(1), OutputLimit::SideTooLong },
        { { 30000, 30000 }, BackgroundSettings(), OutputLimit::TooManyBytes },
        { { 11585, 11585 }, BackgroundSettings(), OutputLimit::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.base.width() << "x" << c.base.height() << " " << c.background.aspectRatio.toStdString());
        EditDocument document;
        // A size without pixels: the layout only reads the base image's size.
        document.base = QImage(c.base, QImage::Format_Mono);
        ASSERT_FALSE(document.base.isNull());
        document.background = c.background;
        EXPECT_EQ(computeLayout(document).outputLimit(), c.limit);
    }
    // A damaged layer position is not a size.
    EditDocument document;
    document.base = test::filledImage(10, 10, Qt::red);
    document.layers.append(EditLayer { 1, test::filledImage(5, 5, Qt::red), QPointF(1e300, 0), 1 });
    EXPECT_EQ(computeLayout(document).outputLimit(), OutputLimit::SideTooLong);
    document.layers.first().pos = QPointF(std::numeric_limits<double>::quiet_NaN(), 0);
    EXPECT_TRUE(computeLayout(document).outputTooLarge());
}

TEST(EditLayout, Seams)
{
    const QList<QRectF> stacked { QRectF(0, 0, 100, 50), QRectF(0, 51, 100, 50) };
    const CornerFlags first = seamCorners(stacked, 0);
    EXPECT_TRUE(!first.topLeft && !first.topRight && first.bottomLeft && first.bottomRight);
    const CornerFlags second = seamCorners(stacked, 1);
    EXPECT_TRUE(second.topLeft && second.topRight && !second.bottomLeft && !second.bottomRight);
    for (const int index : { -1, 2 }) {
        const CornerFlags none = seamCorners(stacked, index);
        EXPECT_FALSE(none.topLeft || none.topRight || none.bottomLeft || none.bottomRight);
    }
    // A narrower piece below squares only the corners it touches.
    const QList<QRectF> step { QRectF(0, 0, 100, 50), QRectF(50, 50, 100, 50) };
    const CornerFlags upper = seamCorners(step, 0);
    EXPECT_TRUE(!upper.bottomLeft && upper.bottomRight);
    const CornerFlags lower = seamCorners(step, 1);
    EXPECT_TRUE(lower.topLeft && !lower.topRight);
    const QList<QRectF> row { QRectF(0, 0, 50, 100), QRectF(51, 1, 50, 100) };
    const CornerFlags left = seamCorners(row, 0);
    EXPECT_TRUE(!left.topLeft && left.topRight && !left.bottomLeft && left.bottomRight);

    const struct {
        QList<QRectF> rects;
        bool seamless;
    } stacks[] = {
        { { QRectF(0, 0, 100, 50), QRectF(0, 50, 100, 50) }, true },
        { { QRectF(0, 50, 100, 50), QRectF(0, 0, 100, 50) }, true },
        { { QRectF(0, 0, 100, 50), QRectF(10, 50, 100, 50) }, false },
        { { QRectF(0, 0, 50, 100), QRectF(51, 1, 50, 100) }, true },
        { { QRectF(51, 1, 50, 100), QRectF(0, 0, 50, 100) }, true },
        { { QRectF(0, 0, 100, 50), QRectF(0, 53, 100, 50) }, false },
        { { QRectF(0, 0, 100, 50), QRectF(0, 50, 104, 50) }, false },
        { { QRectF(0, 0, 100, 50) }, false },
        { {}, false },
    };
    int index = 0;
    for (const auto& s : stacks)
        EXPECT_EQ(isSeamlessStack(s.rects), s.seamless) << "stack " << index++;
}
