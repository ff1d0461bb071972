#pragma once

// Where everything sits in one output frame of an edited recording: the
// canvas, the unzoomed video inside it, its scaled corners and shadow, and
// boxed overlays placed by anchor fractions. The editor's preview and export
// use the same functions, so a dragged overlay lands in the same place.
// Decoration sizes are stored for a 1280-unit-wide canvas.

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

class QImage;
class QPainter;

namespace kivrel::edit {
struct BackgroundSettings;
}

namespace kivrel::video {

struct VideoEffects;
struct CameraEffects;
struct KeyEffects;
struct VideoScene;

struct FrameLayout {
    double canvasWidth = 0;
    double canvasHeight = 0;
    QRectF videoRect; // before any zoom
    double radius = 0; // canvas units; 0 without background
    double shadow = 0; // for the shadow painter; 0 without background
    bool hasBackground = false;
};

class VideoRenderer {
public:
    static FrameLayout layout(const QSize& videoSize, const VideoEffects& effects);
    // Rounded, even and at least 16 each way, as video encoders need.
    static QSize canvasSize(const QSize& videoSize, const VideoEffects& effects);
    static double aspectOf(const QSize& videoSize, const edit::BackgroundSettings& bg);
    // Composes one output frame at source time `timeMs` in canvas units
    // (0, 0, layout canvas size): background and shadow, the zoomed video,
    // cursor, key captions, then the camera (null: none). The caller's
    // transform is kept, so the preview may scale the painter; the target is
    // not cleared first. Keeps no state; safe on several threads at once.
    static void paint(QPainter& painter, const QImage& frame, double timeMs, const VideoEffects& effects,
        const VideoScene& scene, const QImage& cameraFrame);
};

// Top-left of a box placed in an area at anchor fractions, with a margin of
// 1.2 % of the area's height on both axes.
QPointF placeAnchored(
    double areaWidth, double areaHeight, double boxWidth, double boxHeight, double fx, double fy);
// The inverse: the fractions that put the box's top-left at (x, y).
QPointF anchoredFraction(
    double areaWidth, double areaHeight, double boxWidth, double boxHeight, double x, double y);
QRectF cameraPipRect(const QSizeF& frameSize, const CameraEffects& camera, double cameraAspect);
// A caption box holding two one-character keys at the caption size.
QSizeF keysSampleSize(const QSizeF& frameSize, const KeyEffects& keys);

} // namespace kivrel::video
