#pragma once

#include "ui/Theme.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace kivrel::ui {

// The date rail over the right edge of the history grid: one tick per day
// at its fraction of the grid's content height. While the pointer is over
// it, it widens and shows the hovered day's label; pressing or dragging
// along it jumps the grid to the nearest day, once per newly reached day.
// It follows its parent's size by itself.
class TimelineRail : public QWidget {
public:
    struct Entry {
        double pos = 0.0; // 0 = top, 1 = bottom of the rail
        QString label;
    };

    TimelineRail(const Theme& theme, QWidget* parent = nullptr);
    ~TimelineRail() override;

    // Replaces the marks; `current` is clamped to them.
    void setEntries(const QList<Entry>& list);
    // Mark i's y in rail coordinates: 8 px in from the top and the bottom.
    double markY(int index) const;
    // The mark nearest to a y position (the earlier one on a tie), or -1.
    int nearestMark(double y) const;
    // Places the rail over its parent's right edge, wide while expanded,
    // and raises it.
    void place();

    std::function<void(int)> onJump;
    Theme theme;
    QList<Entry> entries;
    int current = 0;
    int hover = -1;
    bool expanded = false;
    bool pressed = false;
    int lastJump = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kivrel::ui
