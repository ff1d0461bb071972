// Export of the edited recording: the quality dialog, the save panel, the
// job on the global thread pool with its progress card, and the result.
//
// The job owns copies of everything it reads. It shares one atomic cancel
// flag with the window and nothing else: progress and result travel to the
// GUI thread as queued calls, and only there is the window looked up.
#include "history/SaveService.h"
#include "platform/GuiThread.h"
#include "ui/BusyCard.h"
#include "ui/Dialogs.h"
#include "ui/FrameSource.h"
#include "video/AudioPieces.h"
#include "video/VideoExport.h"
#include "video/VideoRenderer.h"
#include "video/window/ExportQualityPanel.h"
#include "video/window/VideoEditWindow.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>

#include <sys/stat.h>

#include <algorithm>

namespace kivrel::ui {

struct VideoEditWindow::ExportResult {
    bool ok = false;
    QString error;
    QString path;
    std::shared_ptr<std::atomic_bool> cancel;
};

namespace {

// Progress reaches the card in steps of a thousandth at most, so a long
// export does not flood the GUI thread with queued calls.
constexpr double kProgressSteps = 1000;

bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && ca == cb)
        return true;
    // Hard links name one file under two paths.
    struct stat sa { };
    struct stat sb { };
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0
        && ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

} // namespace

BusyCard* VideoEditWindow::exportCard() const
{
    return m_exportCard.data();
}

void VideoEditWindow::startExport(bool gif)
{
    if (m_exporting || !hasRecording())
        return;
    if (!gif) {
        showExportConfig(false);
        return;
    }
    exportWithOptions(true, ExportQuality::High, m_effects.sysAudio.on, m_effects.micAudio.on, QString());
}

void VideoEditWindow::startShareExport()
{
    if (m_exporting || !hasRecording())
        return;
    m_shareAfterExport = true;
    exportWithOptions(false, ExportQuality::Medium, m_effects.sysAudio.on, m_effects.micAudio.on, QString());
    if (!m_exporting && !m_saveDialogOpen)
        m_shareAfterExport = false;
}

void VideoEditWindow::showExportConfig(bool fromMenu)
{
    Q_UNUSED(fromMenu) // the dialog is the same from every entry
    if (m_exporting || !hasRecording())
        return;
    VideoExportOptions probe;
    probe.sourcePath = m_videoPath;
    probe.effects = m_effects;
    probe.input = m_input;
    probe.cameraPath = m_cameraPath;
    ExportQualityPanel::Setup setup;
    setup.burnIn = exportNeedsBurnIn(probe, m_durationMs);
    const QSize canvas = video::VideoRenderer::canvasSize(m_videoSize, m_effects);
    const double fps = m_frameSource && m_frameSource->info.fps > 0 ? m_frameSource->info.fps : 30.0;
    const double keptSeconds = m_segments.keptDuration() / 1000.0;
    const qint64 sourceBytes = QFileInfo(m_videoPath).size();
    setup.levels
        = estimateExportLevels(canvas.width(), canvas.height(), fps, keptSeconds, sourceBytes, setup.burnIn);
    setup.canvasSize = canvas;
    setup.canvasPercent = canvasVideoPercent(m_videoSize, m_effects);
    const FullScaleExport fullScale = fullScaleExport(m_videoSize, m_effects);
    if (fullScale.valid && fullScale.size != canvas) {
        setup.fullScaleSize = fullScale.size;
        setup.fullScaleLevels = estimateExportLevels(
            fullScale.size.width(), fullScale.size.height(), fps, keptSeconds, sourceBytes, setup.burnIn);
    }
    setup.keepVideoScale = m_keepVideoScale;
    const video::AudioTrackLayout layout = video::audioTrackLayout(m_audioTrackCount, m_input.au);
    setup.hasSystemTrack = layout.systemTrack >= 0;
    setup.systemOn = m_effects.sysAudio.on;
    setup.hasMicrophoneTrack = layout.micTrack >= 0;
    setup.microphoneOn = m_effects.micAudio.on;

    auto* panel = new ExportQualityPanel(setup, m_theme);
    const QPointer<ExportQualityPanel> guard(panel);
    const QList<dialogs::Button> buttons {
        { tr("取消"), 2, dialogs::Button::Cancel, false },
        { tr("开始导出"), 1, dialogs::Button::Primary, true },
    };
    dialogs::custom(
        this, m_theme, tr("视频质量"), panel, buttons,
        [this, guard, setup](int id) {
            if (id != 1 || !guard || m_exporting || !hasRecording())
                return;
            const ExportQuality quality = guard->quality();
            m_keepVideoScale = guard->keepVideoScale();
            const bool system = guard->includeSystem();
            const bool microphone = guard->includeMicrophone();
            // The choice stays as the lanes' master switches; a lane without
            // its track keeps its switch on.
            const bool systemLane = setup.hasSystemTrack ? system : true;
            const bool microphoneLane = setup.hasMicrophoneTrack ? microphone : true;
            if (systemLane != m_effects.sysAudio.on || microphoneLane != m_effects.micAudio.on)
                setAudioEnabled(systemLane, microphoneLane);
            exportWithOptions(false, quality, system, microphone, QString());
        },
        this, 420);
}

