// The editor's edits on the clip lane (split at the playhead, delete, trim
// an edge) and on the zoom lane (add, re-centre, move, resize, draw,
// delete), from buttons, keys and the gestures of the timeline and the
// canvas. Each edit records its undo step before it changes anything.
#include "video/window/VideoEditWindow.h"

#include "video/AutoZoom.h"
#include "video/ZoomSegmentEditor.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

// Zoom segments sorted by start; equal starts keep their order.
void sortByStart(QList<video::ZoomSegment>& segments)
{
    std::stable_sort(segments.begin(), segments.end(),
        [](const video::ZoomSegment& a, const video::ZoomSegment& b) { return a.startMs < b.startMs; });
}

// Where a zoom centres for time t: the recorded cursor then, in video
// pixels, else the middle of the video.
QPointF zoomCentre(const record::InputStore& input, QSize video, double t)
{
    QPointF cursor;
    if (!input.valid || !video::AutoZoom::mousePosAt(input, t, &cursor))
        return QPointF(video.width() / 2.0, video.height() / 2.0);
    return QPointF(cursor.x() * (input.rw >= 1 ? double(video.width()) / input.rw : 1.0),
        cursor.y() * (input.rh >= 1 ? double(video.height()) / input.rh : 1.0));
}

} // namespace

void VideoEditWindow::selectSegment(int index)
{
    m_selectedSegment = index;
    m_timeline->setSelectedSegment(index);
    m_canvas->setEditingSegment(index);
    if (index >= 0 && index < m_effects.zoom.segments.size()) {
        setSection(Zoom);
        seekTo(m_effects.zoom.segments.at(index).startMs);
    }
    rebuildPanel(Zoom);
}

void VideoEditWindow::addZoomSegmentAt(double ms)
{
    pushUndo(QStringLiteral("zoom-add"));
    const auto [start, end] = video::ZoomSegmentEditor::clampTapRange(
        ms, m_effects.zoom.focusMs, firstKeptStart(), lastKeptEnd(), m_durationMs);
    const QPointF centre = zoomCentre(m_input, m_videoSize, ms);
    video::ZoomSegment segment;
    segment.startMs = start;
    segment.endMs = end;
    video::ZoomSegmentEditor::applyRect(segment, 1.0 / std::max(m_effects.zoom.level, 0.3), centre.x(),
        centre.y(), m_videoSize.width(), m_videoSize.height());
    m_effects.zoom.segments.append(segment);
    sortByStart(m_effects.zoom.segments);
    m_effects.zoom.enabled = true;
    effectsChanged(true);
    for (qsizetype i = 0; i < m_effects.zoom.segments.size(); ++i) {
        if (m_effects.zoom.segments.at(i).startMs == start) {
            selectSegment(int(i));
            break;
        }
    }
}

void VideoEditWindow::focusSelectedTo(bool toCursor)
{
    if (m_selectedSegment < 0 || m_selectedSegment >= m_effects.zoom.segments.size())
        return;
    const double startMs = m_effects.zoom.segments.at(m_selectedSegment).startMs;
    const QPointF centre = toCursor ? zoomCentre(m_input, m_videoSize, startMs)
                                    : QPointF(m_videoSize.width() / 2.0, m_videoSize.height() / 2.0);
    pushUndo(QStringLiteral("zoom-focus"));
    // Taken after the snapshot: it shares the list until this write.
    video::ZoomSegment& segment = m_effects.zoom.segments[m_selectedSegment];
    const double width = m_videoSize.width();
    video::ZoomSegmentEditor::applyRect(segment, video::ZoomSegmentEditor::levelOf(segment, width),
        centre.x(), centre.y(), width, m_videoSize.height());
    effectsChanged(true);
}

void VideoEditWindow::deleteSelectedSegment()
{
    if (m_selectedSegment < 0 || m_selectedSegment >= m_effects.zoom.segments.size())
        return;
    pushUndo(QStringLiteral("zoom-del"));
    m_effects.zoom.segments.removeAt(m_selectedSegment);
    m_selectedSegment = -1;
    m_timeline->setSelectedSegment(-1);
    m_canvas->setEditingSegment(-1);
    rebuildPanel(Zoom);
    effectsChanged(true);
}

QString VideoEditWindow::splitAtPlayhead()
{
    video::VideoSegments cut = m_segments;
    switch (cut.split(std::floor(m_playhead))) {
    case video::VideoSegments::SplitDone:
        break;
    case video::VideoSegments::SplitNothingLoaded:
        return tr("请先加载视频");
    case video::VideoSegments::SplitInGap:
        return tr("播放头此刻在被删片段上（这里已无素材），请移到要分割的片段里");
    case video::VideoSegments::SplitRangeTooShort:
        return tr("这一段太短了，不能再分");
    default:
        return tr("播放头离片段边缘太近：两端各留 %1ms 以上才能分割")
            .arg(int(video::VideoSegments::kMinSplitPieceMs));
    }
    pushUndo(QStringLiteral("split"));
    m_segments = cut;
    m_selectedVideoSegment = -1;
    syncSegments();
    effectsChanged(true);
    return {};
}

