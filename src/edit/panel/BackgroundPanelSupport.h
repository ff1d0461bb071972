#pragma once

#include "edit/BackgroundSettings.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kivrel::edit {
struct GenPreset;
struct GenStyle;
} // namespace kivrel::edit

namespace kivrel::ui {

class BackgroundPanel;

// Pieces both tabs of the background panel build from.
namespace panel {

enum class Field { Padding, Shadow, Corner, Blur };

// A style or preset label of the catalogue, translated.
QString catalogueText(const QString& label);
// Minimum height, expanding across, fixed in height.
void widen(QWidget* widget, int minHeight);
// Colours a palette of `style` has (4 for a style the catalogue lacks).
int colourCountOf(const QString& style);
// The 96 x 54 preview of a style in these colours.
QImage stylePreview(
    const edit::BackgroundSettings& settings, const edit::GenStyle& style, const QStringList& colours);
// A picture file for a background: null for no file, an empty or unreadable
// one, and one larger than an output may be.
QImage readPicture(const QString& path);
QString pictureFilter();

// The colour swatches, the present colour current when the type is colour;
// a pick sets type and colour and rebuilds.
QWidget* colourSwatches(BackgroundPanel* owner, const QStringList& colours,
    const edit::BackgroundSettings& settings, QWidget* parent);
// The style tiles, two a row, each a 96 x 54 preview in the colours
// `paletteOf` gives it; a click picks the style in those colours (the seed
// kept, the parameters emptied) and rebuilds.
QWidget* styleGrid(BackgroundPanel* owner, const edit::BackgroundSettings& settings,
    const std::function<QStringList(const edit::GenStyle&)>& paletteOf, QWidget* parent);
// The palette chips, three a row; a chip is checked when `current` holds its
// colours in order. A click sets them and rebuilds.
QWidget* paletteGrid(BackgroundPanel* owner, const QList<edit::GenPreset>& presets,
    const QStringList& current, QWidget* parent);
// A 0..max slider row of one setting; every value is one change of its key.
QWidget* settingSlider(
    BackgroundPanel* owner, const QString& label, int max, double value, Field field, QWidget* parent);
// The position picker of the bound value; every report is one change.
QWidget* positionPicker(BackgroundPanel* owner, const edit::BackgroundSettings& settings, QWidget* parent);

} // namespace panel

} // namespace kivrel::ui
