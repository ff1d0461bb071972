#pragma once

#include "ui/Theme.h"

#include <QList>
#include <QObject>

namespace kivrel::ui {

class WindowBorder;
class WindowButtons;
class WindowResizeEdge;

// Installs the rounded border on a studio window and keeps it on top of
// the window's children. A frameless window gets no buttons or resize
// edges from the window manager, so for one the chrome also adds the
// minimise, maximise and close buttons (centred in the top barHeight
// pixels at the right) and invisible resize edges around it. Buttons can
// also be asked for explicitly. The chrome is a child of the window.
class WindowChrome : public QObject {
public:
    WindowChrome(QWidget* window, const Theme& theme, int barHeight, bool withButtons);
    ~WindowChrome() override;

    // Hands a new theme to the border and the buttons and repaints them.
    void setTheme(const Theme& theme);

    // Thickness of the resize edges of a frameless window.
    static constexpr int kResizeEdge = 6;

    bool eventFilter(QObject* object, QEvent* event) override;

    QWidget* window = nullptr;
    WindowBorder* border = nullptr;
    WindowButtons* buttons = nullptr;
    int barHeight = 0;
    QList<WindowResizeEdge*> resizeEdges;

private:
    void layOut();
    void raiseLater();
};

} // namespace kivrel::ui
