#pragma once

#include "annotate/AnnotationManager.h"
#include "annotate/HandleCursor.h"
#include "annotate/MosaicSource.h"
#include "annotate/ToolStyles.h"
#include "config/SettingsConfig.h"
#include "config/ZoomInput.h"
#include "record/RecordTypes.h"
#include "annotate/erase/EraseSource.h"
#include "capture/BoundaryDetector.h"
#include "capture/overlay/SelectionHistory.h"
#include "ocr/OcrResult.h"
#include "pin/OcrTextSelection.h"
#include "platform/ElementDetector.h"
#include "platform/ScreenCapturer.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QWidget>

#include <utility>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QTimer;

namespace kivrel {
class LongCaptureSession;
class SequenceShape;
class TextShape;
} // namespace kivrel

namespace kivrel::ui {

class AttributeBar;
class ElementProbe;
class LongCaptureToolbar;
class OcrPanel;
class OutlinedTextEdit;
class RecordPanel;
class ToolGuideBubble;
class ToolbarConfigDialog;
class ToolbarWidget;

// The full-screen window over one display while a screenshot is taken: it
// shows the display's frozen image darkened, lets the user select a region
// and annotate it, and hands the rendered output to its owner by signals.
// It never writes files, the clipboard image or the history itself.
// GUI thread only.
class CaptureOverlay : public QWidget, public ThemeTarget {
    Q_OBJECT
public:
    // What the owner keeps and gives back while the user steps through the
    // capture history inside an open overlay.
    struct HistoryState {
        QImage image;
        QRectF selection { 0, 0, 0, 0 };
        QString annotations = QStringLiteral("[]");
        QString seqCounter = QStringLiteral("{}");
        QStringList history;
        int historyIndex = 0;
        QList<platform::WindowInfo> windows;
    };

    // What the previous paint covered, slot by slot (see currentSlots).
    // Slot 0 is the selection with its frame, whose content `selectionKey`
    // names; slot 3 the extent of every annotation, `shapesShown` whether
    // the annotations were drawn at all.
    struct DamageSlots {
        bool full = false;
        std::array<QRectF, 8> rect {};
        quint32 modeKey = 0;
        qint64 selectionKey = 0;
        bool shapesShown = false;
    };

    CaptureOverlay(
        const platform::CapturedDisplay& display, const SettingsConfig& config, QWidget* parent = nullptr);
    ~CaptureOverlay() override;

    bool autoLong = false;
    bool autoOcr = false;
    std::function<void(QWindow*, bool)> clickThroughHook;

    void setDetectionSources(const QList<platform::WindowInfo>& windows, ElementProbe* probe);
    // The window under the selection's centre, from the detection sources.
    std::optional<platform::WindowInfo> windowAtSelection() const;
    // Whether the highlight glides to a new target (on) or jumps there.
    void setAutoDetectAnimated(bool on);
    void setPickMode(bool on);
    void setRecordPrefs(const record::RecordPrefs& prefs);
    record::RecordPrefs recordPrefs() const;
    void setRecordMicAvailable(bool available);
    void setRecordCameraAvailable(bool available);
    void applyConfig(const SettingsConfig& config);
    // The bars, panels and the overlay's own paint in `theme`; a kept
    // overlay takes it too.
    void setTheme(const Theme& theme) override;

    // Keeping an overlay between screenshots. Creating the native window and
    // its pixel buffer (tens of megabytes for a 4K display) is much of the
    // cost of a first show; a kept overlay pays it once.
    // prepareWindow: makes the native window, with its cursor, and its pixel
    // buffer while the overlay is hidden, so that the first show only paints. Returns the
    // buffer's bytes (empty without one): the kernel maps their pages on the
    // first write, which the caller may do ahead, from any thread, as long as
    // the overlay stays hidden and unchanged (OverlayPool does).
    std::span<uchar> prepareWindow();
    // park: hides the overlay, lets go of its image, shapes and everything
    // the screenshot set, and keeps the window for reuse.
    void park();
    // reuse: starts over on a new display image as if newly constructed with
    // these arguments (owner settings such as pick mode, hooks and detection
    // sources are to be set again); the window and buffer stay when the
    // display's size is unchanged.
    void reuse(const platform::CapturedDisplay& display, const SettingsConfig& config);
    // reuse in two steps, for a screenshot whose picture is still being
    // grabbed: prepareFor does everything that does not depend on the
    // picture (the settings, the bars, the tool state); takePicture then
    // only takes the picture. The two together leave the overlay as reuse
    // does.
    void prepareFor(const SettingsConfig& config);
    void takePicture(const platform::CapturedDisplay& display);

