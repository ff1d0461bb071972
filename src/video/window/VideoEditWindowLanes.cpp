// The editor's track lanes under the clips: the camera, the system sound
// and the microphone, each cut into blocks that are switched on and off on
// their own. A lane without stored blocks is one implicit block over the
// whole recording; its first split makes two real ones and merges that
// leave one block return it to that form. Every block made or moved keeps
// at least kMinBlockMs.
#include "video/window/VideoEditWindow.h"

#include "video/AudioPieces.h"
#include "video/editor/VideoTimeline.h"

#include <QCoreApplication>

#include <algorithm>

namespace kivrel::ui {

namespace {

constexpr double kMinBlockMs = 100;
const QString kVideoLane = QStringLiteral("video");
const QString kCameraLane = QStringLiteral("camera");
const QString kSysLane = QStringLiteral("sys");
const QString kMicLane = QStringLiteral("mic");

// The block holding t: start <= t < end, the last block also at its end.
template <typename Block, typename Start, typename End>
int blockAt(const QList<Block>& blocks, double t, Start start, End end)
{
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const bool last = i == blocks.size() - 1;
        if (start(blocks[i]) <= t && (t < end(blocks[i]) || (last && t == end(blocks[i]))))
            return int(i);
    }
    return -1;
}

int cameraBlockAt(const QList<video::CameraSegment>& blocks, double t)
{
    return blockAt(
        blocks, t, [](const auto& b) { return b.startMs; }, [](const auto& b) { return b.endMs; });
}

int audioBlockAt(const QList<video::AudioLaneSegment>& blocks, double t)
{
    return blockAt(
        blocks, t, [](const auto& b) { return b.start; }, [](const auto& b) { return b.end; });
}

} // namespace

QString VideoEditWindow::positionName(double fx, double fy)
{
    static const char* const kNames[3][3] = {
        { QT_TRANSLATE_NOOP("VideoEditWindow", "左上"), QT_TRANSLATE_NOOP("VideoEditWindow", "上中"),
            QT_TRANSLATE_NOOP("VideoEditWindow", "右上") },
        { QT_TRANSLATE_NOOP("VideoEditWindow", "左中"), QT_TRANSLATE_NOOP("VideoEditWindow", "居中"),
            QT_TRANSLATE_NOOP("VideoEditWindow", "右中") },
        { QT_TRANSLATE_NOOP("VideoEditWindow", "左下"), QT_TRANSLATE_NOOP("VideoEditWindow", "下中"),
            QT_TRANSLATE_NOOP("VideoEditWindow", "右下") },
    };
    const int column = fx < 0.25 ? 0 : fx > 0.75 ? 2 : 1;
    const int row = fy < 0.25 ? 0 : fy > 0.75 ? 2 : 1;
    return QCoreApplication::translate("VideoEditWindow", kNames[row][column]);
}

video::AudioTrackLayout VideoEditWindow::audioLayout() const
{
    return video::audioTrackLayout(m_audioTrackCount, m_input.au);
}

bool VideoEditWindow::hasTrackLane(const QString& lane) const
{
    if (lane == kVideoLane)
        return true;
    if (lane == kCameraLane)
        return m_cameraSource != nullptr;
    if (lane == kSysLane)
        return audioLayout().systemTrack >= 0;
    if (lane == kMicLane)
        return audioLayout().micTrack >= 0;
    return false;
}

int VideoEditWindow::trackBlockCount(const QString& lane) const
{
    if (lane == kVideoLane)
        return int(m_segments.ranges.size());
    if (lane == kCameraLane)
        return int(m_effects.cameraSegments.size());
    if (lane == kSysLane)
        return int(m_effects.sysAudio.segments.size());
    if (lane == kMicLane)
        return int(m_effects.micAudio.segments.size());
    return 0;
}

int VideoEditWindow::editableTrackBlock(const QString& lane) const
{
    if (lane == kCameraLane)
        return cameraBlockAt(m_effects.cameraSegments, m_playhead);
    if (lane == kSysLane)
        return audioBlockAt(m_effects.sysAudio.segments, m_playhead);
    if (lane == kMicLane)
        return audioBlockAt(m_effects.micAudio.segments, m_playhead);
    return -1;
}

video::CameraEffects* VideoEditWindow::cameraEditTarget()
{
    const int i = editableTrackBlock(kCameraLane);
    if (i >= 0 && i < m_effects.cameraSegments.size())
        return &m_effects.cameraSegments[i].camera;
    return &m_effects.camera;
}

void VideoEditWindow::setActiveLane(const QString& lane)
{
    if (!hasTrackLane(lane))
        return;
    m_activeLane = lane;
    refreshTransport();
}

