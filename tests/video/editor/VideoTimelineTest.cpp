// The video timeline: time mapping, geometry and hit tests on a real widget,
// gestures by real X input on the test desktop, and what painting draws.

#include "video/editor/VideoTimeline.h"

#include "PaintRecorder.h"
#include "support/TestEnv.h"
#include "ui/DialogTestSupport.h"
#include "video/VideoEffects.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace kivrel;
using kivrel::ui::VideoTimeline;

namespace {

video::VideoSegments keptRanges(const video::TimeRanges& ranges)
{
    video::VideoSegments segments;
    segments.ranges = ranges;
    return segments;
}

VideoTimeline::TrackLane lane(const QString& id, QList<VideoTimeline::TrackBlock> blocks, bool enabled = true)
{
    VideoTimeline::TrackLane out;
    out.id = id;
    out.label = id;
    out.color = QColor(0x2F, 0xB3, 0x6A);
    out.enabled = enabled;
    out.blocks = std::move(blocks);
    return out;
}

// A timeline 832 pixels wide (lanes of 800) over 10 s, not shown.
struct Sized {
    Sized(const video::TimeRanges& ranges = { { 0, 10000 } })
        : segments(keptRanges(ranges))
    {
        timeline.resize(832, VideoTimeline::kBaseHeight);
        timeline.setDuration(10000);
        timeline.setSegments(&segments);
    }
    video::VideoSegments segments;
    VideoTimeline timeline;
};

TEST(VideoTimelineMapping, DisplayTimeLeavesCutsOutAndClampsTheView)
{
    {
        Sized s;
        EXPECT_DOUBLE_EQ(s.timeline.dispDuration(), 10000);
        EXPECT_DOUBLE_EQ(s.timeline.xOfSrc(2500), 216);
        EXPECT_DOUBLE_EQ(s.timeline.dispAt(16), 0);
        EXPECT_DOUBLE_EQ(s.timeline.dispAt(900), 10000);
        EXPECT_DOUBLE_EQ(s.timeline.dispAt(-50), 0);
        EXPECT_DOUBLE_EQ(s.timeline.srcAt(416), 5000);
    }
    {
        Sized s({ { 0, 2000 }, { 5000, 8000 } });
        EXPECT_DOUBLE_EQ(s.timeline.dispDuration(), 5000);
        const double cutX = s.timeline.xOfDisp(2000);
        EXPECT_DOUBLE_EQ(s.timeline.videoBlockRect(1).x(), cutX);
        EXPECT_DOUBLE_EQ(s.timeline.videoBlockRect(1).width(), 3000.0 / 5000 * 800);
        EXPECT_DOUBLE_EQ(s.timeline.xOfSrc(3000), cutX);
        EXPECT_DOUBLE_EQ(s.timeline.srcAt(cutX), 5000);
        EXPECT_EQ(s.timeline.videoBlockRect(2), QRectF());
        EXPECT_EQ(s.timeline.videoBlockRect(-1), QRectF());
    }

    struct ZoomCase {
        double asked;
        double expected;
    };
    for (const ZoomCase& c : { ZoomCase { 30, 24 }, { 0.5, 1 }, { 3, 3 }, { std::nan(""), 1 } }) {
        Sized s;
        s.timeline.setViewZoom(c.asked);
        EXPECT_DOUBLE_EQ(s.timeline.viewZoom(), c.expected) << c.asked;
    }

    // Zooming about a point keeps its time; the view never leaves [0, end - span].
    Sized s;
    const double before = s.timeline.dispAt(300);
    s.timeline.zoomAround(300, 4);
    EXPECT_DOUBLE_EQ(s.timeline.viewZoom(), 4);
    EXPECT_NEAR(s.timeline.dispAt(300), before, 1e-9);
    s.timeline.zoomAround(816, 100);
    EXPECT_DOUBLE_EQ(s.timeline.viewZoom(), 24);
    EXPECT_LE(s.timeline.viewOffset(), 10000 - 10000 / 24.0 + 1e-9);
    s.timeline.setPlayhead(100);
    s.timeline.ensurePlayheadVisible();
    EXPECT_NEAR(s.timeline.viewOffset(), 100 - 0.1 * 10000 / 24, 1e-9); // a tenth of the span from the left
    s.timeline.setPlayhead(9000);
    s.timeline.ensurePlayheadVisible();
    EXPECT_NEAR(s.timeline.viewOffset(), 9000 - 0.1 * 10000 / 24, 1e-9);

    // Nothing bound and odd sizes: no division by zero, no NaN.
    VideoTimeline empty;
    empty.resize(0, VideoTimeline::kBaseHeight);
    empty.setDuration(0);
    EXPECT_DOUBLE_EQ(empty.dispDuration(), 100);
    EXPECT_TRUE(std::isfinite(empty.dispAt(300)));
    EXPECT_TRUE(std::isfinite(empty.xOfSrc(50)));
    empty.zoomAround(10, 2);
    EXPECT_TRUE(std::isfinite(empty.viewOffset()));
    empty.resize(832, VideoTimeline::kBaseHeight);
    EXPECT_EQ(empty.videoBlockAt(20, nullptr), 0); // the own range over the duration
    video::VideoSegments none;
    empty.setSegments(&none);
    EXPECT_EQ(empty.videoBlockAt(20, nullptr), -1);
    EXPECT_EQ(empty.zoomSegmentAt(20, nullptr), -1);
    EXPECT_EQ(empty.trackBlockRect(0, 0), QRectF());
}

TEST(VideoTimelineMapping, TrackLanesSetTheHeightAndDropStaleSelections)
{
    Sized s;
    s.timeline.setTrackLanes({ lane("camera", { { 0, 4000, true, "a" }, { 4000, 10000, false, "b" } }),
        lane("sys", { { 0, 10000, true, "s" } }), lane("mic", { { 0, 10000, true, "m" } }) });
    EXPECT_EQ(s.timeline.height(), 290);
    EXPECT_EQ(s.timeline.trackLaneRect(2), QRectF(16, 254, 800, 26));
    EXPECT_EQ(s.timeline.trackBlockRect(0, 1), QRectF(336, 166, 480, 26));

    s.timeline.setSelectedTrackBlock("camera", 1);
    s.timeline.setTrackLanes({ lane("camera", { { 0, 4000, true, "a" }, { 4000, 10000, false, "b" } }) });
    EXPECT_EQ(s.timeline.height(), 202);
    EXPECT_EQ(s.timeline.selectedLane(), "camera");
    EXPECT_EQ(s.timeline.selectedBlock(), 1);
    // The block index no longer exists, then the lane id no longer exists.
    s.timeline.setTrackLanes({ lane("camera", { { 0, 10000, true, "a" } }) });
    EXPECT_TRUE(s.timeline.selectedLane().isEmpty());
    EXPECT_EQ(s.timeline.selectedBlock(), -1);
    s.timeline.setSelectedTrackBlock("camera", 0);
    s.timeline.setTrackLanes({ lane("mic", { { 0, 10000, true, "m" } }) });
    EXPECT_TRUE(s.timeline.selectedLane().isEmpty());
    EXPECT_EQ(s.timeline.selectedBlock(), -1);
    s.timeline.setSelectedTrackBlock("mic", -1);
    EXPECT_TRUE(s.timeline.selectedLane().isEmpty());
    s.timeline.setTrackLanes({});
    EXPECT_EQ(s.timeline.height(), VideoTimeline::kBaseHeight);
}

TEST(VideoTimelineHits, GraceOfClipsZoomSegmentsAndBoundaries)
{
    using D = VideoTimeline::Drag;
    struct Case {
        const char* what;
        double x;
        int index;
        D kind;
    };
    {
        // One clip spanning x 16..816.
        Sized s;
        for (const Case& c : { Case { "6 px before the start", 10, 0, D::ClipStart },
                 { "beyond the grace", 9.5, -1, D::None }, { "8 px inside the start", 24, 0, D::ClipStart },
                 { "past the start's reach", 24.5, 0, D::Seek }, { "6 px after the end", 822, 0, D::ClipEnd },
                 { "beyond the end's grace", 822.5, -1, D::None },
                 { "8 px inside the end", 808, 0, D::ClipEnd }, { "body", 400, 0, D::Seek } }) {
            D kind = D::None;
            EXPECT_EQ(s.timeline.videoBlockAt(c.x, &kind), c.index) << c.what;
            if (c.index >= 0) {
                EXPECT_EQ(kind, c.kind) << c.what;
            }
        }
        // Two clips meeting at x 416: the first one in order answers.
        Sized two({ { 0, 5000 }, { 5000, 10000 } });
        D kind = D::None;
        EXPECT_EQ(two.timeline.videoBlockAt(420, &kind), 0);
        EXPECT_EQ(kind, D::ClipEnd);
        EXPECT_EQ(two.timeline.videoBlockAt(430, &kind), 1);
        EXPECT_EQ(kind, D::Seek);
    }
    {
        // Zoom segments at x 96..256 and 216..416, overlapping.
        Sized s;
        const QList<video::ZoomSegment> zooms { { 1000, 3000, 0, 0, 960, 540 },
            { 2500, 5000, 0, 0, 960, 540 } };
        s.timeline.setZoomSegments(&zooms);
        for (const Case& c :
            { Case { "5 px before", 91, 0, D::ZoomStart }, { "beyond the grace", 90.5, -1, D::None },
                { "just under 8 px in", 103.9, 0, D::ZoomStart }, { "8 px in", 104, 0, D::ZoomMove },
                { "overlap: the later segment wins", 250, 1, D::ZoomMove },
                { "the later one's start edge", 220, 1, D::ZoomStart },
                { "5 px after the end", 421, 1, D::ZoomEnd }, { "beyond the end", 421.5, -1, D::None } }) {
            D kind = D::None;
            EXPECT_EQ(s.timeline.zoomSegmentAt(c.x, &kind), c.index) << c.what;
            if (c.index >= 0) {
                EXPECT_EQ(kind, c.kind) << c.what;
            }
        }
        s.timeline.setZoomSegments(nullptr);
        EXPECT_EQ(s.timeline.zoomSegmentAt(100, nullptr), -1);
    }
    {
        // Blocks meet at 4000 ms, x 336; lane 0 answers in y 160..198.
        Sized s;
        s.timeline.setTrackLanes({ lane("camera", { { 0, 4000, true, "a" }, { 4000, 10000, true, "b" } }) });
        struct LaneCase {
            QPointF pos;
            int lane;
            int block;
            int boundary;
        };
        for (const LaneCase& c :
            { LaneCase { { 342, 170 }, 0, -1, 0 }, { { 342.5, 170 }, 0, 1, -1 }, { { 330, 170 }, 0, -1, 0 },
                { { 329, 170 }, 0, 0, -1 }, { { 329, 160 }, 0, 0, -1 }, { { 329, 159.5 }, -1, -1, -1 },
                { { 12, 197 }, 0, -1, -1 }, { { 11.5, 170 }, -1, -1, -1 } }) {
            int block = 7;
            int boundary = 7;
            EXPECT_EQ(s.timeline.trackLaneAt(c.pos, &block, &boundary), c.lane)
                << c.pos.x() << "," << c.pos.y();
            EXPECT_EQ(block, c.block) << c.pos.x() << "," << c.pos.y();
            EXPECT_EQ(boundary, c.boundary) << c.pos.x() << "," << c.pos.y();
        }
        EXPECT_EQ(s.timeline.trackLaneAt(QPointF(342, 170), nullptr, nullptr), 0);
    }
}

// ---------------------------------------------------------------------------
// Gestures by XTest on a shown timeline.

class TimelineInput : public test::DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        segments = keptRanges({ { 0, 10000 } });
        timeline = std::make_unique<VideoTimeline>();
        timeline->setWindowTitle(QStringLiteral("kivrel timeline test"));
        timeline->resize(832, VideoTimeline::kBaseHeight);
        timeline->setDuration(10000);
        timeline->setSegments(&segments);
        timeline->setZoomSegments(&zooms);
        timeline->move(60, 80);
        timeline->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(timeline.get(), test::kHangGuardMs));
        ASSERT_TRUE(activate(timeline.get()));
        ASSERT_EQ(timeline->width(), 832);
    }

    void TearDown() override { timeline.reset(); }

    // A left drag in `steps` moves; the moves the widget saw go to *moves.
    void drag(QPointF from, QPointF to, int steps = 8, int* moves = nullptr)
    {
        ASSERT_TRUE(hover(timeline.get(), from.toPoint()));
        const QPoint origin = m_input.windowOrigin(unsigned(timeline->winId()));
        MoveCounter counter;
        timeline->installEventFilter(&counter);
        m_input.pressButton(1);
        test::pumpEvents(40);
        for (int i = 1; i <= steps; ++i) {
            m_input.moveTo(origin + (from + (to - from) * i / steps).toPoint());
            test::pumpEvents(20);
        }
        m_input.releaseButton(1);
        ASSERT_TRUE(waitFor([&] { return timeline->drag() == VideoTimeline::None; }));
        test::pumpEvents(30);
        timeline->removeEventFilter(&counter);
        if (moves)
            *moves = counter.moves;
    }

    struct MoveCounter : QObject {
        int moves = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons())
                ++moves;
            return false;
        }
    };

    video::VideoSegments segments;
    QList<video::ZoomSegment> zooms;
    std::unique_ptr<VideoTimeline> timeline;
};