    // Scrolling capture (CaptureOverlayLong.cpp): the selection becomes a
    // hole in the overlay through which the user scrolls the live page;
    // frames of that region are stitched into one tall image, which becomes
    // the overlay's output. False, with a message, when it cannot start.
    bool startLongCapture();
    void finishLongCapture(bool accept);
    // A new capture of a display; only this display's is taken.
    void addLongFrame(const platform::CapturedDisplay& display);
    // The pixels of longGrabRect() alone, grabbed from the screen.
    void addLongRegionFrame(const QImage& pixels);
    // What to grab for addLongRegionFrame, in root-window pixels; null
    // outside the mode.
    QRect longGrabRect() const;
    bool longCaptureActive() const { return longActive; }
    bool hasLongCaptureResult() const { return !longResult.isNull(); }
    // The stitched picture of the finished scrolling capture; null before.
    QImage longCaptureResult() const { return longResult; }
    LongCaptureToolbar* longCaptureToolbar() const { return longToolbar; }
    const LongCaptureSession& longCaptureSession() const;
    QImage longCapturePreview() const;
    // The action bar's rectangle, and the preview's panel and image
    // rectangles (empty when the preview has no room beside the region).
    QRect longToolbarRect() const;
    std::pair<QRectF, QRectF> longPreviewLayout() const;
    // Where the scrolling capture asks the user to scroll; empty once the
    // page has moved, or when there is no room outside the region.
    QRectF longScrollHintRect() const;
    static QString longScrollHintText();
    // The part of the region the live screen shows through.
    QRectF longCaptureRect() const;
    ToolGuideBubble* toolGuideBubble() const { return guideBubble; }

    HistoryState captureState() const;
    void restoreState(HistoryState state);

    void setSelection(const QRectF& r);
    void resetSelection();
    QRect globalSelectionRect() const;
    QImage exportImage() const;
    void setTool(ToolType tool);

    // Read access for the owner's self-tests.
    QRectF selectionRect() const { return selection; }
    int dragState() const { return dragMode; }
    // Whether a text or a numbered marker is open in the in-place editor.
    bool isEditing() const { return isEditingInPlace(); }
    Qt::CursorShape appliedCursorShape() const { return cursorShape; }
    const AnnotationManager& annotationManager() const { return annotations; }
    AnnotationManager& annotationManager() { return annotations; }
    // Whether the display this overlay froze is the primary one.
    bool showsPrimaryDisplay() const { return display.primary; }
    // The frozen picture, at the display's device pixel ratio.
    const QImage& frozenImage() const { return frozen; }
    // The auto-detection's working grid, in cells.
    QSize detectorGridSize() const
    {
        return { boundaryDetector.workingWidth(), boundaryDetector.workingHeight() };
    }
    ToolbarWidget* toolbarWidget() const { return toolbar; }
    AttributeBar* attributeBarWidget() const { return attributeBar; }
    QString colorReadoutFormat() const { return colorFormat; }
    QRectF highlightTarget() const { return hoverTarget; }
    QList<QRectF> autoDetectLevels() const { return detectLevels; }
    QString hintText() const { return hint; }
    // Whether the first paint has been done.
    bool hasPainted() const { return paintedSlotsValid; }

