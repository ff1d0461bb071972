#pragma once

#include <QString>
#include <QWidget>

namespace kivrel::ui {

// A blue tip bubble, 260 px wide, with a pointer triangle above or below
// its body and a close box. It reports a click on the close box and keeps
// no other state: its owner writes the text, places, shows and hides it.
class ToolGuideBubble : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 260;
    static constexpr int kPointerHeight = 7;

    explicit ToolGuideBubble(QWidget* parent);

    QString text() const { return m_text; }
    // Stores the text and fits the height to it, wrapped in 214 px.
    void setText(const QString& text);
    // The pointer's tip at x (kept within 16 .. 244), below the body or above.
    void setPointer(int x, bool below);
    int pointerX() const { return m_pointerX; }
    bool pointerBelow() const { return m_pointerBelow; }
    int bodyHeight() const { return m_bodyHeight; }
    QRect closeRect() const;

Q_SIGNALS:
    void dismissed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    int m_pointerX = 182;
    bool m_pointerBelow = false;
    int m_bodyHeight = 40;
};

} // namespace kivrel::ui
