// Record mode of the capture overlay: the record panel stands in for the
// bars, follows the selection, and its start button asks the owner for a
// recording of the selected region.

#include "capture/overlay/CaptureOverlay.h"

#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/RecordPanel.h"
#include "capture/overlay/ToolbarWidget.h"

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

// The panel is placed as if it were this size, so that its place does not
// jump when its content changes size.
constexpr double kNominalWidth = 280;
constexpr double kNominalHeight = 273;
constexpr double kMargin = 8;

// Wider and taller than 10 px: smaller selections record the whole display.
bool recordable(const QRectF& r)
{
    return r.width() > 10 && r.height() > 10;
}

} // namespace

void CaptureOverlay::createRecordPanel()
{
    recordPanel = new RecordPanel(this);
    recordPanel->setTheme(theme);
    recordPanel->hide();
    connect(recordPanel, &RecordPanel::closeRequested, this, &CaptureOverlay::leaveRecordMode);
    connect(recordPanel, &RecordPanel::fullscreenToggled, this, &CaptureOverlay::onRecordFullscreenToggled);
    connect(recordPanel, &RecordPanel::prefsChanged, this,
        [this] { Q_EMIT recordPrefsChanged(recordPanel->prefs()); });
    connect(recordPanel, &RecordPanel::micToggleRequested, this, &CaptureOverlay::recordMicRequested);
    connect(recordPanel, &RecordPanel::cameraToggleRequested, this, &CaptureOverlay::recordCameraRequested);
    connect(recordPanel, &RecordPanel::startRequested, this, &CaptureOverlay::onRecordStart);
}

void CaptureOverlay::resetRecordMode()
{
    recordMode = false;
    recordFullscreen = false;
    selectionBeforeFullscreen = QRectF();
    recordPanel->hide();
    recordPanel->setPrefs(record::RecordPrefs {});
    recordPanel->setMicAvailable(false);
    recordPanel->setCameraAvailable(false);
    recordPanel->setFullscreen(false);
}

void CaptureOverlay::enterRecordMode()
{
    if (recordMode || pickMode)
        return;
    putToolAway();
    recordMode = true;
    recordFullscreen = false;
    recordPanel->setFullscreen(false);
    applyCursor(Qt::CrossCursor);
    layoutToolbars();
}

void CaptureOverlay::leaveRecordMode()
{
    if (!recordMode)
        return;
    recordMode = false;
    recordFullscreen = false;
    // The overlay's own keys work again.
    if (recordPanel->hasFocus())
        setFocus(Qt::OtherFocusReason);
    recordPanel->hide();
    syncToolbarState();
    layoutToolbars();
    update();
}

// The region is dropped: the full-display toggle goes off and the panel
// shows the whole display until the next region.
void CaptureOverlay::resetRecordRegion()
{
    recordFullscreen = false;
    selectionBeforeFullscreen = QRectF();
    recordPanel->setFullscreen(false);
    layoutRecordPanel();
}

void CaptureOverlay::hideRecordPanel()
{
    recordPanel->hide();
}

void CaptureOverlay::onRecordFullscreenToggled()
{
    if (!recordFullscreen) {
        selectionBeforeFullscreen = selection;
        recordFullscreen = true;
        setSelection(QRectF(0, 0, width(), height()));
    } else {
        recordFullscreen = false;
        if (selectionBeforeFullscreen.width() > 0 && selectionBeforeFullscreen.height() > 0)
            setSelection(selectionBeforeFullscreen);
    }
    recordPanel->setFullscreen(recordFullscreen);
    layoutToolbars();
}

void CaptureOverlay::onRecordStart(record::RecordKind kind, record::RecordMode mode)
{
    record::RecordRequest request;
    request.display = int(display.id);
    request.region = recordable(selection) ? globalSelectionRect() : display.geometry;
    request.kind = kind;
    request.mode = mode;
    request.prefs = recordPanel->prefs();
    Q_EMIT recordRequested(request);
}

// The record-mode case of layoutToolbars: the panel centred on the
// selection (or the display) and kept 8 px inside the overlay, showing the
// size that will be recorded in device pixels.
void CaptureOverlay::layoutRecordPanel()
{
    hideBars();
    const bool onSelection = recordable(selection);
    const QPointF c = onSelection ? selection.center() : QPointF(width() / 2.0, height() / 2.0);
    const double bx = std::clamp(
        c.x() - kNominalWidth / 2, kMargin, std::max(kMargin, width() - kNominalWidth - kMargin));
    const double by = std::clamp(
        c.y() - kNominalHeight / 2, kMargin, std::max(kMargin, height() - kNominalHeight - kMargin));
    const double ratio = frozen.devicePixelRatio() > 0 ? frozen.devicePixelRatio() : 1.0;
    const QSizeF recorded = onSelection ? selection.size() : QSizeF(size());
    recordPanel->setSizeText(QStringLiteral("%1 × %2")
                                 .arg(std::lround(recorded.width() * ratio))
                                 .arg(std::lround(recorded.height() * ratio)));
    recordPanel->adjustSize();
    const QSize panel = recordPanel->size();
    recordPanel->move(
        int(bx - (panel.width() - kNominalWidth) / 2), int(by - (panel.height() - kNominalHeight) / 2));
    recordPanel->show();
    recordPanel->raise();
    // The keyboard works the panel: Tab, the arrows, Return.
    if (!recordPanel->hasFocus())
        recordPanel->setFocus(Qt::OtherFocusReason);
    updateToolGuide();
    refresh();
}

} // namespace kivrel::ui
