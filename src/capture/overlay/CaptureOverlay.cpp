#include "capture/overlay/CaptureOverlay.h"

#include "annotate/ExportService.h"
#include "annotate/RenderContext.h"
#include "config/ToolbarLayout.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/BarPlacement.h"
#include "capture/overlay/ElementProbe.h"
#include "capture/overlay/LongCaptureToolbar.h"
#include "capture/overlay/OcrPanel.h"
#include "capture/overlay/RecordPanel.h"
#include "capture/overlay/ToolbarConfigDialog.h"
#include "capture/overlay/ToolbarWidget.h"

#include <QBackingStore>
#include <QKeySequence>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <cmath>

namespace kivrel::ui {

QImage sampleFrozenSquare(const QImage& frozen, const QPointF& p, int size)
{
    const double r = frozen.devicePixelRatio() > 0 ? frozen.devicePixelRatio() : 1.0;
    const double fx = std::floor(p.x() * r), fy = std::floor(p.y() * r);
    if (fx < 0 || fy < 0 || fx >= frozen.width() || fy >= frozen.height())
        return {};
    const int px = int(fx), py = int(fy);
    return frozen.copy(px - size / 2, py - size / 2, size, size).convertToFormat(QImage::Format_RGB32);
}

CaptureOverlay::CaptureOverlay(
    const platform::CapturedDisplay& source, const SettingsConfig& settings, QWidget* parent)
    : QWidget(parent)
    , config(settings)
{
    // Painted opaque from the frozen image on every pixel: no compositor and
    // no translucent visual are needed.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    // A wheel turn changes a tool's width once a notch: the settings file is
    // written once it rests.
    toolStyleTimer = new QTimer(this);
    toolStyleTimer->setInterval(500);
    toolStyleTimer->setSingleShot(true);
    connect(toolStyleTimer, &QTimer::timeout, this, [this] { toolStyles.save(); });
    // The overlay and its bars look the same active or not; with a palette
    // that differs, the activation right after the first paint would repaint
    // the whole window a second time.
    QPalette samePalette = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        samePalette.setBrush(QPalette::Inactive, r, samePalette.brush(QPalette::Active, r));
    }
    setPalette(samePalette);
    takeDisplay(source);

    colorFormat = config.colorFormat;
    annotations.markerSnapText = config.markerSnapText;
    theme = Theme::fromMode(config.theme);

    toolbar = new ToolbarWidget(this);
    toolbar->setTheme(theme);
    createAttributeBar();
    createOcrPanel();
    toolbar->setShowText(config.showToolbarText);
    toolbar->setLayoutEntries(toolbar_layout::parse(config.toolbarConfig));
    toolbar->hide();
    connect(toolbar, &ToolbarWidget::dragRequested, this, [this](QPoint topLeft) {
        toolbarDragged = true;
        toolbarPos = topLeft;
        layoutToolbars();
    });
    connect(toolbar, &ToolbarWidget::toolSelected, this, &CaptureOverlay::onToolSelected);
    connect(toolbar, &ToolbarWidget::actionTriggered, this, &CaptureOverlay::onAction);
    connect(toolbar, &ToolbarWidget::layoutChanged, this, [this] {
        if (toolbar->isExpanded())
            dismissToolGuide();
        layoutToolbars();
    });
    connect(toolbar, &ToolbarWidget::configRequested, this, [this] {
        dismissToolGuide();
        openToolbarConfig();
    });
    // Features whose modes are not part of the overlay yet: their buttons
    // stay visible but can end nothing.
    toolbar->setUnavailable(ToolType::Cloud, tr("此功能尚未开放"));
    showToolbarShortcuts();
    syncToolbarState(); // nothing to undo or redo yet
    // The bars are children: the pointer on them has not left the overlay
    // as Qt counts it, yet the canvas under them is not being pointed at.
    toolbar->installEventFilter(this);
    attributeBar->installEventFilter(this);

    createRecordPanel();
    createLongToolbar();
    createSmartEraseTimer();

    hoverTimer = new QTimer(this);
    hoverTimer->setInterval(16);
    hoverTimer->setTimerType(Qt::PreciseTimer);
    connect(hoverTimer, &QTimer::timeout, this, &CaptureOverlay::stepHoverAnimation);
    wheelTimer = new QTimer(this);
    wheelTimer->setInterval(100);
    wheelTimer->setSingleShot(true);
    connect(wheelTimer, &QTimer::timeout, this, &CaptureOverlay::onAutoDetectWheelTimeout);
    hintTimer = new QTimer(this);
    hintTimer->setInterval(2000);
    hintTimer->setSingleShot(true);
    connect(hintTimer, &QTimer::timeout, this, [this] {
        hint.clear();
        refresh();
    });
    createEditor();
}

