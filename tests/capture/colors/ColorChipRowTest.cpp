#include "capture/colors/ColorChipRow.h"
#include "capture/colors/ColorLibrary.h"

#include "ColorFixtures.h"
#include "ui/DialogTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using kivrel::test::distinctColours;
using kivrel::ui::ColorChip;
using kivrel::ui::ColorChipRow;
using kivrel::ui::ColorLibrary;

namespace {

// A row of chips in a real window on the test desktop, reloaded by its
// owner (the test) whenever the library changes, as the colour tools do.
class ColorChipRowTest : public kivrel::test::DesktopTest {
protected:
    void SetUp() override
    {
        library->setColors(ColorLibrary::defaults());
        DesktopTest::SetUp();
    }

    void TearDown() override { library->setColors(ColorLibrary::defaults()); }

    ColorChipRow* showRow(int columns, int maxCount, bool removable)
    {
        window = makeWindow(QPoint(200, 200), QSize(600, 200));
        row = new ColorChipRow(22, columns, maxCount, window.get());
        row->removable = removable;
        row->onPick = [this](const QString& colour) { picked.append(colour); };
        row->move(40, 40);
        row->reload(QString());
        QObject::connect(library, &ColorLibrary::changed, row, [this] { row->reload(QString()); });
        row->show();
        EXPECT_TRUE(waitFor([this] { return row->isVisible() && !row->chips().isEmpty(); }));
        return row;
    }

    QPoint globalOf(QWidget* widget, const QPoint& local)
    {
        QWidget* top = widget->window();
        return m_input.windowOrigin(static_cast<unsigned>(top->winId())) + widget->mapTo(top, local);
    }

    QPoint centreOf(int chip) { return row->chips().at(chip)->rect().center(); }

    // Presses on a chip's centre, moves the pointer by `offsets` one after the
    // other (each step waits until Qt saw it) and releases where it ends.
    void pressMoveRelease(int chip, const QList<QPoint>& offsets)
    {
        ColorChip* source = row->chips().at(chip);
        ASSERT_TRUE(hover(source, centreOf(chip)));
        const QPoint start = m_input.pointerPosition();
        m_input.pressButton(1);
        ASSERT_TRUE(waitFor([&] { return source->isDown(); }));
        for (const QPoint& offset : offsets) {
            m_input.moveTo(start + offset);
            ASSERT_TRUE(waitFor([&] { return QCursor::pos() == start + offset; }));
            kivrel::test::pumpEvents(30);
        }
        m_input.releaseButton(1);
        kivrel::test::pumpEvents(100);
    }

    ColorLibrary* library = ColorLibrary::instance();
    std::unique_ptr<QWidget> window;
    ColorChipRow* row = nullptr;
    QStringList picked;
};

} // namespace

TEST(ColorChipRowGeometryTest, SizeFollowsChipsColumnsAndTheAddChip)
{
    ColorLibrary* library = ColorLibrary::instance();
    const struct {
        int chipSize;
        int columns;
        int maxCount;
        int colours;
        bool addChip;
        QSize size;
    } cases[] = {
        { 22, 0, 18, 0, false, { 0, 22 } }, // nothing to show
        { 22, 0, 18, 0, true, { 22, 22 } }, // the add chip alone
        { 22, 0, 18, 10, false, { 238, 22 } }, // one line
        { 22, 0, 18, 25, false, { 430, 22 } }, // limited to 18 chips
        { 24, 8, 0, 10, true, { 206, 50 } }, // the colour board's grid, 11 slots on two rows
        { 22, 10, 0, 3, false, { 70, 22 } }, // fewer slots than columns
        { 22, 3, 0, 9, false, { 70, 70 } },
    };
    for (const auto& c : cases) {
        library->setColors(distinctColours(c.colours));
        ColorChipRow row(c.chipSize, c.columns, c.maxCount);
        row.setAddButton(c.addChip, [] {});
        row.reload(QString());
        EXPECT_EQ(row.sizeHint(), c.size) << c.columns << " " << c.colours << " " << c.addChip;
        EXPECT_EQ(row.size(), c.size);
        EXPECT_EQ(row.chips().size(), std::min(c.colours, c.maxCount >= 1 ? c.maxCount : c.colours));
        const int step = c.chipSize + 2;
        const int columns = c.columns >= 1 ? c.columns : int(row.chips().size()) + (c.addChip ? 1 : 0);
        for (int i = 0; i < row.chips().size(); ++i)
            EXPECT_EQ(row.chips()[i]->pos(), QPoint((i % columns) * step, (i / columns) * step));
        if (c.addChip) {
            ASSERT_NE(row.addChip(), nullptr);
            EXPECT_EQ(row.addChip()->pos(), row.slotPos(int(row.chips().size())));
        }
    }
    library->setColors(ColorLibrary::defaults());
}

