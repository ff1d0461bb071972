#include "video/RenderLayers.h"
#include "video/VideoEffects.h"
#include "video/VideoRenderer.h"
#include "video/VideoScene.h"
#include "video/ZoomSegmentEditor.h"

#include "edit/EditRenderer.h"
#include "record/InputStore.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kivrel::video {

namespace {

QSize effectiveVideoSize(const QSize& frameSize, const VideoScene& scene)
{
    if (scene.videoSize.width() >= 0 && scene.videoSize.height() >= 0)
        return scene.videoSize;
    return frameSize;
}

QPainterPath roundedPath(const QRectF& rect, double radius)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    return path;
}

void paintCamera(
    QPainter& painter, const FrameLayout& layout, const CameraEffects& camera, const QImage& image)
{
    if (image.isNull() || !camera.show)
        return;
    const double cw = image.width();
    const double ch = image.height();
    const QRectF r
        = cameraPipRect(QSizeF(layout.canvasWidth, layout.canvasHeight), camera, ch > 0 ? cw / ch : 0.0);
    const double w = r.width();
    const double h = r.height();
    QPainterPath shape;
    const bool rounded = camera.shape == QLatin1String("rounded");
    if (camera.shape == QLatin1String("circle")) {
        shape.addEllipse(r);
    } else if (rounded) {
        const double fraction = std::isnan(camera.radius) ? 0.0 : std::clamp(camera.radius, 0.0, 0.5);
        const double radius = fraction * std::min(w, h);
        shape.addRoundedRect(r, radius, radius);
    } else {
        shape.addRect(r);
    }
    if (rounded && camera.shadow > 0) {
        edit::EditRenderer::paintBoxShadows(painter, QRectF(0, 0, layout.canvasWidth, layout.canvasHeight),
            std::min(w, h) * camera.shadow, { shape });
    }
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    const double k = std::max(w / cw, h / ch);
    const QSizeF sourceSize(w / k, h / k);
    const QRectF source(QPointF((cw - sourceSize.width()) / 2, (ch - sourceSize.height()) / 2), sourceSize);
    if (camera.mirror) {
        painter.translate(r.center());
        painter.scale(-1, 1);
        painter.translate(-r.center());
    }
    painter.drawImage(r, image, source);
    painter.restore();
}

} // namespace

QPointF FrameContext::map(const QPointF& point) const
{
    if (!zoomed())
        return point;
    const QRectF& v = layout.videoRect;
    return (point - (v.topLeft() + focus)) * zoom + v.center();
}

FrameContext frameContext(
    const QSize& frameSize, double timeMs, const VideoEffects& effects, const VideoScene& scene)
{
    FrameContext context;
    const QSize size = effectiveVideoSize(frameSize, scene);
    context.layout = VideoRenderer::layout(size, effects);
    context.canvas = QRectF(0, 0, context.layout.canvasWidth, context.layout.canvasHeight);
    context.videoWidth = size.width();
    context.videoHeight = size.height();
    context.shownWidth = context.layout.videoRect.width();
    context.shownHeight = context.layout.videoRect.height();
    context.focus = QPointF(context.shownWidth / 2, context.shownHeight / 2);
    if (!scene.zoomTrack.times.isEmpty() && context.videoWidth > 0 && context.videoHeight > 0) {
        const QRectF crop = scene.zoomTrack.rectAt(timeMs, context.videoWidth, context.videoHeight);
        if (crop.width() > 0 && crop.width() < context.videoWidth - 0.5) {
            context.zoom = context.videoWidth / crop.width();
            context.focus = QPointF(crop.center().x() * context.shownWidth / context.videoWidth,
                crop.center().y() * context.shownHeight / context.videoHeight);
        }
    }
    context.zoomedRect
        = cameraQuad(context.layout.videoRect, context.focus.x(), context.focus.y(), context.zoom);
    return context;
}

void VideoRenderer::paint(QPainter& painter, const QImage& frame, double timeMs, const VideoEffects& effects,
    const VideoScene& scene, const QImage& cameraFrame)
{
    const FrameContext context = frameContext(frame.size(), timeMs, effects, scene);
    const FrameLayout& layout = context.layout;
    const QRectF& canvas = context.canvas;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(canvas, Qt::ReplaceClip);

    const QPainterPath videoPath = roundedPath(layout.videoRect, layout.radius);
    if (layout.hasBackground) {
        edit::EditRenderer::paintBackgroundFill(painter, canvas, effects.bg, scene.backgroundImage,
            scene.blurSource.isNull() ? frame : scene.blurSource, scene.generatedBackground);
        edit::EditRenderer::paintBoxShadows(painter, canvas, layout.shadow, { videoPath });
    } else if (std::abs(layout.canvasHeight - context.shownHeight) > 0.5
        || std::abs(layout.canvasWidth - context.shownWidth) > 0.5) {
        painter.fillRect(canvas, Qt::black);
    }

    if (!frame.isNull()) {
        painter.save();
        const double radius = layout.radius * context.zoom;
        if (radius > 0)
            painter.setClipPath(roundedPath(context.zoomedRect, radius), Qt::IntersectClip);
        else
            painter.setClipRect(context.zoomedRect, Qt::IntersectClip);
        painter.drawImage(context.zoomedRect, frame, QRectF(0, 0, frame.width(), frame.height()));
        painter.restore();
    }

    const record::InputStore* input = scene.input;
    if (input && effects.cursor.show && !input->mouse.isEmpty())
        paintCursorLayer(painter, context, effects.cursor, *input, timeMs, &scene.inputIndex);
    if (input && effects.keys.show && !input->keys.isEmpty())
        paintKeyCaptions(painter, context, effects.keys, *input, timeMs, &scene.inputIndex);

    paintCamera(painter, layout, effects.cameraAt(timeMs), cameraFrame);
    painter.restore();
}

} // namespace kivrel::video
