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
// The picture size an export writes for a canvas: at most kMaxExportSide on
// either side, even, aspect kept.
QSize exportCanvasSize(const QSize& canvas);

// Synchronous; `progress` (may be empty) is called on this thread with the
// fraction done and cancels by returning false. The output is written
// through outputPath + ".tmp" and replaces outputPath only when complete;
// on any failure the old file stays and no temporary is left.
bool exportVideo(
    const VideoExportOptions& options, const std::function<bool(double)>& progress, QString* error);

} // namespace kivrel
