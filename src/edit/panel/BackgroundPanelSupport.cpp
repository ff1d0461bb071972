#include "edit/panel/BackgroundPanelSupport.h"

#include "edit/BackgroundGenerator.h"
#include "edit/EditDocument.h"
#include "edit/GenCatalogue.h"
#include "edit/panel/BackgroundPanel.h"
#include "edit/panel/PanelRows.h"
#include "edit/panel/PositionPicker.h"
#include "ui/Chip.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QImageReader>

#include <cmath>

namespace kivrel::ui {

using edit::BackgroundSettings;

namespace panel {

namespace {

// A grid tile takes its column's share of the panel's width however long its
// label is in the interface language; the tile elides a label that does not
// fit and its tooltip shows it whole.
Chip* gridTile(const QString& label, QWidget* grid)
{
    auto* chip = new Chip(label, grid);
    chip->setMinimumWidth(1);
    chip->setToolTip(label);
    return chip;
}

} // namespace

QString catalogueText(const QString& label)
{
    return QCoreApplication::translate("BackgroundGenerator", label.toUtf8().constData());
}

void widen(QWidget* widget, int minHeight)
{
    widget->setMinimumHeight(minHeight);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int colourCountOf(const QString& style)
{
    const edit::GenStyle* found = edit::genStyle(style);
    return found ? found->colorCount : 4;
}

QImage stylePreview(
    const BackgroundSettings& settings, const edit::GenStyle& style, const QStringList& colours)
{
    // A preview depends on nothing but the style and its colours (seed and
    // parameters are fixed), so rebuilds reuse the ones drawn before.
    static QHash<QString, QImage> cache;
    const QString key = style.key + u'|' + colours.join(u',');
    const auto hit = cache.constFind(key);
    if (hit != cache.constEnd())
        return hit.value();
    BackgroundSettings preview = settings;
    preview.genStyle = style.key;
    preview.genColors = colours;
    preview.genSeed = 1000;
    preview.genParams.clear();
    const QImage image = edit::generateBackground(preview, 96, 54, 96);
    if (cache.size() >= 64)
        cache.clear();
    cache.insert(key, image);
    return image;
}

QImage readPicture(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() == 0)
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && !edit::outputSizeAllowed(size.width(), size.height()))
        return {};
    QImage image;
    if (!reader.read(&image) || image.isNull() || !edit::outputSizeAllowed(image.width(), image.height()))
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString pictureFilter()
{
    return QCoreApplication::translate(
        "kivrel::ui::BackgroundPanel", "图片 (*.png *.jpg *.jpeg *.bmp *.webp)");
}

} // namespace panel

namespace panel {

QWidget* colourSwatches(
    BackgroundPanel* owner, const QStringList& colours, const BackgroundSettings& settings, QWidget* parent)
{
    const bool isColour = settings.type == edit::BackgroundType::Color;
    return makeColorSwatches(
        colours, isColour ? settings.color : QString(), owner->theme, parent,
        [owner](const QString& c) {
            owner->simpleTabOverride = -1;
            owner->mutate(
                QString(),
                [c](BackgroundSettings& s) {
                    s.type = edit::BackgroundType::Color;
                    s.color = c;
                },
                true);
            owner->rebuild();
        },
        false, QString());
}

QWidget* styleGrid(BackgroundPanel* owner, const BackgroundSettings& settings,
    const std::function<QStringList(const edit::GenStyle&)>& paletteOf, QWidget* parent)
{
    const bool generated = settings.type == edit::BackgroundType::Generated;
    auto* grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("styleGrid"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QList<edit::GenStyle>& styles = edit::genStyles();
    for (qsizetype i = 0; i < styles.size(); ++i) {
        const edit::GenStyle& style = styles.at(i);
        const QStringList colours = paletteOf(style);
        Chip* chip = gridTile(catalogueText(style.label), grid);
        chip->setProperty("styleKey", style.key);
        chip->setFixedHeight(76);
        chip->theme = owner->theme;
        chip->swatchImage = stylePreview(settings, style, colours);
        chip->setChecked(generated && settings.genStyle == style.key);
        const QString key = style.key;
        QObject::connect(chip, &QToolButton::clicked, owner, [owner, key, colours] {
            owner->simpleTabOverride = -1;
            owner->mutate(
                QString(),
                [&](BackgroundSettings& s) {
                    s.type = edit::BackgroundType::Generated;
                    s.genStyle = key;
                    s.genColors = colours;
                    s.genParams.clear();
                },
                true);
            owner->rebuild();
        });
        layout->addWidget(chip, int(i / 2), int(i % 2));
    }
    return grid;
}

QWidget* paletteGrid(BackgroundPanel* owner, const QList<edit::GenPreset>& presets,
    const QStringList& current, QWidget* parent)
{
    auto* grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("paletteGrid"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (qsizetype i = 0; i < presets.size(); ++i) {
        const edit::GenPreset& preset = presets.at(i);
        Chip* chip = gridTile(catalogueText(preset.label), grid);
        chip->setProperty("presetKey", preset.key);
        chip->setFixedHeight(54);
        chip->theme = owner->theme;
        chip->swatchImage = palettePreview(preset.colors, QSize(96, 28));
        chip->setChecked(current == preset.colors);
        const QStringList colours = preset.colors;
        QObject::connect(chip, &QToolButton::clicked, owner, [owner, colours] {
            owner->mutate(
                QString(), [&](BackgroundSettings& s) { s.genColors = colours; }, true);
            owner->rebuild();
        });
        layout->addWidget(chip, int(i / 3), int(i % 3));
    }
    return grid;
}

QWidget* settingSlider(
    BackgroundPanel* owner, const QString& label, int max, double value, Field field, QWidget* parent)
{
    return sliderRow(label, 0, max, int(std::lround(value)), QString(), owner->theme, parent,
        [owner, field](int v, bool held) {
            // Every value is one change (the owner merges a drag's changes by
            // their key); the release reports the last one again, not held.
            switch (field) {
            case Field::Padding:
                owner->mutate(
                    QStringLiteral("bg-padding"), [v](BackgroundSettings& s) { s.padding = v; }, true, held);
                break;
            case Field::Shadow:
                owner->mutate(
                    QStringLiteral("bg-shadow"), [v](BackgroundSettings& s) { s.shadowSize = v; }, true,
                    held);
                break;
            case Field::Corner:
                owner->mutate(
                    QStringLiteral("bg-corner"), [v](BackgroundSettings& s) { s.cornerRadius = v; }, true,
                    held);
                break;
            case Field::Blur:
                owner->mutate(
                    QStringLiteral("bg-blur"), [v](BackgroundSettings& s) { s.bgBlur = v; }, true, held);
                break;
            }
        });
}

QWidget* positionPicker(BackgroundPanel* owner, const BackgroundSettings& settings, QWidget* parent)
{
    auto* picker = new PositionPicker(owner->theme, parent);
    picker->position = settings.position;
    picker->fx = settings.customFX;
    picker->fy = settings.customFY;
    picker->onChanged = [owner](edit::BackgroundPosition position, double fx, double fy, bool final) {
        owner->mutate(
            QStringLiteral("bg-position"),
            [&](BackgroundSettings& s) {
                s.position = position;
                if (position == edit::BackgroundPosition::Custom) {
                    s.customFX = fx;
                    s.customFY = fy;
                }
            },
            false, !final);
    };
    return picker;
}

} // namespace panel

} // namespace kivrel::ui
