#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

namespace kivrel::ui {

class ColorBoard;

// The saturation/value square of a ColorBoard.
class ColorSvArea : public QWidget {
    Q_OBJECT
public:
    explicit ColorSvArea(ColorBoard* board);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ColorBoard* m_board = nullptr;
    bool m_dragging = false;
};

// The hue bar (hue 0 to 0.9999 from left to right).
class ColorHueBar : public QWidget {
    Q_OBJECT
public:
    explicit ColorHueBar(ColorBoard* board);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ColorBoard* m_board = nullptr;
    bool m_dragging = false;
};

// The opacity bar (0.05 to 1 from left to right) over a checkerboard.
class ColorAlphaBar : public QWidget {
    Q_OBJECT
public:
    ColorAlphaBar(ColorBoard* board, int width);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ColorBoard* m_board = nullptr;
    bool m_dragging = false;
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
