#include "ui/StudioShell.h"

#include "ui/ActionButton.h"
#include "ui/Chip.h"
#include "ui/ModernSlider.h"
#include "ui/PanelStyle.h"
#include "ui/RailIconButton.h"
#include "ui/SegmentedControl.h"
#include "ui/ShellBar.h"
#include "ui/ShellHeadBar.h"
#include "ui/ShellPanel.h"
#include "ui/StudioCard.h"
#include "ui/ToggleSwitch.h"
#include "ui/WidgetTree.h"

namespace kivrel::ui {

void styleStudioShell(const StudioShell& shell, const Theme& theme)
{
    const QColor windowColour = theme.dark ? theme.sunkenSurface : theme.surface;
    const QColor sideColour = theme.dark ? theme.surface : theme.sunkenSurface;
    shell.window->setStyleSheet(
        QStringLiteral("QWidget#studioWindow { background: %1; }").arg(cssRgba(windowColour))
        + panelStyleSheet(theme));
    shell.topBar->fill = windowColour;
    shell.topBar->update();
    shell.sideHeader->fill = sideColour;
    shell.sideHeader->line = theme.surfaceBorder;
    shell.sideHeader->update();
    for (ShellPanel* panel : shell.sidePanels) {
        panel->fill = sideColour;
        panel->line = theme.surfaceBorder;
        panel->update();
    }
    giveTheme<StudioCard>(shell.window, theme);
    giveTheme<ActionButton>(shell.window, theme);
    giveTheme<RailIconButton>(shell.window, theme);
    giveTheme<Chip>(shell.window, theme);
    giveTheme<ModernSlider>(shell.window, theme);
    giveTheme<SegmentedControl>(shell.window, theme);
    for (ToggleSwitch* toggle : descendantsOf<ToggleSwitch>(shell.window))
        toggle->setTheme(theme);
}

} // namespace kivrel::ui