    QPointF clampToWidget(const QPointF& p) const;
    QRectF normalizedClamped(const QRectF& r) const;
    DamageSlots currentSlots() const;
    // What a repaint must cover to show the overlay as it stands: the
    // changed parts of every slot; of the annotations, only the shapes that
    // changed since they were shown, when the document can tell.
    QRegion damageRegion() const;
    QRectF sizeLabelRect() const;
    bool magnifierActive() const;
    QRectF magnifierRect() const;
    QColor frozenPixelAt(const QPointF& p) const;
    QString colorText(const QColor& c) const;
    QRectF hintRect() const;
    void showHint(const QString& text);
    bool deviceBlitOk() const;
    bool usesBrushCursor() const;

    // Text recognition of the selection (CaptureOverlayOcr.cpp): runOcr
    // recognises it and enters OCR mode, where its lines are selected on the
    // image or in the result panel and copied; exitOcr leaves the mode.
    void runOcr();
    void exitOcr();
    // The lines of a result for the current selection, as if it had just
    // been recognised at `scale` image pixels per overlay pixel.
    void showOcrResult(const ocr::OcrResult& result, double scale);
    bool ocrModeActive() const { return ocrActive; }
    bool ocrRecognising() const { return ocrBusy; }
    int ocrLineCount() const { return int(ocrText.lines().size()); }
    QRectF ocrLineRect(int row) const;
    QString ocrLineText(int row) const;
    // The x (overlay coordinates) of caret place `index` of line `row`: 0
    // before its first character, its length after the last; 0 for a bad
    // row or place.
    double ocrCharEdge(int row, int index) const;
    const OcrTextSelection::Ranges& ocrRanges() const { return ocrText.ranges(); }
    int ocrHoveredRow() const { return ocrHoverRow; }
    OcrPanel* ocrResultPanel() const { return ocrPanel; }
    // What the image shows of each line that shows anything: its highlight
    // and whether it is outlined (and with what fill).
    struct OcrMark {
        QRectF rect;
        int start = 0;
        int end = 0;
        double outlineFill = -1; // below 0: no outline
        friend bool operator==(const OcrMark&, const OcrMark&) = default;
    };
    QMap<int, OcrMark> ocrMarks() const;

    // Record mode (CaptureOverlayRecord.cpp): the record panel takes the
    // bars' place and its start button asks for a recording of the
    // selection, or of the whole display without one.
    void enterRecordMode();
    void leaveRecordMode();
    bool recordModeActive() const { return recordMode; }
    bool recordFullscreenOn() const { return recordFullscreen; }
    RecordPanel* recordPanelWidget() const { return recordPanel; }

    // Operation tips (CaptureOverlayTips.cpp): a dark card in the bottom-left
    // corner listing what the user can do now, key cap then description.
    using TipList = QList<std::pair<QString, QString>>;
    TipList currentToolTips() const;
    TipList generalTips() const;
    TipList recordTips() const;
    TipList ocrTips() const;
    // Empty when the card is not shown.
    QRectF operationTipsRect() const;
    void drawOperationTips(QPainter& painter) const;

    // The once-per-user bubble at the expand arrow, and the tool bar's
    // configuration card (CaptureOverlayGuide.cpp).
    void updateToolGuide();
    void dismissToolGuide();
    void openToolbarConfig();
    void closeToolbarConfig();
    bool isToolbarConfigOpen() const;
    ToolbarConfigDialog* toolbarConfigCard() const { return toolbarConfigDialog; }

    // Smart erase and marker snapping (CaptureOverlayErase.cpp).
    bool smartEraseSyncPendingNow() const { return smartEraseSyncPending; }
    bool smartEraseTimerActive() const;
    const erase::EraseSource& eraseSource() const { return erase; }
    // The text lines the marker snaps to; empty while they belong to
    // another selection.
    QList<QRectF> markerSnapLines() const;
    bool snapRecognising() const { return snapOcrRunning; }
    // How many snap recognitions this overlay has started.
    int snapRecognitionCount() const { return snapRecognitions; }

Q_SIGNALS:
    void selectionStarted();
    void copyRequested(const QImage& image);
    void saveRequested(const QImage& image);
    void pinRequested(const QImage& image, const QRect& globalRect);
    void cloudRequested(const QImage& image);
    void closeRequested();
    void colorCopied(const QString& text);
    void historyNavigate(int delta);
    void editRequested(const QImage& image);
    void regionPicked(const QImage& image);
    void regionRectPicked(const QRect& globalRect);
    void longCaptureStarted();
    void longCaptureFinished();
    void recordRequested(const kivrel::record::RecordRequest& request);
    void recordPrefsChanged(const kivrel::record::RecordPrefs& prefs);
    void recordMicRequested();
    void recordCameraRequested();
    void toolbarConfigChanged(const QString& json);
    void toolGuideDismissed();
    void markerSnapChanged(bool on);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The overlay shows no focus frame: unlike QWidget's, these do not
    // repaint the whole window when it gains or loses focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class OverlayRehearsal;
    struct DisplayInfo {
        quint32 id = 0;
        QString name;
        QRect geometry;
        double devicePixelRatio = 1.0;
        bool primary = false;
    };

