#include "annotate/SequenceShape.h"

#include "ShapeCanvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using kivrel::SequenceNumberType;
using kivrel::SequenceShape;

TEST(SequenceNumbering, EveryStyle)
{
    const struct {
        int n;
        SequenceNumberType type;
        const char* text;
    } cases[] = {
        { 1, SequenceNumberType::Arabic, "1" },
        { 26, SequenceNumberType::Arabic, "26" },
        { 4000, SequenceNumberType::Arabic, "4000" },
        { 1, SequenceNumberType::UpperLetter, "A" },
        { 26, SequenceNumberType::UpperLetter, "Z" },
        { 27, SequenceNumberType::UpperLetter, "AA" },
        { 52, SequenceNumberType::UpperLetter, "AZ" },
        { 53, SequenceNumberType::UpperLetter, "BA" },
        { 702, SequenceNumberType::UpperLetter, "ZZ" },
        { 703, SequenceNumberType::UpperLetter, "AAA" },
        { 999, SequenceNumberType::UpperLetter, "ALK" },
        { 3999, SequenceNumberType::UpperLetter, "EWU" },
        { 4000, SequenceNumberType::UpperLetter, "EWV" },
        { 1, SequenceNumberType::LowerLetter, "a" },
        { 26, SequenceNumberType::LowerLetter, "z" },
        { 27, SequenceNumberType::LowerLetter, "aa" },
        { 1, SequenceNumberType::RomanUpper, "I" },
        { 4, SequenceNumberType::RomanUpper, "IV" },
        { 9, SequenceNumberType::RomanUpper, "IX" },
        { 14, SequenceNumberType::RomanUpper, "XIV" },
        { 26, SequenceNumberType::RomanUpper, "XXVI" },
        { 27, SequenceNumberType::RomanUpper, "XXVII" },
        { 40, SequenceNumberType::RomanUpper, "XL" },
        { 90, SequenceNumberType::RomanUpper, "XC" },
        { 400, SequenceNumberType::RomanUpper, "CD" },
        { 999, SequenceNumberType::RomanUpper, "CMXCIX" },
        { 3999, SequenceNumberType::RomanUpper, "MMMCMXCIX" },
        { 4000, SequenceNumberType::RomanUpper, "4000" },
        { 12, SequenceNumberType::RomanLower, "xii" },
        { 3999, SequenceNumberType::RomanLower, "mmmcmxcix" },
        { 4000, SequenceNumberType::RomanLower, "4000" },
        { 1, SequenceNumberType::Chinese, "一" },
        { 26, SequenceNumberType::Chinese, "二十六" },
        { 27, SequenceNumberType::Chinese, "二十七" },
        { 3999, SequenceNumberType::Chinese, "3999" },
        { 4000, SequenceNumberType::Chinese, "4000" },
        // Numbers a style cannot write fall back to decimal digits.
        { 0, SequenceNumberType::UpperLetter, "0" },
        { -3, SequenceNumberType::LowerLetter, "-3" },
        { 0, SequenceNumberType::RomanUpper, "0" },
        { -1, SequenceNumberType::RomanLower, "-1" },
        { INT_MAX, SequenceNumberType::RomanUpper, "2147483647" },
        { -5, SequenceNumberType::Chinese, "-5" },
        { 0, SequenceNumberType::Chinese, "零" },
        { -7, SequenceNumberType::Arabic, "-7" },
        { 12, static_cast<SequenceNumberType>(6), "12" },
        { 12, static_cast<SequenceNumberType>(-1), "12" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SequenceShape::formatNumber(c.n, c.type), QString::fromUtf8(c.text))
            << c.n << " as " << static_cast<int>(c.type);
}

TEST(SequenceNumbering, FormattersOnTheirOwn)
{
    const struct {
        int n;
        const char* text;
    } chinese[] = { { 0, "零" }, { 10, "十" }, { 11, "十一" }, { 19, "十九" }, { 20, "二十" },
        { 21, "二十一" }, { 99, "九十九" }, { 100, "100" } };
    for (const auto& c : chinese)
        EXPECT_EQ(SequenceShape::formatChinese(c.n), QString::fromUtf8(c.text)) << c.n;
    EXPECT_TRUE(SequenceShape::formatRoman(0).isEmpty());
    EXPECT_TRUE(SequenceShape::formatRoman(4000).isEmpty());
    EXPECT_TRUE(SequenceShape::formatUpperLetter(0).isEmpty());
    EXPECT_TRUE(SequenceShape::formatUpperLetter(INT_MIN).isEmpty());
    EXPECT_EQ(SequenceShape::formatUpperLetter(INT_MAX), QStringLiteral("FXSHRXW"));
    EXPECT_EQ(SequenceShape::formatArabic(INT_MIN), QStringLiteral("-2147483648"));
}

TEST(SequenceMarker, DisplayTextAndMeasures)
{
    SequenceShape marker;
    marker.seqNumber = 3;
    EXPECT_EQ(marker.displayText(), QStringLiteral("3"));
    marker.seqText = QStringLiteral("Login");
    EXPECT_EQ(marker.displayText(), QStringLiteral("3. Login"));

    marker.fontSize = 5;
    EXPECT_EQ(marker.radius(), 4);
    marker.fontSize = 28;
    EXPECT_DOUBLE_EQ(marker.radius(), 16.8);
    marker.centre = QPointF(100, 100);
    marker.textOff = QPointF(2, 3);
    EXPECT_DOUBLE_EQ(marker.descriptionTextAnchorX(), 100 + 16.8 + 6 + 2);
    EXPECT_DOUBLE_EQ(marker.descriptionTextBaselineY(), 100 + 0.39 * 28 + 3);
    EXPECT_EQ(marker.textHandle(), QPointF(100 + 16.8 + 6 + 2 - 4, 100 + 0.39 * 28 + 3 - 0.35 * 28));
}

TEST(SequenceMarker, OnlyTheBadgeIsHit)
{
    SequenceShape marker;
    marker.update(50, 50, 150, 50);
    const double reach = marker.radius() + 8;
    EXPECT_TRUE(marker.isHit(50 + reach, 50));
    EXPECT_FALSE(marker.isHit(50 + reach + 0.01, 50));
    EXPECT_TRUE(marker.isHit(50, 50));
    EXPECT_FALSE(marker.isHit(120, 50)); // on the pointer
}

TEST(SequenceMarker, HandlesDragTheirOwnPart)
{
    SequenceShape marker;
    marker.update(50, 50, 150, 80);
    EXPECT_TRUE(marker.hasArrow);
    EXPECT_TRUE(marker.selected);
    EXPECT_EQ(marker.controlPoints().size(), 2);
    marker.seqText = QStringLiteral("Open");
    ASSERT_EQ(marker.controlPoints().size(), 3);

    marker.updateOneControlPoint(0, 60, 40); // the pointer tip stays
    EXPECT_EQ(marker.centre, QPointF(60, 40));
    EXPECT_EQ(marker.end, QPointF(150, 80));
    marker.updateOneControlPoint(1, 10, 10);
    EXPECT_EQ(marker.end, QPointF(10, 10));
    marker.updateOneControlPoint(2, 200, 30);
    EXPECT_EQ(marker.textHandle(), QPointF(200, 30));
    EXPECT_EQ(marker.controlPoints().at(2), QPointF(200, 30));
    const QPointF offset = marker.textOff;
    marker.updateOneControlPoint(3, 0, 0);
    marker.move(5, 5);
    EXPECT_EQ(marker.centre, QPointF(65, 45));
    EXPECT_EQ(marker.end, QPointF(15, 15));
    EXPECT_EQ(marker.textOff, offset);
}

TEST(SequenceMarker, TurnsAndFlipsMoveBadgeAndPointer)
{
    SequenceShape marker;
    marker.update(10, 20, 110, 20);
    marker.transformRotate90(200);
    EXPECT_EQ(marker.centre, QPointF(180, 10));
    EXPECT_EQ(marker.end, QPointF(180, 110));
    marker.transformRotate90CCW(200);
    EXPECT_EQ(marker.centre, QPointF(10, 20));
    marker.transformFlipH(300);
    EXPECT_EQ(marker.centre, QPointF(290, 20));
    EXPECT_EQ(marker.end, QPointF(190, 20));
}

TEST(SequenceMarker, BoundsCoverBadgePointerAndDescription)
{
    SequenceShape marker;
    marker.centre = QPointF(100, 100);
    marker.end = QPointF(100, 100);
    const double half = marker.radius() + 5;
    EXPECT_EQ(*marker.bounds(), QRectF(100 - half, 100 - half, 2 * half, 2 * half));
    marker.hasArrow = true;
    marker.end = QPointF(200, 100);
    EXPECT_EQ(marker.bounds()->right(), 204);
    marker.seqText = QStringLiteral("A long description");
    EXPECT_GT(marker.bounds()->right(), marker.descriptionTextAnchorX() + 50);
}

TEST(SequenceMarkerDrawing, BadgeNumberPointerAndText)
{
    SequenceShape marker;
    marker.color = QStringLiteral("#007AFF");
    marker.centre = QPointF(40, 60);
    marker.end = QPointF(40, 60);
    marker.seqNumber = 1;
    ShapeCanvas plain;
    plain.draw(marker);
    const QColor blue(0x00, 0x7A, 0xFF);
    EXPECT_TRUE(near(plain.at(40 - 12, 60), blue, 4)); // badge fill left of the digit
    EXPECT_TRUE(plain.isBackground(40 - 20, 60)); // outside radius 16.8 and its rim
    // The number is white and centred: white ink near the centre.
    int white = 0;
    for (int y = 50; y < 70; ++y)
        for (int x = 34; x < 46; ++x)
            white += near(plain.at(x, y), Qt::white, 30);
    EXPECT_GT(white, 10);

    // A short pointer (at most r + 5) is not drawn.
    marker.hasArrow = true;
    marker.end = QPointF(40 + marker.radius() + 5, 60);
    EXPECT_EQ(ShapeCanvas().draw(marker).image, plain.image);

    marker.end = QPointF(110, 60);
    ShapeCanvas withPointer;
    withPointer.draw(marker);
    EXPECT_TRUE(near(withPointer.at(70, 60), blue, 4)); // shaft
    EXPECT_TRUE(near(withPointer.at(105, 60), blue, 4)); // head
    EXPECT_TRUE(withPointer.isBackground(70, 66));

    marker.hasArrow = false;
    marker.seqText = QStringLiteral("Step");
    ShapeCanvas withText(160, 120);
    withText.draw(marker);
    int textInk = 0;
    for (int y = 40; y < 75; ++y)
        for (int x = 63; x < 160; ++x)
            textInk += !withText.isBackground(x, y);
    EXPECT_GT(textInk, 20);
    marker.editing = true;
    ShapeCanvas editing(160, 120);
    editing.draw(marker);
    EXPECT_EQ(editing.image, ShapeCanvas(160, 120).draw(marker).image);
    int editingInk = 0;
    for (int y = 40; y < 75; ++y)
        for (int x = 63; x < 160; ++x)
            editingInk += !editing.isBackground(x, y);
    EXPECT_EQ(editingInk, 0);
}

TEST(SequenceMarkerDrawing, LongNumbersShrinkToFitTheBadge)
{
    SequenceShape marker;
    marker.centre = QPointF(60, 60);
    marker.fontSize = 60;
    marker.seqNumber = 38; // XXXVIII, far wider than the badge at the normal size
    marker.numberType = SequenceNumberType::RomanUpper;
    ShapeCanvas canvas(120, 120, Qt::black);
    canvas.draw(marker);
    int whiteInside = 0;
    int whiteOutside = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            const QColor c = canvas.at(x, y);
            if (c.red() < 200 || c.green() < 200 || c.blue() < 200)
                continue;
            if (std::hypot(x + 0.5 - 60, y + 0.5 - 60) > marker.radius())
                ++whiteOutside;
            else
                ++whiteInside;
        }
    }
    EXPECT_GT(whiteInside, 5);
    EXPECT_EQ(whiteOutside, 0);
}

