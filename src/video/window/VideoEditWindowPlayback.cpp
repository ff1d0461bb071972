// The editor's playback: the playhead, playing the kept clips while
// jumping over the cut gaps, seeking, keeping picture, camera and sound in
// step, the time label and the states of the transport buttons.
#include "video/window/VideoEditWindow.h"

#include "platform/AudioPlayer.h"
#include "ui/ActionButton.h"
#include "ui/FrameSource.h"
#include "video/AudioPieces.h"
#include "video/editor/TimeText.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"

#include <QKeySequence>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace kivrel::ui {

namespace {

void showIcon(ActionButton* button, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    if (button->icon.name == wanted)
        return;
    button->icon = IconRef { wanted };
    button->update();
}

QString spaceHint()
{
    return QStringLiteral("  ") + QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText);
}

} // namespace

double VideoEditWindow::firstKeptStart() const
{
    return m_segments.ranges.isEmpty() ? 0.0 : m_segments.ranges.first().first;
}

double VideoEditWindow::lastKeptEnd() const
{
    return m_segments.ranges.isEmpty() ? m_durationMs : m_segments.ranges.last().second;
}

void VideoEditWindow::togglePlay()
{
    if (!m_frameSource)
        return;
    if (m_playing) {
        m_playing = false;
        m_frameSource->pause();
        if (m_cameraSource)
            m_cameraSource->pause();
        if (m_audioPlayer)
            m_audioPlayer->pause();
        refreshTransport();
        return;
    }
    const double t = m_playhead;
    double start = 0;
    if (!m_segments.ranges.isEmpty()) {
        if (t >= lastKeptEnd() - 100 || t < firstKeptStart())
            start = firstKeptStart();
        else
            start = t;
    } else {
        start = t >= m_durationMs - 100 ? 0.0 : std::max(0.0, t);
    }
    if (m_segments.inGap(start))
        start = m_segments.nextStartAfter(start);
    m_playing = true;
    m_pendingSeekMs = -1;
    m_seekInFlight = false;
    const double end = lastKeptEnd();
    m_frameSource->play(start, end);
    // Before the camera began, its source holds the camera's first frame.
    if (m_cameraSource)
        m_cameraSource->play(start - m_input.co, std::max(0.0, end - m_input.co));
    if (m_audioPlayer)
        m_audioPlayer->play(start / 1000.0);
    refreshTransport();
}

void VideoEditWindow::seekTo(double ms)
{
    if (!m_frameSource)
        return;
    double t = std::min(ms, lastKeptEnd());
    if (ms < firstKeptStart())
        t = firstKeptStart();
    if (m_segments.inGap(t))
        t = m_segments.nextStartAfter(t);
    m_playhead = t;
    m_timeline->setPlayhead(t);
    m_timeline->ensurePlayheadVisible();
    updateTimeLabel();
    syncTrackStateToPlayhead();
    if (!m_playing) {
        m_pendingSeekMs = t;
        if (!m_seekInFlight || m_seekClock.elapsed() >= kSeekPatienceMs) {
            issuePendingSeek();
        } else {
            if (!m_seekPatience) {
                m_seekPatience = new QTimer(this);
                m_seekPatience->setSingleShot(true);
                connect(m_seekPatience, &QTimer::timeout, this, [this] { issuePendingSeek(); });
            }
            if (!m_seekPatience->isActive())
                m_seekPatience->start(kSeekPatienceMs);
        }
        return;
    }
    m_pendingSeekMs = -1;
    m_seekInFlight = false;
    const double end = lastKeptEnd();
    m_frameSource->play(t, end);
    if (m_cameraSource)
        m_cameraSource->play(t - m_input.co, std::max(0.0, end - m_input.co));
    if (m_audioPlayer)
        m_audioPlayer->play(t / 1000.0);
}

void VideoEditWindow::issuePendingSeek()
{
    if (m_seekPatience)
        m_seekPatience->stop();
    if (m_pendingSeekMs < 0 || !m_frameSource || m_playing)
        return;
    const double t = m_pendingSeekMs;
    m_pendingSeekMs = -1;
    m_seekInFlight = true;
    m_seekClock.start();
    m_frameSource->seek(t);
    if (m_cameraSource)
        m_cameraSource->seek(std::max(0.0, t - m_input.co));
}