TEST_F(TimelineInput, ScrubSeeksOnEveryMove)
{
    QSignalSpy seeked(timeline.get(), &VideoTimeline::seeked);
    QSignalSpy selected(timeline.get(), &VideoTimeline::videoSegmentSelected);
    int moves = 0;
    drag({ 100, 30 }, { 500, 30 }, 8, &moves); // on the ruler
    ASSERT_GT(moves, 0);
    ASSERT_EQ(seeked.size(), moves + 1);
    EXPECT_DOUBLE_EQ(seeked.first().at(0).toDouble(), timeline->srcAt(100));
    EXPECT_DOUBLE_EQ(seeked.last().at(0).toDouble(), timeline->srcAt(500));
    EXPECT_EQ(selected.size(), 0);

    // A press on a clip's body selects it and seeks; near its edge it only selects.
    seeked.clear();
    ASSERT_TRUE(clickOn(timeline.get(), QPoint(300, 66)));
    ASSERT_TRUE(waitFor([&] { return selected.size() == 1; }));
    EXPECT_EQ(selected.first().at(0).toInt(), 0);
    EXPECT_EQ(timeline->selectedVideoSegment(), 0);
    ASSERT_EQ(seeked.size(), 1);
    EXPECT_DOUBLE_EQ(seeked.first().at(0).toDouble(), timeline->srcAt(300));
    seeked.clear();
    ASSERT_TRUE(clickOn(timeline.get(), QPoint(20, 66)));
    ASSERT_TRUE(waitFor([&] { return selected.size() == 2; }));
    test::pumpEvents(60);
    EXPECT_EQ(seeked.size(), 0);
}

