// The key-caption page: whether pressed shortcuts are drawn, where (three
// places at the bottom or a free point) and how. No edit here is undoable;
// each one is the next recording's default.
#include "video/window/VideoEditWindow.h"

#include "edit/panel/PanelRows.h"
#include "edit/panel/PositionPicker.h"
#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "ui/SegmentedControl.h"
#include "video/window/pages/PageKit.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace kivrel::ui {

QWidget* VideoEditWindow::buildKeysPanel()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = pages::newPage(this, tr("按键"), tr("把按下的快捷键显示在画面上"), m_theme, &column);
    const video::KeyEffects& k = m_effects.keys;
    const auto apply = [this](bool rebuild) {
        lookChanged();
        persistPrefs();
        if (rebuild)
            rebuildPanel(Keys);
    };

    if (m_input.keys.isEmpty())
        column->addWidget(makeHintLabel(
            tr("这段视频没有按键记录，这里的设置不会生效。画面里已有的按键是「快速录制」时直接录进去的，"
               "无法再调整；想在这里调整按键，请用「录制并编辑」录制（需要「输入监控」权限，并保持"
               "「按键效果」打开）。"),
            m_theme, page));
    column->addWidget(pages::toggleCard({ { tr("显示按键"), k.show,
                                            [this, apply](bool on) {
                                                m_effects.keys.show = on;
                                                apply(true);
                                            } } },
        m_theme, page));

    if (k.show) {
        column->addWidget(makeSectionLabel(tr("位置"), m_theme, page));
        auto* places = new SegmentedControl(m_theme, page);
        places->setObjectName(QStringLiteral("keyPlaces"));
        places->setSegments({ { tr("左下"), {}, {} }, { tr("下中"), {}, {} }, { tr("右下"), {}, {} } },
            pages::keyPositionSegment(k.fx, k.fy));
        places->onChanged = [this, apply](int i) {
            m_effects.keys.fx = i == 0 ? 0.0 : i == 1 ? 0.5 : 1.0;
            m_effects.keys.fy = 1.0;
            apply(false);
        };
        column->addWidget(places);
        column->addWidget(makeHintLabel(tr("也可以直接在预览里拖动按键。"), m_theme, page));
    }

    auto [more, body] = collapsibleSection(
        tr("更多设置"), m_keysMoreOpen, m_theme, page, [this](bool open) { m_keysMoreOpen = open; });
    body->addWidget(makeSectionLabel(tr("样式"), m_theme, more));
    auto* style = new SegmentedControl(m_theme, more);
    style->setObjectName(QStringLiteral("keyStyle"));
    style->setSegments(
        { { tr("描边"), {}, {} }, { tr("填充"), {}, {} } }, k.style == QLatin1String("fill") ? 1 : 0);
    style->onChanged = [this, apply](int i) {
        m_effects.keys.style = i == 1 ? QStringLiteral("fill") : QStringLiteral("stroke");
        apply(true);
    };
    body->addWidget(style);
    body->addWidget(pages::sliderCard(
        {
            { tr("大小"), 14, 40, int(std::lround(k.size)), {},
                [this](int value, bool live) {
                    m_effects.keys.size = value;
                    lookChanged();
                    if (!live)
                        persistPrefs();
                } },
            { tr("透明度"), 30, 100, int(std::lround(k.opacity * 100)), QStringLiteral("%"),
                [this](int value, bool live) {
                    m_effects.keys.opacity = value / 100.0;
                    lookChanged();
                    if (!live)
                        persistPrefs();
                } },
        },
        m_theme, more));
    body->addWidget(makeSectionLabel(tr("颜色"), m_theme, more));
    body->addWidget(makeColorSwatches(pages::kKeyPalette, k.color, m_theme, more,
        [this, apply](const QString& colour) {
            m_effects.keys.color = colour;
            apply(true);
        },
        false, {}));
    body->addWidget(makeSectionLabel(tr("自由位置"), m_theme, more));
    PositionPicker* picker = pages::makeAnchorPicker(m_theme, more, k.fx, k.fy,
        [this](double fx, double fy, bool final) { applyAnchorEdit(Keys, fx, fy, final); });
    picker->setObjectName(QStringLiteral("keyFreePosition"));
    body->addWidget(picker);
    column->addWidget(more);
    column->addStretch(1);
    return page;
}

} // namespace kivrel::ui
