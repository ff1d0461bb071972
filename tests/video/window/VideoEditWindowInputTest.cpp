// The video editor's keys and drags given for real through XTest: the
// shortcuts act on the active lane, and a drag on the timeline or the
// canvas is one undo step however many moves it reports.
#include "EditWindowSupport.h"

#include "support/XTestInput.h"
#include "ui/ActionButton.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

using namespace kivrel;
using namespace kivrel::test;
using kivrel::ui::VideoEditWindow;
using kivrel::ui::VideoTimeline;

namespace {

class EditWindowInput : public EditWindowTest {
protected:
    std::unique_ptr<VideoEditWindow> openActive()
    {
        auto window = openFixture();
        window->raise();
        window->activateWindow();
        EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
        EXPECT_TRUE(input.isValid());
        return window;
    }

    // Taps a key and waits until `done` holds.
    void tap(const char* key, const QStringList& modifiers, const std::function<bool()>& done)
    {
        ASSERT_TRUE(input.tapKey(QString::fromLatin1(key), modifiers));
        EXPECT_TRUE(waitUntil(done)) << key << " with " << modifiers.join(QLatin1Char('+')).toStdString();
    }

    // Taps a key that should change nothing, then lets a later key show
    // it has been handled: Right moves the playhead by a second.
    void tapIdle(VideoEditWindow* window, const char* key, const QStringList& modifiers)
    {
        ASSERT_TRUE(input.tapKey(QString::fromLatin1(key), modifiers));
        const double before = window->playhead();
        tap("Right", {}, [&] { return window->playhead() != before; });
    }

    void dragIn(QWidget* widget, const QPointF& from, const QPointF& to)
    {
        input.drag(widget->mapToGlobal(from.toPoint()), widget->mapToGlobal(to.toPoint()), 12);
    }

