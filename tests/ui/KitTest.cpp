#include "ui/Chip.h"
#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "ui/RailIconButton.h"
#include "ui/StudioCard.h"
#include "ui/ToggleSwitch.h"
#include "ui/ToolTile.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using kivrel::ToolType;
using kivrel::ui::Chip;
using kivrel::ui::GroupCard;
using kivrel::ui::IconRef;
using kivrel::ui::RailIconButton;
using kivrel::ui::StudioCard;
using kivrel::ui::Theme;
using kivrel::ui::ToggleSwitch;
using kivrel::ui::ToolTile;

TEST(KitTest, GroupCardHairlinesBetweenRows)
{
    GroupCard card(Theme::light());
    EXPECT_EQ(card.objectName(), QStringLiteral("groupCard"));
    EXPECT_EQ(card.layout->contentsMargins(), QMargins(12, 4, 12, 4));
    card.addRow(new QLabel(QStringLiteral("一")), true);
    card.addRow(new QLabel(QStringLiteral("二")), true);
    card.addRow(new QLabel(QStringLiteral("三")), false);
    card.addRow(new QLabel(QStringLiteral("四")), true);
    EXPECT_EQ(card.rows, 4);
    QStringList order;
    for (int i = 0; i < card.layout->count(); ++i) {
        QWidget* w = card.layout->itemAt(i)->widget();
        order << (w->property("role").toString() == QStringLiteral("hairline")
                ? QStringLiteral("-")
                : qobject_cast<QLabel*>(w)->text());
    }
    EXPECT_EQ(order.join(QString()), QStringLiteral("一-二三-四"));
}

TEST(KitTest, ToolTileCaptionShrinksThenElides)
{
    ToolTile tile(QStringLiteral("矩形"), ToolType::Rect);
    EXPECT_EQ(tile.size(), QSize(62, 56));
    EXPECT_TRUE(tile.isCheckable());
    EXPECT_EQ(tile.captionFont().pixelSize(), 9);
    QFont nine = tile.font();
    nine.setPixelSize(9);
    const QFontMetrics fm(nine);
    // Find the shortest caption that is wider than 60 px at 9 px.
    QString caption;
    while (fm.horizontalAdvance(caption) <= 60)
        caption += QLatin1Char('m');
    tile.setText(caption);
    EXPECT_EQ(tile.captionFont().pixelSize(), 8) << "one pixel too wide at 9 px";
    caption.chop(1);
    tile.setText(caption);
    EXPECT_EQ(tile.captionFont().pixelSize(), 9);
    tile.setChecked(true);
    EXPECT_EQ(tile.captionFont().weight(), QFont::DemiBold);
    EXPECT_FALSE(tile.grab().isNull());
}

TEST(KitTest, ChipImageWinsOverSwatch)
{
    Chip chip(QStringLiteral("蓝色"));
    chip.resize(100, 80);
    EXPECT_TRUE(chip.toolTip().isEmpty());
    EXPECT_EQ(chip.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(chip.textRect(), QRectF(7, 5, 86, 70));
    chip.swatch = QColor(0, 0, 255);
    EXPECT_EQ(chip.textRect(), QRectF(29, 5, 64, 70));
    chip.swatchImage = QImage(10, 10, QImage::Format_ARGB32);
    chip.swatchImage.fill(Qt::green);
    EXPECT_EQ(chip.imageRect(), QRectF(7, 5, 86, 53));
    EXPECT_EQ(chip.textRect(), QRectF(7, 59, 86, 16)) << "the 16 px below the image";
    const QImage painted = chip.grab().toImage();
    EXPECT_EQ(painted.pixelColor(50, 30), QColor(Qt::green));
    bool blue = false;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            blue = blue || painted.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_FALSE(blue) << "no colour dot beside an image";
}

TEST(KitTest, CardsAndRailButtons)
{
    StudioCard card;
    card.theme = Theme::light();
    card.resize(120, 80);
    const QImage image = card.grab().toImage();
    EXPECT_EQ(image.pixelColor(60, 40), card.theme.surface);
    RailIconButton rail(QStringLiteral("历史"), IconRef { QStringLiteral("ed_link") }, Theme::light());
    EXPECT_EQ(rail.size(), QSize(40, 40));
    EXPECT_EQ(rail.sizeHint(), QSize(40, 40));
    EXPECT_EQ(rail.toolTip(), QStringLiteral("历史"));
    EXPECT_TRUE(rail.isCheckable());
    rail.setChecked(true);
    EXPECT_FALSE(rail.grab().isNull());
}

TEST(PanelBuildersTest, PageHeaderScrollColumnAndRows)
{
    QWidget page;
    QVBoxLayout* column = kivrel::ui::makePanelPage(&page, QStringLiteral("背景"), Theme::light(), QString());
    ASSERT_TRUE(column);
    EXPECT_EQ(column->parentWidget()->objectName(), QStringLiteral("panelContent"));
    auto* scroll = page.findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->widget(), column->parentWidget()) << "sections scroll, the header does not";
    EXPECT_EQ(column->contentsMargins(), QMargins(14, 4, 14, 20));
    EXPECT_EQ(column->spacing(), 10);
    int hints = 0;
    for (QLabel* label : page.findChildren<QLabel*>())
        hints += label->property("role").toString() == QStringLiteral("hint") ? 1 : 0;
    EXPECT_EQ(hints, 0) << "no hint label without a hint";

    QWidget hinted;
    kivrel::ui::makePanelPage(
        &hinted, QStringLiteral("背景"), Theme::light(), QStringLiteral("选择一个背景"));
    QLabel* hint = nullptr;
    for (QLabel* label : hinted.findChildren<QLabel*>())
        hint = label->property("role").toString() == QStringLiteral("hint") ? label : hint;
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->wordWrap());

    QLabel* section = kivrel::ui::makeSectionLabel(QStringLiteral("颜色"), Theme::light(), &page);
    EXPECT_EQ(section->property("role").toString(), QStringLiteral("section"));
    EXPECT_EQ(section->contentsMargins(), QMargins(2, 6, 0, 0));
    EXPECT_NEAR(section->font().letterSpacing(), 0.4, 0.02);
    EXPECT_EQ(section->font().letterSpacingType(), QFont::AbsoluteSpacing);

    QList<bool> heard;
    QWidget* row = kivrel::ui::makeToggleRow(
        QStringLiteral("显示阴影"), true, Theme::darkTheme(), &page, [&heard](bool on) { heard.append(on); });
    EXPECT_EQ(row->height(), 40);
    auto* toggle = row->findChild<ToggleSwitch*>();
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(toggle->theme().dark);
    EXPECT_TRUE(heard.isEmpty()) << "the initial state is not reported";
    toggle->click();
    EXPECT_EQ(heard, QList<bool> { false });
}
