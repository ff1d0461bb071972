#include "video/VideoExport.h"

#include "config/AtomicFile.h"
#include "edit/BackgroundGenerator.h"
#include "platform/VideoJoin.h"
#include "platform/VideoReader.h"
#include "platform/VideoWriter.h"
#include "video/AudioPieces.h"
#include "video/AutoZoom.h"
#include "video/ExportPipeline.h"
#include "video/VideoRenderer.h"
#include "video/VideoRounding.h"
#include "video/VideoScene.h"
#include "video/gif/GifEncoder.h"
#include "video/gif/GifExport.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kivrel {

namespace {

// Hands every frame to a tap before the sink.
class TappedSink : public video::FrameSink {
public:
    TappedSink(std::unique_ptr<video::FrameSink> sink, std::function<void(const QImage&, double)> tap)
        : m_sink(std::move(sink))
        , m_tap(std::move(tap))
    { }
    bool add(const QImage& image, double seconds, bool zoomed, QString* error) override
    {
        m_tap(image, seconds);
        return m_sink->add(image, seconds, zoomed, error);
    }
    bool finish(bool keep, QString* error) override { return m_sink->finish(keep, error); }

private:
    std::unique_ptr<video::FrameSink> m_sink;
    std::function<void(const QImage&, double)> m_tap;
};

constexpr double kMinRangeMs = 50;
constexpr double kCutToleranceMs = 1.0;
constexpr int kCameraSide = 640;
constexpr int kGeneratedSide = 640;

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

int evenAtLeast16(double value)
{
    return std::max(static_cast<int>(value) & ~1, 16);
}

} // namespace

bool exportNeedsBurnIn(const VideoExportOptions& options, double durationMs)
{
    const video::VideoEffects& e = options.effects;
    const record::InputStore& input = options.input;
    if (input.valid && ((e.cursor.show && !input.mouse.isEmpty()) || (e.keys.show && !input.keys.isEmpty())))
        return true;
    if (e.zoom.enabled && !e.zoom.segments.isEmpty())
        return true;
    if (e.bg.type != edit::BackgroundType::Transparent || e.bg.ratioValue() > 0)
        return true;
    if (e.cameraEverShown() && !options.cameraPath.isEmpty())
        return true;
    const video::TimeRanges kept = e.playedRanges(durationMs);
    if (kept.size() != 1 || kept.front().first > kCutToleranceMs
        || kept.back().second < durationMs - kCutToleranceMs)
        return true;
    return e.sysAudio.hasMutedSegment() || e.micAudio.hasMutedSegment();
}

int exportBitrate(
    ExportQuality quality, int width, int height, double fps, long long sourceBytes, double durationSec)
{
    const double f = fps > 1 ? fps : 30.0;
    const double pixelRate = double(width) * double(height) * f;
    double rate = 0;
    switch (quality) {
    case ExportQuality::Low:
        rate = pixelRate * 0.05;
        break;
    case ExportQuality::Medium:
        rate = pixelRate * 0.1;
        break;
    case ExportQuality::High:
    default: {
        const double source
            = sourceBytes >= 1 && durationSec > 0 ? double(sourceBytes) * 8 / durationSec : 0.0;
        rate = std::clamp(std::max(pixelRate * 0.2, source), 8000000.0, 45000000.0);
        break;
    }
    }
    return static_cast<int>(std::clamp(finiteOr(rate, 1000000.0), 1000000.0, 60000000.0));
}

QList<ExportLevel> estimateExportLevels(
    int width, int height, double fps, double durationSec, long long sourceBytes, bool burnIn)
{
    const double pixels = double(width >= 1 ? width : 1920) * double(height >= 1 ? height : 1080);
    const double f = fps > 1 ? fps : 60.0;
    const double d = durationSec;
    const double source = sourceBytes > 0 && d > 0 ? double(sourceBytes) * 8 / d / 1000000.0 : 0.0;
    const auto level = [&](ExportQuality quality, double mbps) {
        return ExportLevel { quality, mbps, (mbps + 0.2) * d * 0.125,
            f * d * (pixels / 1000000.0 * 1.1 + 2.0 + mbps) / 1000, false };
    };
    QList<ExportLevel> levels { level(ExportQuality::Low, 0.05 * pixels * f / 1000000.0),
        level(ExportQuality::Medium, 0.1 * pixels * f / 1000000.0) };
    if (burnIn || source <= 0)
        levels.append(level(
            ExportQuality::High, std::clamp(std::max(source, 0.2 * pixels * f / 1000000.0), 8.0, 45.0)));
    else
        levels.append(
            ExportLevel { ExportQuality::High, source, double(sourceBytes) / 1048576.0, 1.0, true });
    return levels;
}

