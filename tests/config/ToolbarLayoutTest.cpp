#include "config/ToolbarLayout.h"

#include <gtest/gtest.h>

using kivrel::ToolbarToolEntry;
using kivrel::ToolType;
namespace layout = kivrel::toolbar_layout;

namespace {

// "rect,arrow-" style summary: ids in order, "-" marks a hidden tool.
std::string summary(const QList<ToolbarToolEntry>& entries)
{
    std::string text;
    for (const ToolbarToolEntry& e : entries) {
        if (!text.empty())
            text += ',';
        text += kivrel::enumToString(e.id).toStdString() + (e.visible ? "" : "-");
    }
    return text;
}

const std::string kDefault = "rect,arrow,pen,marker,eraser,smart_erase-,spotlight-,magnifier-,"
                             "watermark-,mosaic,text,sequence,ocr,record,long_screenshot";

} // namespace

TEST(ToolbarLayout, DefaultLayout)
{
    EXPECT_EQ(summary(layout::defaultEntries()), kDefault);
    EXPECT_EQ(layout::configurableTools().size(), 15);
    for (int v = 0; v < kivrel::kToolTypeCount; ++v) {
        const auto tool = static_cast<ToolType>(v);
        EXPECT_EQ(layout::defaultHidden(tool), v >= 11 && v <= 14) << v;
    }
    EXPECT_TRUE(layout::isDefault(layout::defaultEntries()));
}

TEST(ToolbarLayout, Parse)
{
    const struct {
        const char* text;
        std::string expected;
    } cases[] = {
        { "", kDefault },
        { "  \n ", kDefault },
        { "{}", kDefault },
        { "[", kDefault },
        { "null", kDefault },
        { "[]", kDefault },
        { R"([{"id":"text","visible":false}])",
            "text-,rect,arrow,pen,marker,eraser,smart_erase-,spotlight-,magnifier-,watermark-,mosaic,"
            "sequence,ocr,record,long_screenshot" },
        // Not configurable, wrong case, not a string, not an object, unknown: all skipped.
        { R"([{"id":"undo"},{"id":"Rect"},{"id":5},"pen",7,{"id":"laser"},{"visible":false}])", kDefault },
        // The first occurrence of a tool counts.
        { R"([{"id":"arrow","visible":false},{"id":"pen"},{"id":"arrow","visible":true}])",
            "arrow-,pen,rect,marker,eraser,smart_erase-,spotlight-,magnifier-,watermark-,mosaic,text,"
            "sequence,ocr,record,long_screenshot" },
        // Without a boolean "visible" a tool is shown, even one hidden by default.
        { R"([{"id":"spotlight"},{"id":"watermark","visible":"no"},{"id":"magnifier","visible":null}])",
            "spotlight,watermark,magnifier,rect,arrow,pen,marker,eraser,smart_erase-,mosaic,text,sequence,"
            "ocr,record,long_screenshot" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(summary(layout::parse(QString::fromUtf8(c.text))), c.expected) << c.text;
}

TEST(ToolbarLayout, SerializeRoundTripAndIsDefault)
{
    const QString text = layout::serialize(layout::defaultEntries());
    EXPECT_TRUE(text.startsWith(QStringLiteral(R"([{"id":"rect","visible":true},{"id":"arrow")")));
    EXPECT_TRUE(text.contains(QStringLiteral(R"({"id":"smart_erase","visible":false})")));
    EXPECT_FALSE(text.contains(QLatin1Char(' ')));
    EXPECT_EQ(layout::parse(text), layout::defaultEntries());

    QList<ToolbarToolEntry> edited = layout::defaultEntries();
    edited.move(10, 0); // text first
    EXPECT_FALSE(layout::isDefault(edited));
    EXPECT_EQ(layout::parse(layout::serialize(edited)), edited);
    edited.move(0, 10);
    EXPECT_TRUE(layout::isDefault(edited));

    edited[5].visible = true;
    EXPECT_FALSE(layout::isDefault(edited));
    EXPECT_EQ(layout::parse(layout::serialize(edited)), edited);
    EXPECT_FALSE(layout::isDefault(edited.mid(0, 14)));
}
