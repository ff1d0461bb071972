#include "ui/Theme.h"

#include "platform/Desktop.h"
#include "ui/AppPalette.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace kivrel::ui {

namespace {

struct Entry {
    QColor Theme::*field;
    QRgb lightArgb;
    QRgb darkArgb;
};

// Colours 0..44 in index order, #AARRGGBB.
constexpr std::array<Entry, Theme::kColorCount> kColors { { Entry { &Theme::tone0, 0xF5FFFFFFu, 0xF52A2A2Au },
    Entry { &Theme::tone1, 0x1A000000u, 0x24FFFFFFu }, Entry { &Theme::text, 0xFF2C2C2Cu, 0xFFF2F2F2u },
    Entry { &Theme::textMuted, 0xFF707070u, 0xFFA8A8A8u },
    Entry { &Theme::hoverFill, 0x14000000u, 0x1AFFFFFFu },
    Entry { &Theme::accentSoft, 0x26007DFFu, 0x46007DFFu },
    Entry { &Theme::accent, 0xFF007DFFu, 0xFF3D9BFFu },
    Entry { &Theme::controlBorder, 0x24000000u, 0x28FFFFFFu },
    Entry { &Theme::panelFill, 0xFFFFFFFFu, 0xFF2F2F2Fu },
    Entry { &Theme::panelBorder, 0xFFEEEEEEu, 0xFF444444u },
    Entry { &Theme::tone10, 0x1A000000u, 0x80000000u }, Entry { &Theme::trackFill, 0x14000000u, 0x1AFFFFFFu },
    Entry { &Theme::toolIcon, 0xFF444444u, 0xFFE0E0E0u },
    Entry { &Theme::toolIconAlt, 0xFF333333u, 0xFFFFFFFFu },
    Entry { &Theme::overlayText, 0xFF666666u, 0xFF999999u },
    Entry { &Theme::cardText, 0xFF333333u, 0xFFFFFFFFu }, Entry { &Theme::tone16, 0x1F000000u, 0x47FFFFFFu },
    Entry { &Theme::tone17, 0x33000000u, 0x66FFFFFFu }, Entry { &Theme::tone18, 0xFFFFFFFFu, 0xFF1C1D21u },
    Entry { &Theme::hairline, 0x140F172Au, 0x14FFFFFFu }, Entry { &Theme::tone20, 0xFFE6E8EEu, 0xFF141518u },
    Entry { &Theme::tone21, 0xFFF3F4F7u, 0xFF27282Du },
    Entry { &Theme::sunkenSurface, 0xFFEEEFF3u, 0xFF0F1013u },
    Entry { &Theme::surface, 0xFFFFFFFFu, 0xFF1B1C20u },
    Entry { &Theme::surfaceBorder, 0x120F172Au, 0x12FFFFFFu },
    Entry { &Theme::tone25, 0xFFE4E6ECu, 0xFF15161Au }, Entry { &Theme::tone26, 0x1C0F172Au, 0x14FFFFFFu },
    Entry { &Theme::controlFill, 0xFFF3F4F7u, 0xFF26272Cu },
    Entry { &Theme::controlHoverFill, 0xFFEAECF1u, 0xFF2F3036u },
    Entry { &Theme::valueFill, 0x1A0F172Au, 0x1FFFFFFFu },
    Entry { &Theme::primaryText, 0xFF1B1D22u, 0xFFECEDEFu },
    Entry { &Theme::secondaryText, 0xFF6B7280u, 0xFF9AA0ABu },
    Entry { &Theme::disabledText, 0xFF9AA0ABu, 0xFF6B707Au },
    Entry { &Theme::thumbFill, 0xFFFFFFFFu, 0xFF4A4C55u },
    Entry { &Theme::windowBorder, 0x300F172Au, 0x30FFFFFFu },
    Entry { &Theme::settingsBackground, 0xFFFBFBFCu, 0xFF1C1C1Eu },
    Entry { &Theme::settingsSidebar, 0xFFF3F3F5u, 0xFF262629u },
    Entry { &Theme::settingsCard, 0xFFF3F3F5u, 0xFF2A2A2Du },
    Entry { &Theme::transparent, 0x00000000u, 0x00000000u },
    Entry { &Theme::tone39, 0x14000000u, 0x1AFFFFFFu }, Entry { &Theme::tone40, 0xFF2C2C2Cu, 0xFFF2F2F2u },
    Entry { &Theme::buttonFill, 0x0F000000u, 0x1AFFFFFFu },
    Entry { &Theme::fieldFill, 0xFFFFFFFFu, 0x46000000u },
    Entry { &Theme::fieldBorder, 0x1A000000u, 0x1CFFFFFFu },
    Entry { &Theme::settingsHairline, 0x12000000u, 0x16FFFFFFu } } };

Theme build(bool dark)
{
    Theme theme;
    theme.dark = dark;
    for (const Entry& entry : kColors)
        theme.*entry.field = QColor::fromRgba(dark ? entry.darkArgb : entry.lightArgb);
    return theme;
}

} // namespace

Theme Theme::light()
{
    return build(false);
}

Theme Theme::darkTheme()
{
    return build(true);
}

Theme Theme::fromMode(const QString& mode)
{
    if (mode == QLatin1String("dark"))
        return darkTheme();
    if (mode == QLatin1String("light"))
        return light();
    return systemPrefersDark() ? darkTheme() : light();
}

QColor* Theme::colorAt(int index)
{
    if (index < 0 || index >= kColorCount)
        return nullptr;
    return &(this->*kColors[size_t(index)].field);
}

const QColor* Theme::colorAt(int index) const
{
    return const_cast<Theme*>(this)->colorAt(index);
}

bool systemPrefersDark()
{
    switch (platform::desktopColorScheme()) {
    case platform::ColorScheme::Dark:
        return true;
    case platform::ColorScheme::Light:
        return false;
    case platform::ColorScheme::NoPreference:
        break;
    }
    // The desktop's own palette: the one Kivrel sets follows this answer.
    const QColor window = desktopPalette().color(QPalette::Window);
    return window.lightnessF() < 0.5;
}

} // namespace kivrel::ui
