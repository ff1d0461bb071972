// The history window's small self-painting widgets as real widgets on the
// test desktop: the date rail, the drag pill, tag chips, the elided label,
// the recognised-text box and the batch bar.

#include "history/browser/HistoryWidgets.h"
#include "history/browser/TimelineRail.h"
#include "ui/ModernSlider.h"

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "support/TestEnv.h"

using namespace kivrel::ui;

namespace {

void sendMouse(QWidget* widget, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons
        = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
        buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST(TimelineRail, JumpsOncePerDayReachedWhileDragging)
{
    QWidget page;
    page.resize(400, 136);
    TimelineRail rail(Theme::light(), &page);
    QList<int> jumps;
    rail.onJump = [&jumps](int i) { jumps << i; };
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    rail.place();
    ASSERT_EQ(rail.geometry(), QRect(400 - 26, 10, 20, 116));

    // Marks at 8, 58, 58 and 108 px: two share a height.
    rail.setEntries({ { 0.0, "a" }, { 0.5, "b" }, { 0.5, "c" }, { 1.0, "d" } });
    EXPECT_EQ(rail.nearestMark(60), 1); // the earlier of the two
    EXPECT_EQ(rail.nearestMark(-50), 0);
    EXPECT_EQ(rail.nearestMark(500), 3);

    sendMouse(&rail, QEvent::MouseButtonPress, QPointF(10, 10));
    for (const double y : { 20.0, 30.0, 60.0, 62.0, 100.0, 108.0, 104.0, 40.0, 8.0 })
        sendMouse(&rail, QEvent::MouseMove, QPointF(10, y));
    sendMouse(&rail, QEvent::MouseButtonRelease, QPointF(10, 8));
    EXPECT_EQ(jumps, (QList<int> { 0, 1, 3, 1, 0 }));
    EXPECT_FALSE(rail.pressed);
    EXPECT_EQ(rail.lastJump, -1);
    // Moving without a button only hovers.
    sendMouse(&rail, QEvent::MouseMove, QPointF(10, 100));
    EXPECT_EQ(rail.hover, 3);
    EXPECT_EQ(jumps.size(), 5);

    // Fewer marks than `current`: the last one becomes current.
    rail.current = 3;
    rail.setEntries({ { 0.0, "a" }, { 1.0, "b" } });
    EXPECT_EQ(rail.current, 1);
    rail.setEntries({});
    EXPECT_EQ(rail.current, 0);
    // Without marks a press only presses, a move only clears the hover.
    jumps.clear();
    sendMouse(&rail, QEvent::MouseButtonPress, QPointF(10, 50));
    EXPECT_TRUE(rail.pressed);
    sendMouse(&rail, QEvent::MouseMove, QPointF(10, 70));
    EXPECT_EQ(rail.hover, -1);
    EXPECT_TRUE(jumps.isEmpty());
}

TEST(TimelineRail, PlacesItselfOverTheParentsRightEdge)
{
    struct Case {
        QSize parent;
        bool expanded;
        QRect geometry;
    } cases[] = {
        { { 800, 600 }, false, { 774, 10, 20, 580 } }, { { 800, 600 }, true, { 604, 10, 190, 580 } },
        { { 300, 12 }, false, { 274, 10, 20, 0 } }, // placed as if 20 px high
    };
    for (const Case& c : cases) {
        QWidget page;
        page.resize(c.parent);
        TimelineRail rail(Theme::light(), &page);
        rail.expanded = c.expanded;
        rail.place();
        EXPECT_EQ(rail.geometry(), c.geometry) << c.parent.width() << "x" << c.parent.height();
    }
}

TEST(DragPill, StartsOneDragOnlyBeyondSixPixels)
{
    DragPill pill(QStringLiteral("拖拽"), Theme::light());
    EXPECT_EQ(pill.size(), QSize(150, 34));
    int starts = 0;
    pill.onDragStart = [&starts] { ++starts; };
    sendMouse(&pill, QEvent::MouseButtonPress, QPointF(20, 17));
    sendMouse(&pill, QEvent::MouseMove, QPointF(24, 15)); // 4 + 2 = 6
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(pill.dragging);
    sendMouse(&pill, QEvent::MouseMove, QPointF(24.01, 15));
    EXPECT_EQ(starts, 1);
    sendMouse(&pill, QEvent::MouseMove, QPointF(60, 15));
    EXPECT_EQ(starts, 1);
    sendMouse(&pill, QEvent::MouseButtonRelease, QPointF(60, 15));
    EXPECT_FALSE(pill.dragging);
    // Only the left button arms it.
    sendMouse(&pill, QEvent::MouseButtonPress, QPointF(20, 17), Qt::RightButton);
    sendMouse(&pill, QEvent::MouseMove, QPointF(90, 17));
    EXPECT_EQ(starts, 1);
}

TEST(TagChip, WidthFollowsTheTagUpTo200Px)
{
    const TagChip shortChip(QStringLiteral("q3"), Theme::light());
    QFont font = shortChip.font();
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(shortChip.size(), QSize(QFontMetrics(font).horizontalAdvance(QStringLiteral("q3")) + 44, 26));
    const TagChip longChip(
        QStringLiteral("一个非常非常长的标签名字，远远超过了一百五十六像素的宽度"), Theme::light());
    EXPECT_EQ(longChip.size(), QSize(200, 26));

    // An ampersand in a tag is text, not a shortcut that removes the tag.
    QWidget window;
    auto* chip = new TagChip(QStringLiteral("R&D"), Theme::light(), &window);
    int clicks = 0;
    QObject::connect(chip, &QToolButton::clicked, [&clicks] { ++clicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(chip->tag, QStringLiteral("R&D"));
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// The eliding label names its own class: a lookup for it must not return a
// plain label beside it (whose fields it does not have), and the window
// suite's clipped-text scan exempts single-line "Elided" classes by name.
TEST(ElidedLabel, IsItsOwnClassToCastsAndScans)
{
    QWidget row;
    auto* plain = new QLabel(QStringLiteral("plain"), &row);
    plain->setObjectName(QStringLiteral("value"));
    auto* elided = new ElidedLabel(&row);
    elided->setObjectName(QStringLiteral("value"));
    EXPECT_EQ(qobject_cast<ElidedLabel*>(plain), nullptr);
    EXPECT_EQ(row.findChild<ElidedLabel*>(QStringLiteral("value")), elided);
    EXPECT_TRUE(QString::fromLatin1(elided->metaObject()->className()).contains(QLatin1String("Elided")));
}

// A parent that counts the mouse releases that reach it.
class ReleaseCounter : public QWidget {
public:
    int releases = 0;

protected:
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

TEST(ElidedLabel, SwallowsReleasesAndClicksOnlyInside)
{
    ReleaseCounter parent;
    auto* label = new ElidedLabel(&parent);
    label->setGeometry(0, 0, 80, 20);
    label->setText(QStringLiteral("https://example.org/a/very/long/path/to/something"));
    int clicks = 0;
    struct Case {
        bool clickable;
        bool withCallback;
        QPointF at;
        Qt::MouseButton button;
        int clicks;
    } cases[] = {
        { true, true, { 10, 10 }, Qt::LeftButton, 1 },
        { true, true, { 10, 30 }, Qt::LeftButton, 0 }, // outside
        { true, true, { 10, 10 }, Qt::RightButton, 0 },
        { false, true, { 10, 10 }, Qt::LeftButton, 0 },
        { true, false, { 10, 10 }, Qt::LeftButton, 0 },
    };
    for (const Case& c : cases) {
        clicks = 0;
        label->clickable = c.clickable;
        label->onClick = c.withCallback ? std::function<void()>([&clicks] { ++clicks; }) : nullptr;
        sendMouse(label, QEvent::MouseButtonPress, QPointF(10, 10), c.button);
        sendMouse(label, QEvent::MouseButtonRelease, c.at, c.button);
        EXPECT_EQ(clicks, c.clicks);
    }
    EXPECT_EQ(parent.releases, 0);
    EXPECT_EQ(label->minimumSizeHint().width(), 0);
    EXPECT_EQ(label->sizeHint(), QSize(60, label->fontMetrics().height() + 4));
}

TEST(OcrTextEdit, HintStaysLeftOfTheScrollBar)
{
    OcrTextEdit edit;
    edit.resize(260, 140);
    edit.hint->setText(QStringLiteral("已识别"));
    edit.hint->show();
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.placeHint();
    EXPECT_TRUE(edit.hint->testAttribute(Qt::WA_TransparentForMouseEvents));
    const int plainX = edit.hint->x();
    EXPECT_EQ(plainX, 260 - edit.hint->width() - 10);
    EXPECT_EQ(edit.hint->y(), 140 - edit.hint->height() - 8);

    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("第 %1 行").arg(i);
    edit.setPlainText(lines.join(QLatin1Char('\n')));
    QApplication::processEvents();
    ASSERT_TRUE(edit.verticalScrollBar()->isVisible());
    edit.resize(261, 140);
    QApplication::processEvents();
    EXPECT_EQ(edit.hint->x(), 261 - edit.hint->width() - 10 - edit.verticalScrollBar()->width());
}

TEST(BatchPill, FollowsItsParentCentredAtTheBottom)
{
    QWidget page;
    page.resize(700, 500);
    auto* bar = new BatchPill(Theme::light(), &page);
    auto* button = new QWidget(bar);
    button->setFixedSize(300, 30);
    bar->layout()->addWidget(button);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    bar->show();
    const QSize size = bar->size();
    EXPECT_EQ(size, QSize(30 + 300 + 22, 20 + 30 + 20));
    EXPECT_EQ(bar->pos(), QPoint((700 - size.width()) / 2, 500 - size.height() - 6));
    page.resize(200, 300); // narrower than the bar: centred overflow
    QApplication::processEvents();
    EXPECT_EQ(bar->pos(), QPoint((200 - size.width()) / 2, 300 - size.height() - 6));
    EXPECT_LT(bar->x(), 0);
}

TEST(ModernSlider, MapsPressesOntoTheInsetTrack)
{
    QWidget window;
    window.resize(240, 60);
    auto* slider = new ModernSlider(Theme::light(), &window);
    slider->setGeometry(10, 10, 218, 22); // track 9 .. 209, 200 px
    slider->setRange(0, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Case {
        double x;
        int value;
    } cases[] = { { 3, 0 }, { 9, 0 }, { 109, 50 }, { 59, 25 }, { 209, 100 }, { 230, 100 } };
    for (const Case& c : cases) {
        sendMouse(slider, QEvent::MouseButtonPress, QPointF(c.x, 11));
        EXPECT_EQ(slider->value(), c.value) << c.x;
        EXPECT_EQ(slider->handleRadius(), 9.0); // held
        sendMouse(slider, QEvent::MouseButtonRelease, QPointF(c.x, 11));
    }
    // Dragging follows the pointer while held.
    sendMouse(slider, QEvent::MouseButtonPress, QPointF(9, 11));
    sendMouse(slider, QEvent::MouseMove, QPointF(159, 11), Qt::LeftButton);
    EXPECT_EQ(slider->value(), 75);
    sendMouse(slider, QEvent::MouseButtonRelease, QPointF(159, 11));
    EXPECT_FALSE(slider->isSliderDown());

    // A range of one step, and none: the knob at the end or the start.
    slider->setRange(0, 1);
    slider->setValue(1);
    EXPECT_EQ(slider->handleCenter(), QPointF(209, 11));
    slider->setRange(5, 5);
    EXPECT_EQ(slider->handleCenter(), QPointF(9, 11));

    // The knob grows while the pointer is over it.
    slider->setRange(0, 100);
    slider->setValue(50);
    QTest::mouseMove(&window, QPoint(200, 50));
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return !slider->underMouse(); }));
    EXPECT_EQ(slider->handleRadius(), 7.5);
    QTest::mouseMove(slider, QPoint(109, 11));
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return slider->underMouse(); }));
    EXPECT_EQ(slider->handleRadius(), 9.0);
    // The painted knob is white where the handle says.
    const QImage shot = slider->grab().toImage();
    EXPECT_EQ(shot.pixelColor(109, 11), QColor(Qt::white));
    EXPECT_NE(shot.pixelColor(109 + 12, 11), QColor(Qt::white));
}

} // namespace
