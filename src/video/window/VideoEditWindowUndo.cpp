// The editor's undo: every edit stores a snapshot of the editable timeline
// state (kept clips, zoom segments and switch, camera, the two sound lanes)
// before it changes anything; undo and redo swap the state with a stored
// snapshot. The look (background, cursor, key captions) is not part of it.
#include "video/window/VideoEditWindow.h"

#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"

namespace kivrel::ui {

VideoEditWindow::EditSnapshot VideoEditWindow::snapshot() const
{
    EditSnapshot s;
    s.segments = m_segments.ranges;
    s.zoomSegments = m_effects.zoom.segments;
    s.zoomEnabled = m_effects.zoom.enabled;
    s.camera = m_effects.camera;
    s.cameraSegments = m_effects.cameraSegments;
    s.sysAudio = m_effects.sysAudio;
    s.micAudio = m_effects.micAudio;
    return s;
}

void VideoEditWindow::applySnapshot(const EditSnapshot& s)
{
    m_segments.set(s.segments);
    if (m_segments.ranges.isEmpty())
        m_segments.reset(m_durationMs);
    m_effects.zoom.segments = s.zoomSegments;
    m_effects.zoom.enabled = s.zoomEnabled;
    m_effects.camera = s.camera;
    m_effects.cameraSegments = s.cameraSegments;
    m_effects.sysAudio = s.sysAudio;
    m_effects.micAudio = s.micAudio;

    m_selectedTrackBlocks.clear();
    m_selectedVideoSegment = -1;
    m_selectedSegment = -1;
    m_timeline->setSelectedSegment(-1);
    m_canvas->setEditingSegment(-1);
    // The next edit is a step of its own, whatever its key.
    m_lastUndoKey.clear();

    syncSegments();
    effectsChanged(true);
    seekIntoKeptSpan();
    for (Section section : { Zoom, Camera, Audio })
        rebuildPanel(section);
    refreshTrackLanes();
    updatePlaybackAudio(true);
    refreshTransport();
}

void VideoEditWindow::setUndoClock(std::function<qint64()> nowMs)
{
    m_undoNow = std::move(nowMs);
}

qint64 VideoEditWindow::undoNowMs() const
{
    if (m_undoNow)
        return m_undoNow();
    // A monotonic clock: NTP or the user moving the wall clock must neither
    // split a drag into steps nor merge separate edits.
    return m_undoClock.isValid() ? m_undoClock.elapsed() : 0;
}

void VideoEditWindow::pushUndo(const QString& key)
{
    if (!m_undoClock.isValid())
        m_undoClock.start();
    const qint64 now = undoNowMs();
    if (!key.isEmpty() && key == m_lastUndoKey && now - m_lastUndoMs <= kUndoMergeMs) {
        // The window slides: a drag reporting at least every 900 ms stays
        // one step however long it lasts.
        m_lastUndoMs = now;
        return;
    }
    m_lastUndoKey = key;
    m_lastUndoMs = now;
    m_undoStack.append(snapshot());
    while (m_undoStack.size() > kMaxUndoSteps)
        m_undoStack.removeFirst();
    m_redoStack.clear();
    refreshTransport();
}

void VideoEditWindow::undo()
{
    if (m_undoStack.isEmpty())
        return;
    m_redoStack.append(snapshot());
    applySnapshot(m_undoStack.takeLast());
    refreshTransport();
}

void VideoEditWindow::redo()
{
    if (m_redoStack.isEmpty())
        return;
    m_undoStack.append(snapshot());
    applySnapshot(m_redoStack.takeLast());
    refreshTransport();
}

void VideoEditWindow::seekIntoKeptSpan()
{
    const bool outside = m_playhead < firstKeptStart() || m_playhead > lastKeptEnd();
    if (outside || m_segments.inGap(m_playhead))
        seekTo(m_segments.nextStartAfter(m_playhead));
}

void VideoEditWindow::setAudioEnabled(bool system, bool microphone)
{
    pushUndo(QStringLiteral("audio-master"));
    m_effects.sysAudio.on = system;
    m_effects.micAudio.on = microphone;
    updatePlaybackAudio(true);
    refreshTransport();
    refreshTrackLanes();
    rebuildPanel(Audio);
    effectsChanged(false);
}

} // namespace kivrel::ui
