// The zoom page: smart zoom on or off, its strength for every segment,
// analysis and adding a segment, the selected segment's multiple, and the
// rarer settings. Most edits here are undo steps.
#include "video/window/VideoEditWindow.h"

#include "edit/panel/PanelRows.h"
#include "ui/ActionButton.h"
#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "ui/SegmentedControl.h"
#include "video/ZoomSegmentEditor.h"
#include "video/editor/TimeText.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"
#include "video/window/pages/PageKit.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace kivrel::ui {

QWidget* VideoEditWindow::buildZoomPanel()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = pages::newPage(this, tr("缩放"), tr("点击处自动放大，镜头跟随光标"), m_theme, &column);
    const video::ZoomEffects& z = m_effects.zoom;
    const bool hasMouse = !m_input.mouse.isEmpty();
    const int segmentCount = int(z.segments.size());

    if (!hasMouse)
        column->addWidget(makeHintLabel(
            tr("这段视频没有鼠标记录，没法自动分析。可以在时间轴「缩放」轨道上拖动，手动添加缩放段。"),
            m_theme, page));
    column->addWidget(pages::toggleCard({ { tr("智能缩放"), z.enabled,
                                            [this, hasMouse](bool on) {
                                                pushUndo(QStringLiteral("zoom-toggle"));
                                                m_effects.zoom.enabled = on;
                                                if (on && m_effects.zoom.segments.isEmpty() && hasMouse)
                                                    autoDetectZoom();
                                                else
                                                    effectsChanged(true);
                                                rebuildPanel(Zoom);
                                            } } },
        m_theme, page));

    if (z.enabled) {
        column->addWidget(makeSectionLabel(tr("强度"), m_theme, page));
        auto* strength = new SegmentedControl(m_theme, page);
        strength->setObjectName(QStringLiteral("zoomStrength"));
        strength->setSegments({ { tr("轻"), {}, tr("约 1.25 倍") }, { tr("中"), {}, tr("约 1.5 倍") },
                                  { tr("强"), {}, tr("约 2 倍") } },
            pages::zoomStrengthSegment(z.level));
        strength->onChanged = [this](int i) {
            pushUndo(QStringLiteral("zoom-strength"));
            m_effects.zoom.level = pages::zoomStrengthLevel(i);
            const double w = m_videoSize.width();
            const double h = m_videoSize.height();
            // Every segment takes the new strength about its own centre.
            for (video::ZoomSegment& s : m_effects.zoom.segments)
                video::ZoomSegmentEditor::applyRect(
                    s, 1.0 / m_effects.zoom.level, s.x + s.width / 2, s.y + s.height / 2, w, h);
            persistPrefs();
            effectsChanged(true);
            rebuildPanel(Zoom);
        };
        column->addWidget(strength);

        auto* analyse = pages::wideButton(
            tr("重新分析"), IconRef { QStringLiteral("ed_auto") }, ActionButton::Soft, 38, m_theme, page);
        analyse->setObjectName(QStringLiteral("zoomAnalyse"));
        analyse->setEnabled(hasMouse);
        connect(analyse, &QToolButton::clicked, this, [this] {
            autoDetectZoom();
            rebuildPanel(Zoom);
        });
        auto* add = pages::wideButton(
            tr("添加一段"), IconRef { QStringLiteral("ed_plus") }, ActionButton::Soft, 38, m_theme, page);
        add->setObjectName(QStringLiteral("zoomAdd"));
        connect(add, &QToolButton::clicked, this, [this] {
            addZoomSegmentAt(m_playhead);
            rebuildPanel(Zoom);
        });
        column->addWidget(pages::buttonPair(analyse, add, page));

        const int selected = m_selectedSegment;
        if (selected >= 0 && selected < segmentCount) {
            const video::ZoomSegment& s = z.segments.at(selected);
            column->addWidget(makeSectionLabel(tr("选中的缩放段"), m_theme, page));
            auto* span = new QLabel(tr("%1 – %2（%3 秒）")
                                        .arg(timeText(s.startMs), timeText(s.endMs))
                                        .arg((s.endMs - s.startMs) / 1000.0, 0, 'f', 1),
                page);
            span->setObjectName(QStringLiteral("zoomSpan"));
            span->setProperty("role", QStringLiteral("body"));
            column->addWidget(span);
            const int level
                = int(std::lround(video::ZoomSegmentEditor::levelOf(s, m_videoSize.width()) * 100));
            column->addWidget(pages::sliderCard(
                { { tr("倍数"), 101, 400, level, QStringLiteral("%"),
                    [this, selected](int value, bool live) {
                        if (selected < 0 || selected >= m_effects.zoom.segments.size())
                            return;
                        pushUndo(QStringLiteral("zoom-level"));
                        video::ZoomSegment& seg = m_effects.zoom.segments[selected];
                        video::ZoomSegmentEditor::applyRect(seg, value / 100.0, seg.x + seg.width / 2,
                            seg.y + seg.height / 2, m_videoSize.width(), m_videoSize.height());
                        m_canvas->update();
                        if (!live)
                            effectsChanged(true);
                    } } },
                m_theme, page));
            column->addWidget(
                makeHintLabel(tr("在预览里拖动蓝色虚线框，可以调整放大的位置。"), m_theme, page));
            auto* centre = pages::wideButton(tr("居中"), IconRef {}, ActionButton::Soft, 36, m_theme, page);
            centre->setObjectName(QStringLiteral("zoomCentre"));
            connect(centre, &QToolButton::clicked, this, [this] { focusSelectedTo(false); });
            auto* remove = pages::wideButton(
                tr("删除"), IconRef { QStringLiteral("ed_trash") }, ActionButton::Soft, 36, m_theme, page);
            remove->setObjectName(QStringLiteral("zoomDelete"));
            connect(remove, &QToolButton::clicked, this, [this] { deleteSelectedSegment(); });
            column->addWidget(pages::buttonPair(centre, remove, page));
        } else if (segmentCount > 0) {
            column->addWidget(makeHintLabel(
                tr("共 %1 段。点时间轴上的紫色块可以单独调整。").arg(segmentCount), m_theme, page));
        }
    }

    auto [more, body] = collapsibleSection(
        tr("更多设置"), m_zoomMoreOpen, m_theme, page, [this](bool open) { m_zoomMoreOpen = open; });
    body->addWidget(pages::sliderCard(
        {
            { tr("聚焦时长"), 300, 3000, int(std::lround(z.focusMs)), QStringLiteral(" ms"),
                [this](int value, bool live) {
                    // Only the length of segments added later: nothing to
                    // render again.
                    m_effects.zoom.focusMs = value;
                    if (!live)
                        persistPrefs();
                } },
            { tr("平滑"), 0, 100, int(std::lround(z.smoothness * 100)), QStringLiteral("%"),
                [this](int value, bool live) {
                    m_effects.zoom.smoothness = value / 100.0;
                    if (!live) {
                        persistPrefs();
                        effectsChanged(true);
                    }
                } },
        },
        m_theme, more));
    auto* clear = pages::wideButton(
        tr("清除全部缩放段"), IconRef { QStringLiteral("ed_trash") }, ActionButton::Ghost, 36, m_theme, more);
    clear->setObjectName(QStringLiteral("zoomClear"));
    clear->setEnabled(segmentCount > 0);
    connect(clear, &QToolButton::clicked, this, [this] {
        pushUndo(QStringLiteral("zoom-clear"));
        m_effects.zoom.segments.clear();
        m_selectedSegment = -1;
        m_timeline->setSelectedSegment(-1);
        m_canvas->setEditingSegment(-1);
        effectsChanged(true);
        rebuildPanel(Zoom);
    });
    body->addWidget(clear);
    column->addWidget(more);
    column->addStretch(1);
    return page;
}

} // namespace kivrel::ui