void VideoEditWindow::onFrame(const QImage& frame, double ms)
{
    if (!m_playing) {
        m_seekInFlight = false;
        if (m_pendingSeekMs >= 0) {
            // A frame on the way to a newer seek: shown, but the playhead
            // stays where the user asked it to be.
            issuePendingSeek();
            m_canvas->setFrame(frame, ms);
            if (m_recordShown)
                m_shownFrames.append(ms);
            Q_EMIT frameShown(ms);
            return;
        }
    }
    if (m_playing && !m_skippingGap && m_segments.inGap(ms)) {
        m_skippingGap = true;
        const double next = m_segments.nextStartAfter(ms);
        if (next > ms)
            seekTo(next);
        m_skippingGap = false;
        return;
    }
    m_playhead = ms;
    m_canvas->setFrame(frame, ms);
    m_timeline->setPlayhead(ms);
    updateTimeLabel();
    syncTrackStateToPlayhead();
    if (m_recordShown)
        m_shownFrames.append(ms);
    Q_EMIT frameShown(ms);
}

void VideoEditWindow::recordShownFrames(bool on)
{
    m_recordShown = on;
    m_shownFrames.clear();
}

void VideoEditWindow::onPlaybackFinished()
{
    if (m_loop && m_playing) {
        m_playing = false;
        m_playhead = firstKeptStart();
        togglePlay();
        return;
    }
    m_playing = false;
    if (m_audioPlayer)
        m_audioPlayer->pause();
    refreshTransport();
}

void VideoEditWindow::updateTimeLabel()
{
    if (!m_timeLabel)
        return;
    m_timeLabel->setText(QStringLiteral("%1 / %2").arg(
        timeText(m_segments.srcToDisp(m_playhead)), timeText(m_segments.keptDuration())));
}

void VideoEditWindow::updatePlaybackAudio(bool force)
{
    if (!m_audioPlayer)
        return;
    const int system = m_effects.sysAudio.isOnAt(m_playhead) ? 1 : 0;
    const int mic = m_effects.micAudio.isOnAt(m_playhead) ? 1 : 0;
    if (!force && system == m_lastSysOn && mic == m_lastMicOn)
        return;
    m_lastSysOn = system;
    m_lastMicOn = mic;
    const video::AudioTrackLayout layout = audioLayout();
    bool none = false;
    const QList<int> tracks = video::selectAudioTracks(layout, system != 0, mic != 0, &none);
    m_audioPlayer->setTracks(tracks);
    m_audioPlayer->setVolume(none || tracks.isEmpty() ? 0.0 : 1.0);
}

void VideoEditWindow::syncTrackStateToPlayhead()
{
    // The camera and audio pages follow the block under the playhead once
    // they have rows; until then only the sound does.
    updatePlaybackAudio(false);
}

void VideoEditWindow::refreshTransport()
{
    if (!m_undoButton)
        return;
    showIcon(m_playButton, m_playing ? "ed_pause" : "ed_play");
    m_playButton->setToolTip((m_playing ? tr("暂停") : tr("播放")) + spaceHint());
    showIcon(m_undoButton, "ed_undo");
    m_undoButton->setEnabled(!m_undoStack.isEmpty());
    showIcon(m_redoButton, "ed_redo");
    m_redoButton->setEnabled(!m_redoStack.isEmpty());
    const bool videoLane = m_activeLane == QLatin1String("video");
    showIcon(m_splitButton, "ed_split");
    QString splitTip = tr("分割") + QStringLiteral("  ")
        + QKeySequence(Qt::CTRL | Qt::Key_B).toString(QKeySequence::NativeText);
    if (!videoLane)
        splitTip += QStringLiteral(" · ") + tr("作用于当前轨道");
    m_splitButton->setToolTip(splitTip);
    m_splitButton->setEnabled(m_segments.indexAt(m_playhead) >= 0);
    showIcon(m_trashButton, "ed_trash");
    m_trashButton->setToolTip(videoLane ? tr("删除片段") : tr("去掉分界（并进相邻片段）"));
    m_trashButton->setEnabled(videoLane ? m_selectedVideoSegment >= 0 && m_segments.ranges.size() >= 2
                                        : trackBlockCount(m_activeLane) >= 2);
    showIcon(m_loopButton, "ed_loop");
    m_loopButton->setChecked(m_loop);
    const video::AudioTrackLayout layout = audioLayout();
    const bool hasSystem = layout.systemTrack >= 0;
    const bool hasMic = layout.micTrack >= 0;
    showIcon(m_speakerButton, m_effects.sysAudio.on ? "ed_speaker" : "ed_speakerOff");
    m_speakerButton->setVisible(hasSystem);
    m_speakerButton->setEnabled(hasSystem);
    m_speakerButton->setChecked(hasSystem && m_effects.sysAudio.on);
    showIcon(m_micButton, m_effects.micAudio.on ? "ed_mic" : "ed_micOff");
    m_micButton->setVisible(hasMic);
    m_micButton->setEnabled(hasMic);
    m_micButton->setChecked(hasMic && m_effects.micAudio.on);
}

void VideoEditWindow::setLoop(bool on)
{
    m_loop = on;
    refreshTransport();
}

} // namespace kivrel::ui
