// The video editor's edits on a real recording: undo by snapshots and its
// merging of quick edits, splitting and deleting clips with their
// refusals, zoom segments, and the camera and sound lanes with their
// blocks.
#include "EditWindowSupport.h"

#include "video/AutoZoom.h"
#include "video/ZoomSegmentEditor.h"
#include "ui/ActionButton.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"
#include "video/window/EditorState.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace kivrel;
using namespace kivrel::test;
using kivrel::ui::VideoEditWindow;
using kivrel::ui::VideoTimeline;

namespace {

QString windowText(const char* source)
{
    return QCoreApplication::translate("kivrel::ui::VideoEditWindow", source);
}

QString edgeText()
{
    return windowText("播放头离片段边缘太近：两端各留 %1ms 以上才能分割").arg(100);
}

QString boundaryText()
{
    return windowText("播放头离分界太近：两端各留 %1ms 以上才能分割").arg(100);
}

video::TimeRanges audioRanges(const video::AudioLane& lane)
{
    video::TimeRanges ranges;
    for (const video::AudioLaneSegment& block : lane.segments)
        ranges.append({ block.start, block.end });
    return ranges;
}

QList<bool> audioSwitches(const video::AudioLane& lane)
{
    QList<bool> on;
    for (const video::AudioLaneSegment& block : lane.segments)
        on.append(block.on);
    return on;
}

const VideoTimeline::TrackLane* laneOf(const VideoEditWindow& window, const QString& id)
{
    for (const VideoTimeline::TrackLane& lane : window.timeline()->trackLanes())
        if (lane.id == id)
            return &lane;
    return nullptr;
}

using EditWindowUndo = EditWindowTest;
using EditWindowClips = EditWindowTest;
using EditWindowLanes = EditWindowTest;

TEST_F(EditWindowUndo, QuickEditsUnderOneKeyMergeIntoOneStep)
{
    auto window = openFixture();
    EXPECT_EQ(window->undoCount(), 0) << "the zoom found on opening is no step of the user's";
    EXPECT_FALSE(window->undoButton()->isEnabled());
    struct Step {
        const char* key;
        qint64 atMs;
    };
    struct Case {
        const char* name;
        QList<Step> steps;
        int recorded;
    };
    const QList<Case> cases = {
        { "500 ms apart", { { "zoom-focus", 0 }, { "zoom-focus", 500 } }, 1 },
        { "899 ms apart", { { "zoom-focus", 0 }, { "zoom-focus", 899 } }, 1 },
        { "900 ms apart", { { "zoom-focus", 0 }, { "zoom-focus", 900 } }, 2 },
        { "a chain 800 ms apart spanning 2.4 s",
            { { "zoom-focus", 0 }, { "zoom-focus", 800 }, { "zoom-focus", 1600 }, { "zoom-focus", 2400 } },
            1 },
        { "ranges of two zoom segments", { { "zoom-range-1", 0 }, { "zoom-range-2", 100 } }, 2 },
        { "another key between", { { "split", 0 }, { "del-seg", 100 }, { "split", 200 } }, 3 },
        { "empty keys never merge", { { "", 0 }, { "", 0 } }, 2 },
    };
    qint64 base = 0;
    for (const Case& c : cases) {
        base += 100000;
        const int before = window->undoCount();
        for (const Step& step : c.steps) {
            clockMs = base + step.atMs;
            window->pushUndo(QString::fromLatin1(step.key));
        }
        EXPECT_EQ(window->undoCount() - before, c.recorded) << c.name;
    }
    EXPECT_TRUE(window->undoButton()->isEnabled());

    // A real drag-like run of focus moves is one step that undo takes back whole.
    window->selectSegment(0);
    const video::ZoomSegment original = window->effects().zoom.segments.at(0);
    const int before = window->undoCount();
    clockMs += 100000;
    window->focusSelectedTo(false);
    clockMs += 500;
    window->focusSelectedTo(true);
    EXPECT_EQ(window->undoCount(), before + 1);
    window->undo();
    EXPECT_EQ(window->effects().zoom.segments.at(0), original);
}

TEST_F(EditWindowUndo, ThirtyStepsAreKeptAndANewEditEndsRedo)
{
    auto window = openFixture();
    const int found = int(window->effects().zoom.segments.size());
    for (int i = 0; i < 31; ++i) {
        clockMs += 1000;
        window->addZoomSegmentAt(400 + i * 350);
    }
    ASSERT_EQ(window->effects().zoom.segments.size(), found + 31);
    EXPECT_EQ(window->undoCount(), 30);
    for (int i = 0; i < 30; ++i)
        window->undo();
    EXPECT_EQ(window->effects().zoom.segments.size(), found + 1) << "the oldest step fell out";
    EXPECT_FALSE(window->undoButton()->isEnabled());
    const VideoEditWindow::EditSnapshot oldest = window->snapshot();
    window->undo();
    EXPECT_EQ(window->snapshot(), oldest) << "the 31st undo does nothing";
    EXPECT_EQ(window->redoCount(), 30);
    EXPECT_TRUE(window->redoButton()->isEnabled());
    window->redo();
    EXPECT_EQ(window->effects().zoom.segments.size(), found + 2);

    // An edit with the undone edit's key, at once: a new step, and no redo.
    window->undo();
    window->addZoomSegmentAt(6000);
    EXPECT_EQ(window->undoCount(), 1);
    EXPECT_EQ(window->redoCount(), 0);
    EXPECT_FALSE(window->redoButton()->isEnabled());
    const VideoEditWindow::EditSnapshot now = window->snapshot();
    window->redo();
    EXPECT_EQ(window->snapshot(), now);
}

TEST_F(EditWindowUndo, UndoRestoresTheTimelineEditButNotTheLook)
{
    auto window = openFixture();
    const QList<video::ZoomSegment> found = window->effects().zoom.segments;
    ASSERT_FALSE(found.isEmpty());
    ASSERT_TRUE(window->effects().zoom.enabled);

    // Zoom switched off and cleared, then the look changed.
    window->pushUndo(QStringLiteral("zoom-clear"));
    window->effects().zoom.enabled = false;
    window->effects().zoom.segments.clear();
    window->effectsChanged(true);
    window->effects().bg.color = QStringLiteral("#123456");
    window->effects().cursor.size = 40;
    window->effects().keys.show = true;
    window->undo();
    EXPECT_TRUE(window->effects().zoom.enabled);
    EXPECT_EQ(window->effects().zoom.segments, found);
    EXPECT_EQ(window->effects().bg.color, QStringLiteral("#123456"));
    EXPECT_EQ(window->effects().cursor.size, 40);
    EXPECT_TRUE(window->effects().keys.show);
    window->redo();
    EXPECT_FALSE(window->effects().zoom.enabled);
    EXPECT_EQ(window->effects().bg.color, QStringLiteral("#123456"));

    // A split undone and redone leaves the playhead alone.
    clockMs += 10000;
    window->seekTo(6000);
    ASSERT_EQ(window->splitAtPlayhead(), QString());
    const VideoEditWindow::EditSnapshot split = window->snapshot();
    window->undo();
    EXPECT_EQ(window->segments().ranges, (video::TimeRanges { { 0, window->durationMs() } }));
    EXPECT_EQ(window->playhead(), 6000);
    window->redo();
    EXPECT_EQ(window->snapshot(), split);
    EXPECT_EQ(window->playhead(), 6000);

    // The first clip deleted moves the playhead out of it; undone, the
    // clip is back around the playhead, which stays.
    clockMs += 10000;
    window->seekTo(2000);
    ASSERT_TRUE(window->deleteVideoSegment(0));
    EXPECT_EQ(window->playhead(), 6000);
    EXPECT_EQ(window->effects().trimStartMs, 6000);
    window->undo();
    EXPECT_EQ(window->segments().ranges.size(), 2);
    EXPECT_EQ(window->effects().trimStartMs, 0);
    EXPECT_EQ(window->playhead(), 6000);

    // Undo clears every selection.
    clockMs += 10000;
    window->addZoomSegmentAt(9000);
    window->selectVideoSegment(1);
    ASSERT_GE(window->selectedSegment(), 0);
    window->undo();
    EXPECT_EQ(window->selectedVideoSegment(), -1);
    EXPECT_EQ(window->selectedSegment(), -1);
    EXPECT_EQ(window->timeline()->selectedSegment(), -1);
    EXPECT_EQ(window->timeline()->selectedVideoSegment(), -1);
}

TEST_F(EditWindowClips, SplitsAndDeletesRefuseWithTheirReasons)
{
    {
        auto empty = makeWindow();
        EXPECT_EQ(empty->splitAtPlayhead(), windowText("请先加载视频"));
        EXPECT_EQ(empty->splitTrackAtPlayhead(QStringLiteral("video")), windowText("请先加载视频"));
        EXPECT_FALSE(empty->deleteVideoSegment(0));
        EXPECT_EQ(empty->undoCount(), 0);
    }
    auto window = openFixture();
    const double end = window->durationMs();
    struct Case {
        const char* name;
        video::TimeRanges kept;
        double playhead;
        QString reason;
    };
    const QList<Case> cases = {
        { "a 150 ms clip", { { 0, 150 }, { 1000, end } }, 50, windowText("这一段太短了，不能再分") },
        { "80 ms after a clip's start", { { 0, end } }, 80, edgeText() },
        { "80 ms before a clip's end", { { 0, 5000 }, { 6000, end } }, 4920, edgeText() },
        { "in a cut gap", { { 0, 3000 }, { 6000, end } }, 4000,
            windowText("播放头此刻在被删片段上（这里已无素材），请移到要分割的片段里") },
    };
    for (const Case& c : cases) {
        window->setSegments(video::VideoSegments { { { 0, end } } });
        window->seekTo(c.playhead);
        window->setSegments(video::VideoSegments { c.kept });
        const int steps = window->undoCount();
        EXPECT_EQ(window->splitAtPlayhead(), c.reason) << c.name;
        EXPECT_EQ(window->segments().ranges, c.kept) << c.name;
        EXPECT_EQ(window->undoCount(), steps) << c.name << ": a refusal is no step";
    }
    EXPECT_TRUE(edgeText().contains(QStringLiteral("100ms")));

    // The split button shows the reason in the hint label.
    window->setSegments(video::VideoSegments { { { 0, end } } });
    window->seekTo(80);
    window->splitButton()->click();
    EXPECT_EQ(window->hintLabel()->text(), edgeText());

    // Done: two clips, none selected, the trims as they were.
    window->seekTo(5000);
    window->selectVideoSegment(0);
    EXPECT_EQ(window->splitAtPlayhead(), QString());
    EXPECT_EQ(window->segments().ranges, (video::TimeRanges { { 0, 5000 }, { 5000, end } }));
    EXPECT_EQ(window->selectedVideoSegment(), -1);
    EXPECT_EQ(window->effects().trimStartMs, 0);
    EXPECT_EQ(window->effects().trimEndMs, -1);

    // Deleting: never a bad index, never the last clip.
    for (int bad : { -1, 2, 99 })
        EXPECT_FALSE(window->deleteVideoSegment(bad)) << bad;
    window->seekTo(2000);
    ASSERT_TRUE(window->deleteVideoSegment(0));
    EXPECT_EQ(window->effects().trimStartMs, 5000);
    EXPECT_EQ(window->playhead(), 5000) << "out of the deleted clip, to the next start";
    EXPECT_FALSE(window->deleteVideoSegment(0)) << "the last clip stays";
    EXPECT_EQ(window->segments().ranges.size(), 1);

    // Deleting the clip that ended the recording moves the end trim.
    window->setSegments(video::VideoSegments { { { 0, 5000 }, { 5000, end } } });
    EXPECT_EQ(window->effects().trimEndMs, -1);
    ASSERT_TRUE(window->deleteVideoSegment(1));
    EXPECT_EQ(window->effects().trimEndMs, 5000);
    EXPECT_LE(window->playhead(), 5000);
}

TEST_F(EditWindowClips, SignalsWithIndexesOutOfRangeChangeNothing)
{
    auto window = openFixture();
    VideoTimeline* timeline = window->timeline();
    ui::VideoCanvas* canvas = window->canvas();
    window->seekTo(5000);
    ASSERT_EQ(window->splitTrackAtPlayhead(QStringLiteral("sys")), QString());
    const VideoEditWindow::EditSnapshot before = window->snapshot();
    const int zooms = int(window->effects().zoom.segments.size());
    for (int bad : { -1, zooms, 1000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() }) {
        Q_EMIT timeline->videoSegmentRangeChanged(bad, 100, 2000, false);
        Q_EMIT timeline->videoSegmentRangeChanged(bad, 100, 2000, true);
        Q_EMIT timeline->segmentRangeChanged(bad, 100, 2000, true);
        Q_EMIT timeline->trackBlockToggled(QStringLiteral("sys"), bad);
        Q_EMIT timeline->trackBlockToggled(QStringLiteral("nonsense"), bad);
        Q_EMIT canvas->focusDragged(bad, 10, 10, false);
        Q_EMIT canvas->focusDragged(bad, 10, 10, true);
        EXPECT_EQ(window->snapshot(), before) << bad;
        EXPECT_EQ(window->undoCount(), 1) << bad;
        if (bad >= 0) { // below 0: the block under the playhead
            EXPECT_FALSE(window->mergeTrackBlock(QStringLiteral("sys"), bad));
        }
        EXPECT_FALSE(window->deleteVideoSegment(bad));
    }
    // A trim well inside the range is taken, clamped to the recording.
    Q_EMIT timeline->videoSegmentRangeChanged(0, -500, 1e12, true);
    EXPECT_EQ(window->segments().ranges, (video::TimeRanges { { 0, window->durationMs() } }));
    Q_EMIT timeline->videoSegmentRangeChanged(0, 1000, 9000, true);
    EXPECT_EQ(window->segments().ranges, (video::TimeRanges { { 1000, 9000 } }));
    EXPECT_EQ(window->effects().trimStartMs, 1000);
    EXPECT_EQ(window->effects().trimEndMs, 9000);
    EXPECT_EQ(window->playhead(), 5000);
    window->seekTo(0);
    EXPECT_EQ(window->playhead(), 1000);
    Q_EMIT timeline->videoSegmentRangeChanged(0, 3000, 9000, true);
    EXPECT_EQ(window->playhead(), 3000) << "the playhead left the trimmed-off start";
    EXPECT_EQ(window->undoCount(), 2) << "the reports of one clip's trim are one step";
}

TEST_F(EditWindowClips, ZoomSegmentsAreAddedWhereTheCursorWasAndSelected)
{
    // A plain video has no recorded cursor: a new segment is centred.
    const QString mov = dir.filePath(QStringLiteral("clip.mov"));
    ASSERT_TRUE(QFile::copy(fixture.video, mov));
    auto window = makeWindow();
    ASSERT_TRUE(window->open(mov, {}, {}, {}));
    window->effects().zoom.level = 0.2;
    window->addZoomSegmentAt(3000);
    ASSERT_EQ(window->effects().zoom.segments.size(), 1);
    const video::ZoomSegment added = window->effects().zoom.segments.at(0);
    EXPECT_EQ(added.startMs, 2400);
    EXPECT_EQ(added.endMs, 3600);
    EXPECT_NEAR(added.x + added.width / 2, 960, 2);
    EXPECT_NEAR(added.y + added.height / 2, 540, 2);
    EXPECT_NEAR(video::ZoomSegmentEditor::levelOf(added, 1920), 1 / 0.3, 0.02) << "the level is held to 0.3";
    EXPECT_TRUE(window->effects().zoom.enabled);
    EXPECT_EQ(window->selectedSegment(), 0);
    EXPECT_EQ(window->section(), VideoEditWindow::Zoom);
    EXPECT_EQ(window->playhead(), 2400);

    // The same start again: the first of the two is selected.
    window->addZoomSegmentAt(3000);
    ASSERT_EQ(window->effects().zoom.segments.size(), 2);
    EXPECT_EQ(window->selectedSegment(), 0);

    // Deleting the selected one leaves the switch alone; without a
    // selection nothing goes.
    window->effects().zoom.enabled = false;
    window->deleteSelectedSegment();
    EXPECT_EQ(window->effects().zoom.segments.size(), 1);
    EXPECT_EQ(window->selectedSegment(), -1);
    EXPECT_FALSE(window->effects().zoom.enabled);
    const int steps = window->undoCount();
    window->deleteSelectedSegment();
    window->focusSelectedTo(false);
    EXPECT_EQ(window->effects().zoom.segments.size(), 1);
    EXPECT_EQ(window->undoCount(), steps);

    // No clicks: detection empties the list, switches zoom on, and is one step.
    clockMs += 10000;
    EXPECT_EQ(window->autoDetectZoom(), 0);
    EXPECT_TRUE(window->effects().zoom.segments.isEmpty());
    EXPECT_TRUE(window->effects().zoom.enabled);
    window->undo();
    EXPECT_EQ(window->effects().zoom.segments.size(), 1);

    // With the recorded cursor the segment centres where it was.
    auto recorded = openFixture();
    QPointF cursor;
    ASSERT_TRUE(video::AutoZoom::mousePosAt(recorded->input(), 6000, &cursor));
    const double sx = recorded->input().rw >= 1 ? 1920.0 / recorded->input().rw : 1.0;
    const double sy = recorded->input().rh >= 1 ? 1080.0 / recorded->input().rh : 1.0;
    recorded->addZoomSegmentAt(6000);
    const int index = recorded->selectedSegment();
    ASSERT_GE(index, 0);
    const video::ZoomSegment near = recorded->effects().zoom.segments.at(index);
    const double level = video::ZoomSegmentEditor::levelOf(near, 1920);
    // The crop stays inside the frame, so the centre moves in only as far as that allows.
    EXPECT_NEAR(near.x + near.width / 2, std::clamp(cursor.x() * sx, 960 / level, 1920 - 960 / level), 2);
    EXPECT_NEAR(near.y + near.height / 2, std::clamp(cursor.y() * sy, 540 / level, 1080 - 540 / level), 2);
}

TEST_F(EditWindowClips, TheZoomPathFollowsEveryEditItIsMadeFromAndOnlyThose)
{
    auto window = openFixture();
    // The path as built from scratch for the edit on show.
    const auto fresh = [&] {
        const video::VideoEffects& e = window->effects();
        if (!e.zoom.enabled || e.zoom.segments.isEmpty())
            return video::ZoomTrack();
        const video::TimeRanges& kept = window->segments().ranges;
        return video::AutoZoom::buildTrack(e.zoom.segments,
            window->input().valid ? &window->input() : nullptr, window->videoSize().width(),
            window->videoSize().height(), kept.first().first, kept.last().second, 1520.0, 1015.0,
            e.zoom.smoothness, 33.0);
    };
    const struct {
        const char* name;
        std::function<void()> edit;
    } steps[] = {
        { "a segment added", [&] { window->addZoomSegmentAt(2000); } },
        { "another", [&] { window->addZoomSegmentAt(8000); } },
        { "a split between them",
            [&] {
                window->seekTo(6000);
                EXPECT_EQ(window->splitAtPlayhead(), QString());
            } },
        { "the first clip's start trimmed",
            [&] { window->timeline()->videoSegmentRangeChanged(0, 1500, 6000, true); } },
        { "the selected segment centred on the cursor",
            [&] {
                window->selectSegment(0);
                window->focusSelectedTo(true);
            } },
        { "the first clip deleted", [&] { EXPECT_TRUE(window->deleteVideoSegment(0)); } },
        { "smoothness",
            [&] {
                window->effects().zoom.smoothness = 0.2;
                window->effectsChanged(true);
            } },
        { "zoom off",
            [&] {
                window->effects().zoom.enabled = false;
                window->effectsChanged(true);
            } },
        { "zoom on again",
            [&] {
                window->effects().zoom.enabled = true;
                window->effectsChanged(true);
            } },
        { "undo", [&] { window->undo(); } },
        { "undo again", [&] { window->undo(); } },
        { "redo", [&] { window->redo(); } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        clockMs += 10000;
        step.edit();
        EXPECT_EQ(window->zoomTrack(), fresh());
        EXPECT_EQ(window->zoomTrack().times.isEmpty(), !window->effects().zoom.enabled);
    }
}

TEST_F(EditWindowLanes, SoundLanesSplitMergeAndSwitchInBlocks)
{
    const QString path = smallVideo(QStringLiteral("twenty.mp4"), 20, { 440, 1000 });
    auto window = makeWindow();
    ASSERT_TRUE(window->open(path, {}, {}, {}));
    ASSERT_NEAR(window->durationMs(), 20000, 100);
    const double end = window->durationMs();
    const QString sys = QStringLiteral("sys");
    const QString mic = QStringLiteral("mic");
    for (const char* lane : { "video", "sys", "mic" })
        EXPECT_TRUE(window->hasTrackLane(QString::fromLatin1(lane))) << lane;
    for (const char* lane : { "camera", "other", "" }) {
        EXPECT_FALSE(window->hasTrackLane(QString::fromLatin1(lane))) << lane;
        EXPECT_EQ(
            window->splitTrackAtPlayhead(QString::fromLatin1(lane)), windowText("这段录制里没有这条轨道"));
    }

    // The first split of a blockless lane makes two blocks, the second selected.
    window->seekTo(5000);
    EXPECT_EQ(window->splitTrackAtPlayhead(sys), QString());
    EXPECT_EQ(audioRanges(window->effects().sysAudio), (video::TimeRanges { { 0, 5000 }, { 5000, end } }));
    EXPECT_EQ(audioSwitches(window->effects().sysAudio), (QList<bool> { true, true }));
    EXPECT_EQ(window->selectedTrackBlock(sys), 1);
    EXPECT_EQ(window->activeLane(), sys);
    EXPECT_EQ(window->timeline()->selectedLane(), sys);
    EXPECT_EQ(window->timeline()->selectedBlock(), 1);
    ASSERT_NE(laneOf(*window, sys), nullptr);
    EXPECT_EQ(laneOf(*window, sys)->blocks.size(), 2);
    EXPECT_TRUE(window->trashButton()->isEnabled());

    // Too near a boundary on either side: refused, nothing recorded.
    const int steps = window->undoCount();
    for (double t : { 5060.0, 4940.0, 19950.0 }) {
        window->seekTo(t);
        EXPECT_EQ(window->splitTrackAtPlayhead(sys), boundaryText()) << t;
    }
    EXPECT_EQ(window->undoCount(), steps);
    EXPECT_EQ(window->effects().sysAudio.segments.size(), 2);

    // Removing a boundary: block 0 gives its span to block 1, any other
    // block to the one before.
    window->seekTo(12000);
    ASSERT_EQ(window->splitTrackAtPlayhead(sys), QString());
    const VideoEditWindow::EditSnapshot three = window->snapshot();
    EXPECT_TRUE(window->mergeTrackBlock(sys, 0));
    EXPECT_EQ(audioRanges(window->effects().sysAudio), (video::TimeRanges { { 0, 12000 }, { 12000, end } }));
    window->undo();
    EXPECT_TRUE(window->mergeTrackBlock(sys, 2));
    EXPECT_EQ(audioRanges(window->effects().sysAudio), (video::TimeRanges { { 0, 5000 }, { 5000, end } }));
    window->undo();
    EXPECT_EQ(window->snapshot(), three);
    for (int bad : { 3, 99 })
        EXPECT_FALSE(window->mergeTrackBlock(sys, bad)) << bad;
    EXPECT_FALSE(window->mergeTrackBlock(mic, 0)) << "a blockless lane has no boundary";
    EXPECT_FALSE(window->mergeTrackBlock(QStringLiteral("camera"), 0));

    // -1 is the block under the playhead.
    window->seekTo(15000);
    EXPECT_TRUE(window->mergeTrackBlock(sys, -1));
    EXPECT_EQ(audioRanges(window->effects().sysAudio), (video::TimeRanges { { 0, 5000 }, { 5000, end } }));

    // The last boundary goes while the survivor is off: the lane is off
    // and blockless.
    clockMs += 10000;
    window->toggleTrackBlock(sys, 0);
    EXPECT_EQ(audioSwitches(window->effects().sysAudio), (QList<bool> { false, true }));
    EXPECT_TRUE(window->mergeTrackBlock(sys, 1));
    EXPECT_TRUE(window->effects().sysAudio.segments.isEmpty());
    EXPECT_FALSE(window->effects().sysAudio.on);
    EXPECT_FALSE(laneOf(*window, sys)->enabled);
    EXPECT_FALSE(window->speakerButton()->isChecked());

    // A blockless lane switches as a whole, under the master switch's key:
    // the speaker button right after it is the same step.
    clockMs += 10000;
    int before = window->undoCount();
    window->toggleTrackBlock(mic, 0);
    EXPECT_FALSE(window->effects().micAudio.on);
    window->setAudioEnabled(true, false);
    EXPECT_EQ(window->undoCount(), before + 1);
    EXPECT_TRUE(window->effects().sysAudio.on);
    EXPECT_TRUE(window->speakerButton()->isChecked());
    window->undo();
    EXPECT_FALSE(window->effects().sysAudio.on);
    EXPECT_TRUE(window->effects().micAudio.on);

    // The speaker button's switch reaches the state file.
    const QString state = dir.filePath(QStringLiteral("state.json"));
    window->setStatePath(state);
    clockMs += 10000;
    window->speakerButton()->click();
    EXPECT_TRUE(window->effects().sysAudio.on);
    EXPECT_TRUE(waitUntil([&] {
        QFile file(state);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const video::StateFile read = video::readStateFile(file.readAll(), window->durationMs(), 50);
        return read.ok && read.effects.sysAudio.on && read.effects.micAudio.on;
    }));
    window->undo();
    EXPECT_FALSE(window->effects().sysAudio.on);

    // Boundary drags keep 100 ms on each side; one drag is one step, and
    // a drag on a lane without blocks still counts as one.
    window->seekTo(5000);
    ASSERT_EQ(window->splitTrackAtPlayhead(mic), QString());
    clockMs += 10000;
    before = window->undoCount();
    window->moveTrackBoundary(mic, 0, 30, false);
    EXPECT_EQ(audioRanges(window->effects().micAudio), (video::TimeRanges { { 0, 100 }, { 100, end } }));
    window->moveTrackBoundary(mic, 0, end + 500, false);
    EXPECT_EQ(audioRanges(window->effects().micAudio),
        (video::TimeRanges { { 0, end - 100 }, { end - 100, end } }));
    window->moveTrackBoundary(mic, 0, 7000, true);
    EXPECT_EQ(audioRanges(window->effects().micAudio), (video::TimeRanges { { 0, 7000 }, { 7000, end } }));
    EXPECT_EQ(window->undoCount(), before + 1);
    for (int bad : { -1, 1, 5 })
        window->moveTrackBoundary(mic, bad, 3000, true);
    EXPECT_EQ(audioRanges(window->effects().micAudio), (video::TimeRanges { { 0, 7000 }, { 7000, end } }));
    clockMs += 10000;
    window->moveTrackBoundary(QStringLiteral("other"), 0, 3000, true);
    EXPECT_EQ(window->undoCount(), before + 5)
        << "other boundaries and an unknown lane are steps of their own";
}

TEST_F(EditWindowLanes, CameraBlocksCarryTheirOwnSettingsAndLabels)
{
    const QString path = smallVideo(QStringLiteral("twenty.mp4"), 20, { 440, 1000 });
    const QString camera = smallVideo(QStringLiteral("camera.mp4"), 20, {});
    auto window = makeWindow();
    window->resize(1280, 800);
    ASSERT_TRUE(waitUntil([&] { return window->height() == 800; }));
    ASSERT_TRUE(window->open(path, {}, {}, {}));
    EXPECT_EQ(window->bottomHeight(), 215 + 2 * 44);
    ASSERT_TRUE(window->attachCamera(camera));
    ASSERT_TRUE(window->hasTrackLane(QStringLiteral("camera")));
    EXPECT_EQ(window->bottomHeight(), 347) << "three lanes on an 800 pixel window";
    const QList<VideoTimeline::TrackLane>& lanes = window->timeline()->trackLanes();
    ASSERT_EQ(lanes.size(), 3);
    EXPECT_EQ(lanes.at(0).id, QStringLiteral("camera"));
    EXPECT_EQ(lanes.at(1).id, QStringLiteral("sys"));
    EXPECT_EQ(lanes.at(2).id, QStringLiteral("mic"));

    struct Place {
        double fx, fy;
        const char* name;
    };
    for (const Place& p :
        { Place { 0.9, 0.8, "右下" }, Place { 0.5, 0.5, "居中" }, Place { 0.1, 0.1, "左上" },
            Place { 0.25, 0.75, "居中" }, Place { 0.2, 0.76, "左下" }, Place { 0.8, 0.5, "右中" } }) {
        EXPECT_EQ(
            VideoEditWindow::positionName(p.fx, p.fy), QCoreApplication::translate("VideoEditWindow", p.name))
            << p.fx << ", " << p.fy;
    }

    // A hidden default camera split in two gives two shown blocks.
    const QString lane = QStringLiteral("camera");
    window->effects().camera.show = false;
    window->effects().camera.size = 0.3;
    window->seekTo(8000);
    ASSERT_EQ(window->splitTrackAtPlayhead(lane), QString());
    const QList<video::CameraSegment>& blocks = window->effects().cameraSegments;
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_TRUE(blocks.at(0).camera.show);
    EXPECT_TRUE(blocks.at(1).camera.show);
    EXPECT_EQ(blocks.at(1).camera.size, 0.3);
    EXPECT_EQ(window->cameraEditTarget(), &window->effects().cameraSegments[1].camera);

    // Block 1 hidden: the camera is gone only there, and says so.
    window->effects().camera.show = true;
    window->toggleTrackBlock(lane, 1);
    EXPECT_TRUE(window->effects().cameraAt(2000).show);
    EXPECT_FALSE(window->effects().cameraAt(9000).show);
    EXPECT_EQ(laneOf(*window, lane)->blocks.at(0).label, VideoEditWindow::positionName(1.0, 0.0));
    EXPECT_EQ(laneOf(*window, lane)->blocks.at(1).label, windowText("隐藏"));

    // Merged back to one block (the hidden one takes the span): its
    // settings become the default, shown only when both were.
    window->effects().cameraSegments[1].camera.mirror = false;
    ASSERT_TRUE(window->mergeTrackBlock(lane, 0));
    EXPECT_TRUE(window->effects().cameraSegments.isEmpty());
    EXPECT_FALSE(window->effects().camera.show);
    EXPECT_FALSE(window->effects().camera.mirror);
    EXPECT_EQ(window->effects().camera.size, 0.3);
    EXPECT_EQ(window->cameraEditTarget(), &window->effects().camera);

    // Blockless: the switch is the default camera's.
    window->toggleTrackBlock(lane, 0);
    EXPECT_TRUE(window->effects().camera.show);
    EXPECT_TRUE(laneOf(*window, lane)->enabled);

    // Without any lane, a taller bottom area stays as it is.
    const QString silent = smallVideo(QStringLiteral("silent.mp4"), 5, {});
    auto plain = makeWindow();
    plain->resize(1280, 1000);
    ASSERT_TRUE(waitUntil([&] { return plain->height() == 1000; }));
    ASSERT_TRUE(plain->open(silent, {}, {}, {}));
    EXPECT_TRUE(plain->timeline()->trackLanes().isEmpty());
    plain->setBottomHeight(400);
    plain->refreshTrackLanes();
    EXPECT_EQ(plain->bottomHeight(), 400);
    EXPECT_EQ(plain->splitTrackAtPlayhead(QStringLiteral("sys")), windowText("这段录制里没有这条轨道"));
}

} // namespace