TEST_F(TimelineInput, ClipEdgeDragReportsRangesThenOneFinished)
{
    QSignalSpy changed(timeline.get(), &VideoTimeline::videoSegmentRangeChanged);
    QSignalSpy seeked(timeline.get(), &VideoTimeline::seeked);
    drag({ 19, 66 }, { 216, 66 });
    ASSERT_GE(changed.size(), 2);
    for (int i = 0; i + 1 < changed.size(); ++i)
        EXPECT_FALSE(changed.at(i).at(3).toBool()) << i;
    const QList<QVariant> last = changed.at(changed.size() - 2);
    const QList<QVariant> finished = changed.last();
    EXPECT_TRUE(finished.at(3).toBool());
    // The start moved by the display time between press and release; the end stayed.
    const double delta = timeline->dispAt(216) - timeline->dispAt(19);
    EXPECT_DOUBLE_EQ(last.at(1).toDouble(), delta);
    EXPECT_DOUBLE_EQ(last.at(2).toDouble(), 10000);
    EXPECT_DOUBLE_EQ(finished.at(1).toDouble(), last.at(1).toDouble());
    EXPECT_DOUBLE_EQ(finished.at(2).toDouble(), 10000);
    EXPECT_EQ(seeked.size(), 0);

    // The end edge, dragged left.
    changed.clear();
    drag({ 812, 66 }, { 616, 66 });
    ASSERT_GE(changed.size(), 2);
    EXPECT_TRUE(changed.last().at(3).toBool());
    EXPECT_DOUBLE_EQ(changed.last().at(1).toDouble(), 0);
    EXPECT_DOUBLE_EQ(changed.last().at(2).toDouble(), 10000 + timeline->dispAt(616) - timeline->dispAt(812));
}

