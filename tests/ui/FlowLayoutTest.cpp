#include "ui/FlowLayout.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using kivrel::ui::FlowLayout;

namespace {

// A widget whose size hint is fixed.
class Box : public QWidget {
public:
    Box(const QSize& hint, QWidget* parent)
        : QWidget(parent)
        , m_hint(hint)
    { }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

} // namespace

TEST(FlowLayoutTest, PlacementTable)
{
    struct Case {
        const char* name;
        QList<QSize> sizes;
        QList<bool> hidden;
        int width;
        QMargins margins;
        QList<QPoint> expected; // positions of the visible items
        int height;
    };
    const Case cases[] = {
        { "three 40s in 100", { { 40, 20 }, { 40, 20 }, { 40, 20 } }, {}, 100, {},
            { { 0, 0 }, { 48, 0 }, { 0, 26 } }, 46 },
        { "an item wider than the row sits alone", { { 30, 20 }, { 150, 30 }, { 30, 20 } }, {}, 100, {},
            { { 0, 0 }, { 0, 26 }, { 0, 62 } }, 82 },
        { "first wide item is not wrapped", { { 150, 20 } }, {}, 100, {}, { { 0, 0 } }, 20 },
        { "hidden items take no room", { { 40, 20 }, { 40, 20 }, { 40, 20 } }, { false, true, false }, 100,
            {}, { { 0, 0 }, { 48, 0 } }, 20 },
        { "row height is the tallest item", { { 40, 10 }, { 40, 30 }, { 40, 10 } }, {}, 100, {},
            { { 0, 0 }, { 48, 0 }, { 0, 36 } }, 46 },
        { "margins", { { 40, 20 }, { 40, 20 } }, {}, 100, { 4, 6, 4, 8 }, { { 4, 6 }, { 52, 6 } }, 34 },
        { "margins narrow the row", { { 40, 20 }, { 40, 20 } }, {}, 90, { 4, 6, 4, 8 },
            { { 4, 6 }, { 4, 32 } }, 60 },
    };
    for (const Case& c : cases) {
        QWidget parent;
        auto* layout = new FlowLayout(&parent, 8, 6);
        layout->setContentsMargins(c.margins);
        QList<Box*> visible;
        for (int i = 0; i < c.sizes.size(); ++i) {
            auto* box = new Box(c.sizes.at(i), &parent);
            layout->addWidget(box);
            if (i < c.hidden.size() && c.hidden.at(i))
                box->setVisible(false);
            else
                visible.append(box);
        }
        EXPECT_EQ(layout->heightForWidth(c.width), c.height) << c.name;
        layout->setGeometry(QRect(0, 0, c.width, 500));
        ASSERT_EQ(visible.size(), c.expected.size()) << c.name;
        for (int i = 0; i < visible.size(); ++i) {
            EXPECT_EQ(visible.at(i)->pos(), c.expected.at(i)) << c.name << " item " << i;
            EXPECT_EQ(visible.at(i)->size(), visible.at(i)->sizeHint()) << c.name << ": never shrunk";
        }
        // Placing at an offset moves everything by it.
        layout->setGeometry(QRect(10, 20, c.width, 500));
        EXPECT_EQ(visible.at(0)->pos(), c.expected.at(0) + QPoint(10, 20)) << c.name;
    }
}

TEST(FlowLayoutTest, EmptySizesAndOwnership)
{
    QWidget parent;
    auto* layout = new FlowLayout(&parent, 8, 6);
    EXPECT_EQ(layout->heightForWidth(100), 0);
    EXPECT_EQ(layout->minimumSize(), QSize(-1, -1));
    EXPECT_TRUE(layout->hasHeightForWidth());
    EXPECT_EQ(layout->expandingDirections(), Qt::Orientations());
    layout->setContentsMargins(4, 6, 4, 8);
    EXPECT_EQ(layout->heightForWidth(100), 14);

    auto* small = new Box(QSize(30, 50), &parent);
    auto* wide = new Box(QSize(90, 10), &parent);
    layout->addWidget(small);
    layout->addWidget(wide);
    EXPECT_EQ(layout->minimumSize(), QSize(8 + 90, 14 + 50)) << "the largest width and height, plus margins";
    EXPECT_EQ(layout->sizeHint(), layout->minimumSize());
    EXPECT_EQ(layout->count(), 2);
    EXPECT_EQ(layout->itemAt(-1), nullptr);
    EXPECT_EQ(layout->itemAt(2), nullptr);
    EXPECT_EQ(layout->takeAt(5), nullptr);

    QPointer<Box> kept(small);
    delete layout;
    EXPECT_FALSE(kept.isNull()) << "deleting the layout keeps its widgets";
}