    XTestInput input;
    const QStringList ctrl { QStringLiteral("Control_L") };
    const QStringList super { QStringLiteral("Super_L") };
    const QStringList shift { QStringLiteral("Shift_L") };
    const QStringList ctrlShift { QStringLiteral("Control_L"), QStringLiteral("Shift_L") };
};

TEST_F(EditWindowInput, ShortcutsActOnTheActiveLane)
{
    auto window = openActive();
    const double end = window->durationMs();

    // Seeking: Shift takes 5 s, the command key changes nothing.
    window->seekTo(9000);
    tap("Left", shift, [&] { return window->playhead() == 4000; });
    tap("Left", ctrl, [&] { return window->playhead() == 3000; });
    tap("Right", super, [&] { return window->playhead() == 4000; });
    tap("Right", shift, [&] { return window->playhead() == 9000; });

    // Ctrl+B splits the clip lane at the playhead; B alone does nothing.
    window->seekTo(5000);
    tapIdle(window.get(), "b", {});
    EXPECT_EQ(window->segments().ranges.size(), 1);
    window->seekTo(5000);
    tap("b", ctrl, [&] { return window->segments().ranges.size() == 2; });
    // On the system-sound lane the same key splits that lane only.
    window->setActiveLane(QStringLiteral("sys"));
    window->seekTo(8000);
    clockMs += 10000;
    tap("b", ctrl, [&] { return window->effects().sysAudio.segments.size() == 2; });
    EXPECT_EQ(window->segments().ranges.size(), 2);
    window->seekTo(8050);
    tap("b", super, [&] {
        return window->hintLabel()->text()
            == QCoreApplication::translate(
                "kivrel::ui::VideoEditWindow", "播放头离分界太近：两端各留 %1ms 以上才能分割")
                   .arg(100);
    });
    EXPECT_EQ(window->undoCount(), 2);

    // Undo and redo, with Ctrl or Super, Shift+Z or Y.
    tap("z", ctrl, [&] { return window->effects().sysAudio.segments.isEmpty(); });
    tap("z", ctrlShift, [&] { return window->effects().sysAudio.segments.size() == 2; });
    tap("z", super, [&] { return window->effects().sysAudio.segments.isEmpty(); });
    tap("y", ctrl, [&] { return window->effects().sysAudio.segments.size() == 2; });
    EXPECT_EQ(window->segments().ranges.size(), 2);

    // Backspace on a track lane removes the selected block's boundary.
    window->selectTrackBlock(QStringLiteral("sys"), 1);
    tap("BackSpace", {}, [&] { return window->effects().sysAudio.segments.isEmpty(); });
    // So does the trash button, with the block under the playhead when
    // none is selected.
    clockMs += 10000;
    ASSERT_EQ(window->splitTrackAtPlayhead(QStringLiteral("sys")), QString());
    window->selectTrackBlock(QStringLiteral("sys"), -1);
    ASSERT_TRUE(window->trashButton()->isEnabled());
    input.click(window->trashButton()->mapToGlobal(window->trashButton()->rect().center()));
    EXPECT_TRUE(waitUntil([&] { return window->effects().sysAudio.segments.isEmpty(); }));

    // On the clip lane without a selected clip, Backspace deletes the
    // selected zoom segment and the trash button does nothing.
    window->setActiveLane(QStringLiteral("video"));
    ASSERT_EQ(window->selectedVideoSegment(), -1);
    const int zooms = int(window->effects().zoom.segments.size());
    ASSERT_GE(zooms, 1);
    window->selectSegment(0);
    tap("BackSpace", {}, [&] { return window->effects().zoom.segments.size() == zooms - 1; });
    const int steps = window->undoCount();
    input.click(window->trashButton()->mapToGlobal(window->trashButton()->rect().center()));
    tapIdle(window.get(), "Escape", {});
    EXPECT_EQ(window->undoCount(), steps);
    EXPECT_EQ(window->segments().ranges.size(), 2);

    // With a selected clip, Delete deletes it.
    window->selectVideoSegment(1);
    tap("Delete", {}, [&] { return window->segments().ranges.size() == 1; });
    EXPECT_EQ(window->segments().ranges.first(), std::make_pair(0.0, 5000.0));
    EXPECT_LT(window->effects().trimEndMs, end);

    // Escape with no export running goes on to the default handling.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &escape);
    EXPECT_FALSE(escape.isAccepted());
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QCoreApplication::sendEvent(window.get(), &z);
    EXPECT_FALSE(z.isAccepted()) << "Z without the command key is not the window's";
}

TEST_F(EditWindowInput, EachDragIsOneUndoStep)
{
    auto window = openActive();
    VideoTimeline* timeline = window->timeline();
    ASSERT_TRUE(waitUntil([&] { return timeline->isVisible() && timeline->width() > 400; }));

    // The end of the only clip, dragged left.
    const QRectF clip = timeline->videoBlockRect(0);
    const double y = clip.center().y();
    int before = window->undoCount();
    dragIn(timeline, QPointF(clip.right() - 1, y), QPointF(clip.right() - 150, y));
    ASSERT_TRUE(waitUntil([&] { return timeline->drag() == VideoTimeline::None; }));
    ASSERT_TRUE(
        waitUntil([&] { return window->segments().ranges.first().second < window->durationMs() - 500; }));
    EXPECT_EQ(window->undoCount(), before + 1);
    EXPECT_EQ(window->selectedVideoSegment(), 0);
    EXPECT_EQ(window->effects().trimEndMs, window->segments().ranges.first().second);
    window->undo();
    EXPECT_EQ(window->effects().trimEndMs, -1);

    // A zoom segment drawn shorter than 300 ms on the empty zoom lane
    // between the two found: 300 ms long, centred on the video, zoom on,
    // selected.
    clockMs += 10000;
    window->effects().zoom.enabled = false;
    const QRectF zoomLane = timeline->zoomLaneRect();
    const int zooms = int(window->effects().zoom.segments.size());
    before = window->undoCount();
    dragIn(timeline, QPointF(timeline->xOfSrc(5400), zoomLane.center().y()),
        QPointF(timeline->xOfSrc(5600), zoomLane.center().y()));
    ASSERT_TRUE(waitUntil([&] { return window->effects().zoom.segments.size() == zooms + 1; }));
    EXPECT_EQ(window->undoCount(), before + 1);
    const int drawn = window->selectedSegment();
    ASSERT_GE(drawn, 0);
    const video::ZoomSegment made = window->effects().zoom.segments.at(drawn);
    EXPECT_NEAR(made.startMs, 5400, 40);
    EXPECT_EQ(made.endMs - made.startMs, 300);
    EXPECT_NEAR(made.x + made.width / 2, 960, 2);
    EXPECT_NEAR(made.y + made.height / 2, 540, 2);
    EXPECT_TRUE(window->effects().zoom.enabled);

    // Its focus dragged on the canvas: one step, and the crop stays where
    // the last move put it when the drag ends.
    ui::VideoCanvas* canvas = window->canvas();
    ASSERT_EQ(canvas->editingSegment(), drawn);
    ASSERT_TRUE(waitUntil([&] { return !canvas->focusRectInWidget().isEmpty(); }));
    clockMs += 10000;
    const QRectF focus = canvas->focusRectInWidget();
    before = window->undoCount();
    dragIn(canvas, focus.center(), focus.center() - QPointF(80, 40));
    ASSERT_TRUE(waitUntil([&] { return window->effects().zoom.segments.at(drawn).x < made.x; }));
    pumpEvents(100);
    const video::ZoomSegment moved = window->effects().zoom.segments.at(drawn);
    EXPECT_EQ(window->undoCount(), before + 1);
    EXPECT_GT(moved.x, 0) << "the end of the drag carries no position";
    EXPECT_LT(moved.y, made.y);
    EXPECT_EQ(moved.width, made.width);

    // The drawn segment moved along its lane.
    clockMs += 10000;
    const video::ZoomSegment placed = window->effects().zoom.segments.at(drawn);
    const double middle = timeline->xOfSrc((placed.startMs + placed.endMs) / 2);
    before = window->undoCount();
    dragIn(timeline, QPointF(middle, zoomLane.center().y()), QPointF(middle + 40, zoomLane.center().y()));
    ASSERT_TRUE(
        waitUntil([&] { return window->effects().zoom.segments.at(drawn).startMs > placed.startMs; }));
    ASSERT_TRUE(waitUntil([&] { return timeline->drag() == VideoTimeline::None; }));
    EXPECT_EQ(window->undoCount(), before + 1);

    // A boundary of the system-sound lane dragged.
    clockMs += 10000;
    window->seekTo(6000);
    ASSERT_EQ(window->splitTrackAtPlayhead(QStringLiteral("sys")), QString());
    int lane = -1;
    for (int i = 0; i < timeline->trackLanes().size(); ++i)
        if (timeline->trackLanes().at(i).id == QLatin1String("sys"))
            lane = i;
    ASSERT_GE(lane, 0);
    const QRectF first = timeline->trackBlockRect(lane, 0);
    before = window->undoCount();
    dragIn(timeline, QPointF(first.right(), first.center().y()),
        QPointF(first.right() + 60, first.center().y()));
    ASSERT_TRUE(waitUntil([&] { return window->effects().sysAudio.segments.at(0).end > 6000; }));
    ASSERT_TRUE(waitUntil([&] { return timeline->drag() == VideoTimeline::None; }));
    EXPECT_EQ(window->undoCount(), before + 1);

    // The camera bubble dragged on the canvas: one step. The key captions
    // dragged: none, they are part of the look.
    ASSERT_TRUE(window->attachCamera(fixture.video));
    window->setSection(VideoEditWindow::Camera);
    ASSERT_TRUE(waitUntil([&] { return !canvas->overlayRectInWidget().isEmpty(); }));
    clockMs += 10000;
    const QRectF bubble = canvas->overlayRectInWidget();
    const double fx = window->cameraEditTarget()->fx;
    before = window->undoCount();
    dragIn(canvas, bubble.center(), bubble.center() - QPointF(300, -150));
    ASSERT_TRUE(waitUntil([&] { return window->cameraEditTarget()->fx < fx; }));
    pumpEvents(100);
    EXPECT_EQ(window->undoCount(), before + 1);

    window->effects().keys.show = true;
    window->setSection(VideoEditWindow::Keys);
    canvas->update();
    ASSERT_TRUE(waitUntil([&] { return !canvas->overlayRectInWidget().isEmpty(); }));
    clockMs += 10000;
    const QRectF keys = canvas->overlayRectInWidget();
    const double keysY = window->effects().keys.fy;
    before = window->undoCount();
    dragIn(canvas, keys.center(), keys.center() - QPointF(0, 200));
    ASSERT_TRUE(waitUntil([&] { return window->effects().keys.fy < keysY; }));
    pumpEvents(100);
    EXPECT_EQ(window->undoCount(), before);
}

} // namespace
