#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/OverlayGeometry.h"
#include "capture/overlay/RecordPanel.h"

#include "annotate/ExportService.h"
#include "annotate/RenderContext.h"
#include "annotate/SequenceShape.h"
#include "annotate/TextShape.h"
#include "config/KeyCombo.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/SelectionGeometry.h"
#include "capture/overlay/ToolbarWidget.h"
#include "ui/Clipboard.h"
#include "ui/Cursors.h"
#include "ui/OutlinedTextEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace kivrel::ui {

namespace {

constexpr double kGrabSlop = 15.0;

Qt::CursorShape zoneCursor(int zone)
{
    switch (zone) {
    case 0:
    case 7:
        return Qt::SizeFDiagCursor;
    case 1:
    case 6:
        return Qt::SizeVerCursor;
    case 2:
    case 5:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::SizeHorCursor;
    }
}

} // namespace

// --- pointer

void CaptureOverlay::mousePressEvent(QMouseEvent* event)
{
    CanvasBounds::s_rect = selection;
    setFocus(Qt::OtherFocusReason);
    if (longActive)
        return;
    const QPointF pos = event->position();
    if (event->button() == Qt::RightButton) {
        if (isEditingInPlace())
            finishEditing(false);
        else if (!hasArea(selection))
            Q_EMIT closeRequested();
        else
            resetSelection();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (ocrActive && hasArea(selection) && ocrPress(pos, event->modifiers()))
        return;
    // A press on the edited text's handles ends the edit with the text kept
    // selected, so the press can go on to move or resize it.
    bool onEditedText = false;
    if (editingText && editStamp == annotations.generation) {
        const QList<QPointF> handles = editingText->controlPoints();
        onEditedText = std::any_of(handles.begin(), handles.end(), [&](const QPointF& h) {
            return std::abs(h.x() - pos.x()) < kGrabSlop && std::abs(h.y() - pos.y()) < kGrabSlop;
        });
    }
    finishEditing(onEditedText);
    pressPos = pos;
    pressSelection = selection;
    auto startNewSelection = [this, pos] {
        resetSelection();
        dragMode = 1;
        selection = QRectF(pos, QSizeF(0, 0));
        hideBars();
        // In record mode the panel steps aside while the new region is drawn.
        hideRecordPanel();
        Q_EMIT selectionStarted();
    };
    if (!hasArea(selection)) {
        startNewSelection();
        refresh();
        return;
    }
    if (annotations.tool == ToolType::None) {
        const int zone = SelectionGeometry::interactionZone(pos.x(), pos.y(), selection);
        if (zone >= 0 && zone < SelectionGeometry::kHandleCount) {
            dragMode = 3;
            resizeZone = zone;
        } else if (zone == SelectionGeometry::kZoneInside) {
            dragMode = 2;
            applyCursor(Qt::ClosedHandCursor);
        } else {
            startNewSelection();
        }
    } else {
        const int zone = SelectionGeometry::annotationEdgeZone(pos.x(), pos.y(), selection);
        if (zone >= 0) {
            annotations.discardPendingShape();
            dragMode = 3;
            resizeZone = zone;
        } else if (selection.contains(pos) || annotations.canGrabAt(pos.x(), pos.y(), kGrabSlop)) {
            beginAnnotation(pos);
        }
    }
    refresh();
}

void CaptureOverlay::mouseMoveEvent(QMouseEvent* event)
{
    CanvasBounds::s_rect = selection;
    const QPointF pos = event->position();
    mousePos = pos;
    cursorInside = true;
    shiftDown = event->modifiers().testFlag(Qt::ShiftModifier);
    switch (dragMode) {
    case 0:
        if (ocrActive) {
            ocrMouseMove(pos);
            updateCursor(pos);
            break;
        }
        updateCursor(pos);
        if (hasArea(selection)) {
            annotations.setHoverShape(annotations.tool != ToolType::None
                    ? annotations.pickReeditableAt(pos.x(), pos.y())
                    : nullptr);
        }
        if (hasArea(selection) || annotations.tool != ToolType::None)
            clearAutoDetect();
        else
            updateAutoDetect(pos);
        break;
    case 1:
        selection = QRectF(pressPos, clampToWidget(pos)).normalized();
        break;
    case 2: {
        const QPointF d = pos - pressPos;
        QRectF r = SelectionGeometry::calculateMove(pressSelection, d.x(), d.y());
        const double x = std::max(0.0, std::min(r.x(), std::max(0.0, width() - r.width())));
        const double y = std::max(0.0, std::min(r.y(), std::max(0.0, height() - r.height())));
        r.moveTo(x, y);
        selection = r;
        break;
    }
    case 3: {
        const QPointF d = clampToWidget(pos) - pressPos;
        selection = SelectionGeometry::calculateResize(pressSelection, resizeZone, d.x(), d.y())
                        .normalized()
                        .intersected(QRectF(0, 0, width(), height()));
        break;
    }
    case 4:
        annotations.handleTouchMove(pressPos.x(), pressPos.y(), pos.x(), pos.y(), shiftDown);
        break;
    default:
        break;
    }
    refresh();
}

void CaptureOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    CanvasBounds::s_rect = selection;
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    if (ocrPressed) {
        ocrMouseRelease();
        updateCursor(pos);
        return;
    }
    if (dragMode == 2 || dragMode == 3) {
        dragMode = 0;
        resizeZone = -1;
        if (selection.width() < 1 || selection.height() < 1)
            selection = pressSelection;
        if (selection != pressSelection)
            selectionHistory.record(pressSelection, annotations);
        syncToolbarState();
        layoutToolbars();
    } else if (dragMode == 4) {
        finishAnnotation(pos);
    } else if (dragMode == 1) {
        if (selection.width() < 4 || selection.height() < 4) {
            selection = QRectF(0, 0, 0, 0);
            dragMode = 0;
            if (hasArea(hoverTarget)) {
                const QRectF target = hoverTarget;
                clearAutoDetect();
                Q_EMIT selectionStarted();
                setSelection(target);
                syncToolbarState();
            } else if (recordMode) {
                layoutToolbars(); // the panel is back, for the whole display
            }
        } else {
            dragMode = 0;
            if (pickMode) {
                Q_EMIT regionRectPicked(globalSelectionRect());
                Q_EMIT regionPicked(ExportService::renderSelection(frozen, selection, nullptr));
            } else {
                layoutToolbars();
                syncToolbarState();
                maybeAutoLong();
                maybeAutoOcr();
            }
        }
    }
    updateCursor(pos);
    refresh();
}

