#include "annotate/AnnotationTypes.h"

#include <gtest/gtest.h>

using kivrel::ToolType;

TEST(ToolTypeNames, EveryValueRoundTripsThroughItsStorageName)
{
    for (int i = 0; i < kivrel::kToolTypeCount; ++i) {
        const auto tool = static_cast<ToolType>(i);
        const QString name = kivrel::enumToString(tool);
        ASSERT_FALSE(name.isEmpty()) << i;
        bool ok = false;
        EXPECT_EQ(kivrel::toolTypeFromString(name, &ok), tool) << name.toStdString();
        EXPECT_TRUE(ok);
    }
}

TEST(ToolTypeNames, FixedNamesOfStoredTools)
{
    const struct {
        ToolType tool;
        const char* name;
    } cases[] = {
        { ToolType::None, "none" },
        { ToolType::MosaicPen, "mosaic_pen" },
        { ToolType::SmartErase, "smart_erase" },
        { ToolType::AiVision, "ai_vision" },
        { ToolType::LongScreenshot, "long_screenshot" },
        { ToolType::Cloud, "cloud" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kivrel::enumToString(c.tool), QLatin1String(c.name));
}

TEST(ToolTypeNames, UnknownNamesAndValues)
{
    for (const char* text : { "Rect", "", " rect", "rect ", "ocr2" }) {
        bool ok = true;
        EXPECT_EQ(kivrel::toolTypeFromString(QString::fromLatin1(text), &ok), ToolType::None) << text;
        EXPECT_FALSE(ok) << text;
    }
    EXPECT_EQ(kivrel::toolTypeFromString(QStringLiteral("pen"), nullptr), ToolType::Pen);
    EXPECT_TRUE(kivrel::enumToString(static_cast<ToolType>(27)).isEmpty());
    EXPECT_TRUE(kivrel::enumToString(static_cast<ToolType>(-1)).isEmpty());
}

TEST(AnnotationColors, TenPresetsInOrder)
{
    const auto& colours = kivrel::annotationColors();
    ASSERT_EQ(colours.size(), 10);
    EXPECT_EQ(colours.first(), QColor(0xF9, 0x34, 0x42));
    EXPECT_EQ(colours.last(), QColor(Qt::black));
    EXPECT_EQ(&colours, &kivrel::annotationColors());
}

TEST(StyleNames, EveryValueHasItsStorageName)
{
    using kivrel::enumToString;
    const QStringList arrows = { "standard", "wedge", "wedge_outline", "line", "double" };
    for (int i = 0; i < arrows.size(); ++i) {
        const auto style = static_cast<kivrel::ArrowStyle>(i);
        EXPECT_EQ(enumToString(style), arrows[i]);
        EXPECT_EQ(kivrel::arrowStyleFromString(arrows[i], kivrel::ArrowStyle::Line), style);
    }
    const QStringList numbers
        = { "arabic", "upper_letter", "lower_letter", "chinese", "roman_upper", "roman_lower" };
    for (int i = 0; i < numbers.size(); ++i) {
        const auto type = static_cast<kivrel::SequenceNumberType>(i);
        EXPECT_EQ(enumToString(type), numbers[i]);
        EXPECT_EQ(kivrel::sequenceNumberTypeFromString(numbers[i]), type);
    }
    const QStringList texts = { "standard", "border", "background", "round_bg" };
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(enumToString(static_cast<kivrel::TextStyle>(i)), texts[i]);
        EXPECT_EQ(kivrel::textStyleFromString(texts[i]), static_cast<kivrel::TextStyle>(i));
    }
    EXPECT_EQ(enumToString(kivrel::MarkerStyle::Freehand), QStringLiteral("freehand"));
    EXPECT_EQ(enumToString(kivrel::MarkerStyle::Rect), QStringLiteral("rect"));
    EXPECT_EQ(enumToString(kivrel::MosaicMode::Blur), QStringLiteral("blur"));
    EXPECT_EQ(kivrel::mosaicModeFromString(QStringLiteral("blur")), kivrel::MosaicMode::Blur);
}

TEST(StyleNames, OutOfRangeValuesHaveNoName)
{
    using kivrel::enumToString;
    EXPECT_TRUE(enumToString(static_cast<kivrel::ArrowStyle>(5)).isEmpty());
    EXPECT_TRUE(enumToString(static_cast<kivrel::SequenceNumberType>(6)).isEmpty());
    EXPECT_TRUE(enumToString(static_cast<kivrel::MarkerStyle>(2)).isEmpty());
    EXPECT_TRUE(enumToString(static_cast<kivrel::TextStyle>(4)).isEmpty());
    EXPECT_TRUE(enumToString(static_cast<kivrel::MosaicMode>(2)).isEmpty());
    EXPECT_TRUE(enumToString(static_cast<kivrel::ArrowStyle>(-1)).isEmpty());
}

TEST(StyleNames, UnknownNamesGiveTheFallback)
{
    EXPECT_EQ(kivrel::arrowStyleFromString(QString(), kivrel::ArrowStyle::Line), kivrel::ArrowStyle::Line);
    EXPECT_EQ(kivrel::arrowStyleFromString(QStringLiteral("Wedge"), kivrel::ArrowStyle::Standard),
        kivrel::ArrowStyle::Standard);
    EXPECT_EQ(kivrel::sequenceNumberTypeFromString(
                  QStringLiteral("Roman_lower"), kivrel::SequenceNumberType::Arabic),
        kivrel::SequenceNumberType::Arabic);
    EXPECT_EQ(kivrel::textStyleFromString(QStringLiteral(" border"), kivrel::TextStyle::Standard),
        kivrel::TextStyle::Standard);
    EXPECT_EQ(kivrel::mosaicModeFromString(QStringLiteral("blur "), kivrel::MosaicMode::Mosaic),
        kivrel::MosaicMode::Mosaic);
}

TEST(SwatchStrokeColor, LightensDarkFillsAndDarkensTheOthers)
{
    const struct {
        const char* fill;
        const char* outline;
    } cases[] = {
        { "#000000", "#474747" },
        { "#F93442", "#ae242e" },
        { "FFF", "#b3b3b3" },
        { "#3C3C3C", "#2a2a2a" }, // luma exactly 60 darkens
        { "#80FF000080", "#5ab300" }, // longer texts are read by their first three pairs
        { "#12", "#12" },
        { "", "" },
        { "#GGHHII", "#GGHHII" },
        { "#1234", "#1234" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(kivrel::swatchStrokeColor(QString::fromLatin1(c.fill)), QLatin1String(c.outline)) << c.fill;
}
