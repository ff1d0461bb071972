#include "ui/AppPalette.h"

#include "ui/Theme.h"

#include <QApplication>
#include <QToolTip>

#include <optional>

namespace kivrel::ui {

namespace {

// The desktop's palette, kept the first time Kivrel replaces it.
std::optional<QPalette>& keptDesktopPalette()
{
    static std::optional<QPalette> palette;
    return palette;
}

bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

} // namespace

QPalette desktopPalette()
{
    const std::optional<QPalette>& kept = keptDesktopPalette();
    return kept ? *kept : QGuiApplication::palette();
}

void restoreDesktopPalette()
{
    const std::optional<QPalette>& kept = keptDesktopPalette();
    if (!kept)
        return;
    QApplication::setPalette(*kept);
    QToolTip::setPalette(*kept);
}

QPalette paletteFor(const Theme& theme)
{
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, const QColor& colour) {
        palette.setColor(QPalette::All, role, colour);
    };
    QColor window = theme.surface;
    window.setAlpha(255);
    set(QPalette::Window, window);
    set(QPalette::WindowText, theme.primaryText);
    set(QPalette::Base, window);
    set(QPalette::AlternateBase, theme.controlFill);
    set(QPalette::Text, theme.primaryText);
    set(QPalette::BrightText, theme.dark ? QColor(Qt::white) : QColor(Qt::black));
    set(QPalette::Button, theme.controlFill);
    set(QPalette::ButtonText, theme.primaryText);
    set(QPalette::ToolTipBase, window);
    set(QPalette::ToolTipText, theme.primaryText);
    set(QPalette::PlaceholderText, theme.secondaryText);
    set(QPalette::Highlight, theme.accent);
    set(QPalette::HighlightedText, QColor(Qt::white));
    set(QPalette::Link, theme.accent);
    set(QPalette::LinkVisited, theme.accent);
    set(QPalette::Light, theme.controlHoverFill.lighter(theme.dark ? 130 : 104));
    set(QPalette::Midlight, theme.controlHoverFill);
    set(QPalette::Mid, theme.secondaryText);
    set(QPalette::Dark, theme.dark ? window.darker(140) : window.darker(160));
    set(QPalette::Shadow, QColor(0, 0, 0, theme.dark ? 160 : 80));
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, theme.disabledText);
    return palette;
}

void applyApplicationPalette(const Theme& theme)
{
    std::optional<QPalette>& kept = keptDesktopPalette();
    if (!kept)
        kept = QGuiApplication::palette();
    const QPalette palette = !theme.dark && !isDark(*kept) ? *kept : paletteFor(theme);
    if (QApplication::palette() != palette)
        QApplication::setPalette(palette);
    if (QToolTip::palette() != palette)
        QToolTip::setPalette(palette);
}

} // namespace kivrel::ui