void VideoEditWindow::refreshTrackLanes()
{
    if (!m_timeline)
        return;
    const double end = m_durationMs > 0 ? m_durationMs : 1000.0;
    QList<VideoTimeline::TrackLane> lanes;
    if (hasTrackLane(kCameraLane)) {
        VideoTimeline::TrackLane lane;
        lane.id = kCameraLane;
        lane.label = tr("摄像头");
        lane.color = QColor(QStringLiteral("#E55D8F"));
        lane.enabled = m_effects.camera.show;
        auto block = [this](double start, double stop, const video::CameraEffects& camera) {
            return VideoTimeline::TrackBlock { start, stop, camera.show,
                camera.show ? positionName(camera.fx, camera.fy) : tr("隐藏") };
        };
        for (const video::CameraSegment& segment : std::as_const(m_effects.cameraSegments))
            lane.blocks.append(block(segment.startMs, segment.endMs, segment.camera));
        if (lane.blocks.isEmpty())
            lane.blocks.append(block(0, end, m_effects.camera));
        lanes.append(lane);
    }
    auto audioLane = [&](const QString& id, const QString& label, const char* colour,
                         const video::AudioLane& audio) {
        VideoTimeline::TrackLane lane;
        lane.id = id;
        lane.label = label;
        lane.color = QColor(QString::fromLatin1(colour));
        lane.enabled = audio.on;
        for (const video::AudioLaneSegment& segment : audio.segments)
            lane.blocks.append({ segment.start, segment.end, segment.on, segment.on ? tr("开") : tr("关") });
        if (lane.blocks.isEmpty())
            lane.blocks.append({ 0, end, true, tr("开") });
        lanes.append(lane);
    };
    if (hasTrackLane(kSysLane))
        audioLane(kSysLane, tr("系统声音"), "#2FB56B", m_effects.sysAudio);
    if (hasTrackLane(kMicLane))
        audioLane(kMicLane, tr("麦克风"), "#F09A1A", m_effects.micAudio);
    m_timeline->setTrackLanes(lanes);
    const int selected = m_activeLane == kVideoLane ? -1 : m_selectedTrackBlocks.value(m_activeLane, -1);
    m_timeline->setSelectedTrackBlock(m_activeLane, selected);
    setBottomHeight(m_bottomHeight);
    placeBottomHandle();
}

void VideoEditWindow::selectTrackBlock(const QString& lane, int index)
{
    if (lane == kVideoLane) {
        m_activeLane = kVideoLane;
        refreshTransport();
        selectVideoSegment(index);
        return;
    }
    if (!hasTrackLane(lane))
        return;
    m_selectedTrackBlocks[lane] = index;
    m_activeLane = lane;
    m_timeline->setSelectedTrackBlock(lane, index);
    if (index >= 0)
        setSection(lane == kCameraLane ? Camera : Audio);
    refreshTransport();
}

QString VideoEditWindow::splitTrackAtPlayhead(const QString& lane)
{
    if (lane == kVideoLane)
        return splitAtPlayhead();
    if (!hasTrackLane(lane))
        return tr("这段录制里没有这条轨道");
    if (m_segments.inGap(m_playhead))
        return tr("播放头此刻在被删片段上（这里已无素材），请移到要分割的位置");
    const double t = m_playhead;
    const QString tooClose = tr("播放头离分界太近：两端各留 %1ms 以上才能分割").arg(int(kMinBlockMs));
    // Cuts the block under t in two, both keeping the block's settings.
    auto cut = [t](auto& blocks, auto at, auto start, auto end) {
        const int i = at(blocks, t);
        if (i < 0 || t - start(blocks[i]) < kMinBlockMs || end(blocks[i]) - t < kMinBlockMs)
            return false;
        auto second = blocks[i];
        end(blocks[i]) = t;
        start(second) = t;
        blocks.insert(i + 1, second);
        return true;
    };
    if (lane == kCameraLane) {
        QList<video::CameraSegment> blocks = m_effects.cameraSegments;
        if (blocks.isEmpty()) {
            video::CameraSegment whole { 0, m_durationMs, m_effects.camera };
            whole.camera.show = true;
            blocks.append(whole);
        }
        if (!cut(
                blocks, cameraBlockAt, [](auto& b) -> double& { return b.startMs; },
                [](auto& b) -> double& { return b.endMs; }))
            return tooClose;
        pushUndo(QStringLiteral("split-camera"));
        m_effects.cameraSegments = blocks;
    } else {
        video::AudioLane& audio = lane == kSysLane ? m_effects.sysAudio : m_effects.micAudio;
        QList<video::AudioLaneSegment> blocks = audio.segments;
        if (blocks.isEmpty())
            blocks.append({ 0, m_durationMs, true });
        if (!cut(
                blocks, audioBlockAt, [](auto& b) -> double& { return b.start; },
                [](auto& b) -> double& { return b.end; }))
            return tooClose;
        pushUndo(QStringLiteral("split-%1").arg(lane));
        audio.segments = blocks;
    }
    m_selectedTrackBlocks[lane] = editableTrackBlock(lane);
    m_activeLane = lane;
    effectsChanged(false);
    refreshTrackLanes();
    m_timeline->setSelectedTrackBlock(lane, m_selectedTrackBlocks.value(lane));
    rebuildPanel(lane == kCameraLane ? Camera : Audio);
    refreshTransport();
    return {};
}

