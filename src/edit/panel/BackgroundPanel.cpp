// The background panel: its change protocol, rebuilds and the full tab.

#include "edit/panel/BackgroundPanel.h"

#include "edit/GenCatalogue.h"
#include "edit/panel/BackgroundPanelSupport.h"
#include "edit/panel/PanelRows.h"
#include "edit/panel/PositionPicker.h"
#include "ui/ActionButton.h"
#include "ui/Chip.h"
#include "ui/Dialogs.h"
#include "ui/FlowLayout.h"
#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "ui/SegmentedControl.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRandomGenerator64>
#include <QScrollArea>
#include <QScrollBar>
#include <QFileInfo>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kivrel::ui {

using edit::BackgroundSettings;
using edit::BackgroundType;

namespace {

constexpr BackgroundType kModeTypes[] = {
    BackgroundType::Transparent,
    BackgroundType::Color,
    BackgroundType::Generated,
    BackgroundType::Image,
    BackgroundType::Blurred,
};

const QStringList& fullColours()
{
    static const QStringList colours { QStringLiteral("#FFFFFF"), QStringLiteral("#F1F3F5"),
        QStringLiteral("#333333"), QStringLiteral("#000000"), QStringLiteral("#F44336"),
        QStringLiteral("#FF9800"), QStringLiteral("#FFEB3B"), QStringLiteral("#4CAF50"),
        QStringLiteral("#007DFF"), QStringLiteral("#8A51FF") };
    return colours;
}

} // namespace

namespace {

// Puts `bar` at `value` as soon as its range reaches that far (the page is
// laid out from the event loop); the user's own scrolling ends the wait.
void keepScrollPosition(QScrollBar* bar, int value)
{
    auto waiting = std::make_shared<QList<QMetaObject::Connection>>();
    const auto stop = [waiting] {
        for (const QMetaObject::Connection& connection : std::as_const(*waiting))
            QObject::disconnect(connection);
    };
    waiting->append(
        QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, value, stop](int, int maximum) {
            bar->setValue(std::min(value, maximum));
            if (maximum >= value)
                stop();
        }));
    waiting->append(QObject::connect(bar, &QScrollBar::actionTriggered, bar, stop));
    bar->setValue(value);
}

} // namespace

const QStringList& BackgroundPanel::aspectRatios()
{
    static const QStringList ratios { QStringLiteral("auto"), QStringLiteral("1:1"), QStringLiteral("4:3"),
        QStringLiteral("3:2"), QStringLiteral("16:9"), QStringLiteral("9:16"), QStringLiteral("3:4"),
        QStringLiteral("2:3") };
    return ratios;
}

