// The per-tool colours and sizes: groups, defaults, the stored form and
// what a damaged stored form gives.
#include "annotate/AnnotationManager.h"
#include "annotate/ToolStyles.h"

#include <QJsonDocument>
#include <QSettings>

#include <gtest/gtest.h>

using kivrel::AnnotationManager;
using kivrel::ToolStyle;
using kivrel::ToolStyles;
using kivrel::ToolType;

TEST(ToolStylesTest, VariantsShareTheirGroupsStyleAndOtherToolsHaveNone)
{
    const struct {
        ToolType tool;
        ToolType group;
    } rows[] = {
        { ToolType::Rect, ToolType::Rect },
        { ToolType::Circle, ToolType::Rect },
        { ToolType::Arrow, ToolType::Arrow },
        { ToolType::Line, ToolType::Arrow },
        { ToolType::Pen, ToolType::Pen },
        { ToolType::Marker, ToolType::Marker },
        { ToolType::Text, ToolType::Text },
        { ToolType::Sequence, ToolType::Sequence },
        { ToolType::Mosaic, ToolType::None },
        { ToolType::Eraser, ToolType::None },
        { ToolType::None, ToolType::None },
    };
    for (const auto& row : rows)
        EXPECT_EQ(ToolStyles::groupOf(row.tool), row.group) << kivrel::enumToString(row.tool).toStdString();

    ToolStyles styles;
    EXPECT_TRUE(styles.remember(ToolType::Circle, { QStringLiteral("#007AFF"), 15, 40 }));
    EXPECT_EQ(styles.styleFor(ToolType::Rect), (ToolStyle { QStringLiteral("#007AFF"), 15, 40 }));
    EXPECT_FALSE(styles.remember(ToolType::Rect, { QStringLiteral("#007AFF"), 15, 40 })) << "unchanged";
    EXPECT_FALSE(styles.remember(ToolType::Mosaic, { QStringLiteral("#007AFF"), 15, 40 }));
    EXPECT_EQ(styles.styleFor(ToolType::Marker).thickness, 12);
    EXPECT_EQ(styles.styleFor(ToolType::Pen), ToolStyles::defaultFor(ToolType::Pen));
}

TEST(ToolStylesTest, StoredFormRoundTripsAndDamagedValuesFallBackOneByOne)
{
    ToolStyles styles;
    styles.remember(ToolType::Arrow, { QStringLiteral("#80007AFF"), 15, 28 });
    styles.remember(ToolType::Text, { QStringLiteral("#000000"), 3, 48 });
    styles.save();
    const ToolStyles back = ToolStyles::load();
    EXPECT_EQ(back.styleFor(ToolType::Line), (ToolStyle { QStringLiteral("#80007AFF"), 15, 28 }));
    EXPECT_EQ(back.styleFor(ToolType::Text), (ToolStyle { QStringLiteral("#000000"), 3, 48 }));

    const ToolStyle pen = ToolStyles::defaultFor(ToolType::Pen);
    const struct {
        const char* name;
        const char* json;
        ToolStyle expected; // the pen's
    } cases[] = {
        { "good", R"({"pen":{"color":"#00FF00","thickness":7,"fontSize":30}})", { "#00FF00", 7, 30 } },
        { "bad colour", R"({"pen":{"color":"green","thickness":7,"fontSize":30}})", { pen.color, 7, 30 } },
        { "width too large", R"({"pen":{"color":"#00FF00","thickness":5000,"fontSize":30}})",
            { "#00FF00", pen.thickness, 30 } },
        { "width not a number", R"({"pen":{"color":"#00FF00","thickness":"7","fontSize":30}})",
            { "#00FF00", pen.thickness, 30 } },
        { "size too small", R"({"pen":{"color":"#00FF00","thickness":7,"fontSize":0}})",
            { "#00FF00", 7, pen.fontSize } },
        { "entry not an object", R"({"pen":3})", pen },
        { "a variant's name", R"({"line":{"color":"#00FF00"}})", pen },
        { "not JSON", "{{{", pen },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().setValue(QLatin1String(ToolStyles::kSettingsKey), QString::fromUtf8(c.json));
        EXPECT_EQ(ToolStyles::load().styleFor(ToolType::Pen), c.expected);
    }
    // A line stored under its own name does not stand for the arrow.
    QSettings().setValue(
        QLatin1String(ToolStyles::kSettingsKey), QStringLiteral(R"({"line":{"color":"#00FF00"}})"));
    EXPECT_EQ(ToolStyles::load().styleFor(ToolType::Arrow), ToolStyles::defaultFor(ToolType::Arrow));
    QSettings().remove(QLatin1String(ToolStyles::kSettingsKey));
}

TEST(ToolStylesTest, TheManagerTakesAToolsStyleAtItsSizeScale)
{
    AnnotationManager manager;
    manager.setSizeScale(2);
    ToolStyles styles;
    styles.remember(ToolType::Arrow, { QStringLiteral("#007AFF"), 15, 30 });
    manager.setTool(ToolType::Line);
    styles.startTool(manager, ToolType::Line);
    EXPECT_EQ(manager.color, QStringLiteral("#007AFF"));
    EXPECT_EQ(manager.baseThickness, 15);
    EXPECT_EQ(manager.thickness, 30);
    EXPECT_EQ(manager.fontSize, 60);
    // Tools without a style change nothing.
    styles.startTool(manager, ToolType::Mosaic);
    EXPECT_EQ(manager.baseThickness, 15);
    EXPECT_EQ(ToolStyles::currentOf(manager), (ToolStyle { QStringLiteral("#007AFF"), 15, 30 }));
}
