#pragma once

#include "ui/Theme.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace kivrel::ui {

// The date rail beside the history grid: one mark per day run at its
// fraction of the grid's content height. 20 px wide; while the pointer is
// over it, it widens to show the days' texts, and a click jumps to a day.
class TimelineRail : public QWidget {
public:
    struct Mark {
        double fraction = 0.0;
        QString text;
    };

    TimelineRail(const Theme& theme, QWidget* parent = nullptr);
    ~TimelineRail() override;

    void setMarks(const QList<Mark>& marks);
    const QList<Mark>& marks() const { return m_marks; }
    void setActive(int index);
    int active() const { return m_active; }
    bool expanded() const { return m_expanded; }
    // The mark nearest to a y position in rail coordinates, or -1.
    int markAt(int y) const;

    Theme theme;
    std::function<void(int)> onJump;
    // Run when the rail widens or narrows, so its owner places it again.
    std::function<void()> onExpandedChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int markY(int index) const;

    QList<Mark> m_marks;
    int m_active = -1;
    int m_hover = -1;
    bool m_expanded = false;
};

} // namespace kivrel::ui