ExportQuality recommendedExportQuality(const QList<ExportLevel>& levels)
{
    for (const ExportLevel& level : levels) {
        if (level.copy)
            return level.quality;
    }
    return ExportQuality::Medium;
}

QSize exportCanvasSize(const QSize& canvas)
{
    const int longer = std::max(canvas.width(), canvas.height());
    if (longer <= kMaxExportSide)
        return canvas;
    const double scale = double(kMaxExportSide) / longer;
    return QSize(evenAtLeast16(canvas.width() * scale), evenAtLeast16(canvas.height() * scale));
}

FullScaleExport fullScaleExport(const QSize& videoSize, const video::VideoEffects& effects)
{
    FullScaleExport out;
    const video::FrameLayout layout = video::VideoRenderer::layout(videoSize, effects);
    const QRectF& video = layout.videoRect;
    if (videoSize.width() < 1 || videoSize.height() < 1 || !(video.width() > 0) || !(video.height() > 0))
        return out;
    const double k = videoSize.width() / video.width();
    if (k < 1 + 1e-9) {
        // The canvas already shows the recording at its own size.
        out.size = video::VideoRenderer::canvasSize(videoSize, effects);
        out.valid = std::max(out.size.width(), out.size.height()) <= kMaxExportSide;
        return out;
    }
    // Per axis: the output side and the video's whole-pixel position in it.
    // The canvas, k times as large, overhangs the output by at most about
    // three pixels, so its background covers every output pixel.
    const auto axis = [k](double canvasSide, double videoAt, int videoSide, int* position) {
        const double grown = canvasSide * k;
        int side = static_cast<int>(std::floor(grown - 1)) & ~1;
        if (side < videoSide)
            side = videoSide & ~1;
        const double wanted = videoAt * k;
        const double low = std::max(0.0, wanted - (grown - side));
        const double high = std::min(double(side - videoSide), wanted);
        int at = static_cast<int>(std::lround(wanted));
        if (std::ceil(low) <= std::floor(high))
            at = static_cast<int>(std::clamp(double(at), std::ceil(low), std::floor(high)));
        else
            at = std::clamp(at, 0, std::max(side - videoSide, 0));
        *position = at;
        return side;
    };
    int x = 0, y = 0;
    const int width = axis(layout.canvasWidth, video.x(), videoSize.width(), &x);
    const int height = axis(layout.canvasHeight, video.y(), videoSize.height(), &y);
    if (std::max(width, height) > kMaxExportSide || std::min(width, height) < 16)
        return out;
    out.size = QSize(width, height);
    // The video's top-left corner lands on (x, y); one scale for both axes.
    out.place = QTransform::fromTranslate(x - video.x() * k, y - video.y() * k).scale(k, k);
    out.valid = true;
    return out;
}

int canvasVideoPercent(const QSize& videoSize, const video::VideoEffects& effects)
{
    const video::FrameLayout layout = video::VideoRenderer::layout(videoSize, effects);
    const QSize canvas = video::VideoRenderer::canvasSize(videoSize, effects);
    if (videoSize.width() < 1 || !(layout.canvasWidth > 0))
        return 100;
    // The canvas is written at its even size: the picture shrinks with it.
    const double shown = layout.videoRect.width() * canvas.width() / layout.canvasWidth;
    return static_cast<int>(std::lround(std::min(100.0, 100.0 * shown / videoSize.width())));
}