TEST(SequenceMarkerDrawing, SelectionRingsAndKnobs)
{
    SequenceShape marker;
    marker.centre = QPointF(40, 60);
    marker.hasArrow = true;
    marker.end = QPointF(100, 60);
    marker.selected = true;
    ShapeCanvas canvas(120, 120, QColor(128, 128, 128));
    canvas.draw(marker);
    const double ring = marker.radius() + 4;
    EXPECT_TRUE(near(canvas.at(40, static_cast<int>(60 - ring - 1)), QColor(0x00, 0x7D, 0xFF), 60));
    EXPECT_TRUE(near(canvas.at(100, 60), Qt::white, 2)); // knob on the pointer tip
}

TEST(SequenceMarkerJson, Keys)
{
    SequenceShape marker;
    marker.update(1, 2, 3, 4);
    marker.numberType = SequenceNumberType::RomanLower;
    marker.seqNumber = 7;
    marker.seqText = QStringLiteral("x");
    marker.editing = true;
    const QJsonObject o = marker.toJson();
    EXPECT_EQ(o.value(QLatin1String("type")).toString(), QStringLiteral("sequence"));
    EXPECT_EQ(o.value(QLatin1String("numberType")).toString(), QStringLiteral("roman_lower"));
    EXPECT_EQ(o.value(QLatin1String("seqNumber")).toInt(), 7);
    EXPECT_TRUE(o.value(QLatin1String("hasArrow")).toBool());
    EXPECT_EQ(o.value(QLatin1String("ey")).toDouble(), 4);
    EXPECT_FALSE(o.contains(QLatin1String("editing")));
}

TEST(SequenceMarkerDrawing, DamagedSizesDrawWithoutFailing)
{
    for (const double size : { 0.0, -40.0, 1e300, std::nan("") }) {
        SequenceShape marker;
        marker.centre = QPointF(60, 60);
        marker.fontSize = size;
        marker.seqText = QStringLiteral("x");
        ShapeCanvas canvas;
        canvas.draw(marker);
        EXPECT_TRUE(marker.bounds().has_value()) << size;
    }
}
