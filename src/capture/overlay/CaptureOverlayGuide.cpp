// The once-per-user bubble that points at the tool bar's expand arrow, and
// the card in which the tool bar is configured without leaving the overlay.

#include "capture/overlay/CaptureOverlay.h"

#include "capture/overlay/ToolGuideBubble.h"
#include "capture/overlay/ToolbarConfigDialog.h"
#include "capture/overlay/ToolbarWidget.h"
#include "config/ToolbarLayout.h"

#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace kivrel::ui {

namespace {

constexpr int kBubbleMargin = 6;
// The bubble's body is centred on the arrow 158 px from its left edge when
// there is room.
constexpr int kBubbleAnchor = 158;

} // namespace

void CaptureOverlay::updateToolGuide()
{
    if (!guideBubble)
        return; // still being built
    QToolButton* arrow = toolbar->expandButton();
    if (config.toolGuideShown || !toolbar->isVisibleTo(this) || !toolbar->hasCollapsedTools()
        || toolbar->isExpanded() || longActive || isToolbarConfigOpen() || !arrow) {
        guideBubble->hide();
        return;
    }
    QStringList labels;
    for (const ToolbarToolEntry& entry : toolbar_layout::parse(config.toolbarConfig)) {
        if (!entry.visible)
            labels.append(ToolbarWidget::labelFor(entry.id));
    }
    guideBubble->setText(tr("%1 收在这里，点箭头展开，还可自行配置").arg(labels.join(tr("、"))));

    const QPoint p = arrow->mapTo(this, QPoint(0, 0));
    const int s = 2 * p.x() + arrow->width() - 1;
    const int cx = s / 2;
    const int w = width();
    const int h = height();
    int x = kBubbleMargin;
    if (s >= 328)
        x = std::min(cx - kBubbleAnchor, w < 273 ? kBubbleMargin : w - 266);
    const int bottom = toolbar->geometry().bottom() + 1;
    const int bubbleHeight = guideBubble->height();
    const bool below = bottom + bubbleHeight + kBubbleMargin <= h - kBubbleMargin;
    guideBubble->setPointer(cx - x, !below);
    int y = below ? bottom + kBubbleMargin : toolbar->y() - bubbleHeight - kBubbleMargin;
    y = std::max(4, y);
    guideBubble->move(x, y);
    guideBubble->show();
    guideBubble->raise();
}

void CaptureOverlay::dismissToolGuide()
{
    guideBubble->hide();
    if (config.toolGuideShown)
        return;
    config.toolGuideShown = true;
    Q_EMIT toolGuideDismissed();
}

void CaptureOverlay::openToolbarConfig()
{
    if (!toolbarConfigDialog) {
        toolbarConfigDialog = new ToolbarConfigDialog(this);
        connect(toolbarConfigDialog, &ToolbarConfigDialog::configChanged, this, [this](const QString& json) {
            config.toolbarConfig = json;
            applyToolbarConfig(json);
            layoutToolbars();
            // Laying the bars out raises them: the open card stays above the
            // bar it changes, which may reach under it on a low screen.
            toolbarConfigDialog->raise();
            update();
            Q_EMIT toolbarConfigChanged(json);
        });
        connect(toolbarConfigDialog, &ToolbarConfigDialog::closeRequested, this,
            &CaptureOverlay::closeToolbarConfig);
    }
    toolbarConfigDialog->setTheme(theme);
    toolbarConfigDialog->setGeometry(0, 0, width(), height());
    // The card stays in the work area: a dock or panel along an edge keeps
    // its place, as the card's cap and clamps follow.
    QRect workArea;
    if (const QScreen* s = screen())
        workArea = s->availableGeometry().translated(-mapToGlobal(QPoint(0, 0)));
    toolbarConfigDialog->setRoom(workArea);
    toolbarConfigDialog->setAnchor(toolbar->isVisibleTo(this) ? toolbar->geometry() : QRect());
    toolbarConfigDialog->setConfig(config.toolbarConfig);
    toolbarConfigDialog->beginSession(config.toolbarConfig);
    toolbarConfigDialog->show();
    toolbarConfigDialog->raise();
    toolbarConfigDialog->setFocus(Qt::OtherFocusReason);
    guideBubble->hide();
}

void CaptureOverlay::closeToolbarConfig()
{
    if (toolbarConfigDialog)
        toolbarConfigDialog->hide();
    setFocus(Qt::OtherFocusReason);
    update();
}

bool CaptureOverlay::isToolbarConfigOpen() const
{
    return toolbarConfigDialog && toolbarConfigDialog->isVisibleTo(this);
}

void CaptureOverlay::applyToolbarConfig(const QString& json)
{
    toolbar->setLayoutEntries(toolbar_layout::parse(json));
    if (toolbarConfigDialog)
        toolbarConfigDialog->setTheme(theme);
}

} // namespace kivrel::ui