bool VideoEditWindow::mergeTrackBlock(const QString& lane, int index)
{
    if (lane == kVideoLane)
        return deleteVideoSegment(index);
    if (!hasTrackLane(lane) || trackBlockCount(lane) < 2)
        return false;
    if (index < 0)
        index = editableTrackBlock(lane);
    if (index < 0 || index >= trackBlockCount(lane))
        return false;
    // The neighbour before (or after, for the first block) takes the span.
    auto absorb = [index](auto& blocks, auto start, auto end) {
        if (index > 0)
            end(blocks[index - 1]) = end(blocks[index]);
        else
            start(blocks[1]) = start(blocks[0]);
        blocks.removeAt(index);
    };
    if (lane == kCameraLane) {
        QList<video::CameraSegment> blocks = m_effects.cameraSegments;
        absorb(
            blocks, [](auto& b) -> double& { return b.startMs; }, [](auto& b) -> double& { return b.endMs; });
        pushUndo(QStringLiteral("merge-camera"));
        if (blocks.size() == 1) {
            const bool shown = m_effects.camera.show && blocks.first().camera.show;
            m_effects.camera = blocks.first().camera;
            m_effects.camera.show = shown;
            blocks.clear();
        }
        m_effects.cameraSegments = blocks;
    } else {
        video::AudioLane& audio = lane == kSysLane ? m_effects.sysAudio : m_effects.micAudio;
        QList<video::AudioLaneSegment> blocks = audio.segments;
        absorb(
            blocks, [](auto& b) -> double& { return b.start; }, [](auto& b) -> double& { return b.end; });
        pushUndo(QStringLiteral("merge-%1").arg(lane));
        if (blocks.size() == 1) {
            audio.on = audio.on && blocks.first().on;
            blocks.clear();
        }
        audio.segments = blocks;
    }
    m_selectedTrackBlocks[lane] = -1;
    effectsChanged(false);
    refreshTrackLanes();
    updatePlaybackAudio(true);
    rebuildPanel(lane == kCameraLane ? Camera : Audio);
    refreshTransport();
    return true;
}

void VideoEditWindow::toggleTrackBlock(const QString& lane, int index)
{
    if (lane == kVideoLane || !hasTrackLane(lane))
        return;
    if (lane == kCameraLane) {
        QList<video::CameraSegment>& blocks = m_effects.cameraSegments;
        if (blocks.isEmpty()) {
            pushUndo(QStringLiteral("camera-master"));
            m_effects.camera.show = !m_effects.camera.show;
        } else {
            if (index < 0 || index >= blocks.size())
                return;
            pushUndo(QStringLiteral("camera-seg-toggle"));
            blocks[index].camera.show = !blocks[index].camera.show;
        }
    } else {
        video::AudioLane& audio = lane == kSysLane ? m_effects.sysAudio : m_effects.micAudio;
        if (audio.segments.isEmpty()) {
            pushUndo(QStringLiteral("audio-master"));
            audio.on = !audio.on;
        } else {
            if (index < 0 || index >= audio.segments.size())
                return;
            pushUndo(QStringLiteral("audio-seg-toggle"));
            audio.segments[index].on = !audio.segments[index].on;
        }
    }
    effectsChanged(false);
    persistPrefs();
    refreshTrackLanes();
    updatePlaybackAudio(true);
    rebuildPanel(lane == kCameraLane ? Camera : Audio);
    refreshTransport();
}

void VideoEditWindow::moveTrackBoundary(const QString& lane, int boundary, double ms, bool finished)
{
    // Recorded before anything is checked, so one drag is one step.
    pushUndo(QStringLiteral("track-boundary-%1-%2").arg(lane).arg(boundary));
    auto move = [boundary, ms](auto& blocks, auto start, auto end) {
        if (boundary < 0 || boundary + 1 >= blocks.size())
            return false;
        const double low = start(blocks[boundary]) + kMinBlockMs;
        const double high = end(blocks[boundary + 1]) - kMinBlockMs;
        if (low > high)
            return false;
        const double t = std::clamp(ms, low, high);
        end(blocks[boundary]) = t;
        start(blocks[boundary + 1]) = t;
        return true;
    };
    bool moved = false;
    if (lane == kCameraLane) {
        moved = move(
            m_effects.cameraSegments, [](auto& b) -> double& { return b.startMs; },
            [](auto& b) -> double& { return b.endMs; });
    } else if (lane == kSysLane || lane == kMicLane) {
        video::AudioLane& audio = lane == kSysLane ? m_effects.sysAudio : m_effects.micAudio;
        moved = move(
            audio.segments, [](auto& b) -> double& { return b.start; },
            [](auto& b) -> double& { return b.end; });
    }
    if (!moved)
        return;
    refreshTrackLanes();
    if (finished) {
        effectsChanged(false);
        updatePlaybackAudio(true);
        rebuildPanel(lane == kCameraLane ? Camera : Audio);
    }
}

} // namespace kivrel::ui