void CaptureOverlay::takeDisplay(const platform::CapturedDisplay& source)
{
    display.id = source.displayId;
    display.name = source.name;
    display.geometry = source.geometry;
    display.devicePixelRatio = source.devicePixelRatio;
    display.primary = source.primary;
    frozen = source.image;
    recordFit = 1.0;
    if (!frozen.isNull() && source.devicePixelRatio > 0)
        frozen.setDevicePixelRatio(source.devicePixelRatio);
    mosaic = MosaicSource(frozen);
    erase = erase::EraseSource();
    setGeometry(display.geometry);
    rebuildDimmed();
}

// Everything a screenshot leaves behind goes back to how the constructor
// sets it; the native window, its pixel buffer and the child widgets stay.
void CaptureOverlay::startOver()
{
    hintTimer->stop();
    hoverTimer->stop();
    finishEditing(false);
    resetOcrState();
    ocrLastPos = QPointF();
    autoLong = false;
    autoOcr = false;
    clickThroughHook = {};
    keepToolStyle();
    storeToolStyles();
    std::destroy_at(&annotations);
    std::construct_at(&annotations);
    // Another capture may have changed them meanwhile.
    toolStyles = ToolStyles::load();
    resetSmartEraseAndSnap();
    paintedSlots = DamageSlots {};
    paintedSlotsValid = false;
    resetLongMode();
    resetRecordMode();
    if (toolbarConfigDialog)
        toolbarConfigDialog->hide();
    hint.clear();
    cursorShape = Qt::CrossCursor;
    setCursor(Qt::CrossCursor);
    hoverTarget = QRectF();
    hoverRect = QRectF();
    hoverAnimated = true;
    windows.clear();
    if (probe)
        disconnect(probe.data(), nullptr, this, nullptr);
    probe = nullptr;
    elementsAvailable = false;
    boundaryDetector = detect::BoundaryDetector();
    imageLevels.clear();
    windowLevel.reset();
    probePid = 0;
    probePoint = QPointF();
    autoDetectPos = QPointF();
    elementLevels.clear();
    lastProbeRequestPoint = QPointF(-1e9, -1e9);
    probePending = false;
    probeClock.invalidate();
    detectLevels.clear();
    wheelAccum = 0;
    wheelTimer->stop();
    selection = QRectF();
    dragMode = 0;
    pressPos = QPointF();
    pressSelection = QRectF();
    resizeZone = -1;
    mousePos = QPointF();
    cursorInside = false;
    shiftDown = false;
    sizeWheelSteps = {};
    wheelSteps = {};
    shapesAtPress = 0;
    hideBars();
    attributeBar->setTool(ToolType::None);
    toolbar->setExpanded(false);
    toolbarDragged = false;
    toolbarPos = QPoint();
    ocrActive = false;
    pickMode = false;
}

void CaptureOverlay::reuse(const platform::CapturedDisplay& source, const SettingsConfig& settings)
{
    prepareFor(settings);
    takePicture(source);
}

void CaptureOverlay::prepareFor(const SettingsConfig& settings)
{
    if (isVisible())
        park();
    startOver();
    applyConfig(settings);
    syncToolbarState();
}

// Nothing of the settings, the bars or the tool state depends on the
// picture: only the picture and what is derived from it change here.
void CaptureOverlay::takePicture(const platform::CapturedDisplay& source)
{
    takeDisplay(source);
}

void CaptureOverlay::park()
{
    if (QWindow* window = windowHandle()) {
        window->setKeyboardGrabEnabled(false);
        window->setMouseGrabEnabled(false);
    }
    hide();
    startOver();
    frozen = QImage();
    mosaic = MosaicSource(QImage());
    erase = erase::EraseSource();
    rebuildDimmed();
}