bool exportVideo(
    const VideoExportOptions& options, const std::function<bool(double)>& progress, QString* error)
{
    const auto failWith = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // What an export killed before it finished left in this folder.
    sweepExportLeftovers(QFileInfo(options.outputPath).absolutePath());
    QString readError;
    std::unique_ptr<platform::IVideoReader> reader
        = platform::createRecordingVideoReader(options.sourcePath, &readError);
    if (!reader)
        return failWith(readError.isEmpty() ? QStringLiteral("invalid video") : readError);
    const platform::VideoInfo info = reader->info();
    const int W = info.size.width();
    const int H = info.size.height();
    const double D = info.duration;
    if (W < 1 || H < 1 || !(D > 0) || !std::isfinite(D))
        return failWith(QStringLiteral("invalid video"));
    const double Dms = D * 1000;

    // Sorted and merged: a stretch listed twice is still played once.
    video::TimeRanges ranges;
    for (const auto& [a, b] : options.effects.playedRanges(Dms)) {
        const double start = a < 0 ? 0.0 : std::min(a, Dms);
        const double end = b < start ? start : std::min(b, Dms);
        if (end - start >= kMinRangeMs)
            ranges.append({ start, end });
    }
    if (ranges.isEmpty())
        return failWith(QStringLiteral("empty range"));
    const double S0 = ranges.front().first;
    const double S1 = ranges.back().second;
    double keptMs = 0;
    for (const auto& [a, b] : ranges)
        keptMs += b - a;

    const long long sourceBytes = QFileInfo(options.sourcePath).size();
    const video::AudioTrackLayout layout = video::audioTrackLayout(info.audioTracks, options.input.au);
    const bool systemWanted = options.effects.sysAudio.on && options.includeSystemAudio;
    const bool micWanted = options.effects.micAudio.on && options.includeMicrophone;
    bool noTracks = false;
    const QList<int> tracks = video::selectAudioTracks(layout, systemWanted, micWanted, &noTracks);

    if (!options.gif && options.quality == ExportQuality::High && !exportNeedsBurnIn(options, Dms)) {
        // The copy writes outputPath + ".tmp" and renames it over the old
        // file only when complete; when it fails the frames are re-encoded.
        QList<int> audio = tracks;
        if (noTracks && info.audioTracks > 0)
            audio = { -1 };
        QString copyError;
        reader.reset();
        // Nothing is cut, so the whole recording is copied: a start within
        // the tolerance would otherwise lose the first frame.
        if (platform::exportPassthrough(
                options.sourcePath, { { 0.0, D } }, audio, options.outputPath, &copyError)) {
            if (progress)
                progress(1.0);
            return true;
        }
        reader = platform::createRecordingVideoReader(options.sourcePath, &readError);
        if (!reader)
            return failWith(readError.isEmpty() ? QStringLiteral("invalid video") : readError);
    }

    video::VideoScene scene;
    scene.videoSize = QSize(W, H);
    scene.input = options.input.valid ? &options.input : nullptr;
    if (scene.input)
        scene.inputIndex = video::buildInputIndex(options.input);
    scene.backgroundImage = options.backgroundImage;
    scene.blurSource = options.blurSource;
    const QSize canvas = video::VideoRenderer::canvasSize(QSize(W, H), options.effects);
    if (options.effects.bg.type == edit::BackgroundType::Generated)
        scene.generatedBackground
            = edit::generateBackground(options.effects.bg, canvas.width(), canvas.height(), kGeneratedSide);
    const video::ZoomEffects& zoom = options.effects.zoom;
    if (zoom.enabled && !zoom.segments.isEmpty())
        scene.zoomTrack = video::AutoZoom::buildTrack(zoom.segments, scene.input, W, H, S0, S1,
            video::AutoZoom::kInMs, video::AutoZoom::kOutMs, zoom.smoothness, video::AutoZoom::kStepMs);

    std::unique_ptr<platform::IVideoReader> camera;
    if (!options.cameraPath.isEmpty() && options.effects.cameraEverShown())
        camera = platform::createRecordingVideoReader(options.cameraPath, nullptr);

    QSize picture = exportCanvasSize(canvas);
    QTransform place;
    bool placed = false;
    if (options.keepVideoScale) {
        const FullScaleExport full = fullScaleExport(QSize(W, H), options.effects);
        if (full.valid && full.size != canvas) {
            picture = full.size;
            place = full.place;
            placed = true;
        }
    }
    QSize outputSize = picture;
    double F = 0;
    if (options.gif) {
        if (options.gifMaxWidth < picture.width() && options.gifMaxWidth > 0) {
            long long height = static_cast<long long>(
                video::roundHalfAway(double(options.gifMaxWidth) / picture.width() * picture.height()));
            outputSize = QSize(options.gifMaxWidth, int(height < 3 ? 2 : height));
        }
        F = autoGifFps(keptMs / 1000, outputSize.width(), outputSize.height());
    } else {
        F = std::clamp(std::isnan(options.fps) ? 30.0 : options.fps, 5.0, 60.0);
    }

    video::ExportJob job;
    job.effects = &options.effects;
    job.scene = &scene;
    job.canvas = canvas;
    job.picture = picture;
    job.output = outputSize;
    job.gif = options.gif;
    job.place = place;
    job.placed = placed;

    std::unique_ptr<video::FrameSink> sink;
    QString sinkError;
    if (options.gif) {
        const double rounded = video::roundHalfAway(100.0 / F);
        const int delay = rounded < 2 ? 1 : int(rounded);
        // Frames are taken every `delay` hundredths of a second, so that the
        // GIF plays as long as the kept ranges.
        F = 100.0 / delay;
        sink = video::makeGifSink(
            outputSize, delay, exportTemporaryPathFor(options.outputPath), options.outputPath, &sinkError);
    } else {
        platform::VideoWriterOptions writer;
        writer.path = options.outputPath; // the writer fills exportTemporaryPathFor(path), then renames it
        writer.size = picture;
        writer.fps = F;
        writer.bitRate = exportBitrate(options.quality, picture.width(), picture.height(), F, sourceBytes, D);
        writer.audioVolume = 1.0;
        if (info.hasAudio && !noTracks) {
            const QList<video::AudioPiece> pieces
                = video::audioPieces(ranges, options.effects.sysAudio, options.effects.micAudio, layout);
            QList<QList<int>> rangeTracks;
            bool audible = false;
            for (const video::AudioPiece& piece : pieces) {
                // A switched-off lane stays out of every piece.
                QList<int> used;
                for (int track : piece.tracks) {
                    if (tracks.contains(track))
                        used.append(track);
                }
                audible = audible || !used.isEmpty();
                writer.audioRanges.append({ piece.startMs / 1000, piece.endMs / 1000 });
                rangeTracks.append(used);
            }
            if (audible) {
                writer.audioSource = options.sourcePath;
                writer.audioTracks = tracks;
                writer.rangeTracks = rangeTracks;
            } else {
                writer.audioRanges.clear();
            }
        }
        sink = video::makeMp4Sink(writer, &sinkError);
    }
    if (!sink)
        return failWith(sinkError.isEmpty() ? QStringLiteral("export failed") : sinkError);
    if (options.frameTap)
        sink = std::make_unique<TappedSink>(std::move(sink), options.frameTap);

    video::ExportRun run(job, *sink, options.paintThreads, progress, keptMs);
    std::unique_ptr<video::CameraFeed> feed;
    bool readAll = true;
    double offsetMs = 0;
    const double half = 500.0 / F;
    for (qsizetype r = 0; r < ranges.size() && readAll; ++r) {
        const double a = ranges[r].first;
        const double b = ranges[r].second;
        const double e = r + 1 == ranges.size() ? b : b - half;
        if (camera) {
            feed = std::make_unique<video::CameraFeed>(camera.get(), QSize(kCameraSide, kCameraSide),
                (a - options.cameraOffsetMs) / 1000, (e - options.cameraOffsetMs) / 1000, F);
        }
        const auto onFrame = [&](const QImage& frame, double t) {
            const double tm = t * 1000;
            QImage cameraFrame;
            if (feed)
                cameraFrame = feed->frameAt(std::max((tm - options.cameraOffsetMs) / 1000, 0.0));
            return run.submit(frame, cameraFrame, tm, tm - a + offsetMs);
        };
        readAll
            = reader->readFrames(a / 1000, e / 1000, F, QSize(-1, -1), onFrame, &readError) && !run.stopped();
        feed.reset();
        offsetMs += b - a;
    }
    if (readAll)
        readAll = run.drain();
    reader.reset();
    camera.reset();
    const bool finished = sink->finish(readAll && !run.stopped(), &sinkError);

    if (readAll && !run.stopped() && finished)
        return true;
    if (run.cancelled())
        return failWith(QStringLiteral("cancelled"));
    if (run.failed())
        return failWith(run.frameError());
    if (!readError.isEmpty())
        return failWith(readError);
    if (!sinkError.isEmpty())
        return failWith(sinkError);
    return failWith(QStringLiteral("export failed"));
}

} // namespace kivrel
