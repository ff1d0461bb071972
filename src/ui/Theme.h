#pragma once

#include <QColor>
#include <QString>

namespace kivrel::ui {

// The colour set of the whole user interface: a dark flag and 45 colours.
// Every window and every self-painting widget keeps its own copy; nothing
// reads a global theme. Other code names the colours by index and field
// name, so their order never changes.
struct Theme {
    bool dark = false;

    QColor tone0; // 0
    QColor tone1; // 1
    QColor text; // 2 settings window text, combo boxes
    QColor textMuted; // 3 secondary text beside `text`, chevrons
    QColor hoverFill; // 4 hover of settings buttons and combos
    QColor accentSoft; // 5 canvas selection fill
    QColor accent; // 6 checked, selected and focus states
    QColor controlBorder; // 7 combo box outline
    QColor panelFill; // 8 floating panel fill
    QColor panelBorder; // 9 floating panel outline
    QColor tone10; // 10
    QColor trackFill; // 11 progress track, attribute bar separators
    QColor toolIcon; // 12 capture toolbar icons
    QColor toolIconAlt; // 13 capture toolbar second icon colour
    QColor overlayText; // 14 recognised text of the OCR panel
    QColor cardText; // 15 progress card text
    QColor tone16; // 16
    QColor tone17; // 17
    QColor tone18; // 18
    QColor hairline; // 19 1-px separators
    QColor tone20; // 20
    QColor tone21; // 21
    QColor sunkenSurface; // 22
    QColor surface; // 23 cards, dialog cards, pills
    QColor surfaceBorder; // 24 outline of cards, pills, fields
    QColor tone25; // 25
    QColor tone26; // 26
    QColor controlFill; // 27 resting fill of buttons and tiles
    QColor controlHoverFill; // 28 hover fill of the same
    QColor valueFill; // 29 value label background
    QColor primaryText; // 30
    QColor secondaryText; // 31
    QColor disabledText; // 32
    QColor thumbFill; // 33 selected segment
    QColor windowBorder; // 34
    QColor settingsBackground; // 35
    QColor settingsSidebar; // 36
    QColor settingsCard; // 37
    QColor transparent; // 38
    QColor tone39; // 39
    QColor tone40; // 40
    QColor buttonFill; // 41 settings push buttons
    QColor fieldFill; // 42 settings line edits
    QColor fieldBorder; // 43
    QColor settingsHairline; // 44

    static constexpr int kColorCount = 45;

    static Theme light();
    static Theme darkTheme();
    // "dark" and "light" (exact, case-sensitive) pick that theme; anything
    // else follows the desktop's colour scheme as it is at the moment of
    // the call.
    static Theme fromMode(const QString& mode);

    // Colour by its index 0..44; an index outside that range gives null.
    QColor* colorAt(int index);
    const QColor* colorAt(int index) const;
};

// The desktop's colour-scheme preference: the freedesktop appearance
// setting when a settings portal answers on the session bus, otherwise the
// lightness of the application palette's window colour.
bool systemPrefersDark();

} // namespace kivrel::ui
