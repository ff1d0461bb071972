#include "ui/WindowButtons.h"

#include "ui/WindowControlButton.h"

#include <QHBoxLayout>

namespace kivrel::ui {

WindowButtons::WindowButtons(const Theme& colours, int height, QWidget* parent)
    : QWidget(parent)
    , theme(colours)
{
    setObjectName(QStringLiteral("windowButtons"));
    setFixedHeight(height);
    setFixedWidth(138);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    minimizeButton = new WindowControlButton(WindowControlButton::Minimize, theme, this);
    maximizeButton = new WindowControlButton(WindowControlButton::Maximize, theme, this);
    closeButton = new WindowControlButton(WindowControlButton::Close, theme, this);
    for (WindowControlButton* button : { minimizeButton, maximizeButton, closeButton }) {
        button->setFixedHeight(height);
        row->addWidget(button);
    }
    connect(minimizeButton, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(maximizeButton, &QToolButton::clicked, this, [this] {
        if (window()->isMaximized())
            window()->showNormal();
        else
            window()->showMaximized();
    });
    connect(closeButton, &QToolButton::clicked, this, [this] { window()->close(); });
}

WindowButtons::~WindowButtons() = default;

void WindowButtons::setTheme(const Theme& colours)
{
    theme = colours;
    for (WindowControlButton* button : { minimizeButton, maximizeButton, closeButton }) {
        button->theme = colours;
        button->update();
    }
    update();
}

} // namespace kivrel::ui
