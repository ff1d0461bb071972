#pragma once

#include "ui/Theme.h"

#include <QWidget>

namespace kivrel::ui {

class WindowControlButton;

// Minimise, maximise and close buttons in a row, 138 px wide.
class WindowButtons : public QWidget {
public:
    WindowButtons(const Theme& theme, int height, QWidget* parent);
    ~WindowButtons() override;

    // Hands a new theme to the row and each of its buttons and repaints
    // them.
    void setTheme(const Theme& colours);

    Theme theme;
    WindowControlButton* minimizeButton = nullptr;
    WindowControlButton* maximizeButton = nullptr;
    WindowControlButton* closeButton = nullptr;
};

} // namespace kivrel::ui