std::span<uchar> CaptureOverlay::prepareWindow()
{
    if (isVisible())
        return {};
    winId();
    // The window takes its cursor now: the first cursor of a shape is read
    // from the cursor theme's files (several milliseconds), which would
    // otherwise fall on the first show.
    setCursor(cursor());
    QBackingStore* store = backingStore();
    if (!store)
        return {};
    if (store->size() != size())
        store->resize(size());
    // The buffer is made on the first paint's begin; nothing is painted.
    const QRegion all(QRect(QPoint(0, 0), size()));
    store->beginPaint(all);
    std::span<uchar> bytes;
    if (QPaintDevice* device = store->paintDevice(); device && device->devType() == QInternal::Image) {
        // The window's own buffer: constBits() takes no copy of it.
        const auto* image = static_cast<const QImage*>(device);
        bytes = { const_cast<uchar*>(image->constBits()), size_t(image->sizeInBytes()) };
    }
    store->endPaint();
    return bytes;
}

void CaptureOverlay::setPickMode(bool on)
{
    pickMode = on;
    if (on) {
        hideBars();
        layoutToolbars();
    }
}

void CaptureOverlay::setRecordPrefs(const record::RecordPrefs& prefs)
{
    recordPanel->setPrefs(prefs);
}

record::RecordPrefs CaptureOverlay::recordPrefs() const
{
    return recordPanel->prefs();
}

void CaptureOverlay::setRecordMicAvailable(bool available)
{
    recordPanel->setMicAvailable(available);
}

void CaptureOverlay::setRecordCameraAvailable(bool available)
{
    recordPanel->setCameraAvailable(available);
}

void CaptureOverlay::applyConfig(const SettingsConfig& settings)
{
    config = settings;
    colorFormat = config.colorFormat;
    annotations.markerSnapText = config.markerSnapText;
    theme = Theme::fromMode(config.theme);
    toolbar->setTheme(theme);
    attributeBar->setTheme(theme);
    toolbar->setShowText(config.showToolbarText);
    showToolbarShortcuts();
    recordPanel->setTheme(theme);
    longToolbar->setTheme(theme);
    longToolbar->setShowText(config.showToolbarText);
    ocrPanel->setTheme(theme);
    applyToolbarConfig(config.toolbarConfig);
    layoutToolbars();
    update();
}

void CaptureOverlay::setTheme(const Theme& next)
{
    theme = next;
    toolbar->setTheme(theme);
    attributeBar->setTheme(theme);
    recordPanel->setTheme(theme);
    longToolbar->setTheme(theme);
    ocrPanel->setTheme(theme);
    layoutToolbars();
    // The bars and panels repaint themselves; of the overlay's own paint
    // only the text marks inside the selection take theme colours, so the
    // frozen screen around it is not painted again.
    update(selection.toAlignedRect().adjusted(-2, -2, 2, 2));
}

QRectF CaptureOverlay::normalizedClamped(const QRectF& r) const
{
    return r.normalized().intersected(QRectF(0, 0, width(), height()));
}

QPointF CaptureOverlay::clampToWidget(const QPointF& p) const
{
    return { std::clamp(p.x(), 0.0, double(width())), std::clamp(p.y(), 0.0, double(height())) };
}

void CaptureOverlay::setSelection(const QRectF& r)
{
    clearAutoDetect();
    longResult = QImage();
    selection = normalizedClamped(r);
    dragMode = 0;
    layoutToolbars();
    refresh();
    maybeAutoLong();
    maybeAutoOcr();
}

// A session in record mode stays in it: the record panel goes back to the
// whole display and follows the next region drawn.
void CaptureOverlay::resetSelection()
{
    finishEditing(false);
    exitOcr();
    toolbarDragged = false;
    longResult = QImage();
    selection = QRectF(0, 0, 0, 0);
    dragMode = 0;
    selectionHistory.clear();
    annotations.loadFromJson(QStringLiteral("[]"), QStringLiteral("{}"), {}, 0);
    annotations.setTool(ToolType::None);
    syncEraseRegions();
    hideBars();
    syncToolbarState();
    if (recordMode)
        resetRecordRegion();
    refresh();
}

QRect CaptureOverlay::globalSelectionRect() const
{
    return QRectF(selection.topLeft() + QPointF(display.geometry.topLeft()), selection.size())
        .toAlignedRect();
}

namespace {

// An annotation document with every coordinate and size multiplied by
// `factor`; the text as it was when it cannot be read.
QString scaledAnnotations(const QString& json, double factor)
{
    if (factor == 1.0)
        return json;
    AnnotationManager document;
    if (!document.rebuildFrom(json))
        return json;
    document.scaleAllGeometry(factor);
    return document.serializeAnnotations();
}

QStringList scaledAnnotations(const QStringList& snapshots, double factor)
{
    QStringList out;
    out.reserve(snapshots.size());
    for (const QString& json : snapshots)
        out.append(scaledAnnotations(json, factor));
    return out;
}

} // namespace