BackgroundPanel::BackgroundPanel(const Binding& binding, const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , binding(binding)
    , theme(theme)
{
    setObjectName(QStringLiteral("bgPanel"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

BackgroundPanel::~BackgroundPanel() = default;

QVBoxLayout* BackgroundPanel::startPage()
{
    // A choice rebuilds the page; the new one opens where the old one was
    // scrolled to, not back at its top.
    const QScrollArea* oldScroll = m_page ? m_page->findChild<QScrollArea*>() : nullptr;
    const int scrolledTo = oldScroll ? oldScroll->verticalScrollBar()->value() : 0;
    // The old widgets go later: this runs inside their own click handlers.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("bgPage"));
    m_page = page;
    m_shown = binding.settings();
    m_layout->addWidget(page);
    QVBoxLayout* column = makePanelPage(page, title.isEmpty() ? tr("背景") : title, theme, QString());
    if (scrolledTo > 0)
        keepScrollPosition(page->findChild<QScrollArea*>()->verticalScrollBar(), scrolledTo);
    return column;
}

void BackgroundPanel::rebuild()
{
    if (simpleMode) {
        rebuildSimple();
        return;
    }
    QVBoxLayout* column = startPage();
    const BackgroundSettings s = binding.settings();
    buildFull(column, column->parentWidget(), s);
}

void BackgroundPanel::refresh()
{
    const BackgroundSettings& now = binding.settings();
    BackgroundSettings placed = m_shown;
    placed.position = now.position;
    placed.customFX = now.customFX;
    placed.customFY = now.customFY;
    auto* picker = static_cast<PositionPicker*>(m_picker.data());
    if (!m_page || !picker || !(placed == now) || m_shown == now) {
        rebuild();
        return;
    }
    m_shown = now;
    picker->position = now.position;
    picker->fx = now.customFX;
    picker->fy = now.customFY;
    picker->update();
}

int BackgroundPanel::simpleTab() const
{
    if (simpleTabOverride >= 0)
        return simpleTabOverride;
    switch (binding.settings().type) {
    case BackgroundType::Color:
        return 1;
    case BackgroundType::Image:
    case BackgroundType::Blurred:
        return 2;
    default:
        return 0;
    }
}

void BackgroundPanel::mutate(
    const QString& key, const std::function<void(BackgroundSettings&)>& fn, bool refit, bool held)
{
    Q_EMIT aboutToChange(key);
    fn(binding.settings());
    m_shown = binding.settings();
    Q_EMIT changed(refit, held);
}

int BackgroundPanel::fullMode()
{
    if (modeOverride < 0) {
        switch (binding.settings().type) {
        case BackgroundType::Color:
            return 1;
        case BackgroundType::Image:
            return 3;
        case BackgroundType::Blurred:
            return 4;
        case BackgroundType::Generated:
            return 2;
        default:
            return 0;
        }
    }
    if (modeOverride == 3 && binding.settings().type == BackgroundType::Image) {
        modeOverride = -1;
        return 3;
    }
    return modeOverride;
}

void BackgroundPanel::resetAll()
{
    modeOverride = -1;
    mutate(
        QString(), [](BackgroundSettings& s) { s = BackgroundSettings(); }, true);
    rebuild();
}

void BackgroundPanel::randomPalette()
{
    const QStringList& bases = edit::genMainColors();
    static const QStringList modes { QStringLiteral("analogous"), QStringLiteral("complementary"),
        QStringLiteral("triadic"), QStringLiteral("mono") };
    auto* random = QRandomGenerator64::global();
    const QString base = bases.at(qsizetype(random->bounded(quint64(bases.size()))));
    const QString mode = modes.at(qsizetype(random->bounded(quint64(modes.size()))));
    const int n = panel::colourCountOf(binding.settings().genStyle);
    mutate(
        QString(), [&](BackgroundSettings& s) { s.genColors = edit::harmonize(base, mode, n); }, true);
    rebuild();
}

QStringList BackgroundPanel::pictureColours(int count) const
{
    if (!binding.baseImage)
        return {};
    return imageMainColors(binding.baseImage(), count);
}

void BackgroundPanel::applyRatio(const QString& ratio, bool rebuildAfter)
{
    BackgroundSettings next = binding.settings();
    next.aspectRatio = ratio;
    if (canvasAllowed && !canvasAllowed(next)) {
        m_ratioRefused = tr("这个比例会让画布超出可以输出的大小（每边最多 65535 像素），没有应用。");
        rebuild();
        return;
    }
    mutate(
        QString(), [ratio](BackgroundSettings& s) { s.aspectRatio = ratio; }, true);
    if (rebuildAfter)
        rebuild();
    else
        checkRatioChip(ratio);
}

void BackgroundPanel::checkRatioChip(const QString& ratio)
{
    if (!m_ratioChips)
        return;
    auto* group = m_ratioChips->findChild<QButtonGroup*>();
    group->setExclusive(false);
    for (Chip* chip : m_ratioChips->findChildren<Chip*>())
        chip->setChecked(chip->property("ratio").toString() == ratio);
    group->setExclusive(true);
}

void BackgroundPanel::buildRatioChips(
    QVBoxLayout* column, QWidget* page, const BackgroundSettings& s, bool rebuildOnPick)
{
    auto* box = new QWidget(page);
    box->setObjectName(QStringLiteral("ratioChips"));
    m_ratioChips = box;
    auto* flow = new FlowLayout(box, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(box);
    group->setExclusive(true);
    for (const QString& ratio : aspectRatios()) {
        auto* chip = new Chip(ratio == QLatin1String("auto") ? tr("自动") : ratio, box);
        chip->setProperty("ratio", ratio);
        chip->setFixedSize(61, 34);
        chip->theme = theme;
        chip->setChecked(s.aspectRatio == ratio);
        group->addButton(chip);
        flow->addWidget(chip);
        connect(chip, &QToolButton::clicked, this,
            [this, ratio, rebuildOnPick] { applyRatio(ratio, rebuildOnPick); });
    }
    column->addWidget(box);
    if (!m_ratioRefused.isEmpty()) {
        QLabel* hint = makeHintLabel(m_ratioRefused, theme, page);
        hint->setObjectName(QStringLiteral("ratioRefused"));
        column->addWidget(hint);
        m_ratioRefused.clear();
    }
}

// ---------------------------------------------------------------- full tab

void BackgroundPanel::buildFull(QVBoxLayout* column, QWidget* page, const BackgroundSettings& s)
{
    const int mode = fullMode();
    auto* modes = new SegmentedControl(theme, page);
    modes->setObjectName(QStringLiteral("bgMode"));
    modes->setSegments({ { tr("无"), {}, tr("不使用背景") }, { tr("纯色"), {}, QString() },
                           { tr("渐变"), {}, tr("生成的渐变背景") }, { tr("图片"), {}, tr("使用照片作背景") },
                           { tr("模糊"), {}, tr("模糊当前图片作背景") } },
        std::min(mode, 4));
    modes->onChanged = [this](int index) {
        if (index == 3 && binding.photo().isNull()) {
            modeOverride = 3;
            rebuild();
            return;
        }
        modeOverride = -1;
        if (index >= 0 && index <= 4) {
            const BackgroundType type = kModeTypes[index];
            mutate(
                QString(), [type](BackgroundSettings& v) { v.type = type; }, true);
        }
        rebuild();
    };
    column->addWidget(modes);
    buildFullModeRows(column, page, s, mode);
    buildAppearance(column, page, s);

    column->addWidget(makeSectionLabel(tr("比例"), theme, page));
    buildRatioChips(column, page, s, false);

    auto* reset = new ActionButton(
        tr("重置全部"), IconRef { QStringLiteral("ed_reset") }, ActionButton::Ghost, theme, page);
    reset->setObjectName(QStringLiteral("bgReset"));
    panel::widen(reset, 36);
    connect(reset, &QToolButton::clicked, this, &BackgroundPanel::resetAll);
    column->addWidget(reset);
    column->addStretch(1);
}

void BackgroundPanel::buildFullModeRows(
    QVBoxLayout* column, QWidget* page, const BackgroundSettings& s, int mode)
{
    const bool generated = s.type == BackgroundType::Generated;
    if (mode == 0) {
        column->addWidget(makeHintLabel(tr("未使用背景。下方的内边距 / 圆角 / 阴影仍可调整。"), theme, page));
    } else if (mode == 1) {
        column->addWidget(makeSectionLabel(tr("颜色"), theme, page));
        column->addWidget(panel::colourSwatches(this, fullColours(), s, page));
    } else if (mode == 2) {
        column->addWidget(makeSectionLabel(tr("风格"), theme, page));
        column->addWidget(panel::styleGrid(
            this, s, [](const edit::GenStyle& style) { return style.defaultColors; }, page));
        if (!generated)
            return;

        column->addWidget(makeSectionLabel(tr("配色"), theme, page));
        QList<edit::GenPreset> presets = edit::genPresets(s.genStyle);
        const QStringList mine = pictureColours(panel::colourCountOf(s.genStyle));
        if (!mine.isEmpty())
            presets.prepend({ QStringLiteral("theme"), tr("图片主色"), mine });
        column->addWidget(panel::paletteGrid(this, presets, s.genColors, page));

        auto* random = new ActionButton(
            tr("随机配色"), IconRef { QStringLiteral("ed_reset") }, ActionButton::Soft, theme, page);
        random->setObjectName(QStringLiteral("bgRandomPalette"));
        panel::widen(random, 36);
        connect(random, &QToolButton::clicked, this, &BackgroundPanel::randomPalette);
        column->addWidget(random);

        const QList<edit::GenParam> params = edit::genParams(s.genStyle);
        if (!params.isEmpty()) {
            column->addWidget(makeSectionLabel(tr("参数"), theme, page));
            auto* card = new GroupCard(theme, page);
            card->setObjectName(QStringLiteral("genParams"));
            for (const edit::GenParam& param : params) {
                const double current = s.genParams.value(param.key, param.defaultValue);
                int steps = int(std::lround((param.maxValue - param.minValue) / param.step));
                if (steps < 2)
                    steps = 1;
                const int value = int(std::lround((current - param.minValue) / param.step));
                QWidget* row = sliderRow(param.label, 0, steps, value, QString(), theme, card,
                    [this, param](int position, bool held) {
                        const double stored = position * param.step + param.minValue;
                        mutate(
                            QStringLiteral("gen-") + param.key,
                            [&](BackgroundSettings& v) { v.genParams.insert(param.key, stored); }, true,
                            held);
                    });
                row->setProperty("paramKey", param.key);
                card->addRow(row, false);
            }
            column->addWidget(card);
        }

        auto* seedRow = new QWidget(page);
        seedRow->setObjectName(QStringLiteral("seedRow"));
        auto* seedLayout = new QHBoxLayout(seedRow);
        seedLayout->setContentsMargins(2, 0, 0, 0);
        auto* seedLabel = new QLabel(tr("种子  %1").arg(s.genSeed), seedRow);
        seedLabel->setProperty("role", QStringLiteral("hint"));
        auto* reseed = new ActionButton(tr("随机"), IconRef {}, ActionButton::Soft, theme, seedRow);
        reseed->setObjectName(QStringLiteral("bgRandomSeed"));
        reseed->setMinimumHeight(28);
        connect(reseed, &QToolButton::clicked, this, [this] {
            const auto seed = qint32(QRandomGenerator64::global()->bounded(qint64(1), qint64(999999)));
            mutate(
                QString(), [seed](BackgroundSettings& v) { v.genSeed = seed; }, true);
            rebuild();
        });
        seedLayout->addWidget(seedLabel);
        seedLayout->addStretch(1);
        seedLayout->addWidget(reseed);
        column->addWidget(seedRow);
    } else if (mode == 3) {
        column->addWidget(makeSectionLabel(tr("照片"), theme, page));
        const QImage& photo = binding.photo();
        auto* tile = new Chip(photo.isNull() ? tr("上传照片") : tr("已选择照片 · 点击更换"), page);
        tile->setObjectName(QStringLiteral("bgPhotoTile"));
        tile->setCheckable(false);
        tile->theme = theme;
        tile->setFixedHeight(photo.isNull() ? 84 : 128);
        if (!photo.isNull())
            tile->swatchImage
                = photo.scaled(480, 220, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        connect(tile, &QToolButton::clicked, this, &BackgroundPanel::choosePhoto);
        column->addWidget(tile);
    } else if (mode == 4) {
        column->addWidget(makeSectionLabel(tr("模糊程度"), theme, page));
        int level = 0;
        if (s.type == BackgroundType::Blurred)
            level = !binding.blurSource().isNull() ? 2 : (s.blurIntensity >= 30 ? 1 : 0);
        auto* levels = new SegmentedControl(theme, page);
        levels->setObjectName(QStringLiteral("bgBlurLevel"));
        levels->setSegments(
            { { tr("轻度"), {}, QString() }, { tr("深度"), {}, QString() }, { tr("自定义"), {}, QString() } },
            level);
        levels->onChanged = [this](int index) {
            if (index == 2) {
                chooseBlurFile();
                return;
            }
            const double intensity = index == 1 ? 30 : 10;
            binding.blurSource() = QImage();
            mutate(
                QString(),
                [intensity](BackgroundSettings& v) {
                    v.type = BackgroundType::Blurred;
                    v.blurIntensity = intensity;
                },
                true);
            rebuild();
        };
        column->addWidget(levels);
    }
}

void BackgroundPanel::buildAppearance(QVBoxLayout* column, QWidget* page, const BackgroundSettings& s)
{
    column->addWidget(makeSectionLabel(tr("外观"), theme, page));
    auto* card = new GroupCard(theme, page);
    card->setObjectName(QStringLiteral("bgAppearance"));
    card->addRow(
        panel::settingSlider(this, tr("内边距"), 100, s.padding, panel::Field::Padding, card), false);
    card->addRow(
        panel::settingSlider(this, tr("阴影"), 100, s.shadowSize, panel::Field::Shadow, card), false);
    card->addRow(
        panel::settingSlider(this, tr("圆角"), 100, s.cornerRadius, panel::Field::Corner, card), false);
    column->addWidget(card);

    column->addWidget(makeSectionLabel(tr("位置"), theme, page));
    m_picker = panel::positionPicker(this, s, page);
    column->addWidget(m_picker);
}

void BackgroundPanel::choosePhoto()
{
    dialogs::openFile(
        this, tr("选择背景照片"), QString(), panel::pictureFilter(),
        [this](const QString& path) {
            const QImage image = panel::readPicture(path);
            if (image.isNull())
                return;
            if (binding.photoChosen)
                binding.photoChosen(QFileInfo(path).absoluteFilePath());
            binding.photo() = image;
            modeOverride = -1;
            if (simpleMode) {
                simpleTabOverride = -1;
                simpleImageSource = 2;
            }
            mutate(
                QString(), [](BackgroundSettings& v) { v.type = BackgroundType::Image; }, true);
            rebuild();
        },
        this);
}

void BackgroundPanel::chooseBlurFile()
{
    dialogs::openFile(
        this, tr("选择模糊背景图片"), QString(), panel::pictureFilter(),
        [this](const QString& path) {
            if (path.isEmpty()) {
                rebuild();
                return;
            }
            const QImage image = panel::readPicture(path);
            if (image.isNull())
                return;
            binding.blurSource() = image;
            mutate(
                QString(), [](BackgroundSettings& v) { v.type = BackgroundType::Blurred; }, true);
            rebuild();
        },
        this);
}

} // namespace kivrel::ui
