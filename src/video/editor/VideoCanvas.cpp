#include "video/editor/VideoCanvas.h"

#include "edit/CanvasBackdrop.h"
#include "record/InputStore.h"
#include "ui/PanelPainters.h"
#include "video/VideoEffects.h"
#include "video/VideoRenderer.h"
#include "video/VideoScene.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

const QColor kBrandBlue(0x00, 0x7D, 0xFF);
constexpr double kShadowSpread = 28;
constexpr double kShadowOffsetY = 6;
// Room around the display rectangle that the cached shadow covers.
constexpr double kShadowRoom = kShadowSpread / 2 + kShadowOffsetY + 2;

// Whether a press at pos takes the overlay, which has a little grace around it.
bool grabsOverlay(const QRectF& overlay, const QPointF& pos)
{
    constexpr double g = VideoCanvas::kOverlayGrace;
    return !overlay.isEmpty() && overlay.adjusted(-g, -g, g, g).contains(pos);
}

} // namespace

VideoCanvas::VideoCanvas(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(320, 200);
    setMouseTracking(true);
}

void VideoCanvas::setTheme(const Theme& theme)
{
    m_theme = theme;
    m_backdropCache = QImage();
    update();
}

void VideoCanvas::bind(const video::VideoEffects* effects, const video::VideoScene* scene)
{
    m_effects = effects;
    m_scene = scene;
    update();
}

void VideoCanvas::setFrame(const QImage& frame, double ms)
{
    m_frame = frame;
    m_frameTime = std::isfinite(ms) ? ms : 0;
    update();
}

void VideoCanvas::setCamera(const QImage& camera)
{
    m_camera = camera;
    update();
}

void VideoCanvas::setDragTarget(DragTarget target)
{
    m_dragTarget = target;
    setCursor(Qt::ArrowCursor);
    update();
}

void VideoCanvas::setEditingSegment(int index)
{
    m_editingSegment = index;
    update();
}

bool VideoCanvas::hasVideo() const
{
    return m_effects && m_scene && m_scene->videoSize.width() >= 0 && m_scene->videoSize.height() >= 0;
}

bool VideoCanvas::editingValid() const
{
    return m_effects && m_editingSegment >= 0 && m_editingSegment < m_effects->zoom.segments.size();
}

QSizeF VideoCanvas::canvasUnits() const
{
    const video::FrameLayout layout = video::VideoRenderer::layout(m_scene->videoSize, *m_effects);
    return QSizeF(layout.canvasWidth, layout.canvasHeight);
}

QRectF VideoCanvas::displayRect() const
{
    if (!hasVideo())
        return QRectF();
    const QSizeF canvas = canvasUnits();
    const double aw = width() - 2 * kMargin;
    const double ah = height() - 2 * kMargin;
    if (!(canvas.width() > 0 && canvas.height() > 0 && aw > 0 && ah > 0))
        return QRectF();
    const double s = std::min(aw / canvas.width(), ah / canvas.height());
    const QSizeF size(canvas.width() * s, canvas.height() * s);
    return QRectF(QPointF(kMargin + (aw - size.width()) / 2, kMargin + (ah - size.height()) / 2), size);
}

QRectF VideoCanvas::overlayRectInWidget() const
{
    if (!hasVideo() || m_dragTarget == None)
        return QRectF();
    const QRectF display = displayRect();
    if (!(display.width() > 0 && display.height() > 0))
        return QRectF();
    const QSizeF canvas = canvasUnits();
    const double s = display.width() / canvas.width();
    QRectF unit;
    if (m_dragTarget == Camera) {
        const video::CameraEffects camera = m_effects->cameraAt(m_frameTime);
        if (m_camera.isNull() || !camera.show)
            return QRectF();
        const double aspect = m_camera.height() > 0 ? double(m_camera.width()) / m_camera.height() : 1.0;
        unit = video::cameraPipRect(canvas, camera, aspect);
    } else {
        const video::KeyEffects& keys = m_effects->keys;
        if (!keys.show || !m_scene->input || m_scene->input->keys.isEmpty())
            return QRectF();
        const QSizeF size = video::keysSampleSize(canvas, keys);
        const QPointF topLeft = video::placeAnchored(
            canvas.width(), canvas.height(), size.width(), size.height(), keys.fx, keys.fy);
        unit = QRectF(topLeft, size);
    }
    if (unit.isEmpty())
        return QRectF();
    return QRectF(display.topLeft() + unit.topLeft() * s, unit.size() * s);
}