// The state in the coordinates of its image: a record shrunk to fit this
// display comes back at its own size.
CaptureOverlay::HistoryState CaptureOverlay::captureState() const
{
    HistoryState state;
    state.image = frozen;
    state.selection = selection;
    state.annotations = annotations.serializeAnnotations();
    state.seqCounter = annotations.serializeSeqCounter();
    state.history = annotations.history;
    state.historyIndex = annotations.historyIndex;
    state.windows = windows;
    if (recordFit != 1.0) {
        state.image.setDevicePixelRatio(frozen.devicePixelRatio() / recordFit);
        state.selection = QRectF(selection.topLeft() * recordFit, selection.size() * recordFit);
        state.annotations = scaledAnnotations(state.annotations, recordFit);
        state.history = scaledAnnotations(state.history, recordFit);
    }
    return state;
}

void CaptureOverlay::restoreState(HistoryState state)
{
    if (state.image.isNull())
        return;
    finishEditing(false);
    // Lines recognised on the image shown so far never stay over another.
    resetOcrState();
    clearAutoDetect();
    longResult = QImage();
    // An image taken on a larger display is shown whole: its pixels stay as
    // they are and count as more of them per overlay pixel, so outputs keep
    // the image's own resolution while the selection and the shapes shrink
    // with the view. The image is taken over, not shared: a shared one would
    // be copied whole when its pixel ratio changes below.
    frozen = std::move(state.image);
    resetSmartEraseAndSnap();
    const QSizeF logical = frozen.deviceIndependentSize();
    const QSizeF screen = display.geometry.size();
    recordFit = 1.0;
    if (!screen.isEmpty())
        recordFit = std::max({ 1.0, logical.width() / screen.width(), logical.height() / screen.height() });
    if (recordFit != 1.0)
        frozen.setDevicePixelRatio(frozen.devicePixelRatio() * recordFit);
    const double shrink = 1.0 / recordFit;
    rebuildDimmed();
    mosaic = MosaicSource(frozen);
    erase = erase::EraseSource();
    windows = state.windows;
    selectionHistory.clear();
    annotations.loadFromJson(scaledAnnotations(state.annotations, shrink), state.seqCounter,
        scaledAnnotations(state.history, shrink), state.historyIndex);
    annotations.setTool(ToolType::None);
    annotations.clearSelection();
    dragMode = 0;
    const QRectF shown(state.selection.topLeft() * shrink, state.selection.size() * shrink);
    selection = (shown.width() > 0 && shown.height() > 0) ? normalizedClamped(shown) : QRectF(0, 0, 0, 0);
    requestSmartEraseUpdate();
    syncToolbarState();
    layoutToolbars();
    update();
}

// The output: a finished scrolling capture's stitched image, else the
// selection cut from the frozen image with every annotation painted on. The
// shapes are drawn from a copy of the document, so selection handles, hover
// glows and the user's selected shape stay out of the output and untouched.
QImage CaptureOverlay::exportImage() const
{
    if (!longResult.isNull())
        return longResult.copy();
    if (selection.width() <= 0 || selection.height() <= 0)
        return {};
    AnnotationManager document;
    document.rebuildFrom(annotations.serializeAnnotations());
    // The erased image on screen is reused when it was made for exactly
    // these boxes; the output then needs no inpainting of its own.
    return ExportService::renderSelection(frozen, selection, &document, &erase);
}

void CaptureOverlay::setTool(ToolType tool)
{
    switchTool(tool, ToolChange::FromCode);
}

void CaptureOverlay::onToolSelected(ToolType tool)
{
    switchTool(tool, ToolChange::FromToolbar);
}

void CaptureOverlay::onToolVariant(ToolType tool)
{
    switchTool(tool, ToolChange::Variant);
}

