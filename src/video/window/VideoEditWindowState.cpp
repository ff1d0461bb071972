// The editor's persistent data: the state file of the recording (written
// 500 ms after the last edit), the effect defaults for the next recording,
// and the follow-ups every edit ends with.
#include "video/window/VideoEditWindow.h"

#include "config/AppInfo.h"
#include "edit/BackgroundGenerator.h"
#include "edit/panel/BackgroundPanelSupport.h"
#include "history/CaptureHistory.h"
#include "history/SaveService.h"
#include "ui/Dialogs.h"
#include "ui/SegmentedControl.h"
#include "video/AutoZoom.h"
#include "video/VideoRenderer.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"
#include "video/window/EditorState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kivrel::ui {

namespace {

const QString kEffectsKey = QStringLiteral("videoEffects");
const QString kDefaultsV2Key = QStringLiteral("videoEffectsDefaultsV2");

} // namespace

void VideoEditWindow::loadPrefs()
{
    QSettings settings = appSettings();
    const QJsonDocument stored = QJsonDocument::fromJson(settings.value(kEffectsKey).toByteArray());
    if (stored.isObject()) {
        m_effects = video::VideoEffects::fromJson(stored.object());
        m_effects.trimStartMs = 0;
        m_effects.trimEndMs = -1;
        m_effects.zoom.segments.clear();
        m_effects.segments.clear();
        // Defaults stored before two of them changed take the new values once.
        if (!settings.value(kDefaultsV2Key).toBool()) {
            m_effects.keys.style = QStringLiteral("fill");
            m_effects.cursor.idleHide = true;
        }
    }
    settings.setValue(kDefaultsV2Key, true);
}

void VideoEditWindow::persistPrefs()
{
    const video::VideoEffects defaults = video::recordingIndependent(m_effects);
    appSettings().setValue(kEffectsKey, QJsonDocument(defaults.toJson()).toJson(QJsonDocument::Compact));
}

void VideoEditWindow::setStatePath(const QString& path)
{
    saveState(false);
    if (m_statePathIsShown) {
        // Kept until the recording this path is meant for has opened.
        m_openedStatePath = m_statePath;
        m_openedLastSaved = m_lastSavedState;
        m_statePathIsShown = false;
    }
    m_statePath = path;
    m_lastSavedState.clear();
}

void VideoEditWindow::scheduleStateSave()
{
    if (m_statePath.isEmpty() || !hasRecording())
        return;
    if (!m_stateSaveTimer) {
        m_stateSaveTimer = new QTimer(this);
        m_stateSaveTimer->setSingleShot(true);
        m_stateSaveTimer->setInterval(kStateSaveDelayMs);
        connect(m_stateSaveTimer, &QTimer::timeout, this, [this] { saveState(true); });
    }
    m_stateSaveTimer->start();
}

void VideoEditWindow::saveState(bool notify)
{
    if (m_stateSaveTimer)
        m_stateSaveTimer->stop();
    if (m_statePath.isEmpty() || !hasRecording() || !(m_durationMs > 0))
        return;
    const QByteArray bytes = stateBytes();
    QDir().mkpath(QFileInfo(m_statePath).absolutePath());
    // A failed write leaves the old file; the edit is still in the window
    // and the next change tries again.
    QString error;
    if (!SaveService::writeFile(m_statePath, bytes, &error))
        qWarning().noquote() << "video editor state not written:" << error;
    if (m_effects.bg.type == edit::BackgroundType::Image)
        keepBackgroundPhoto(m_backgroundPhotoPath);
    if (m_lastSavedState.isEmpty()) {
        m_lastSavedState = bytes;
        return;
    }
    const bool changed = bytes != m_lastSavedState;
    m_lastSavedState = bytes;
    if (notify && changed)
        Q_EMIT stateEdited(m_canvas->renderThumbnail(720));
}

QByteArray VideoEditWindow::stateBytes() const
{
    const bool photo = m_effects.bg.type == edit::BackgroundType::Image && !m_backgroundPhoto.isNull();
    return video::stateFileBytes(
        m_effects, m_segments.ranges, m_durationMs, photo ? m_backgroundPhotoPath : QString());
}