QString VideoEditWindow::exportTargetRefusal(const QString& path) const
{
    for (const QString& own : { m_videoPath, m_cameraPath, m_packagePath }) {
        if (sameFile(path, own))
            return tr("不能导出到正在编辑的录像文件上：%1").arg(QDir::toNativeSeparators(path));
    }
    return QString();
}

VideoExportOptions VideoEditWindow::exportOptions(const QString& path, bool gif) const
{
    VideoExportOptions options;
    options.sourcePath = m_videoPath;
    options.outputPath = path;
    options.gif = gif;
    options.effects = m_effects;
    options.input = m_input;
    options.backgroundImage = m_backgroundPhoto;
    options.blurSource = m_scene.blurSource;
    options.cameraPath = m_cameraPath;
    options.cameraOffsetMs = m_input.co;
    options.keepVideoScale = m_keepVideoScale;
    return options;
}

void VideoEditWindow::exportWithOptions(
    bool gif, ExportQuality quality, bool includeSystem, bool includeMicrophone, const QString& path)
{
    if (m_exporting || !hasRecording())
        return;
    const QString extension = gif ? QStringLiteral("gif") : QStringLiteral("mp4");
    if (path.isEmpty()) {
        const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        QDir().mkpath(movies);
        const QString name = SaveService::expandFilenameTemplate(
            m_settingsConfig.filenameFormat, QDateTime::currentDateTime(), {});
        const QString suggested = SaveService::uniquePath(movies, name, extension);
        m_saveDialogOpen = true;
        dialogs::saveFile(
            this, gif ? tr("导出 GIF") : tr("导出视频"), suggested,
            gif ? tr("GIF 动图 (*.gif)") : tr("MP4 视频 (*.mp4)"),
            [this, gif, quality, includeSystem, includeMicrophone, extension](const QString& chosen) {
                m_saveDialogOpen = false;
                if (chosen.isEmpty()) {
                    m_shareAfterExport = false;
                    return;
                }
                QString target = chosen;
                if (QFileInfo(target).suffix().compare(extension, Qt::CaseInsensitive) != 0)
                    target += QLatin1Char('.') + extension;
                exportWithOptions(gif, quality, includeSystem, includeMicrophone, target);
                if (!m_exporting)
                    m_shareAfterExport = false;
            },
            this);
        return;
    }

    const QString refusal = exportTargetRefusal(path);
    if (!refusal.isEmpty()) {
        dialogs::message(this, m_theme, dialogs::Icon::Warning, tr("导出失败"), refusal);
        return;
    }

    m_exporting = true;
    m_exportCancel = std::make_shared<std::atomic_bool>(false);
    if (m_playing)
        togglePlay();
    if (!m_exportCard) {
        m_exportCard = new BusyCard();
        m_exportCard->setObjectName(QStringLiteral("videoExportCard"));
        m_exportCard->setCancellable(true);
        connect(m_exportCard, &BusyCard::cancelRequested, this, &VideoEditWindow::cancelExport);
    }
    m_exportCard->setTheme(m_theme);
    m_exportCard->setText(tr("正在导出…（Esc 取消）"));
    m_exportCard->setProgress(0);
    m_exportCard->centerOn(frameGeometry());
    m_exportCard->show();

    VideoExportOptions options = exportOptions(path, gif);
    options.quality = quality;
    options.includeSystemAudio = includeSystem;
    options.includeMicrophone = includeMicrophone;

    const QPointer<VideoEditWindow> window(this);
    const std::shared_ptr<std::atomic_bool> cancel = m_exportCancel;
    QThreadPool::globalInstance()->start([options = std::move(options), window, cancel] {
        int shownStep = -1;
        const auto progress = [&](double fraction) {
            if (cancel->load())
                return false;
            const int step = int(std::clamp(fraction, 0.0, 1.0) * kProgressSteps);
            if (step != shownStep) {
                shownStep = step;
                platform::onGuiThread(window, [fraction](VideoEditWindow* w) {
                    if (w->m_exportCard)
                        w->m_exportCard->setProgress(std::clamp(fraction, 0.0, 1.0));
                });
            }
            return true;
        };
        ExportResult result;
        result.path = options.outputPath;
        result.cancel = cancel;
        result.ok = exportVideo(options, progress, &result.error);
        platform::onGuiThread(window, [result](VideoEditWindow* w) { w->finishExport(result); });
    });
}

void VideoEditWindow::finishExport(const ExportResult& result)
{
    m_exporting = false;
    const bool share = m_shareAfterExport;
    m_shareAfterExport = false;
    if (m_exportCard)
        m_exportCard->hide();
    if (!result.ok) {
        if (!(result.cancel && result.cancel->load()))
            dialogs::message(this, m_theme, dialogs::Icon::Warning, tr("导出失败"), result.error);
        return;
    }
    if (share)
        Q_EMIT shareFileRequested(result.path);
    else
        Q_EMIT exported(result.path);
}

void VideoEditWindow::cancelExport()
{
    if (m_exporting && m_exportCancel)
        m_exportCancel->store(true);
}

bool VideoEditWindow::exportTo(const QString& path, bool gif, QString* error)
{
    const QString refusal = exportTargetRefusal(path);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    return exportVideo(exportOptions(path, gif), {}, error);
}

} // namespace kivrel::ui