    void takeDisplay(const platform::CapturedDisplay& source);
    void startOver();

    // painting (CaptureOverlayPaint.cpp)
    void rebuildDimmed();
    void ensureDimmed();
    void syncDeviceImages();
    const QImage& shownFrozen() const;
    bool darkenIntoTarget(QPainter& painter, const QRect& bright) const;
    bool frozenOpaque() const;
    QRect frozenDeviceRect(const QRectF& r) const;
    void blitFrozen(QPainter& painter, const QRectF& r) const;
    void refresh();
    // What the shapes' painted extents are worked out against.
    RenderContext extentContext() const;
    void drawSelectionChrome(QPainter& painter) const;
    void drawSelectionOutline(QPainter& painter) const;
    void drawSizeLabel(QPainter& painter) const;
    void drawMagnifier(QPainter& painter) const;
    void drawHint(QPainter& painter, const QString& text) const;
    void drawHintCard(QPainter& painter, const QRectF& r, const QString& text) const;
    QSizeF hintSize(const QString& text) const;
    void stepHoverAnimation();
    QString sizeText() const;
    bool magnifierConditions() const;
    bool pointerOnChosenContent() const;

    // input (CaptureOverlayInput.cpp)
    // Whether a key pressed in the overlay triggers an in-app hotkey.
    static bool firesFor(const HotkeyConfig& hotkey, const KeyCombo& pressed);
    bool handleBuiltinShortcut(QKeyEvent* event);
    void beginAnnotation(const QPointF& pos);
    void finishAnnotation(const QPointF& pos);
    void deleteActiveShape();
    void applyWheelNotches(double notches);
    void adjustByWheelSteps(int steps);
    void syncBarsAfterInput();
    void copyColorUnderCursor();

    // cursors (CaptureOverlayInput.cpp)
    void updateCursor(const QPointF& p);
    void applyCursor(Qt::CursorShape shape);
    QCursor brushCursorForTool();

    // tools, outputs and the bars (CaptureOverlay.cpp)
    enum class ToolChange { FromCode, FromToolbar, Variant };
    void switchTool(ToolType tool, ToolChange how);
    // Keeps the current tool's colour and sizes as its own when they changed;
    // they are stored in the settings shortly after, or by storeToolStyles.
    void keepToolStyle();
    void storeToolStyles();
    void createAttributeBar();
    void onAttributesChanged();
    void hideBars();
    void syncToolbarState();
    void showToolbarShortcuts();
    void layoutToolbars();
    void onToolSelected(ToolType tool);
    void onToolVariant(ToolType tool);
    void onAction(ToolType action);
    void applyUndoRedo(bool undo);
    template <typename Emit> void emitOutput(Emit emitImage);
    void emitCopy();
    void emitSave();
    void emitPin();
    void emitCloud();
    void finishEditing(bool keepSelected);

    // in-place text editing (CaptureOverlayText.cpp)
    void createEditor();
    bool isEditingInPlace() const;
    void startEditing(TextShape* shape);
    void startEditingSequence(SequenceShape* marker);
    void setEditorColour(const QString& colour);
    void positionEditor();
    void onEditorTextChanged();
    bool editorKey(QKeyEvent* event);
    void dropEditingReferences();
    void putToolAway();