void VideoEditWindow::restoreBackgroundPhoto(const QString& statedPath)
{
    m_backgroundNotice.clear();
    if (m_effects.bg.type != edit::BackgroundType::Image)
        return;
    const bool packed = !m_packagedPhotoPath.isEmpty() || m_packagedPhotoTooLarge;
    // The copy kept beside the state stands in for the file the photo was
    // chosen from once that is gone.
    const QString kept = CaptureHistory::keptPhotoPath(m_statePath);
    for (const QString& path : { m_packagedPhotoPath, statedPath, kept }) {
        const QImage photo = path.isEmpty() ? QImage() : panel::readPicture(path);
        if (!photo.isNull()) {
            m_backgroundPhoto = photo;
            m_backgroundPhotoPath = statedPath;
            m_scene.backgroundImage = photo;
            if (path == kept)
                m_keptPhotoKey = m_statePath + u'\n' + statedPath;
            else
                keepBackgroundPhoto(path);
            return;
        }
    }
    // An edit from before the photo was kept anywhere: the photo of this
    // session, when there is one, is the best guess.
    if (!packed && statedPath.isEmpty() && !m_backgroundPhoto.isNull())
        return;
    m_backgroundPhoto = QImage();
    m_backgroundPhotoPath.clear();
    m_scene.backgroundImage = QImage();
    m_effects.bg.type = edit::BackgroundType::Color;
    m_backgroundNotice = statedPath.isEmpty() ? tr("工程里的背景照片无法读取，已换用默认背景")
                                              : tr("找不到背景照片“%1”，已换用默认背景").arg(statedPath);
    // Shown once the window that opens the recording is on screen.
    QTimer::singleShot(0, this, [this, text = m_backgroundNotice] {
        dialogs::message(this, m_theme, dialogs::Icon::Warning, tr("背景"), text, {}, this);
    });
}

void VideoEditWindow::keepBackgroundPhoto(const QString& from)
{
    const QString kept = CaptureHistory::keptPhotoPath(m_statePath);
    const QString key = m_statePath + u'\n' + m_backgroundPhotoPath;
    if (kept.isEmpty() || m_backgroundPhoto.isNull() || key == m_keptPhotoKey)
        return;
    // The file as it is, in its own format: nothing is encoded on this
    // thread. A photo no file holds (the wallpaper) is not kept.
    QByteArray bytes;
    QFile source(from);
    if (!from.isEmpty() && source.open(QIODevice::ReadOnly))
        bytes = source.readAll();
    QString error;
    if (!bytes.isEmpty() && SaveService::writeFile(kept, bytes, &error)) {
        m_keptPhotoKey = key;
        return;
    }
    // A copy of an earlier photo would stand in for this one.
    QFile::remove(kept);
    m_keptPhotoKey = key;
    if (!error.isEmpty())
        qWarning().noquote() << "background photo not kept beside the edit:" << error;
}

