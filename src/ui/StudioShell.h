#pragma once

#include <QList>

class QWidget;

namespace kivrel::ui {

struct Theme;
class ShellBar;
class ShellHeadBar;
class ShellPanel;

// The frame the image and video editors share: the window, its top bar, the
// side panel's header and the panels beside the canvas (rail, side panel).
struct StudioShell {
    QWidget* window = nullptr;
    ShellBar* topBar = nullptr;
    ShellHeadBar* sideHeader = nullptr;
    QList<ShellPanel*> sidePanels;
};

// Colours the shell for `theme` (the window's background and the side panels'
// style sheet included) and hands the theme to every kit widget in the window:
// cards, buttons, rail buttons, chips, sliders, segments and switches.
void styleStudioShell(const StudioShell& shell, const Theme& theme);

} // namespace kivrel::ui
