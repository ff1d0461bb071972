#pragma once

// MP4 and GIF export of an edited recording: a pass-through copy when
// nothing is drawn into or cut out of the picture, otherwise every frame of
// the kept ranges is decoded, composed by VideoRenderer::paint on worker
// threads and encoded. Also the figures the export dialog shows.

#include "record/InputStore.h"
#include "video/VideoEffects.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QTransform>

#include <functional>

namespace kivrel {

enum class ExportQuality : int { Low = 0, Medium = 1, High = 2 };

struct VideoExportOptions {
    QString sourcePath;
    QString outputPath;
    bool gif = false;
    video::VideoEffects effects;
    record::InputStore input;
    QImage backgroundImage;
    QImage blurSource;
    QString cameraPath; // empty: no camera
    double cameraOffsetMs = 0; // camera frame for source time t is its frame at t - offset
    double fps = 30; // MP4 only, used within 5..60
    int gifMaxWidth = 800;
    ExportQuality quality = ExportQuality::High; // MP4 only
    bool includeSystemAudio = true;
    bool includeMicrophone = true;
    // Paint workers; 0: one per processor (at most kMaxPaintWorkers).
    int paintThreads = 0;
    // Write the size that keeps the recording's own pixels (fullScaleExport)
    // instead of the canvas at the recording's width.
    bool keepVideoScale = false;
    // When set, sees every frame as it goes to the encoder (in order, on the
    // exporting thread, with its time in the output): benchmarks give
    // another encoder the very same frames.
    std::function<void(const QImage& frame, double seconds)> frameTap;
};

struct ExportLevel {
    ExportQuality quality = ExportQuality::High;
    double mbps = 0;
    double sizeMb = 0;
    double seconds = 0;
    bool copy = false; // the untouched pass-through copy
};

// No side of an exported picture exceeds this: most H.264 decoders stop at
// 4096 (level 5.1), so a taller canvas is scaled down as a whole.
inline constexpr int kMaxExportSide = 4096;
inline constexpr int kMaxPaintWorkers = 16;

bool exportNeedsBurnIn(const VideoExportOptions& options, double durationMs);
int exportBitrate(
    ExportQuality quality, int width, int height, double fps, long long sourceBytes, double durationSec);
QList<ExportLevel> estimateExportLevels(
    int width, int height, double fps, double durationSec, long long sourceBytes, bool burnIn);
// The level the export dialog chooses at first among estimateExportLevels'
// rows: the untouched copy when it is offered (no loss, seconds, the
// source's size); otherwise medium, whose 0.1 bit per pixel and frame is
// what a screen recording needs at any size, where high costs at least
// 8 Mbit/s whatever the size (six times medium for an 800 x 560 clip).
ExportQuality recommendedExportQuality(const QList<ExportLevel>& levels);
// The picture size an export writes for a canvas: at most kMaxExportSide on
// either side, even, aspect kept.
QSize exportCanvasSize(const QSize& canvas);

// An output that shows the recording at 100 %: the canvas (aspect ratio,
// padding) grown until the unzoomed video rectangle is the video's own
// size, placed on whole pixels.
struct FullScaleExport {
    QSize size; // even on both sides (an odd video side loses its last pixel)
    QTransform place; // canvas units to output pixels
    bool valid = false; // false: no side may exceed kMaxExportSide
};
FullScaleExport fullScaleExport(const QSize& videoSize, const video::VideoEffects& effects);
// The share of its own size at which the canvas of canvasSize shows the
// recording, in percent (100 when the layout does not shrink it).
int canvasVideoPercent(const QSize& videoSize, const video::VideoEffects& effects);

// Synchronous; `progress` (may be empty) is called on this thread with the
// fraction done and cancels by returning false. The output is written
// through outputPath + ".tmp" and replaces outputPath only when complete;
// on any failure the old file stays and no temporary is left.
bool exportVideo(
    const VideoExportOptions& options, const std::function<bool(double)>& progress, QString* error);

} // namespace kivrel