TEST_F(TimelineInput, DrawingInTheZoomLaneCreatesOrTaps)
{
    struct Case {
        const char* what;
        double zoom;
        double fromX;
        double toX;
        bool created;
    };
    // At view zoom 1 a pixel is 12.5 ms, so 150 ms is 12 px; at zoom 4 it is 37.5 ms, again 12 px.
    for (const Case& c : { Case { "left to right", 1, 300, 600, true },
             { "right to left", 1, 600, 300, true }, { "10 px is a tap", 1, 400, 410, false },
             { "20 px at zoom 4", 4, 400, 420, true }, { "8 px at zoom 4 is a tap", 4, 400, 392, false } }) {
        timeline->setViewZoom(c.zoom);
        QSignalSpy created(timeline.get(), &VideoTimeline::segmentCreated);
        QSignalSpy tapped(timeline.get(), &VideoTimeline::segmentTapped);
        const double a = timeline->srcAt(c.fromX);
        const double b = timeline->srcAt(c.toX);
        drag({ c.fromX, 126 }, { c.toX, 126 }, 4);
        if (c.created) {
            ASSERT_EQ(created.size(), 1) << c.what;
            EXPECT_DOUBLE_EQ(created.first().at(0).toDouble(), std::min(a, b)) << c.what;
            EXPECT_DOUBLE_EQ(created.first().at(1).toDouble(), std::max(a, b)) << c.what;
            EXPECT_EQ(tapped.size(), 0) << c.what;
        } else {
            ASSERT_EQ(tapped.size(), 1) << c.what;
            EXPECT_DOUBLE_EQ(tapped.first().at(0).toDouble(), a) << c.what; // the press, not the release
            EXPECT_EQ(created.size(), 0) << c.what;
        }
    }
}

