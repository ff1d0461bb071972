#pragma once

#include <QRegion>
#include <QWidget>

namespace kivrel::ui {

// A thin brand-blue frame 4 to 6 px outside the rectangle being recorded:
// the user sees what is captured, the frame stays out of the picture. It
// passes every click through and never changes its geometry.
class RegionMarker : public QWidget {
    Q_OBJECT
public:
    // The region grown by 6 px on every side.
    static QRect windowRectFor(const QRect& region);

    explicit RegionMarker(const QRect& region, QWidget* parent = nullptr);

    QRect region() const { return m_region; }
    // The 2-px frame along the window's edge, in widget coordinates.
    QRegion frameShape() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect m_region;
};

} // namespace kivrel::ui