bool VideoEditWindow::deleteVideoSegment(int index)
{
    if (index < 0 || index >= m_segments.ranges.size() || m_segments.ranges.size() < 2)
        return false;
    pushUndo(QStringLiteral("del-seg"));
    m_segments.remove(index);
    m_selectedVideoSegment = -1;
    syncSegments();
    seekIntoKeptSpan();
    effectsChanged(true);
    return true;
}

void VideoEditWindow::selectVideoSegment(int index)
{
    m_selectedVideoSegment = index;
    m_timeline->setSelectedVideoSegment(index);
    refreshTransport();
}

void VideoEditWindow::onClipRangeChanged(int index, double startMs, double endMs, bool finished)
{
    if (index < 0 || index >= m_segments.ranges.size())
        return;
    pushUndo(QStringLiteral("trim-seg-%1").arg(index));
    m_segments.setRange(index, startMs, endMs, m_durationMs);
    syncSegments();
    m_selectedVideoSegment = index;
    if (!finished) {
        m_timeline->update();
        updateTimeLabel();
        return;
    }
    seekIntoKeptSpan();
    effectsChanged(true);
}

void VideoEditWindow::onZoomRangeChanged(int index, double startMs, double endMs, bool finished)
{
    if (index < 0 || index >= m_effects.zoom.segments.size())
        return;
    pushUndo(QStringLiteral("zoom-range-%1").arg(index));
    m_effects.zoom.segments[index].startMs = startMs;
    m_effects.zoom.segments[index].endMs = endMs;
    m_timeline->update();
    if (finished) {
        effectsChanged(true);
        rebuildPanel(Zoom);
    }
}

void VideoEditWindow::onZoomCreated(double startMs, double endMs)
{
    pushUndo(QStringLiteral("zoom-add"));
    const auto [start, end] = video::ZoomSegmentEditor::clampDragRange(
        startMs, endMs, firstKeptStart(), lastKeptEnd(), m_durationMs, video::ZoomSegmentEditor::kMinAddMs);
    const double width = m_videoSize.width();
    const double height = m_videoSize.height();
    video::ZoomSegment segment;
    segment.startMs = start;
    segment.endMs = end;
    video::ZoomSegmentEditor::applyRect(
        segment, 1.0 / std::max(m_effects.zoom.level, 0.3), width / 2, height / 2, width, height);
    m_effects.zoom.segments.append(segment);
    sortByStart(m_effects.zoom.segments);
    m_effects.zoom.enabled = true;
    effectsChanged(true);
    for (qsizetype i = 0; i < m_effects.zoom.segments.size(); ++i) {
        if (m_effects.zoom.segments.at(i).startMs == start)
            selectSegment(int(i));
    }
}

void VideoEditWindow::onZoomTapped(double srcMs)
{
    m_selectedSegment = -1;
    m_timeline->setSelectedSegment(-1);
    m_canvas->setEditingSegment(-1);
    rebuildPanel(Zoom);
    seekTo(srcMs);
}

void VideoEditWindow::onOverlayMoved(int target, double fx, double fy, bool finished)
{
    if (finished) {
        persistPrefs();
        scheduleStateSave();
        if (target == VideoCanvas::Camera) {
            refreshTrackLanes();
            rebuildPanel(Camera);
        } else {
            rebuildPanel(Keys);
        }
        return;
    }
    if (target == VideoCanvas::Keys) {
        // The caption box's place is part of the look, not of the edit.
        m_effects.keys.fx = fx;
        m_effects.keys.fy = fy;
    } else if (target == VideoCanvas::Camera) {
        pushUndo(QStringLiteral("camera-drag"));
        video::CameraEffects* camera = cameraEditTarget();
        camera->fx = fx;
        camera->fy = fy;
    }
    m_canvas->update();
}

void VideoEditWindow::onFocusDragged(int index, double cx, double cy, bool finished)
{
    if (index < 0 || index >= m_effects.zoom.segments.size())
        return;
    if (finished) {
        effectsChanged(true);
        return;
    }
    pushUndo(QStringLiteral("zoom-focus"));
    video::ZoomSegment& segment = m_effects.zoom.segments[index];
    const double width = m_videoSize.width();
    video::ZoomSegmentEditor::applyRect(
        segment, video::ZoomSegmentEditor::levelOf(segment, width), cx, cy, width, m_videoSize.height());
    m_canvas->update();
}

void VideoEditWindow::showRefusal(const QString& reason)
{
    if (!reason.isEmpty())
        m_hintLabel->setText(reason);
}

} // namespace kivrel::ui