void CaptureOverlay::leaveEvent(QEvent* event)
{
    cursorInside = false;
    clearAutoDetect();
    annotations.setHoverShape(nullptr);
    refresh();
    QWidget::leaveEvent(event);
}

bool CaptureOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor && event->type() == QEvent::KeyPress)
        return editorKey(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::Enter && (watched == toolbar || watched == attributeBar) && cursorInside) {
        // The loupe and the hover marks follow the canvas only.
        cursorInside = false;
        clearAutoDetect();
        annotations.setHoverShape(nullptr);
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

void CaptureOverlay::beginAnnotation(const QPointF& pos)
{
    ensureSnapLines();
    dragMode = 4;
    shapesAtPress = qsizetype(annotations.shapes.size());
    annotations.handleTouchStart(pos.x(), pos.y(), kGrabSlop);
}

void CaptureOverlay::finishAnnotation(const QPointF& pos)
{
    BaseShape* shape = annotations.handleTouchEnd();
    dragMode = 0;
    const double moved = std::hypot(pos.x() - pressPos.x(), pos.y() - pressPos.y());
    if (BaseShape* activated = annotations.consumeActivatedShape())
        annotations.setTool(activated->type);
    // A new text, or a click on an existing one, is typed in place.
    if (auto* text = dynamic_cast<TextShape*>(shape);
        text && (qsizetype(annotations.shapes.size()) > shapesAtPress || moved < 4))
        startEditing(text);
    annotations.consumeSequenceRemoved();
    requestSmartEraseUpdate();
    syncToolbarState();
    layoutToolbars();
    refresh();
}

void CaptureOverlay::deleteActiveShape()
{
    if (!annotations.activeShape)
        return;
    finishEditing(false);
    annotations.removeShape(annotations.activeShape);
    requestSmartEraseUpdate();
    syncToolbarState();
    refresh();
}

// --- wheel and pinch

void CaptureOverlay::wheelEvent(QWheelEvent* event)
{
    CanvasBounds::s_rect = selection;
    event->accept();
    if (longActive)
        return;
    if (event->phase() == Qt::ScrollBegin) {
        sizeWheelSteps = {};
        wheelSteps = {};
    }
    const ToolType tool = annotations.tool;
    if (event->modifiers().testFlag(Qt::ShiftModifier) && hasArea(selection)
        && (tool == ToolType::Watermark || tool == ToolType::Magnifier)) {
        const int n = sizeWheelSteps.add(input::zoomNotchesAnyAxisOf(*event));
        if (n == 0)
            return;
        if (tool == ToolType::Magnifier)
            annotations.setThickness(std::clamp(std::round(annotations.thickness) + n, 1.0, 50.0));
        else
            annotations.setWatermarkSize(
                std::clamp(std::round(annotations.watermarkSize) + 2 * n, 10.0, 100.0), true);
        if (cursorInside)
            updateCursor(mousePos);
        refresh();
        return;
    }
    const double notches = input::zoomNotchesOf(*event);
    if (hasArea(selection) || tool != ToolType::None)
        applyWheelNotches(notches);
    else if (event->pixelDelta().isNull() && event->phase() == Qt::NoScrollPhase)
        applyAutoDetectWheel(notches); // a mouse wheel: steps once it rests
    else
        stepAutoDetectLevels(wheelSteps.add(notches));
}

void CaptureOverlay::applyWheelNotches(double notches)
{
    const int n = wheelSteps.add(notches);
    if (n != 0)
        adjustByWheelSteps(n);
}

void CaptureOverlay::adjustByWheelSteps(int n)
{
    switch (annotations.tool) {
    case ToolType::Rect:
    case ToolType::Circle:
    case ToolType::Line:
    case ToolType::Arrow:
    case ToolType::Pen:
        annotations.setThickness(std::clamp(annotations.baseThickness + n, 1.0, 30.0));
        break;
    case ToolType::Marker:
        if (annotations.markerStyle != MarkerStyle::Freehand)
            return;
        annotations.setThickness(std::clamp(annotations.baseThickness + n, 1.0, 30.0));
        break;
    case ToolType::Sequence:
        annotations.setFontSize(std::clamp(annotations.baseFontSize + 2 * n, 8.0, 96.0));
        break;
    case ToolType::Mosaic:
    case ToolType::MosaicPen:
        if (annotations.mosaicMode == MosaicMode::Blur)
            annotations.setBlurIntensity(std::clamp(annotations.blurIntensity + n, 1.0, 20.0));
        else
            annotations.setMosaicIntensity(std::clamp(annotations.mosaicIntensity + n, 5.0, 40.0));
        break;
    case ToolType::Watermark: {
        const double percent = std::clamp(std::round(annotations.watermarkOpacity * 100) + 5 * n, 5.0, 100.0);
        annotations.setWatermarkOpacity(percent / 100, true);
        break;
    }
    case ToolType::Magnifier:
        annotations.setMagnifierZoom(
            std::round(std::clamp(annotations.magnifierZoom + 0.2 * n, 1.2, 8.0) * 10) / 10);
        break;
    case ToolType::Text:
        annotations.setFontSize(std::clamp(annotations.baseFontSize + 2 * n, 12.0, 96.0));
        break;
    default:
        return;
    }
    keepToolStyle();
    syncBarsAfterInput();
    if (isEditingInPlace())
        positionEditor();
    if (cursorInside && hasArea(selection))
        updateCursor(mousePos);
    refresh();
}

// The bars follow the new values once the input that arrived together has
// been handled: a turn of the wheel comes as several notches, and the
// attribute bar, rebuilt from the values, is rebuilt once for all of them.
void CaptureOverlay::syncBarsAfterInput()
{
    if (barsSyncPending)
        return;
    barsSyncPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            barsSyncPending = false;
            syncToolbarState();
            layoutToolbars();
        },
        Qt::QueuedConnection);
}