TEST(ColorChipRowGeometryTest, InsertionSlotsWeighVerticalDistanceDouble)
{
    ColorLibrary* library = ColorLibrary::instance();
    library->setColors(distinctColours(6));
    ColorChipRow row(22, 3, 0); // chip centres at x 11, 35, 59 and y 11, 35
    row.reload(QStringLiteral("#306002"));
    EXPECT_TRUE(row.chips()[2]->isSelected());
    EXPECT_FALSE(row.chips()[1]->isSelected());
    const struct {
        QPoint p;
        int slot;
    } cases[] = {
        { { 0, 11 }, 0 },
        { { 11, 11 }, 1 },
        { { 30, 11 }, 1 },
        { { 40, 11 }, 2 },
        { { 80, 11 }, 3 },
        { { 30, 30 }, 4 },
        { { 59, 40 }, 6 },
        { { 11, 23 }, 1 }, // halfway down: the upper row wins the tie
        { { 35, 24 }, 5 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(row.insertIndexAt(c.p), c.slot) << c.p.x() << "," << c.p.y();
    library->setColors({});
    row.reload(QString());
    EXPECT_EQ(row.insertIndexAt(QPoint(5, 5)), 0);
    library->setColors(ColorLibrary::defaults());
}

TEST_F(ColorChipRowTest, ClickPicksAndOnlyALongerMoveDrags)
{
    showRow(0, 18, true);
    const QList<QString> before = library->colors();
    QSignalSpy changed(library, &ColorLibrary::changed);

    pressMoveRelease(2, { QPoint(3, 3) }); // 6 px: still a click
    EXPECT_EQ(picked, QStringList { before[2] });

    pressMoveRelease(2, { QPoint(4, 3) }); // 7 px: a drag, dropped just after itself
    EXPECT_EQ(picked.size(), 1) << "the release that ends a drag picks nothing";
    EXPECT_EQ(library->colors(), before);
    EXPECT_EQ(changed.count(), 0);

    pressMoveRelease(2, { QPoint(-6, 1), QPoint(-10, 0) }); // just before itself
    EXPECT_EQ(library->colors(), before);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(picked.size(), 1);
}

// A row limited to 18 chips over 25 saved colours, whose chips cannot be
// removed: chip 17 dragged in front of chip 0 moves the library's entry 17 to
// the front. While the drag runs a ghost follows the pointer, the source is
// dimmed and the insertion mark follows.
TEST_F(ColorChipRowTest, DragReordersTheLibrary)
{
    library->setColors(distinctColours(25));
    showRow(0, 18, false);
    ASSERT_EQ(row->chips().size(), 18);
    const QList<QString> before = library->colors();
    QSignalSpy changed(library, &ColorLibrary::changed);

    ColorChip* source = row->chips().at(17);
    ASSERT_TRUE(hover(source, centreOf(17)));
    m_input.pressButton(1);
    ASSERT_TRUE(waitFor([&] { return source->isDown(); }));
    const QPoint target = globalOf(row, row->chips().at(0)->geometry().center() - QPoint(6, 0));
    const QPoint start = m_input.pointerPosition();
    for (int i = 1; i <= 12; ++i) {
        m_input.moveTo(start + (target - start) * i / 12);
        kivrel::test::pumpEvents(20);
    }
    ASSERT_TRUE(waitFor([&] { return row->dropIndex() == 0; }));
    EXPECT_TRUE(source->isDimmed());
    const QWidget* ghost = nullptr;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (child->property("ghostColor").isValid())
            ghost = child;
    }
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->isVisible());
    EXPECT_EQ(ghost->property("ghostColor").toString(), before[17].toLower());
    const QPoint pointerInWindow
        = m_input.pointerPosition() - m_input.windowOrigin(static_cast<unsigned>(window->winId()));
    EXPECT_LE(
        (ghost->pos() + QPoint(ghost->width() / 2, ghost->height() / 2) - pointerInWindow).manhattanLength(),
        1);

    m_input.releaseButton(1);
    ASSERT_TRUE(waitFor([&] { return changed.count() == 1; }));
    QList<QString> expected = before;
    expected.move(17, 0);
    EXPECT_EQ(library->colors(), expected);
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_EQ(row->dropIndex(), -1);
    ASSERT_TRUE(
        waitFor([&] { return row->chips().size() == 18 && row->chips().first()->color() == before[17]; }));
    for (const ColorChip* chip : row->chips())
        EXPECT_FALSE(chip->isDimmed());
}

TEST_F(ColorChipRowTest, BadgeRemovesOnlyOnRemovableChips)
{
    showRow(0, 18, true);
    const QString third = library->colors().at(2);
    ColorChip* chip = row->chips().at(2);
    const QPoint badge = chip->badge().center().toPoint();
    ASSERT_TRUE(clickOn(chip, badge));
    ASSERT_TRUE(waitFor([&] { return !library->colors().contains(third); }));
    EXPECT_TRUE(picked.isEmpty()) << "removing does not pick";
    EXPECT_EQ(library->colors().size(), 9);
    ASSERT_TRUE(waitFor([&] { return row->chips().size() == 9; }));

    row->removable = false;
    row->reload(QString());
    ASSERT_TRUE(waitFor([&] { return row->chips().size() == 9 && !row->chips().at(2)->isRemovable(); }));
    const QString now = library->colors().at(2);
    // The new chips appeared under a resting pointer: come in afresh.
    ASSERT_TRUE(hover(window.get(), QPoint(10, 150)));
    ASSERT_TRUE(clickOn(row->chips().at(2), badge));
    ASSERT_TRUE(waitFor([&] { return picked.size() == 1; }));
    EXPECT_EQ(picked.first(), now) << "without the badge the corner is part of the chip";
    EXPECT_EQ(library->colors().size(), 9);

    int added = 0;
    row->setAddButton(true, [&added] { ++added; });
    row->reload(QString());
    ASSERT_TRUE(waitFor([&] { return row->addChip() && row->addChip()->isVisible(); }));
    ASSERT_TRUE(clickOn(row->addChip(), row->addChip()->rect().center()));
    EXPECT_TRUE(waitFor([&] { return added == 1; }));
}
