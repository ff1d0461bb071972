#pragma once

#include "ui/Theme.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

namespace kivrel::ui {

// Picking a colour from the window: a layer over the whole parent with a
// cross-hair pointer. A left press picks the pixel under the pointer;
// Escape or another button cancels. The sampler gets a point in layer
// coordinates and a side length and returns a square image whose centre
// pixel lies under the point.
class EyedropperLayer : public QWidget {
    Q_OBJECT
public:
    EyedropperLayer(QWidget* parent, std::function<QImage(const QPointF&, int)> sampler, const Theme& theme);

    std::function<void(const QColor&)> onPicked;
    std::function<void()> onCancel;

    // The opaque colour of the pixel under `p`; invalid when the sampler
    // gives nothing there.
    QColor colorAt(const QPointF& p) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<QImage(const QPointF&, int)> m_sampler;
    Theme m_theme;
};

} // namespace kivrel::ui