// The three ways to change the tool end the same editing and modes; code
// also drops the auto-detect highlight, a click on the tool bar also puts
// the cursor of the new tool under the pointer.
void CaptureOverlay::switchTool(ToolType tool, ToolChange how)
{
    finishEditing(false);
    exitOcr();
    if (how == ToolChange::FromCode)
        clearAutoDetect();
    keepToolStyle();
    annotations.setTool(tool);
    annotations.clearSelection();
    // A tool starts with what it was last used with; a shape's variants
    // (rectangle and ellipse, arrow and line) share theirs.
    toolStyles.startTool(annotations, tool);
    syncToolbarState();
    layoutToolbars();
    if (how == ToolChange::FromToolbar)
        updateCursor(mousePos);
    ensureSnapLines();
    refresh();
}

void CaptureOverlay::keepToolStyle()
{
    if (toolStyles.remember(annotations.tool, ToolStyles::currentOf(annotations)))
        toolStyleTimer->start();
}

void CaptureOverlay::storeToolStyles()
{
    if (!toolStyleTimer->isActive())
        return;
    toolStyleTimer->stop();
    toolStyles.save();
}

void CaptureOverlay::syncToolbarState()
{
    toolbar->setCurrentTool(annotations.tool);
    toolbar->setUndoRedoEnabled(annotations.historyIndex >= 1 || selectionHistory.canUndo(),
        annotations.history.size() > annotations.historyIndex + 1 || selectionHistory.canRedo(annotations));
    attributeBar->setTool(annotations.tool);
    // The attribute bar shows with its controls; it belongs beside a shown tool bar only.
    if (!toolbar->isVisibleTo(this))
        attributeBar->hide();
}

// Shows, hides and places the bars; called after every change of the
// selection, the tool, a mode or a bar's content.
void CaptureOverlay::layoutToolbars()
{
    if (recordMode) {
        // The record panel takes the bars' place.
        layoutRecordPanel();
        return;
    }
    const bool show
        = selection.width() > 0 && selection.height() > 0 && dragMode != 1 && !pickMode && !longActive;
    if (!show) {
        hideBars();
        updateToolGuide();
        refresh();
        return;
    }
    toolbar->show();
    toolbar->adjustSize();
    // Only the annotation tools (rect to text) have options to show.
    const int toolValue = int(annotations.tool);
    const bool withTool = toolValue >= int(ToolType::Rect) && toolValue <= int(ToolType::Text);
    if (withTool) {
        attributeBar->adjustSize();
        attributeBar->show();
    } else {
        attributeBar->hide();
    }

    BarPlacementInput in;
    in.selection = selection;
    in.area = size();
    in.toolbar = toolbar->size();
    in.sideWidth = toolbar->collapsedWidth();
    in.attributeBar = withTool;
    in.attributeBarSize = attributeBar->size();
    in.dragged = toolbarDragged;
    in.dragPos = toolbarPos;
    const BarPlacement place = placeCaptureBars(in);
    if (toolbarDragged)
        toolbarPos = place.toolbar;
    toolbar->move(place.toolbar);
    toolbar->raise();
    if (in.attributeBar) {
        attributeBar->move(place.attributeBar);
        attributeBar->raise();
    }
    layoutOcrPanel();
    updateToolGuide();
    refresh();
}

void CaptureOverlay::hideBars()
{
    toolbar->hide();
    attributeBar->hide();
}

// The attribute bar edits the options of the current tool on the overlay's
// annotation manager; it sits under the tool bar and hides with it.
void CaptureOverlay::createAttributeBar()
{
    attributeBar = new AttributeBar(&annotations, this, 0);
    attributeBar->setTheme(theme);
    attributeBar->setColorBoardNeighbour(toolbar);
    attributeBar->eyedropperSampler
        = [this](const QPointF& p, int size) { return sampleFrozenSquare(frozen, p, size); };
    attributeBar->hide();
    connect(attributeBar, &AttributeBar::toolVariantChanged, this, &CaptureOverlay::onToolVariant);
    connect(attributeBar, &AttributeBar::previewChanged, this, [this] {
        if (isEditingInPlace())
            positionEditor();
        refresh();
        if (cursorInside && selection.width() > 0 && selection.height() > 0)
            updateCursor(mousePos);
    });
    connect(attributeBar, &AttributeBar::attributesChanged, this, &CaptureOverlay::onAttributesChanged);
}

// A committed option change: the bars show the new state, smart erase and
// the marker-snap setting follow, and the whole overlay repaints.
void CaptureOverlay::onAttributesChanged()
{
    keepToolStyle();
    syncToolbarState();
    layoutToolbars();
    requestSmartEraseUpdate();
    onAttributesChangedForSnap();
    if (cursorInside && selection.width() > 0 && selection.height() > 0)
        updateCursor(mousePos);
    update();
}

