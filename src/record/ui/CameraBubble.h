#pragma once

#include <QImage>
#include <QWidget>

namespace kivrel::ui {

// The round, mirrored live preview of the camera over the recorded region.
// Placed in the region's top-right corner and dragged anywhere by the user.
class CameraBubble : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContent = 180;
    static constexpr int kMargin = 4;

    explicit CameraBubble(QWidget* parent = nullptr);

public Q_SLOTS:
    void setFrame(const QImage& frame);

public:
    QImage frame() const { return m_frame; }
    void setMirrored(bool mirrored);
    bool isMirrored() const { return m_mirrored; }
    // The round content in global coordinates.
    QRect contentGeometry() const;
    void placeInRegion(const QRect& region, const QRect& screen);
    // The top-left of the content for a region on a screen.
    static QPoint contentOriginFor(const QRect& region, const QRect& screen);
    // The part of a w x h frame that fills the content (cover, centred).
    static QRectF sourceRectFor(const QSize& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_frame;
    bool m_mirrored = true;
    // Without a window manager the bubble follows the pointer itself.
    bool m_following = false;
    QPoint m_pressGlobal;
    QPoint m_pressOrigin;
};

} // namespace kivrel::ui
