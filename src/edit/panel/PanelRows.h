#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace kivrel::ui {

struct Theme;

// Row builders of the editors' side panels: the background panel's tabs and
// the video editor's panels. Each creates its widgets as children of
// `parent` and returns them unshown; callbacks live as long as the widgets.
// No builder knows of an editor's document.

// A wrapping row of 26-px colour swatches and a custom-colour button (plus,
// with `withDefaultButton`, a button that picks "no colour": an empty text).
// A swatch passes its own text; the custom picker passes upper-case hex.
QWidget* makeColorSwatches(const QStringList& colors, const QString& current, const Theme& theme,
    QWidget* parent, const std::function<void(const QString&)>& onPick, bool withDefaultButton,
    const QString& defaultLabel);

// A labelled slider with its value on the right. onChange hears every value
// the slider takes with whether the handle is held, and once more with
// false when the handle is let go.
QWidget* sliderRow(const QString& label, int min, int max, int value, const QString& suffix,
    const Theme& theme, QWidget* parent, const std::function<void(int, bool)>& onChange);

// A section with a chevron header that shows and hides its body; returns the
// section and the body's layout for the caller's rows.
std::pair<QWidget*, QVBoxLayout*> collapsibleSection(const QString& title, bool expanded, const Theme& theme,
    QWidget* parent, const std::function<void(bool)>& onToggle);

// A palette as a horizontal gradient through its colours.
QImage palettePreview(const QStringList& colors, QSize size);

// The `count` main colours of a picture as "#RRGGBB", repeated from the start
// when fewer are found; empty for a null picture, a count below 1 or a
// picture without colour (only greys found). Each picture and count is analysed once per
// process (keyed by the image's cache key).
QStringList imageMainColors(const QImage& image, int count);
// How many pictures imageMainColors has analysed so far in this process.
int imageMainColorsAnalyses();

// A 56 x 32 number field of a custom aspect ratio: digits with '.' or ','
// as decimal separator, at most two decimals.
QLineEdit* makeRatioField(
    QWidget* parent, const QString& placeholder, const QString& text, const QString& objectName);

// The "w:h" text of two ratio field texts ("16" and "9" give "16:9", "1,5" and
// "1" give "1.5:1"); empty when either is no number or lies outside 0.1..100.
QString ratioFromFields(const QString& widthText, const QString& heightText);

} // namespace kivrel::ui
