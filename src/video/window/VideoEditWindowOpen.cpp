// Bringing a recording into the editor and taking it out again: opening a
// video with its input and camera video, unpacking a ".kivrel" package,
// attaching a camera video, and saving the recording as a package.
#include "video/window/VideoEditWindow.h"

#include "history/SaveService.h"
#include "platform/AudioPlayer.h"
#include "record/KivrelPackage.h"
#include "ui/Dialogs.h"
#include "ui/FrameSource.h"
#include "video/editor/TimeText.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"
#include "video/window/EditorState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace kivrel::ui {

namespace {

QByteArray readWhole(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
        && file.flush();
}

} // namespace

QString VideoEditWindow::scratchRoot()
{
    // The runtime folder is the user's own (0700) and is emptied at logout.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

std::unique_ptr<QTemporaryDir> VideoEditWindow::makeScratchDir() const
{
    // The process id in the name lets a later run tell a killed run's
    // leftovers from the folders of a run still going.
    auto dir = std::make_unique<QTemporaryDir>(
        QDir(scratchRoot()).filePath(scratchPrefix() + QString::number(qint64(getpid())) + u"-XXXXXX"));
    if (!dir->isValid())
        return nullptr;
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

int VideoEditWindow::sweepScratchLeftovers()
{
    const QDir root(scratchRoot());
    int removed = 0;
    const QStringList names
        = root.entryList({ scratchPrefix() + u'*' }, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString rest = name.mid(scratchPrefix().size());
        bool ok = false;
        const qint64 pid = rest.section(u'-', 0, 0).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == qint64(getpid()))
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue; // still running (or not ours to ask about)
        if (QDir(root.filePath(name)).removeRecursively())
            ++removed;
    }
    return removed;
}

void VideoEditWindow::keepShownRecording()
{
    // The state path handed over for the recording that failed belongs to
    // no recording on show: the shown one keeps writing to its own.
    if (!hasRecording())
        return;
    m_statePath = m_openedStatePath;
    m_lastSavedState = m_openedLastSaved;
    m_statePathIsShown = true;
}

QString VideoEditWindow::extractDir() const
{
    return m_extractDir ? m_extractDir->path() : QString();
}

bool VideoEditWindow::open(const QString& videoPath, const record::InputStore& input,
    const QString& cameraPath, const QString& packagePath, QString* error)
{
    return openRecording(videoPath, input, cameraPath, packagePath, std::nullopt, error);
}

bool VideoEditWindow::openRecording(const QString& videoPath, const record::InputStore& input,
    const QString& cameraPath, const QString& packagePath, const std::optional<QByteArray>& packageState,
    QString* error)
{
    // The recording on show is replaced only once the new one decodes (and
    // the edit that came with it reads), so a file that cannot be opened
    // leaves the window (and its state file) as it was.
    auto* source = new FrameSource(videoPath, this);
    if (!source->info.ok) {
        if (error)
            // The decoder's reason is FFmpeg's own English: it goes under
            // the message in the user's language, as a detail.
            *error = source->info.error.isEmpty() ? tr("无法读取视频")
                                                  : tr("无法读取视频") + u'\n' + source->info.error;
        delete source;
        keepShownRecording();
        return false;
    }
    video::StateFile packaged;
    if (packageState) {
        packaged = video::readStateFile(*packageState, source->info.duration * 1000.0, kStateDurationSlackMs);
        if (!packaged.ok) {
            if (error)
                *error = tr("工程里的剪辑无法读取");
            delete source;
            keepShownRecording();
            return false;
        }
    }
    stopSources();
    delete m_frameSource;
    m_frameSource = source;
    m_videoPath = videoPath;
    m_input = input;
    ++m_inputGeneration;
    m_cameraPath = cameraPath;
    m_packagePath = packagePath;
    delete m_cameraSource;
    m_cameraSource = nullptr;
    m_canvas->setCamera(QImage());
    m_statePathIsShown = true;

    m_videoSize = source->info.size;
    m_durationMs = source->info.duration * 1000.0;
    m_audioTrackCount = source->info.audioTracks;
    m_audioPlayer = platform::createAudioPlayer();
    if (m_audioPlayer)
        m_audioPlayer->open(videoPath);

    m_effects.cameraSegments.clear();
    m_effects.sysAudio = video::AudioLane {};
    m_effects.micAudio = video::AudioLane {};
    m_activeLane = QStringLiteral("video");
    m_selectedTrackBlocks.clear();
    m_lastSysOn = m_lastMicOn = -1;

    m_scene = video::VideoScene {};
    m_scene.videoSize = m_videoSize;
    m_scene.input = m_input.valid ? &m_input : nullptr;
    if (m_scene.input)
        m_scene.inputIndex = video::buildInputIndex(m_input);
    m_scene.backgroundImage = m_backgroundPhoto;
    m_generatedBackground = QImage();

    m_effects.trimStartMs = 0;
    m_effects.trimEndMs = -1;
    m_effects.zoom.segments.clear();
    m_segments.reset(m_durationMs);
    // The first undo step is always the user's own edit.
    m_undoStack.clear();
    m_redoStack.clear();
    m_selectedVideoSegment = -1;
    syncSegments();
    m_selectedSegment = -1;
    m_playhead = 0;
    m_playing = false;

    m_timeline->setDuration(m_durationMs);
    m_timeline->setVideoWidth(m_videoSize.width());
    m_timeline->setSegments(&m_segments);
    m_timeline->setSelectedSegment(-1);
    m_timeline->setPlayhead(0);
    m_canvas->bind(&m_effects, &m_scene);
    m_canvas->setEditingSegment(-1);

    connect(m_frameSource, &FrameSource::frame, this,
        [this](const QImage& frame, double ms) { onFrame(frame, ms); });
    connect(m_frameSource, &FrameSource::playbackFinished, this, [this] { onPlaybackFinished(); });

    bool restored = restoreState();
    if (!restored && packaged.ok) {
        applyState(packaged);
        restored = true;
    }

    if (!m_cameraPath.isEmpty()) {
        auto* camera = new FrameSource(m_cameraPath, this);
        if (camera->info.ok) {
            m_cameraSource = camera;
            connect(camera, &FrameSource::frame, m_canvas,
                [canvas = m_canvas](const QImage& frame, double) { canvas->setCamera(frame); });
            if (!restored)
                m_effects.camera.show = true;
        } else {
            delete camera;
        }
    }

    m_hintLabel->setText(
        tr("%1 × %2 · %3").arg(m_videoSize.width()).arg(m_videoSize.height()).arg(timeText(m_durationMs)));

    if (m_effects.bg.type == edit::BackgroundType::Generated)
        regenerateBackground();

    if (!restored) {
        const bool clicked = std::any_of(m_input.mouse.cbegin(), m_input.mouse.cend(),
            [](const record::InputEvent& event) { return event.code == QLatin1String("cd"); });
        if (clicked) {
            autoDetectZoom();
            m_undoStack.clear();
            m_redoStack.clear();
            refreshTransport();
        }
    }

    for (Section s : { Cursor, Keys, Zoom, Camera, Audio })
        rebuildPanel(s);
    refreshTrackLanes();
    effectsChanged(true);
    updatePlaybackAudio(true);

    m_seekInFlight = false;
    m_pendingSeekMs = 0;
    issuePendingSeek();
    updateTimeLabel();
    return true;
}

bool VideoEditWindow::openKivrel(const QString& path, QString* error)
{
    std::unique_ptr<QTemporaryDir> dir = makeScratchDir();
    if (!dir) {
        if (error)
            *error = tr("无法创建临时文件夹");
        keepShownRecording();
        return false;
    }
    const record::PackageFiles files = record::KivrelPackage::extract(path, dir->path(), error);
    if (files.videoPath.isEmpty()) {
        keepShownRecording();
        return false; // the folder goes with `dir`
    }
    const record::InputStore input
        = record::parseInputStore(readWhole(files.mousePath), readWhole(files.keyPath));
    // Bounded by the unpacking.
    std::optional<QByteArray> state;
    if (!files.statePath.isEmpty())
        state = readWhole(files.statePath);
    m_packagedPhotoPath = files.backgroundPath;
    m_packagedPhotoTooLarge = files.backgroundTooLarge;
    const bool opened = openRecording(files.videoPath, input, files.cameraPath, path, state, error);
    m_packagedPhotoPath.clear();
    m_packagedPhotoTooLarge = false;
    if (!opened)
        return false; // the recording on show keeps its own folder
    m_extractDir = std::move(dir);
    return true;
}

bool VideoEditWindow::attachCamera(const QString& path)
{
    auto* camera = new FrameSource(path, this);
    if (!camera->info.ok) {
        delete camera;
        return false;
    }
    delete m_cameraSource;
    m_cameraSource = camera;
    m_cameraPath = path;
    connect(camera, &FrameSource::frame, m_canvas,
        [canvas = m_canvas](const QImage& frame, double) { canvas->setCamera(frame); });
    m_effects.camera.show = true;
    m_cameraSource->seek(std::max(0.0, m_playhead - m_input.co));
    persistPrefs();
    rebuildPanel(Camera);
    refreshTrackLanes();
    effectsChanged(false);
    refreshTransport();
    return true;
}

void VideoEditWindow::saveKivrel()
{
    if (!hasRecording())
        return;
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    QDir().mkpath(movies);
    const QString name = SaveService::expandFilenameTemplate(
        m_settingsConfig.filenameFormat, QDateTime::currentDateTime(), {});
    const QString suggested = SaveService::uniquePath(movies, name, QStringLiteral("kivrel"));
    dialogs::saveFile(
        this, tr("保存录制工程"), suggested, tr("Kivrel 录制 (*.kivrel)"),
        [this](const QString& chosen) {
            if (chosen.isEmpty())
                return;
            QString target = chosen;
            if (!target.endsWith(QLatin1String(".kivrel"), Qt::CaseInsensitive))
                target += QStringLiteral(".kivrel");
            saveKivrelTo(target);
        },
        this);
}

bool VideoEditWindow::saveKivrelTo(const QString& path, QString* error)
{
    QString reason;
    bool ok = false;
    // Packed afresh with the edit as it stands (a package it came from may
    // hold an older edit or none). The package is written beside the target
    // and takes its place only when whole, so neither a failed save nor one
    // onto the package the files were unpacked from loses it.
    if (std::unique_ptr<QTemporaryDir> scratch = makeScratchDir()) {
        record::PackageFiles files;
        files.videoPath = m_videoPath;
        files.cameraPath = m_cameraPath;
        // The input files of a package are kept as they came.
        const QString unpacked = extractDir();
        const bool fromPackage = !unpacked.isEmpty() && QFileInfo(m_videoPath).absolutePath() == unpacked;
        const auto inputFile = [&](const QString& name, const QByteArray& bytes) {
            const QString kept = QDir(unpacked).filePath(name);
            if (fromPackage && QFileInfo::exists(kept))
                return kept;
            const QString written = scratch->filePath(name);
            return writeWhole(written, bytes) ? written : QString();
        };
        files.mousePath = inputFile(QStringLiteral("mouse.json"), record::serializeMouse(m_input));
        files.keyPath = inputFile(QStringLiteral("key.json"), record::serializeKey(m_input));
        files.statePath = scratch->filePath(QStringLiteral("edit.json"));
        // The photo goes with the edit: the file it was chosen from may be
        // gone, or on another machine, when the project is opened again.
        bool photoWritten = true;
        if (m_effects.bg.type == edit::BackgroundType::Image && !m_backgroundPhoto.isNull()) {
            files.backgroundPath = scratch->filePath(QStringLiteral("background.png"));
            photoWritten = m_backgroundPhoto.save(files.backgroundPath, "PNG");
        }
        if (files.mousePath.isEmpty() || files.keyPath.isEmpty()
            || !writeWhole(files.statePath, stateBytes()))
            reason = tr("无法创建临时文件夹");
        else if (!photoWritten)
            reason = tr("背景照片无法写入工程");
        else
            ok = record::KivrelPackage::package(files, path, &reason);
    } else {
        reason = tr("无法创建临时文件夹");
    }
    if (ok) {
        Q_EMIT projectSaved(path);
        return true;
    }
    if (error)
        *error = reason;
    dialogs::message(this, m_theme, dialogs::Icon::Warning, tr("保存失败"), reason, {}, this);
    return false;
}

} // namespace kivrel::ui
