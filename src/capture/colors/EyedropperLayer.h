#pragma once

#include "ui/Theme.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QWidget>

#include <functional>

namespace kivrel::ui {

// Picking a colour from the window: a layer over the whole parent with a
// cross-hair pointer and a round loupe beside it that shows the 11 x 11
// pixels around the pointer nine times larger, the centre pixel framed and
// its colour as #RRGGBB on a dark label. A left press picks the pixel under
// the pointer (not a transparent one); Escape or another button cancels.
// The sampler gets a point in layer coordinates and a side length and
// returns a square image whose centre pixel lies under the point. The layer
// never closes itself.
class EyedropperLayer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSampleSide = 11;
    static constexpr int kZoom = 9;
    static constexpr int kLoupeSide = kSampleSide * kZoom;

    EyedropperLayer(QWidget* parent, std::function<QImage(const QPointF&, int)> sampler, const Theme& theme);

    std::function<void(const QColor&)> onPicked;
    std::function<void()> onCancel;

    // Samples at `p` and repaints what the loupe covered and now covers.
    void sampleAt(const QPointF& p);
    void hoverAt(const QPointF& p) { sampleAt(p); }

    bool hasSample() const { return m_hasSample; }
    // The opaque colour of the centre pixel of the last sample.
    QColor color() const { return m_color; }
    // Where the loupe and its label are drawn for the current sample.
    QRectF loupeRect() const;
    QRectF labelRect() const;
    QString labelText() const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the loupe, its shadow, rims and label cover now (empty without a
    // sample).
    QRegion paintedRegion() const;
    QFont labelFont() const;

    std::function<QImage(const QPointF&, int)> m_sampler;
    Theme m_theme;
    QPointF m_hover;
    bool m_hasSample = false;
    QImage m_sample;
    QColor m_color;
};

} // namespace kivrel::ui