bool CaptureOverlay::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress && recordMode && recordPanel->isVisible()) {
        // Tab would walk the overlay's hidden bars: it walks the panel.
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && recordPanel->handleKey(key)) {
            recordPanel->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (e->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(e);
        if (gesture->gestureType() == Qt::BeginNativeGesture
            || gesture->gestureType() == Qt::EndNativeGesture) {
            wheelSteps.remainder = 0;
        } else if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            e->accept();
            if (hasArea(selection) || annotations.tool != ToolType::None)
                applyWheelNotches(input::notchesOf(*gesture));
            else
                stepAutoDetectLevels(wheelSteps.add(input::notchesOf(*gesture) * 0.25));
            return true;
        }
    }
    return QWidget::event(e);
}

// --- keyboard

void CaptureOverlay::keyPressEvent(QKeyEvent* event)
{
    CanvasBounds::s_rect = selection;
    if (longActive) {
        handleLongKey(event);
        return;
    }
    if (ocrActive && handleOcrKey(event))
        return;
    if (event->key() == Qt::Key_Escape) {
        if (recordMode)
            leaveRecordMode();
        else
            Q_EMIT closeRequested();
        return;
    }
    if (recordMode) {
        // A click on the overlay took the focus from the panel.
        if (recordPanel->isVisible() && recordPanel->handleKey(event))
            recordPanel->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (handleBuiltinShortcut(event))
        return;
    const int key = KeyCombo::normalizeKey(event->key(), int(event->nativeVirtualKey()));
    const bool noModifier = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        deleteActiveShape();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emitCopy();
        return;
    case Qt::Key_Shift:
        if (!hasArea(selection) || annotations.tool == ToolType::None) {
            colorFormat = colorFormat == QLatin1String("hex") ? QStringLiteral("rgb") : QStringLiteral("hex");
            // Only the loupe's colour card shows the format, and its slot is
            // repainted with every refresh.
            refresh();
        }
        return;
    case Qt::Key_Space:
        if (!hasArea(selection) && annotations.tool == ToolType::None) {
            jumpToWindowLevel();
            return;
        }
        break;
    case Qt::Key_A:
        if (noModifier) {
            if (SequenceShape* marker = annotations.selectedSequence()) {
                startEditingSequence(marker);
                return;
            }
        }
        break;
    case Qt::Key_C:
        if (noModifier && cursorInside && annotations.tool == ToolType::None) {
            copyColorUnderCursor();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void CaptureOverlay::copyColorUnderCursor()
{
    const QString text = colorText(frozenPixelAt(mousePos));
    setClipboardText(text);
    Q_EMIT colorCopied(text);
}

bool CaptureOverlay::firesFor(const HotkeyConfig& hotkey, const KeyCombo& pressed)
{
    return hotkey.enabled && !hotkey.combo.isEmpty() && hotkey.combo.matchesInApp(pressed);
}

bool CaptureOverlay::handleBuiltinShortcut(QKeyEvent* event)
{
    const KeyCombo combo
        = KeyCombo::fromKeyEvent(event->key(), event->modifiers(), int(event->nativeVirtualKey()));
    if (combo.isEmpty())
        return false;
    const SettingsConfig::BuiltinHotkeys& keys = config.builtin;
    const std::pair<const HotkeyConfig*, std::function<void()>> actions[] = {
        { &keys.selectFullScreen,
            [this] {
                setSelection(QRectF(0, 0, width(), height()));
                Q_EMIT selectionStarted();
                syncToolbarState();
            } },
        { &keys.copySelection, [this] { emitCopy(); } },
        { &keys.saveScreenshot, [this] { emitSave(); } },
        { &keys.pin, [this] { emitPin(); } },
        { &keys.prevHistory, [this] { Q_EMIT historyNavigate(-1); } },
        { &keys.nextHistory, [this] { Q_EMIT historyNavigate(1); } },
    };
    for (const auto& [hotkey, action] : actions) {
        if (firesFor(*hotkey, combo)) {
            action();
            return true;
        }
    }
    // Either command modifier (Ctrl or Super) with Z undoes; with Shift, or
    // with Y, it redoes.
    const bool command = combo.ctrl || combo.meta;
    if (command && !combo.alt && combo.key == Qt::Key_Z) {
        applyUndoRedo(!combo.shift);
        return true;
    }
    if (command && !combo.alt && !combo.shift && combo.key == Qt::Key_Y) {
        applyUndoRedo(false);
        return true;
    }
    return false;
}

// --- cursors

void CaptureOverlay::updateCursor(const QPointF& p)
{
    if (!hasArea(selection)) {
        applyCursor(Qt::CrossCursor);
        return;
    }
    const ToolType tool = annotations.tool;
    if (ocrActive) {
        const int zone = SelectionGeometry::interactionZone(p.x(), p.y(), selection);
        applyCursor(zone >= 0 && zone < SelectionGeometry::kHandleCount ? zoneCursor(zone) : ocrCursorAt(p));
        return;
    }
    if (tool != ToolType::None) {
        const int zone = SelectionGeometry::annotationEdgeZone(p.x(), p.y(), selection);
        if (zone >= 0 && zone < SelectionGeometry::kHandleCount) {
            applyCursor(zoneCursor(zone));
            return;
        }
        if (!selection.contains(p)) {
            applyCursor(Qt::ArrowCursor);
            return;
        }
    } else {
        const int zone = SelectionGeometry::interactionZone(p.x(), p.y(), selection);
        if (zone >= 0 && zone < SelectionGeometry::kHandleCount) {
            applyCursor(zoneCursor(zone));
            return;
        }
        if (zone == SelectionGeometry::kZoneInside) {
            applyCursor(Qt::SizeAllCursor);
            return;
        }
    }
    const BaseShape* active = annotations.activeShape;
    if (active && active->selected) {
        const Qt::CursorShape handle = handleCursorAt(active, p, kGrabSlop);
        if (handle != Qt::ArrowCursor) {
            applyCursor(handle);
            return;
        }
        if (active->isHit(p.x(), p.y())) {
            applyCursor(Qt::SizeAllCursor);
            return;
        }
    }
    applyCursor(tool == ToolType::Text ? Qt::IBeamCursor : Qt::CrossCursor);
}

void CaptureOverlay::applyCursor(Qt::CursorShape shape)
{
    cursorShape = shape;
    if (shape == Qt::CrossCursor && usesBrushCursor())
        setCursor(brushCursorForTool());
    else
        setCursor(platformCursor(shape));
}

bool CaptureOverlay::usesBrushCursor() const
{
    switch (annotations.tool) {
    case ToolType::Rect:
    case ToolType::Circle:
    case ToolType::Line:
    case ToolType::Arrow:
    case ToolType::Pen:
    case ToolType::Magnifier:
        return true;
    case ToolType::Marker:
        return annotations.markerStyle == MarkerStyle::Freehand;
    default:
        return false;
    }
}

QCursor CaptureOverlay::brushCursorForTool()
{
    const double diameter = annotations.thickness;
    const QColor colour = QColor::fromString(annotations.color);
    const double fill = annotations.tool == ToolType::Marker ? 0.25 : 0.4;
    const double scale = devicePixelRatioF();
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(diameter, 0, 'g', -1)
                            .arg(colour.name())
                            .arg(fill, 0, 'g', -1)
                            .arg(scale, 0, 'g', -1);
    if (key != brushCursorKey) {
        brushCursorCache = brushCursor(diameter, colour, fill, scale);
        brushCursorKey = key;
    }
    return brushCursorCache;
}

} // namespace kivrel::ui