bool VideoEditWindow::restoreState()
{
    if (m_statePath.isEmpty())
        return false;
    QFile file(m_statePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const video::StateFile state = video::readStateFile(file.readAll(), m_durationMs, kStateDurationSlackMs);
    if (!state.ok)
        return false;
    applyState(state);
    return true;
}

void VideoEditWindow::applyState(const video::StateFile& state)
{
    m_effects = state.effects;
    restoreBackgroundPhoto(state.photoPath);
    if (!state.kept.isEmpty())
        m_segments.set(state.kept);
    syncSegments();
}

void VideoEditWindow::setSegments(const video::VideoSegments& segments)
{
    m_segments = segments;
    syncSegments();
    effectsChanged(true);
}

void VideoEditWindow::syncSegments()
{
    m_effects.segments = m_segments.ranges;
    m_effects.trimStartMs = firstKeptStart();
    if (m_segments.ranges.isEmpty())
        m_effects.trimEndMs = 0;
    else if (m_segments.ranges.last().second >= m_durationMs - 1)
        m_effects.trimEndMs = -1;
    else
        m_effects.trimEndMs = m_segments.ranges.last().second;
    m_timeline->setSelectedVideoSegment(m_selectedVideoSegment);
    refreshTransport();
    scheduleStateSave();
}

void VideoEditWindow::effectsChanged(bool rebuildZoom)
{
    if (rebuildZoom)
        rebuildTrack();
    // Smart zoom off renders no zoom: its blocks leave the lane, and the
    // selection with them, until it is on again.
    if (!m_effects.zoom.enabled && m_selectedSegment >= 0) {
        m_selectedSegment = -1;
        m_timeline->setSelectedSegment(-1);
        m_canvas->setEditingSegment(-1);
    }
    m_timeline->setSegments(&m_segments);
    m_timeline->setZoomSegments(laneZoomSegments());
    m_timeline->update();
    updateTimeLabel();
    lookChanged();
}

const QList<video::ZoomSegment>* VideoEditWindow::laneZoomSegments() const
{
    return m_effects.zoom.enabled ? &m_effects.zoom.segments : nullptr;
}

void VideoEditWindow::lookChanged()
{
    if (m_effects.bg.type == edit::BackgroundType::Generated && m_generatedBackground.isNull())
        regenerateBackground();
    selectAspectChip();
    m_canvas->update();
    scheduleStateSave();
}

void VideoEditWindow::rebuildTrack()
{
    if (!m_effects.zoom.enabled || m_effects.zoom.segments.isEmpty() || m_videoSize.width() < 0
        || m_videoSize.height() < 0) {
        m_scene.zoomTrack = {};
        m_trackInputs.reset();
        return;
    }
    // Building the path walks the whole recording: skipped when nothing it
    // is made from has changed.
    TrackInputs inputs { m_effects.zoom.segments, m_videoSize, firstKeptStart(), lastKeptEnd(),
        m_effects.zoom.smoothness, m_inputGeneration };
    if (m_trackInputs == inputs)
        return;
    m_scene.zoomTrack = video::AutoZoom::buildTrack(m_effects.zoom.segments,
        m_input.valid ? &m_input : nullptr, m_videoSize.width(), m_videoSize.height(), inputs.spanStartMs,
        inputs.spanEndMs, 1520.0, 1015.0, m_effects.zoom.smoothness, 33.0);
    m_trackInputs = std::move(inputs);
}

void VideoEditWindow::regenerateBackground()
{
    const QSize video = m_videoSize.width() < 0 || m_videoSize.height() < 0 ? QSize(1280, 720) : m_videoSize;
    const QSize canvas = video::VideoRenderer::canvasSize(video, m_effects);
    const double scale = canvas.width() < 2 ? 1.0 : std::min(1.0, 1280.0 / canvas.width());
    int w = int(canvas.width() * scale);
    int h = int(canvas.height() * scale);
    if (w < 3)
        w = 2;
    if (h < 3)
        h = 2;
    m_generatedBackground = edit::generateBackground(m_effects.bg, w, h, 640);
    m_scene.generatedBackground = m_generatedBackground;
}

int VideoEditWindow::autoDetectZoom()
{
    pushUndo(QStringLiteral("zoom-analyze"));
    video::AutoZoomOptions options;
    options.enabled = true;
    options.level = m_effects.zoom.level;
    options.focusMs = m_effects.zoom.focusMs;
    options.mergeGapMs = 300.0;
    options.spanStartMs = firstKeptStart();
    options.spanEndMs = lastKeptEnd();
    options.videoWidth = m_videoSize.width();
    options.videoHeight = m_videoSize.height();
    m_effects.zoom.segments = video::AutoZoom::detect(m_input, options);
    m_effects.zoom.enabled = true;
    m_selectedSegment = -1;
    m_timeline->setSelectedSegment(-1);
    m_canvas->setEditingSegment(-1);
    rebuildPanel(Zoom);
    effectsChanged(true);
    return int(m_effects.zoom.segments.size());
}

} // namespace kivrel::ui