    // record mode (CaptureOverlayRecord.cpp)
    void createRecordPanel();
    void resetRecordMode();
    void onRecordFullscreenToggled();
    void onRecordStart(record::RecordKind kind, record::RecordMode mode);
    void layoutRecordPanel();
    void resetRecordRegion();
    void hideRecordPanel();

    // tips, tool guide and toolbar configuration (CaptureOverlayTips.cpp,
    // CaptureOverlayGuide.cpp)
    std::pair<TipList, TipList> tipGroups() const;
    void applyToolbarConfig(const QString& json);

    // smart erase and marker snapping (CaptureOverlayErase.cpp)
    void createSmartEraseTimer();
    void resetSmartEraseAndSnap();
    void requestSmartEraseUpdate();
    void onSmartEraseTick();
    void syncEraseRegions();
    double eraseDpr() const;
    bool markSmartEraseProcessing();
    void clearSmartEraseProcessing();
    void ensureSnapLines();
    void onAttributesChangedForSnap();
    void maybeAutoLong();
    void maybeAutoOcr();

    // OCR mode (CaptureOverlayOcr.cpp)
    void createOcrPanel();
    void resetOcrState();
    bool ocrPress(const QPointF& pos, Qt::KeyboardModifiers modifiers);
    void ocrMouseMove(const QPointF& pos);
    void ocrMouseRelease();
    bool handleOcrKey(QKeyEvent* event);
    void drawOcrBoxes(QPainter& painter) const;
    QRegion ocrDamage() const;
    void layoutOcrPanel();
    void setOcrRanges(const OcrTextSelection::Ranges& ranges, bool syncPanel, bool reveal);
    void applyOcrSelection(const QList<int>& rows, bool reveal);
    OcrTextSelection::Ranges fullLines(const QList<int>& rows) const;
    void copyOcrText();
    Qt::CursorShape ocrCursorAt(const QPointF& p) const;

    // scrolling capture (CaptureOverlayLong.cpp)
    struct LongMode;
    struct LongModeDeleter {
        void operator()(LongMode* mode) const;
    };
    void createLongToolbar();
    void resetLongMode();
    void onLongToolbarAction(int action);
    bool handleLongKey(QKeyEvent* event);
    void layoutLongToolbar();
    void applyLongHole();
    void updateLongPreview();
    void drawLongCapture(QPainter& painter) const;

    // auto-detection of the region under the pointer (CaptureOverlayDetect.cpp)
    void clearAutoDetect();
    void updateAutoDetect(const QPointF& p);
    void onElementsReady(const QPointF& point, qint64 pid, const QList<QRectF>& rects);
    void rebuildAutoDetectLevels(bool resetToInnermost);
    void setHoverTarget(const QRectF& target);
    void stepAutoDetectLevels(int steps);
    void applyAutoDetectWheel(double notches);
    void onAutoDetectWheelTimeout();
    void jumpToWindowLevel();
    void commitAutoDetect();

