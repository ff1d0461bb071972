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
        {ToolType::None, "none"},           {ToolType::MosaicPen, "mosaic_pen"},
        {ToolType::SmartErase, "smart_erase"}, {ToolType::AiVision, "ai_vision"},
        {ToolType::LongScreenshot, "long_screenshot"}, {ToolType::Cloud, "cloud"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kivrel::enumToString(c.tool), QLatin1String(c.name));
}

TEST(ToolTypeNames, UnknownNamesAndValues)
{
    for (const char* text : {"Rect", "", " rect", "rect ", "ocr2"}) {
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
