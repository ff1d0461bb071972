#include "ui/PanelStyle.h"

#include "ui/Theme.h"

#include <QLabel>

#include <algorithm>

namespace kivrel::ui {

namespace {

// %1 primary text, %2/%3 scroll-bar handle (resting/hover), %4 control fill,
// %5 control hover fill, %6 disabled text, %7 secondary text, %8 value
// label fill, %9 pill fill, %10 pill border, %11 hairline.
const char kPanelTemplate[]
    = "QLabel { color: %1; background: transparent; }"
      "QLabel[role=\"title\"] { color: %1; font-size: 15px; font-weight: 600; }"
      "QLabel[role=\"windowTitle\"] { color: %1; font-size: 13px; font-weight: 600; }"
      "QLabel[role=\"body\"] { color: %1; font-size: 12.5px; }"
      "QLabel[role=\"section\"] { color: %7; font-size: 11px; font-weight: 600; }"
      "QLabel[role=\"hint\"] { color: %7; font-size: 11.5px; }"
      "QLabel[role=\"value\"] { color: %7; font-size: 11.5px; background: %8; border-radius: 6px; padding: "
      "1px 7px; }"
      "QLabel[role=\"pill\"] { color: %7; font-size: 11.5px; background: %9; border: 1px solid %10; "
      "border-radius: 11px; padding: 4px 10px; }"
      "QFrame#groupCard { background: %4; border-radius: 12px; }"
      "QFrame[role=\"hairline\"] { background: %11; border: none; }"
      "QScrollArea { background: transparent; border: none; }"
      "QScrollArea > QWidget > QWidget { background: transparent; }"
      "QWidget#panelContent { background: transparent; }"
      "QScrollBar:vertical { background: transparent; width: 10px; margin: 4px 1px 4px 0; }"
      "QScrollBar::handle:vertical { background: %2; border-radius: 3px; min-height: 36px; margin: 0 2px; }"
      "QScrollBar::handle:vertical:hover { background: %3; }"
      "QScrollBar:horizontal { background: transparent; height: 10px; margin: 0 4px 1px 4px; }"
      "QScrollBar::handle:horizontal { background: %2; border-radius: 3px; min-width: 36px; margin: 2px 0; }"
      "QScrollBar::handle:horizontal:hover { background: %3; }"
      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; background: none; border: none; }"
      "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"
      "QCheckBox { color: %1; font-size: 12px; spacing: 8px; }"
      "QRadioButton { color: %1; font-size: 12px; }"
      "QPushButton { color: %1; background: %4; border: none; border-radius: 10px; padding: 7px 14px; "
      "font-size: 12px; }"
      "QPushButton:hover { background: %5; }"
      "QPushButton:disabled { color: %6; }"
      "QToolButton { color: %1; border: none; border-radius: 8px; padding: 4px 8px; font-size: 12px; }"
      "QToolButton:hover { background: %5; }"
      "QToolButton:disabled { color: %6; }";

QColor withAlpha(QColor colour, float alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

} // namespace

QString cssRgba(const QColor& colour)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF(), 0, 'f', 3);
}

QString barStyleSheet(const Theme& theme)
{
    return QStringLiteral(
        "QFrame#panel { background: transparent; border: none; }"
        "QLabel { color: %1; background: transparent; font-size: 12px; }"
        "QToolButton { color: %1; background: transparent; border: none; border-radius: 8px; "
        "padding: 4px 6px; font-size: 11px; }"
        "QToolButton:hover { background: %2; }"
        "QToolButton:checked { background: %3; color: %4; }"
        "QToolButton:disabled { color: %5; }"
        "QLineEdit { color: %1; background: %2; border: 1px solid %6; border-radius: 8px; "
        "padding: 4px 8px; selection-background-color: %7; }"
        "QSlider::groove:horizontal { height: 4px; background: %3; border-radius: 2px; }"
        "QSlider::sub-page:horizontal { background: %7; border-radius: 2px; }"
        "QSlider::handle:horizontal { background: %7; width: 12px; height: 12px; margin: -4px 0; "
        "border-radius: 6px; }"
        // Tool tips are square and opaque: they look the same with or
        // without a compositor.
        "QToolTip { color: %8; background: %9; border: 1px solid %6; padding: 3px 6px; }")
        .arg(cssRgba(theme.toolIcon), cssRgba(withAlpha(theme.tone16, theme.tone16.alphaF() * 0.5f)),
            cssRgba(theme.tone16), cssRgba(theme.toolIconAlt),
            cssRgba(withAlpha(theme.overlayText, theme.overlayText.alphaF() * 0.5f)),
            cssRgba(theme.panelBorder), cssRgba(theme.accent), cssRgba(theme.primaryText),
            cssRgba(theme.surface));
}

QString panelStyleSheet(const Theme& theme)
{
    const float valueAlpha = std::clamp(theme.valueFill.alphaF() * 0.7f, 0.0f, 1.0f);
    return QString::fromLatin1(kPanelTemplate)
        .arg(cssRgba(theme.primaryText), cssRgba(withAlpha(theme.secondaryText, 0.35f)),
            cssRgba(withAlpha(theme.secondaryText, 0.6f)), cssRgba(theme.controlFill),
            cssRgba(theme.controlHoverFill), cssRgba(theme.disabledText), cssRgba(theme.secondaryText),
            cssRgba(withAlpha(theme.valueFill, valueAlpha)), cssRgba(theme.surface),
            cssRgba(theme.surfaceBorder), cssRgba(theme.hairline));
}

QLabel* roleLabel(const QString& text, const char* role, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QString::fromLatin1(role));
    return label;
}

} // namespace kivrel::ui