    DisplayInfo display;
    SettingsConfig config;
    Theme theme;
    QImage frozen;
    // How much an earlier record larger than this display is shrunk to fit
    // it: its logical pixels per overlay pixel (1 for the live capture).
    double recordFit = 1.0;
    QImage dimmed;
    QImage dimmedDevice;
    QImage frozenDevice;
    // The frozen image as painted (see syncDeviceImages); null when that
    // is `frozen` itself.
    QImage frozenShown;
    // Whether frozenDevice is wholly opaque, once worked out (frozenOpaque).
    mutable bool frozenOpaqueKnown = false;
    mutable bool frozenIsOpaque = false;
    DamageSlots paintedSlots;
    bool paintedSlotsValid = false;
    MosaicSource mosaic;
    erase::EraseSource erase;
    AnnotationManager annotations;
    // Each drawing tool's colour and sizes as last used, in this capture or
    // an earlier one; stored as they change.
    ToolStyles toolStyles = ToolStyles::load();
    QTimer* toolStyleTimer = nullptr;
    QImage longResult;
    bool longActive = false;
    std::unique_ptr<LongMode, LongModeDeleter> longMode;
    LongCaptureToolbar* longToolbar = nullptr;
    bool longToolbarMoved = false;
    ToolGuideBubble* guideBubble = nullptr;
    RecordPanel* recordPanel = nullptr;
    record::RecordPrefs pendingRecordPrefs;
    bool recordMode = false;
    bool recordFullscreen = false;
    QRectF selectionBeforeFullscreen;
    ToolbarConfigDialog* toolbarConfigDialog = nullptr;
    QTimer* smartEraseTimer = nullptr;
    bool smartEraseSyncPending = false;
    QRectF snapRect;
    QList<QRectF> snapLines;
    bool snapOcrRunning = false;
    int snapRecognitions = 0;
    // Counts the images shown: lines recognised on an earlier one are dropped.
    quint64 snapGeneration = 0;
    QTimer* hintTimer = nullptr;
    QString hint;
    // The operation tips card's size for its texts and font (see
    // operationTipsRect).
    mutable QString tipsCardKey;
    mutable QSizeF tipsCardSize;
    Qt::CursorShape cursorShape = Qt::CrossCursor;
    QCursor brushCursorCache;
    QString brushCursorKey;
    QRectF hoverTarget;
    QRectF hoverRect;
    QTimer* hoverTimer = nullptr;
    QElapsedTimer hoverClock;
    bool hoverAnimated = true;
    QList<platform::WindowInfo> windows;
    QPointer<ElementProbe> probe;
    bool elementsAvailable = false;
    detect::BoundaryDetector boundaryDetector;
    QList<QRectF> imageLevels;
    std::optional<QRectF> windowLevel;
    qint64 probePid = 0;
    QPointF probePoint;
    QPointF autoDetectPos;
    QList<QRectF> elementLevels;
    QPointF lastProbeRequestPoint { -1e9, -1e9 };
    bool probePending = false;
    QElapsedTimer probeClock;
    QList<QRectF> detectLevels;
    double wheelAccum = 0;
    QTimer* wheelTimer = nullptr;
    // A syncBarsAfterInput() is queued.
    bool barsSyncPending = false;
    QRectF selection;
    int dragMode = 0;
    QPointF pressPos;
    QRectF pressSelection;
    int resizeZone = -1;
    QPointF mousePos;
    bool cursorInside = false;
    bool shiftDown = false;
    input::StepAccumulator sizeWheelSteps;
    input::StepAccumulator wheelSteps;
    QString colorFormat = QStringLiteral("hex");
    qsizetype shapesAtPress = 0;
    // Moves and resizes of the selection, undone with the shapes.
    SelectionHistory selectionHistory;
    // The in-place editor of a text or a marker label, and what it edits.
    OutlinedTextEdit* editor = nullptr;
    TextShape* editingText = nullptr;
    SequenceShape* editingSequence = nullptr;
    // The manager's rebuild count when the edit began.
    quint64 editStamp = 0;
    // The text's box width before a pre-edit widened it; -1 when none.
    double pendingTextWidth = -1;
    ToolbarWidget* toolbar = nullptr;
    bool toolbarDragged = false;
    QPoint toolbarPos;
    AttributeBar* attributeBar = nullptr;
    bool ocrActive = false;
    bool pickMode = false;
    // OCR mode: the recognised lines in overlay coordinates with their
    // selection and gesture; the result panel beside the selection.
    bool ocrBusy = false;
    // Counts the images shown: a result asked for on an earlier one is dropped.
    quint64 ocrGeneration = 0;
    OcrTextSelection ocrText;
    OcrPanel* ocrPanel = nullptr;
    int ocrHoverRow = -1;
    bool ocrSelectionFromPanel = false;
    bool ocrPressed = false;
    QPointF ocrLastPos;
    QMap<int, OcrMark> ocrPaintedMarks;
};

// The eyedropper's view of a frozen image: the size x size square of device
// pixels centred on the one under the logical point `p`, as RGB32; null when
// `p` lies outside the image.
QImage sampleFrozenSquare(const QImage& frozen, const QPointF& p, int size);

} // namespace kivrel::ui
