#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

namespace kivrel::ui {

class ColorBoard;

// One of a ColorBoard's drag areas: a press starts a drag that follows the
// pointer until the release; the wheel does nothing here (the board does
// not scroll under it).
class ColorDragArea : public QWidget {
    Q_OBJECT
public:
    explicit ColorDragArea(ColorBoard* board);

protected:
    enum Phase { Press = 0, Move = 1, Release = 2 };
    // Hands one step of the drag to the board.
    virtual void drag(const QPointF& pos, Phase phase) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    ColorBoard* m_board = nullptr;

private:
    bool m_dragging = false;
};

// The saturation/value square of a ColorBoard.
class ColorSvArea : public ColorDragArea {
    Q_OBJECT
public:
    explicit ColorSvArea(ColorBoard* board);

protected:
    void drag(const QPointF& pos, Phase phase) override;
    void paintEvent(QPaintEvent* event) override;
};

// The hue bar (hue 0 to 0.9999 from left to right).
class ColorHueBar : public ColorDragArea {
    Q_OBJECT
public:
    explicit ColorHueBar(ColorBoard* board);

protected:
    void drag(const QPointF& pos, Phase phase) override;
    void paintEvent(QPaintEvent* event) override;
};

// The opacity bar (0.05 to 1 from left to right) over a checkerboard.
class ColorAlphaBar : public ColorDragArea {
    Q_OBJECT
public:
    ColorAlphaBar(ColorBoard* board, int width);

protected:
    void drag(const QPointF& pos, Phase phase) override;
    void paintEvent(QPaintEvent* event) override;
};

// The old colour (left) beside the new one (right).
class ColorPreview : public QWidget {
    Q_OBJECT
public:
    explicit ColorPreview(QWidget* parent);

    void setColors(bool dark, const QColor& oldColor, const QColor& newColor);
    QColor oldColor() const { return m_old; }
    QColor newColor() const { return m_new; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_dark = false;
    QColor m_old = Qt::white;
    QColor m_new = Qt::white;
};

// The round-cornered pipette button of the board.
class EyedropperButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit EyedropperButton(QWidget* parent);

    void setColors(const QColor& icon, const QColor& rest, const QColor& active);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_icon = Qt::black;
    QColor m_rest = QColor(0, 0, 0, 12);
    QColor m_active = QColor(0, 0, 0, 24);
};

} // namespace kivrel::ui