// The tool tips name the keys the overlay answers to.
void CaptureOverlay::showToolbarShortcuts()
{
    auto keys = [](const HotkeyConfig& hotkey) {
        return hotkey.enabled ? hotkey.combo.toDisplayString() : QString();
    };
    toolbar->setShortcutText(ToolType::Copy, keys(config.builtin.copySelection));
    toolbar->setShortcutText(ToolType::Save, keys(config.builtin.saveScreenshot));
    toolbar->setShortcutText(ToolType::Pin, keys(config.builtin.pin));
    toolbar->setShortcutText(
        ToolType::Undo, QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
    toolbar->setShortcutText(
        ToolType::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toString(QKeySequence::NativeText));
    toolbar->setShortcutText(
        ToolType::Cancel, QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText));
}

void CaptureOverlay::onAction(ToolType action)
{
    if (!toolbar->isAvailable(action))
        return;
    switch (action) {
    case ToolType::Undo:
        applyUndoRedo(true);
        break;
    case ToolType::Redo:
        applyUndoRedo(false);
        break;
    case ToolType::Cancel:
        Q_EMIT closeRequested();
        break;
    case ToolType::Save:
        emitSave();
        break;
    case ToolType::Copy:
        emitCopy();
        break;
    case ToolType::Pin:
        emitPin();
        break;
    case ToolType::Cloud:
        emitCloud();
        break;
    case ToolType::Ocr:
        runOcr();
        break;
    case ToolType::LongScreenshot:
        startLongCapture();
        break;
    case ToolType::Record:
        enterRecordMode();
        break;
    default:
        // Drawing tools are not actions.
        break;
    }
}

void CaptureOverlay::applyUndoRedo(bool undo)
{
    finishEditing(false);
    const std::optional<QRectF> back = undo ? selectionHistory.undo(selection, annotations)
                                            : selectionHistory.redo(selection, annotations);
    if (back) {
        // The recognised lines belonged to the other selection.
        exitOcr();
        selection = *back;
        CanvasBounds::s_rect = selection;
        layoutToolbars();
    } else if (undo) {
        annotations.undo();
    } else {
        annotations.redo();
    }
    dropEditingReferences();
    requestSmartEraseUpdate();
    syncToolbarState();
    refresh();
}

// Every output ends editing first, then hands on the same image; without a
// selection or a scrolling-capture result nothing is emitted.
template <typename Emit> void CaptureOverlay::emitOutput(Emit emitImage)
{
    finishEditing(false);
    const QImage image = exportImage();
    if (!image.isNull())
        emitImage(image);
}

void CaptureOverlay::emitCopy()
{
    emitOutput([this](const QImage& image) { Q_EMIT copyRequested(image); });
}

void CaptureOverlay::emitSave()
{
    emitOutput([this](const QImage& image) { Q_EMIT saveRequested(image); });
}

void CaptureOverlay::emitCloud()
{
    emitOutput([this](const QImage& image) { Q_EMIT cloudRequested(image); });
}

void CaptureOverlay::emitPin()
{
    emitOutput([this](const QImage& image) { Q_EMIT pinRequested(image, globalSelectionRect()); });
}

// A mode that is not drawing (text recognition, recording) starts with no
// tool and no shape selected.
void CaptureOverlay::putToolAway()
{
    finishEditing(false);
    exitOcr();
    annotations.setTool(ToolType::None);
    annotations.clearSelection();
    syncToolbarState();
}

// The owner's "start scrolling capture (or text recognition) as soon as a
// region is chosen": the flag is used up by the first selection outside
// pick mode, and the start is posted so that the selection's own handling
// finishes first; it checks again that a selection is still there.
void CaptureOverlay::maybeAutoLong()
{
    if (!autoLong || selection.width() <= 0 || selection.height() <= 0 || pickMode)
        return;
    autoLong = false;
    QTimer::singleShot(0, this, [this] {
        if (selection.width() > 0 && selection.height() > 0 && !longActive)
            startLongCapture();
    });
}

void CaptureOverlay::maybeAutoOcr()
{
    if (!autoOcr || selection.width() <= 0 || selection.height() <= 0 || pickMode || longActive)
        return;
    autoOcr = false;
    QTimer::singleShot(0, this, [this] {
        if (selection.width() > 0 && selection.height() > 0)
            runOcr();
    });
}

} // namespace kivrel::ui