TEST_F(TimelineInput, ZoomSegmentDragsStayInsideTheirLimits)
{
    segments = keptRanges({ { 1000, 10000 } });
    timeline->setSegments(&segments);
    zooms = { { 2000, 4000, 0, 0, 960, 540 } };
    timeline->setZoomSegments(&zooms);
    QSignalSpy selected(timeline.get(), &VideoTimeline::segmentSelected);
    QSignalSpy changed(timeline.get(), &VideoTimeline::segmentRangeChanged);

    // The start edge dragged far past the end stops 200 ms before it.
    drag({ timeline->xOfSrc(2000) + 2, 126 }, { 700, 126 });
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(timeline->selectedSegment(), 0);
    ASSERT_GE(changed.size(), 2);
    EXPECT_TRUE(changed.last().at(3).toBool());
    EXPECT_DOUBLE_EQ(changed.last().at(1).toDouble(), 3800);
    EXPECT_DOUBLE_EQ(changed.last().at(2).toDouble(), 4000);

    // The end edge dragged before the start stops 200 ms after it.
    changed.clear();
    drag({ timeline->xOfSrc(4000) - 2, 126 }, { 20, 126 });
    ASSERT_GE(changed.size(), 2);
    EXPECT_DOUBLE_EQ(changed.last().at(1).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(changed.last().at(2).toDouble(), 2200);

    // The body moved far left stops at the first kept start, keeping its length.
    changed.clear();
    drag({ timeline->xOfSrc(3000), 126 }, { 0, 126 });
    ASSERT_GE(changed.size(), 2);
    EXPECT_DOUBLE_EQ(changed.last().at(1).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(changed.last().at(2).toDouble(), 3000);

    // A press without a move emits no range.
    changed.clear();
    ASSERT_TRUE(clickOn(timeline.get(), QPoint(int(timeline->xOfSrc(3000)), 126)));
    ASSERT_TRUE(waitFor([&] { return selected.size() == 4; }));
    test::pumpEvents(60);
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(TimelineInput, TrackBlocksSelectToggleAndMoveBoundaries)
{
    timeline->setTrackLanes({ lane("camera", { { 0, 4000, true, "A" }, { 4000, 10000, false, "B" } }),
        lane("mic", { { 0, 10000, true, "M" } }) });
    ASSERT_TRUE(waitFor([&] { return timeline->height() == 246; }));
    QStringList order;
    QObject::connect(timeline.get(), &VideoTimeline::trackBlockSelected, timeline.get(),
        [&](const QString& id, int index) { order << QStringLiteral("selected %1 %2").arg(id).arg(index); });
    QObject::connect(
        timeline.get(), &VideoTimeline::seeked, timeline.get(), [&](double) { order << "seeked"; });
    QObject::connect(timeline.get(), &VideoTimeline::trackBlockToggled, timeline.get(),
        [&](const QString& id, int index) { order << QStringLiteral("toggled %1 %2").arg(id).arg(index); });

    ASSERT_TRUE(hover(timeline.get(), QPoint(600, 179)));
    m_input.doubleClick();
    ASSERT_TRUE(waitFor([&] { return order.contains("toggled camera 1"); }));
    test::pumpEvents(60);
    ASSERT_GE(order.size(), 3);
    EXPECT_EQ(order.mid(0, 2), QStringList({ "selected camera 1", "seeked" }));
    EXPECT_EQ(order.last(), "toggled camera 1");
    EXPECT_EQ(timeline->selectedLane(), "camera");
    EXPECT_EQ(timeline->selectedBlock(), 1);

    // The boundary between the camera blocks, dragged right.
    QSignalSpy boundary(timeline.get(), &VideoTimeline::trackBoundaryChanged);
    drag({ timeline->xOfSrc(4000) + 3, 179 }, { 600, 179 });
    ASSERT_GE(boundary.size(), 2);
    EXPECT_EQ(boundary.first().at(0).toString(), "camera");
    EXPECT_EQ(boundary.first().at(1).toInt(), 0);
    EXPECT_FALSE(boundary.first().at(3).toBool());
    EXPECT_TRUE(boundary.last().at(3).toBool());
    EXPECT_DOUBLE_EQ(boundary.last().at(2).toDouble(), timeline->srcAt(600));
}

TEST_F(TimelineInput, WheelAndPinchZoomAboutThePointerAndScroll)
{
    const QPoint at(300, 30);
    const double under = timeline->dispAt(at.x());
    const auto notches = [&](int count, const QStringList& modifiers) {
        ASSERT_TRUE(hover(timeline.get(), at));
        for (const QString& modifier : modifiers)
            m_input.pressKey(modifier);
        test::pumpEvents(40);
        for (int i = 0; i < std::abs(count); ++i) {
            m_input.pressButton(count > 0 ? 4 : 5);
            m_input.releaseButton(count > 0 ? 4 : 5);
            test::pumpEvents(30);
        }
        for (const QString& modifier : modifiers)
            m_input.releaseKey(modifier);
        test::pumpEvents(60);
    };
    for (const QString& modifier : { QStringLiteral("Control_L"), QStringLiteral("Super_L") }) {
        notches(1, { modifier });
        EXPECT_DOUBLE_EQ(timeline->viewZoom(), 1.25) << modifier.toStdString();
        EXPECT_NEAR(timeline->dispAt(at.x()), under, 1e-6) << modifier.toStdString();
        notches(-1, { modifier });
        EXPECT_DOUBLE_EQ(timeline->viewZoom(), 1) << modifier.toStdString();
    }

    // A pinch of 0.1 (posted as the touchpad driver would) zooms by 1.1 about its point.
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(at),
        QPointF(at), QPointF(timeline->mapToGlobal(at)), 0.1, QPointF(), 1);
    EXPECT_TRUE(QApplication::sendEvent(timeline.get(), &pinch));
    EXPECT_TRUE(pinch.isAccepted());
    EXPECT_DOUBLE_EQ(timeline->viewZoom(), 1.1);
    EXPECT_NEAR(timeline->dispAt(at.x()), under, 1e-6);

    // Plain wheel scrolls a zoomed view and stops at both ends.
    timeline->setViewZoom(4);
    const double span = 10000 / 4.0;
    const double offset = timeline->viewOffset();
    notches(-1, {});
    EXPECT_NEAR(timeline->viewOffset(), offset + 120.0 / 800 * span, 1e-9);
    notches(-30, {});
    EXPECT_DOUBLE_EQ(timeline->viewOffset(), 10000 - span);
    notches(40, {});
    EXPECT_DOUBLE_EQ(timeline->viewOffset(), 0);

    // Natural scrolling turns the zoom round: the same upward step zooms out
    // (posted, as only touchpads report it).
    timeline->setViewZoom(2);
    for (const bool inverted : { false, true }) {
        QWheelEvent wheel(QPointF(at), QPointF(timeline->mapToGlobal(at)), QPoint(), QPoint(0, 120),
            Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, inverted);
        QApplication::sendEvent(timeline.get(), &wheel);
        EXPECT_TRUE(wheel.isAccepted());
        EXPECT_DOUBLE_EQ(timeline->viewZoom(), inverted ? 2 : 2.5) << inverted;
    }
}

// ---------------------------------------------------------------------------
// Painting, recorded off screen.

QStringList rulerLabels(const test::PaintRecorder& recorder)
{
    QStringList labels;
    for (const test::DrawnText& text : recorder.texts)
        if (text.baseline.y() < 21)
            labels << text.text;
    return labels;
}

QList<test::DrawnShape> shapesIn(const test::PaintRecorder& recorder, const QColor& brush)
{
    QList<test::DrawnShape> found;
    for (const test::DrawnShape& shape : recorder.shapes)
        if (shape.brush.rgba() == brush.rgba())
            found << shape;
    return found;
}

TEST(VideoTimelinePaint, RulerClipsZoomSegmentsPlayheadAndScrollIndicator)
{
    test::PaintRecorder recorder(QSize(832, 400));
    {
        // 10 s on 800 px: one-second ticks, labels up to 0:09 (the 10 s tick is too near the end).
        Sized s;
        recorder.record(s.timeline);
        EXPECT_EQ(rulerLabels(recorder),
            QStringList({ "0:00", "0:01", "0:02", "0:03", "0:04", "0:05", "0:06", "0:07", "0:08", "0:09" }));
        int ticks = 0;
        for (const test::DrawnLine& line : recorder.lines)
            ticks += line.line.y1() == 21 && line.line.y2() == 26;
        EXPECT_EQ(ticks, 11);
        EXPECT_TRUE(recorder.textList().contains(QString::fromUtf8("0 · 10.0s")));
    }
    {
        // 2 s on view: half-second ticks with tenths.
        VideoTimeline t;
        t.resize(832, VideoTimeline::kBaseHeight);
        t.setDuration(2000);
        recorder.record(t);
        EXPECT_EQ(rulerLabels(recorder), QStringList({ "0:00.0", "0:00.5", "0:01.0", "0:01.5" }));
        // Scrolled into the second minute of a long recording.
        Sized longer({ { 0, 200000 } });
        longer.timeline.setViewZoom(20);
        longer.timeline.setPlayhead(65000);
        longer.timeline.ensurePlayheadVisible();
        recorder.record(longer.timeline);
        const QStringList labels = rulerLabels(recorder);
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_TRUE(labels.contains("1:05")) << labels.join(' ').toStdString();
    }
    {
        // Clip labels: "0" for a single clip, numbered from 1 for several.
        Sized one({ { 0, 12300 } });
        recorder.record(one.timeline);
        EXPECT_TRUE(recorder.textList().contains(QString::fromUtf8("0 · 12.3s")));
        Sized two({ { 0, 2000 }, { 5000, 8000 } });
        recorder.record(two.timeline);
        EXPECT_TRUE(recorder.textList().contains(QString::fromUtf8("1 · 2.0s")));
        EXPECT_TRUE(recorder.textList().contains(QString::fromUtf8("2 · 3.0s")));
    }
    {
        // Zoom segments: narrower than 6 px drawn 6 wide, narrower than half a pixel not at all.
        Sized s;
        s.timeline.setVideoWidth(1920);
        const QList<video::ZoomSegment> zooms { { 1000, 1040, 0, 0, 960, 540 },
            { 5000, 5005, 0, 0, 960, 540 }, { 6000, 8000, 0, 0, 1280, 720 } };
        s.timeline.setZoomSegments(&zooms);
        recorder.record(s.timeline);
        const QList<test::DrawnShape> bodies = shapesIn(recorder, QColor(0x9D, 0x82, 0xF7));
        ASSERT_EQ(bodies.size(), 2);
        EXPECT_DOUBLE_EQ(bodies[0].bounds.width(), 6);
        EXPECT_DOUBLE_EQ(bodies[1].bounds.width(), 160);
        // The 6-px block has no room for its label: none rather than a cut one.
        EXPECT_FALSE(recorder.textList().contains(QString::fromUtf8("2.0×")));
        EXPECT_FALSE(recorder.textList().contains(QString::fromUtf8("2.0")));
        EXPECT_TRUE(recorder.textList().contains(QString::fromUtf8("1.5×")));
        EXPECT_FALSE(recorder.textList().contains(
            ui::VideoTimeline::tr("在此处拖动添加缩放段，或在左侧「缩放」里自动分析")));
        s.timeline.setZoomSegments(nullptr);
        recorder.record(s.timeline);
        EXPECT_TRUE(recorder.textList().contains(
            ui::VideoTimeline::tr("在此处拖动添加缩放段，或在左侧「缩放」里自动分析")));
    }
    {
        // Scroll indicator: none at 1.01, a quarter of the lane at 4.
        const QColor indicator = ui::Theme::light().valueFill;
        Sized s;
        s.timeline.setViewZoom(1.01);
        recorder.record(s.timeline);
        EXPECT_TRUE(shapesIn(recorder, indicator).isEmpty());
        s.timeline.setViewZoom(4);
        recorder.record(s.timeline);
        const QList<test::DrawnShape> bars = shapesIn(recorder, indicator);
        ASSERT_EQ(bars.size(), 1);
        EXPECT_DOUBLE_EQ(bars[0].bounds.width(), 200);
        EXPECT_DOUBLE_EQ(bars[0].bounds.y(), VideoTimeline::kBaseHeight - 8);
    }
}

TEST(VideoTimelinePaint, PlayheadHidesNearTheEdgesAndSpansTheLanes)
{
    test::PaintRecorder recorder(QSize(832, 400));
    const QColor light(0x1B, 0x1D, 0x22);
    Sized s;
    s.timeline.setViewZoom(4); // 2500 ms across 800 px
    s.timeline.setPlayhead(5000);
    s.timeline.ensurePlayheadVisible(); // offset 4750
    ASSERT_DOUBLE_EQ(s.timeline.viewOffset(), 4750);
    struct Case {
        double playhead;
        double x;
        bool shown;
    };
    for (const Case& c : { Case { 4743.75, 14, false }, { 4746.875, 15, true }, { 7253.125, 817, true },
             { 7256.25, 818, false } }) {
        s.timeline.setPlayhead(c.playhead);
        ASSERT_DOUBLE_EQ(s.timeline.xOfSrc(c.playhead), c.x);
        recorder.record(s.timeline);
        const QList<test::DrawnShape> knobs = shapesIn(recorder, light);
        EXPECT_EQ(knobs.size(), c.shown ? 1 : 0) << c.x;
        if (c.shown && !knobs.isEmpty()) {
            EXPECT_EQ(knobs[0].bounds, QRectF(c.x - 6, 3, 12, 16));
        }
    }

    // With three lanes the line ends 6 px below the last one; in the dark theme it is light.
    s.timeline.setTrackLanes({ lane("camera", { { 0, 10000, true, "A" } }),
        lane("sys", { { 0, 10000, false, "S" } }), lane("mic", { { 0, 10000, true, "M" } }, false) });
    s.timeline.setTheme(ui::Theme::darkTheme());
    s.timeline.setPlayhead(6000);
    recorder.record(s.timeline);
    bool found = false;
    for (const test::DrawnLine& line : recorder.lines) {
        if (line.pen == QColor(0xF4, 0xF5, 0xF7) && line.width == 2) {
            found = true;
            EXPECT_DOUBLE_EQ(line.line.y1(), 14);
            EXPECT_DOUBLE_EQ(line.line.y2(), 286);
        }
    }
    EXPECT_TRUE(found);
    // One lit block; the unlit block and the disabled lane's block are drawn flat.
    EXPECT_EQ(shapesIn(recorder, QColor(255, 255, 255, 38)).size(), 2);
}

} // namespace
