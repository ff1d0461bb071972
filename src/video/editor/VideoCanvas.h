#pragma once

// The preview of the video editor: the frame under the playhead exactly as
// export renders it (background, zoom, cursor, key captions, camera),
// fitted into the widget with a margin and a soft shadow. The camera bubble
// or the key-caption box, and the focus rectangle of the zoom segment being
// edited, can be dragged; drags are reported by signals and the window
// applies them to the effects.

#include "ui/Theme.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

namespace kivrel::video {
struct VideoEffects;
struct VideoScene;
} // namespace kivrel::video

namespace kivrel::ui {

class VideoCanvas : public QWidget {
    Q_OBJECT
public:
    enum DragTarget : int {
        None = 0,
        Camera = 1,
        Keys = 2,
    };
    Q_ENUM(DragTarget)

    static constexpr double kMargin = 28;
    // Pixels around the overlay that still grab it.
    static constexpr double kOverlayGrace = 6;

    explicit VideoCanvas(QWidget* parent = nullptr);

    void setTheme(const Theme& theme);
    // Neither is owned; both must outlive the canvas or be rebound.
    void bind(const video::VideoEffects* effects, const video::VideoScene* scene);
    void setFrame(const QImage& frame, double ms);
    void setCamera(const QImage& camera);
    void setDragTarget(DragTarget target);
    // -1 ends editing.
    void setEditingSegment(int index);

    DragTarget dragTarget() const { return m_dragTarget; }
    int editingSegment() const { return m_editingSegment; }
    double frameTime() const { return m_frameTime; }
    const QImage& frame() const { return m_frame; }

    // Where the output canvas is shown in the widget; empty when nothing can be shown.
    QRectF displayRect() const;
    // The draggable overlay in widget pixels; empty when there is none.
    QRectF overlayRectInWidget() const;
    // The editing segment's crop rectangle in widget pixels; the caller
    // checks that the segment exists.
    QRectF focusRectInWidget() const;
    // The current frame at `scale` times the canvas size, zoom in force.
    QImage renderCurrent(double scale) const;
    // The current frame with its longer side at most `maxSide`, never enlarged.
    QImage renderThumbnail(int maxSide) const;

Q_SIGNALS:
    void overlayMoved(kivrel::ui::VideoCanvas::DragTarget target, double fx, double fy, bool finished);
    void focusDragged(int index, double cx, double cy, bool finished);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool hasVideo() const;
    bool editingValid() const;
    QSizeF canvasUnits() const;
    void paintShadow(QPainter& painter, const QRectF& rect);
    void paintBackdrop(QPainter& painter);

    Theme m_theme = Theme::light();
    const video::VideoEffects* m_effects = nullptr;
    const video::VideoScene* m_scene = nullptr;
    QImage m_frame;
    QImage m_camera;
    double m_frameTime = 0;
    int m_editingSegment = -1;
    bool m_focusDragging = false;
    DragTarget m_dragTarget = None;
    bool m_overlayDragging = false;
    QPointF m_overlayGrab;
    QPointF m_focusGrab;

    // The dotted backdrop drawn once per widget size and theme.
    QImage m_backdropCache;

    // The soft shadow drawn once per display size, offset and theme.
    QImage m_shadowCache;
    QSizeF m_shadowSize;
    QPointF m_shadowPhase;
    QColor m_shadowColour;
    double m_shadowRatio = 0;
};

} // namespace kivrel::ui