QRectF VideoCanvas::focusRectInWidget() const
{
    if (!hasVideo() || !editingValid())
        return QRectF();
    const QRectF display = displayRect();
    const double W = m_scene->videoSize.width();
    const double H = m_scene->videoSize.height();
    if (display.isEmpty() || !(W > 0 && H > 0))
        return QRectF();
    const video::FrameLayout layout = video::VideoRenderer::layout(m_scene->videoSize, *m_effects);
    const video::ZoomSegment& segment = m_effects->zoom.segments[m_editingSegment];
    const QRectF& v = layout.videoRect;
    const QRectF unit(v.x() + segment.x * v.width() / W, v.y() + segment.y * v.height() / H,
        segment.width * v.width() / W, segment.height * v.height() / H);
    const double s = display.width() / layout.canvasWidth;
    return QRectF(display.topLeft() + unit.topLeft() * s, unit.size() * s);
}

QImage VideoCanvas::renderCurrent(double scale) const
{
    if (!m_effects || !m_scene || m_frame.isNull() || !(scale > 0) || !std::isfinite(scale))
        return QImage();
    const QSize canvas = video::VideoRenderer::canvasSize(m_scene->videoSize, *m_effects);
    const QSize size(int(canvas.width() * scale), int(canvas.height() * scale));
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(scale, scale);
    video::VideoRenderer::paint(painter, m_frame, m_frameTime, *m_effects, *m_scene, m_camera);
    return image;
}

QImage VideoCanvas::renderThumbnail(int maxSide) const
{
    if (!m_effects || !m_scene || maxSide < 1 || m_frame.isNull())
        return QImage();
    const QSize canvas = video::VideoRenderer::canvasSize(m_scene->videoSize, *m_effects);
    const int longer = std::max(canvas.width(), canvas.height());
    if (longer <= 0)
        return QImage();
    return renderCurrent(std::min(double(maxSide) / longer, 1.0));
}

void VideoCanvas::paintShadow(QPainter& painter, const QRectF& rect)
{
    const QColor colour(0, 0, 0, m_theme.dark ? 120 : 52);
    const QPointF origin(std::floor(rect.x() - kShadowRoom), std::floor(rect.y() - kShadowRoom));
    const QPointF phase = rect.topLeft() - origin;
    const double ratio = devicePixelRatioF();
    if (m_shadowCache.isNull() || m_shadowSize != rect.size() || m_shadowPhase != phase
        || m_shadowColour != colour || m_shadowRatio != ratio) {
        const QSizeF logical(rect.width() + 2 * kShadowRoom + 2, rect.height() + 2 * kShadowRoom + 2);
        const QSize pixels(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio)));
        m_shadowCache = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_shadowCache.setDevicePixelRatio(ratio);
        m_shadowCache.fill(Qt::transparent);
        QPainter cache(&m_shadowCache);
        paintSoftShadow(cache, QRectF(phase, rect.size()), 0, kShadowSpread, kShadowOffsetY, colour);
        cache.end();
        m_shadowSize = rect.size();
        m_shadowPhase = phase;
        m_shadowColour = colour;
        m_shadowRatio = ratio;
    }
    painter.drawImage(origin, m_shadowCache);
}

void VideoCanvas::paintBackdrop(QPainter& painter)
{
    // Thousands of round dots cost more than the frame; they change only
    // with the size and the theme (setTheme drops the copy).
    const double ratio = devicePixelRatioF();
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (m_backdropCache.size() != pixels || m_backdropCache.devicePixelRatio() != ratio) {
        m_backdropCache = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_backdropCache.setDevicePixelRatio(ratio);
        m_backdropCache.fill(Qt::transparent);
        QPainter cache(&m_backdropCache);
        paintCanvasBackdrop(cache, QRectF(rect()), m_theme, 0);
        cache.end();
    }
    painter.drawImage(QPointF(0, 0), m_backdropCache);
}

void VideoCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackdrop(painter);
    const QRectF display = displayRect();
    if (!hasVideo() || !(display.width() > 0 && display.height() > 0))
        return;
    if (m_frame.isNull()) {
        painter.setPen(m_theme.secondaryText);
        painter.drawText(QRectF(rect()), Qt::AlignCenter, tr("加载中…"));
        return;
    }
    paintShadow(painter, display);

    const QSizeF canvas = canvasUnits();
    const double s = display.width() / canvas.width();
    painter.save();
    painter.translate(display.topLeft());
    painter.scale(s, s);
    if (m_editingSegment >= 0) {
        // The segment being edited is shown unzoomed, its crop drawn over it.
        video::VideoScene unzoomed = *m_scene;
        unzoomed.zoomTrack = video::ZoomTrack();
        video::VideoRenderer::paint(painter, m_frame, m_frameTime, *m_effects, unzoomed, m_camera);
    } else {
        video::VideoRenderer::paint(painter, m_frame, m_frameTime, *m_effects, *m_scene, m_camera);
    }
    painter.restore();

    QColor border = m_theme.primaryText;
    border.setAlphaF(0.1f);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(border, 1));
    painter.drawRect(display.adjusted(-0.5, -0.5, 0.5, 0.5));

    if (m_dragTarget != None) {
        const QRectF overlay = overlayRectInWidget();
        if (!overlay.isEmpty()) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(kBrandBlue, 1.5, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(overlay.adjusted(-2, -2, 2, 2));
        }
    }
    if (editingValid()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(kBrandBlue, 2, Qt::DashLine));
        QColor fill = kBrandBlue;
        fill.setAlpha(28);
        painter.setBrush(fill);
        painter.drawRect(focusRectInWidget());
    }
}

void VideoCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    if (m_dragTarget != None && m_editingSegment < 0 && event->button() == Qt::LeftButton) {
        const QRectF overlay = overlayRectInWidget();
        if (grabsOverlay(overlay, pos)) {
            m_overlayDragging = true;
            m_overlayGrab = pos - overlay.topLeft();
            setCursor(Qt::ClosedHandCursor);
            return;
        }
    }
    if (editingValid() && event->button() == Qt::LeftButton) {
        const QRectF focus = focusRectInWidget();
        m_focusGrab = focus.contains(pos) ? focus.center() - pos : QPointF();
        m_focusDragging = true;
        mouseMoveEvent(event);
    }
}

void VideoCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    if (m_overlayDragging) {
        const QRectF display = displayRect();
        const QRectF overlay = overlayRectInWidget();
        if (!hasVideo() || !(display.width() > 0))
            return;
        const QSizeF canvas = canvasUnits();
        const double s = display.width() / canvas.width();
        const double x = (pos.x() - m_overlayGrab.x() - display.x()) / s;
        const double y = (pos.y() - m_overlayGrab.y() - display.y()) / s;
        const QPointF f = video::anchoredFraction(
            canvas.width(), canvas.height(), overlay.width() / s, overlay.height() / s, x, y);
        Q_EMIT overlayMoved(m_dragTarget, f.x(), f.y(), false);
        return;
    }
    if (m_dragTarget != None && !m_focusDragging) {
        setCursor(grabsOverlay(overlayRectInWidget(), pos) ? Qt::OpenHandCursor : Qt::ArrowCursor);
    }
    if (m_focusDragging && m_editingSegment >= 0 && hasVideo()) {
        const QRectF display = displayRect();
        const video::FrameLayout layout = video::VideoRenderer::layout(m_scene->videoSize, *m_effects);
        const QRectF& v = layout.videoRect;
        const double W = m_scene->videoSize.width();
        const double H = m_scene->videoSize.height();
        if (!(display.width() > 0 && v.width() > 0 && v.height() > 0))
            return;
        const double s = display.width() / layout.canvasWidth;
        const double cx = ((pos.x() + m_focusGrab.x() - display.x()) / s - v.x()) * W / v.width();
        const double cy = ((pos.y() + m_focusGrab.y() - display.y()) / s - v.y()) * H / v.height();
        Q_EMIT focusDragged(m_editingSegment, cx, cy, false);
    }
}

void VideoCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_overlayDragging) {
        m_overlayDragging = false;
        setCursor(Qt::OpenHandCursor);
        Q_EMIT overlayMoved(m_dragTarget, -1, -1, true);
        return;
    }
    if (m_focusDragging) {
        mouseMoveEvent(event);
        m_focusDragging = false;
        Q_EMIT focusDragged(m_editingSegment, 0, 0, true);
    }
}

} // namespace kivrel::ui
