// The background panel's simple tab: no background, three segments of large
// tiles (gradient styles, solid colours, pictures), the picture's sliders,
// further settings and the canvas ratio.

#include "edit/panel/BackgroundPanel.h"

#include "edit/GenCatalogue.h"
#include "edit/panel/BackgroundPanelSupport.h"
#include "edit/panel/PanelRows.h"
#include "platform/Wallpaper.h"
#include "ui/ActionButton.h"
#include "ui/Chip.h"
#include "ui/GlyphIcons.h"
#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "ui/SegmentedControl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace kivrel::ui {

using edit::BackgroundSettings;
using edit::BackgroundType;

namespace {

constexpr QSize kTileImage(160, 90);
// Largest side of the wallpaper a click puts behind the picture.
constexpr int kWallpaperSize = 3840;
constexpr int kWallpaperThumbSize = 480;

const QStringList& simpleColours()
{
    static const QStringList colours { QStringLiteral("#FFFFFF"), QStringLiteral("#F1F3F5"),
        QStringLiteral("#2B2D33"), QStringLiteral("#000000"), QStringLiteral("#007DFF"),
        QStringLiteral("#8A51FF") };
    return colours;
}

// Wallpaper thumbnails by screen name, for the life of the process.
QHash<QString, QImage>& wallpaperThumbs()
{
    static QHash<QString, QImage> thumbs;
    return thumbs;
}

// The picture scaled to cover the tile and cut to its centre.
QImage coverTile(const QImage& image)
{
    const QImage scaled = image.scaled(kTileImage, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect centre((scaled.width() - kTileImage.width()) / 2, (scaled.height() - kTileImage.height()) / 2,
        kTileImage.width(), kTileImage.height());
    return scaled.copy(centre.intersected(scaled.rect()));
}

Chip* tile(const QString& text, const QString& tooltip, const QImage& image, bool checked, const Theme& theme,
    QWidget* parent)
{
    auto* chip = new Chip(text, parent);
    chip->setToolTip(tooltip);
    chip->setFixedHeight(76);
    chip->theme = theme;
    chip->swatchImage = image;
    chip->setChecked(checked);
    return chip;
}

} // namespace

QString BackgroundPanel::screenName() const
{
    const QScreen* on = screen();
    return on ? on->name() : QString();
}

void BackgroundPanel::rebuildSimple()
{
    QVBoxLayout* column = startPage();
    QWidget* page = column->parentWidget();
    const BackgroundSettings s = binding.settings();

    auto* none = new Chip(tr("无背景"), page);
    none->setObjectName(QStringLiteral("bgNone"));
    none->setFixedHeight(40);
    none->theme = theme;
    none->setChecked(s.type == BackgroundType::Transparent);
    connect(none, &QToolButton::clicked, this, [this] {
        mutate(
            QString(), [](BackgroundSettings& v) { v.type = BackgroundType::Transparent; }, true);
        rebuild();
    });
    column->addWidget(none);
    column->addSpacing(4);

    const int tab = std::min(simpleTab(), 2);
    auto* tabs = new SegmentedControl(theme, page);
    tabs->setObjectName(QStringLiteral("bgSimpleTab"));
    tabs->setSegments(
        { { tr("渐变"), {}, QString() }, { tr("纯色"), {}, QString() }, { tr("图片"), {}, QString() } }, tab);
    tabs->onChanged = [this](int index) {
        simpleTabOverride = index;
        rebuild();
    };
    column->addWidget(tabs);

    auto* body = new QWidget(page);
    body->setObjectName(QStringLiteral("bgSegmentBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(8);
    if (tab == 0) {
        buildSimpleGradient(bodyLayout, body, s);
    } else if (tab == 1) {
        bodyLayout->addWidget(panel::colourSwatches(this, simpleColours(), s, body));
    } else {
        buildSimpleImage(bodyLayout, body, s);
    }
    column->addWidget(body);

    column->addSpacing(4);
    column->addWidget(makeSectionLabel(tr("画面"), theme, page));
    auto* card = new GroupCard(theme, page);
    card->setObjectName(QStringLiteral("bgPicture"));
    if (s.type == BackgroundType::Image || s.type == BackgroundType::Blurred
        || s.type == BackgroundType::Generated)
        card->addRow(panel::settingSlider(this, tr("模糊"), 50, s.bgBlur, panel::Field::Blur, card));
    card->addRow(panel::settingSlider(this, tr("边距"), 100, s.padding, panel::Field::Padding, card));
    card->addRow(panel::settingSlider(this, tr("圆角"), 100, s.cornerRadius, panel::Field::Corner, card));
    card->addRow(panel::settingSlider(this, tr("阴影"), 100, s.shadowSize, panel::Field::Shadow, card));
    column->addWidget(card);

    auto [more, moreLayout] = collapsibleSection(
        tr("更多设置"), moreSettingsOpen, theme, page, [this](bool open) { moreSettingsOpen = open; });
    more->setObjectName(QStringLiteral("bgMore"));
    QWidget* moreBody = moreLayout->parentWidget();
    moreLayout->addWidget(makeSectionLabel(tr("位置"), theme, moreBody));
    m_picker = panel::positionPicker(this, s, moreBody);
    moreLayout->addWidget(m_picker);
    if (s.type == BackgroundType::Generated) {
        auto* random = new ActionButton(
            tr("随机配色"), IconRef { QStringLiteral("ed_reset") }, ActionButton::Soft, theme, moreBody);
        random->setObjectName(QStringLiteral("bgRandomPalette"));
        panel::widen(random, 36);
        connect(random, &QToolButton::clicked, this, &BackgroundPanel::randomPalette);
        moreLayout->addWidget(random);
    }
    auto* reset = new ActionButton(
        tr("重置全部"), IconRef { QStringLiteral("ed_reset") }, ActionButton::Ghost, theme, moreBody);
    reset->setObjectName(QStringLiteral("bgReset"));
    panel::widen(reset, 36);
    connect(reset, &QToolButton::clicked, this, [this] {
        simpleTabOverride = -1;
        simpleImageSource = -1;
        mutate(
            QString(), [](BackgroundSettings& v) { v = BackgroundSettings(); }, true);
        rebuild();
    });
    moreLayout->addWidget(reset);
    column->addWidget(more);

    if (showRatio) {
        column->addSpacing(4);
        column->addWidget(makeSectionLabel(tr("比例"), theme, page));
        buildRatioChips(column, page, s, true);
        buildCustomRatioRow(column, page, s);
    }
    column->addStretch(1);
}

void BackgroundPanel::buildSimpleGradient(QVBoxLayout* body, QWidget* page, const BackgroundSettings& s)
{
    const bool generated = s.type == BackgroundType::Generated;
    body->addWidget(panel::styleGrid(
        this, s,
        [this](const edit::GenStyle& style) {
            const QStringList mine = useImageColors ? pictureColours(style.colorCount) : QStringList();
            return mine.isEmpty() ? style.defaultColors : mine;
        },
        page));
    if (!generated)
        return;

    body->addWidget(makeSectionLabel(tr("配色"), theme, page));
    QList<edit::GenPreset> presets = edit::genPresets(s.genStyle);
    if (useImageColors) {
        if (const edit::GenStyle* style = edit::genStyle(s.genStyle)) {
            const QStringList mine = pictureColours(style->colorCount);
            if (!mine.isEmpty())
                presets.prepend({ QStringLiteral("theme"), tr("图片主色"), mine });
        }
    }
    body->addWidget(panel::paletteGrid(this, presets, s.genColors, page));
}

void BackgroundPanel::buildSimpleImage(QVBoxLayout* body, QWidget* page, const BackgroundSettings&)
{
    auto* grid = new QWidget(page);
    grid->setObjectName(QStringLiteral("imageTiles"));
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(8);
    m_imageTiles = grid;
    body->addWidget(grid);
    fillImageTiles();
}

void BackgroundPanel::fillImageTiles()
{
    QWidget* grid = m_imageTiles;
    if (!grid)
        return;
    auto* layout = static_cast<QGridLayout*>(grid->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const BackgroundSettings& s = binding.settings();

    QImage own;
    if (binding.baseImage) {
        const QImage base = binding.baseImage();
        if (!base.isNull())
            own = base.scaled(14, 8, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                      .scaled(kTileImage, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    Chip* self = tile(
        tr("自己"), tr("用这张图自己（模糊后）当背景"), own, s.type == BackgroundType::Blurred, theme, grid);
    self->setObjectName(QStringLiteral("bgSelfTile"));
    connect(self, &QToolButton::clicked, this, [this] {
        simpleTabOverride = -1;
        simpleImageSource = 0;
        binding.blurSource() = QImage();
        mutate(
            QString(), [](BackgroundSettings& v) { v.type = BackgroundType::Blurred; }, true);
        rebuild();
    });
    layout->addWidget(self, 0, 0);

    int next = 1;
    const QString name = screenName();
    const auto cached = wallpaperThumbs().constFind(name);
    if (cached != wallpaperThumbs().constEnd()) {
        Chip* wallpaper = tile(tr("系统壁纸"), tr("把当前桌面壁纸作为背景"), cached.value(),
            s.type == BackgroundType::Image && simpleImageSource == 1, theme, grid);
        wallpaper->setObjectName(QStringLiteral("bgWallpaperTile"));
        connect(wallpaper, &QToolButton::clicked, this, [this, name] { chooseWallpaper(name); });
        layout->addWidget(wallpaper, 0, next++);
    } else if (!m_wallpaperPending) {
        // Reading the wallpaper may block: the tile comes when it is read.
        m_wallpaperPending = true;
        platform::requestDesktopWallpaperImage(
            name, kWallpaperThumbSize, this, [this, name](const QImage& image) {
                m_wallpaperPending = false;
                if (image.isNull())
                    return;
                wallpaperThumbs().insert(name, coverTile(image));
                fillImageTiles();
            });
    }

    const QImage& photo = binding.photo();
    const bool showsPhoto = s.type == BackgroundType::Image && simpleImageSource != 1 && !photo.isNull();
    QImage picture;
    if (showsPhoto) {
        picture = photo.scaled(kTileImage, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    } else {
        picture = QImage(kTileImage, QImage::Format_ARGB32_Premultiplied);
        picture.fill(theme.dark ? QColor(255, 255, 255, 18) : QColor(0, 0, 0, 14));
        QPainter p(&picture);
        p.drawPixmap(QRect(53, 18, 54, 54),
            glyphIcon(QStringLiteral("ed_addImage"), theme.secondaryText, 108).pixmap(108));
    }
    Chip* photoTile = tile(showsPhoto ? tr("我的照片") : tr("上传照片"),
        showsPhoto ? tr("点击更换照片") : tr("选择一张自己的照片作为背景"), picture, showsPhoto, theme, grid);
    photoTile->setObjectName(QStringLiteral("bgPhotoTile"));
    connect(photoTile, &QToolButton::clicked, this, &BackgroundPanel::choosePhoto);
    layout->addWidget(photoTile, 0, next);
}

void BackgroundPanel::chooseWallpaper(const QString& name)
{
    platform::requestDesktopWallpaperImage(name, kWallpaperSize, this, [this](const QImage& image) {
        if (image.isNull())
            return;
        simpleTabOverride = -1;
        simpleImageSource = 1;
        if (binding.photoChosen)
            binding.photoChosen(QString());
        binding.photo() = image;
        modeOverride = -1;
        mutate(
            QString(), [](BackgroundSettings& v) { v.type = BackgroundType::Image; }, true);
        rebuild();
    });
}

void BackgroundPanel::buildCustomRatioRow(QVBoxLayout* column, QWidget* page, const BackgroundSettings& s)
{
    auto* row = new QWidget(page);
    row->setObjectName(QStringLiteral("customRatioRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(6);
    QString widthText;
    QString heightText;
    if (!aspectRatios().contains(s.aspectRatio) && s.ratioValue() > 0) {
        const QStringList parts = s.aspectRatio.split(u':', Qt::KeepEmptyParts);
        widthText = parts.value(0);
        heightText = parts.value(1);
    }
    auto* label = new QLabel(tr("自定义"), row);
    label->setProperty("role", QStringLiteral("body"));
    QLineEdit* w = makeRatioField(row, tr("宽"), widthText, QStringLiteral("customRatioW"));
    auto* colon = new QLabel(QStringLiteral(":"), row);
    colon->setProperty("role", QStringLiteral("body"));
    QLineEdit* h = makeRatioField(row, tr("高"), heightText, QStringLiteral("customRatioH"));
    layout->addWidget(label);
    layout->addStretch(1);
    layout->addWidget(w);
    layout->addWidget(colon);
    layout->addWidget(h);
    column->addWidget(row);

    QWidget* shown = m_page;
    const auto finished = [this, w, h, shown] {
        // A field of a page already replaced loses its focus as it goes.
        if (shown != m_page)
            return;
        const QString ratio = ratioFromFields(w->text(), h->text());
        if (ratio.isEmpty() || ratio == binding.settings().aspectRatio)
            return;
        // No rebuild: it would take the focus from the field the user moves to.
        applyRatio(ratio, false);
    };
    connect(w, &QLineEdit::editingFinished, this, finished);
    connect(h, &QLineEdit::editingFinished, this, finished);
}

} // namespace kivrel::ui
