// The cursor page: whether and how the recorded pointer is drawn, and the
// click ripple. No edit here is undoable; each one is the next recording's
// default (written when a slider is let go, not on every step of it).
#include "video/window/VideoEditWindow.h"

#include "edit/panel/PanelRows.h"
#include "ui/Chip.h"
#include "ui/FlowLayout.h"
#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "video/CursorSprites.h"
#include "video/window/pages/PageKit.h"

#include <QPainter>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace kivrel::ui {

namespace {

// The picture of a style chip: the preset's sprite in the chosen colour on a
// grey card.
QImage styleSwatch(const QString& presetId, const QString& colour)
{
    QImage image(88, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.fill(QColor(150, 153, 160));
    const video::CursorSprite sprite
        = video::cursorSprite(presetId, colour.isEmpty() ? QColor() : QColor::fromString(colour), 0);
    if (!sprite.image.isNull()) {
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(26, 2, 36, 36), sprite.image);
    }
    return image;
}

} // namespace

QWidget* VideoEditWindow::buildMousePanel()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = pages::newPage(this, tr("光标"), tr("录制时的鼠标指针与点击效果"), m_theme, &column);
    video::CursorEffects& c = m_effects.cursor;

    // Writes, re-renders and stores the defaults; `rebuild` when the rows
    // shown depend on the value.
    const auto apply = [this](bool rebuild) {
        lookChanged();
        persistPrefs();
        if (rebuild)
            rebuildPanel(Cursor);
    };
    const auto toggle = [this, apply](bool video::CursorEffects::*field, bool rebuild) {
        return [this, apply, field, rebuild](bool on) {
            m_effects.cursor.*field = on;
            apply(rebuild);
        };
    };
    // A slider step re-renders at once; the defaults wait for the release.
    const auto slider = [this](double video::CursorEffects::*field, double scale) {
        return [this, field, scale](int value, bool live) {
            m_effects.cursor.*field = value / scale;
            lookChanged();
            if (!live)
                persistPrefs();
        };
    };

    if (m_input.mouse.isEmpty())
        column->addWidget(makeHintLabel(
            tr("这段视频没有鼠标记录（用「录制并编辑」录制才会记录光标、点击和按键）。"), m_theme, page));
    column->addWidget(pages::toggleCard(
        {
            { tr("显示光标"), c.show, toggle(&video::CursorEffects::show, true) },
            { tr("点击效果"), c.click, toggle(&video::CursorEffects::click, true) },
            { tr("显示轨迹"), c.trail, toggle(&video::CursorEffects::trail, false) },
            { tr("静止时隐藏"), c.idleHide, toggle(&video::CursorEffects::idleHide, false) },
        },
        m_theme, page));

    if (c.show) {
        column->addWidget(makeSectionLabel(tr("样式"), m_theme, page));
        column->addWidget(makeColorSwatches(
            pages::kCursorPalette, c.color, m_theme, page,
            [this, apply](const QString& colour) {
                m_effects.cursor.color = colour;
                apply(true);
            },
            true, tr("原色")));

        auto* chips = new QWidget(page);
        chips->setObjectName(QStringLiteral("cursorStyles"));
        auto* flow = new FlowLayout(chips, 6, 6);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const video::CursorPreset& preset : video::cursorPresets()) {
            auto* chip = new Chip(video::translatedCursorLabel(preset), chips);
            chip->setObjectName(QStringLiteral("cursorStyle"));
            chip->setProperty("preset", preset.id);
            chip->setFixedSize(88, 70);
            chip->theme = m_theme;
            chip->swatchImage = styleSwatch(preset.id, c.color);
            chip->setCheckable(true);
            chip->setChecked(preset.id == c.preset);
            const QString id = preset.id;
            connect(chip, &QToolButton::clicked, this, [this, apply, id] {
                m_effects.cursor.preset = id;
                apply(true);
            });
            flow->addWidget(chip);
        }
        column->addWidget(chips);
        column->addWidget(pages::sliderCard(
            { { tr("大小"), 8, 48, int(std::lround(c.size)), {}, slider(&video::CursorEffects::size, 1) } },
            m_theme, page));
    }

    auto [more, body] = collapsibleSection(
        tr("更多设置"), m_cursorMoreOpen, m_theme, page, [this](bool open) { m_cursorMoreOpen = open; });
    body->addWidget(makeSectionLabel(tr("行为"), m_theme, more));
    body->addWidget(pages::toggleCard(
        {
            { tr("平滑"), c.smooth, toggle(&video::CursorEffects::smooth, false) },
            { tr("点击弹跳"), c.bounce, toggle(&video::CursorEffects::bounce, true) },
            { tr("残影"), c.motionBlur, toggle(&video::CursorEffects::motionBlur, false) },
        },
        m_theme, more));
    QList<pages::SliderRecord> behaviour = { { tr("边缘模糊"), 0, 100, int(std::lround(c.edgeBlur * 100)),
        QStringLiteral("%"), slider(&video::CursorEffects::edgeBlur, 100) } };
    if (c.bounce)
        behaviour.append({ tr("弹跳时长"), 100, 800, int(std::lround(c.bounceSpeedMs)), QStringLiteral(" ms"),
            slider(&video::CursorEffects::bounceSpeedMs, 1) });
    body->addWidget(pages::sliderCard(behaviour, m_theme, more));
    if (c.click) {
        body->addWidget(makeSectionLabel(tr("点击颜色"), m_theme, more));
        body->addWidget(makeColorSwatches(pages::kClickPalette, c.rippleColor, m_theme, more,
            [this, apply](const QString& colour) {
                m_effects.cursor.rippleColor = colour;
                apply(true);
            },
            false, {}));
        body->addWidget(makeSectionLabel(tr("点击涟漪"), m_theme, more));
        body->addWidget(pages::sliderCard(
            {
                { tr("大小"), 5, 25, int(std::lround(c.rippleScale * 10)), {},
                    slider(&video::CursorEffects::rippleScale, 10) },
                { tr("线宽"), 5, 60, int(std::lround(c.rippleWidth * 10)), {},
                    slider(&video::CursorEffects::rippleWidth, 10) },
                { tr("透明度"), 10, 100, int(std::lround(c.rippleOpacity * 100)), QStringLiteral("%"),
                    slider(&video::CursorEffects::rippleOpacity, 100) },
            },
            m_theme, more));
    }
    column->addWidget(more);
    column->addStretch(1);
    return page;
}

} // namespace kivrel::ui
