#pragma once

#include "edit/BackgroundSettings.h"
#include "ui/Theme.h"

#include <QPointF>
#include <QWidget>

#include <functional>

namespace kivrel::ui {

// Chooses where a picture sits in its canvas: a 3 x 3 grid of anchors under
// a marker that stands for the picture. A click on a cell picks its anchor;
// dragging the marker gives a custom place (fx, fy from 0 to 1 of the free
// room). Owners set position, fx, fy and onChanged after construction.
class PositionPicker : public QWidget {
public:
    static constexpr int kHeight = 104;
    static constexpr int kMarkerHeight = 44;
    static constexpr int kMinWidth = 180;

    PositionPicker(const Theme& theme, QWidget* parent = nullptr);
    ~PositionPicker() override;

    QSize sizeHint() const override;

    // The marker's width and its free room across at the present width.
    double markerWidth() const;
    double freeWidth() const;
    // The marker's top-left corner for the present position.
    QPointF markerCorner() const;

    // Position, fx, fy, and whether this is the end of a gesture.
    std::function<void(edit::BackgroundPosition, double, double, bool)> onChanged;
    Theme theme;
    edit::BackgroundPosition position = edit::BackgroundPosition::Center;
    double fx = 0.5;
    double fy = 0.5;
    bool dragging = false;
    bool moved = false;
    QPointF pressPos;
    QPointF pressMarkerPos;
    QPointF dragMarkerPos;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double effectiveWidth() const;
};

} // namespace kivrel::ui
