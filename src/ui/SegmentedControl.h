#pragma once

#include "ui/IconCache.h"
#include "ui/Theme.h"

#include <QList>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace kivrel::ui {

// A row of mutually exclusive segments with a highlight that slides to the
// chosen one in 150 ms. onChanged hears only the user's picks; programmatic
// selection is silent.
class SegmentedControl : public QWidget {
public:
    struct Segment {
        QString label;
        IconRef icon;
        QString tooltip;
    };

    explicit SegmentedControl(const Theme& theme, QWidget* parent = nullptr);
    ~SegmentedControl() override;

    // Replaces the segments and selects `index` (clamped to -1..count-1)
    // without animation.
    void setSegments(QList<Segment> newSegments, int index)
    {
        animation.stop();
        segments = std::move(newSegments);
        current = clampIndex(index);
        highlight = std::max(current, 0);
        update();
    }
    void setCurrentIndex(int index, bool animate);

    QSize sizeHint() const override;

    // Segment under a point in widget coordinates, -1 when none.
    int indexAt(const QPointF& pos) const;
    // Width of one segment.
    double segmentWidth() const;

    std::function<void(int)> onChanged;
    Theme theme;
    QList<Segment> segments;
    int current = 0;
    int hover = -1;
    double highlight = 0;
    QVariantAnimation animation;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int clampIndex(int index) const { return index < -1 ? -1 : std::min(index, int(segments.size()) - 1); }
};

} // namespace kivrel::ui
