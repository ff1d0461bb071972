#pragma once

#include "annotate/AnnotationManager.h"
#include "annotate/ToolStyles.h"
#include "config/ZoomInput.h"
#include "edit/BackgroundSettings.h"
#include "edit/Camera.h"
#include "edit/EditDocument.h"
#include "edit/EditRenderer.h"
#include "ui/Theme.h"

#include <QCursor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QTimer;

namespace kivrel {
class MosaicSource;
class SequenceShape;
class TextShape;
namespace erase {
class EraseSource;
}
namespace edit {
class CanvasFrame;
}
} // namespace kivrel

namespace kivrel::ui {

class CanvasBackdropCache;
class OutlinedTextEdit;

// The widget in which one image document is viewed and edited: the picture
// with its stitch layers and background, the annotations drawn over it, a
// crop rectangle, and one undo history for document and annotation steps.
// The image editor window and the step-guide editor each own one.
class EditCanvas : public QWidget {
    Q_OBJECT

public:
    enum Mode : qint32 { Annotate = 0, Crop = 1, Stitch = 2 };
    enum DragKind : qint32 {
        None = 0,
        Pan = 1,
        AnnotationDrag = 2,
        CropDrag = 3,
        BackgroundDrag = 4,
        LayerMove = 5,
        LayerScale = 6,
    };
    enum StitchSide : qint32 { Bottom = 0, Top = 1, Left = 2, Right = 3 };

    // One document undo step: the state before a change.
    struct DocSnapshot {
        edit::EditDocument document; // pictures are shared, not copied
        QString annotationsJson;
        QString seqCounterJson;
        QStringList history; // the annotation undo history
        qint32 historyIndex = 0;
        // The annotation history's absolute position (entries ever dropped
        // plus index) once the step was committed: annotation steps at or
        // below it are older than this step. It never saturates, however
        // many annotation steps the capped history has dropped.
        qint64 mark = 0;
        qint64 historyDropped = 0; // entries dropped before `history`
    };

    static constexpr int kMaxDocSteps = 30;
    static constexpr double kMinZoom = 0.02;
    static constexpr double kMaxZoom = 16.0;
    // Distinct pixels the document undo steps may hold together; the oldest
    // steps beyond it are dropped (the newest is always kept).
    // It leaves room for the live picture and its sources, which a tall
    // stitch makes large as well.
    static constexpr qint64 kDefaultUndoByteBudget = qint64(768) << 20;

    explicit EditCanvas(QWidget* parent = nullptr);
    ~EditCanvas() override;

    void setTheme(const Theme& theme);
    QImage exportImage() const;
    void documentChanged(bool refit);
    void fitToView();
    void zoomBy(double factor);
    void applyCamera(const edit::Camera& camera, bool notify);

    // Interaction.
    void setTool(ToolType tool);
    // Stores the current tool's colour and sizes as its own when they
    // changed; the next use of the tool, here or in a capture, starts there.
    void keepToolStyle();
    void setMode(Mode mode);
    void setPanMode(bool on);
    void updateCursor(const QPointF& viewPos);
    void applyCursor(Qt::CursorShape shape);
    QCursor brushCursorForTool();
    QRectF layerViewRect(int index) const;
    int layerHandleAt(const QPointF& viewPos, int index) const;
    int layerIndexAt(const QPointF& docPos) const;
    QPointF snapLayerOffset(int index, QPointF pos);
    double snapLayerScale(int index, int handle, double scale);
    void applyCropDrag(const QPointF& docPos);
    void beginAnnotation(const QPointF& docPos);
    void finishAnnotation(const QPointF& docPos);
    void applyWheelNotches(double notches);
    void adjustByWheelSteps(int steps);

    // Undo.
    void beginDocEdit(const QString& key);
    void commitDocEdit();
    DocSnapshot takeSnapshot() const;
    void restoreSnapshot(const DocSnapshot& snapshot);
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    // Bytes of distinct pixels the document undo and redo steps hold.
    qint64 undoPixelBytes() const;

    // Document operations.
    void setBaseImage(const QImage& image);
    void annotationsReplaced();
    void startCrop();
    void cancelCrop();
    bool confirmCrop();
    void setCropRatioPreset(const QString& key);
    void rotateCcw();
    void flipHorizontal();
    void bakeBackgroundAndAnnotationsIntoBase();
    void addStitchLayer(const QImage& image, StitchSide side);
    void flattenLayers();
    void removeSelectedLayer();
    void selectLayer(int id);
    void setBackgroundPosition(edit::BackgroundPosition position);

    // In-place text editor.
    void startEditing(TextShape* text);
    void startEditingSequence(SequenceShape* marker);
    void finishEditing(bool keepSelection);
    void positionEditor();
    void dropEditingReferences();

    // Derived sources.
    void rebuildSources();
    void requestSmartEraseUpdate();
    bool markSmartEraseProcessing();
    void clearSmartEraseProcessing();
    void onSmartEraseTick();
    void ensureSnapLines();

    QPointF toDocument(const QPointF& viewPos) const;
    QPointF toView(const QPointF& docPos) const;
    QRectF toView(const QRectF& docRect) const;

    // Counts text recognitions started, for tests and benchmarks.
    int recognitionsStarted = 0;

    qint64 lastEditMs = 0;
    QString lastEditKey;
    Qt::CursorShape cursorShape = Qt::ArrowCursor;
    QCursor brushCursorCache;
    QString brushCursorKey;
    Theme theme = Theme::light();
    edit::EditDocument document;
    qint64 textLinesKey = 0;
    QList<QRectF> textLines;
    bool textLinesPending = false;
    edit::EditAssets assets;
    edit::EditLayout layout;
    AnnotationManager annotations;
    ToolStyles toolStyles = ToolStyles::load();
    std::unique_ptr<MosaicSource> mosaicSource;
    std::unique_ptr<erase::EraseSource> eraseSource;
    QTimer* eraseTimer = nullptr;
    bool eraseDirty = false;
    edit::Camera camera;
    bool viewFitted = false;
    bool viewAdjusted = false;
    Mode mode = Annotate;
    DragKind drag = None;
    bool panMode = false;
    bool spaceHeld = false;
    bool backgroundDrag = false;
    QImage samplingImage;
    QPoint samplingOrigin;
    bool shiftHeld = false;
    QPointF pressViewPos;
    QPointF pressDocPos;
    QPointF lastViewPos;
    QPointF hoverPos;
    qint64 shapesAtPress = 0;
    input::StepAccumulator thicknessSteps;
    input::StepAccumulator toolSteps;
    OutlinedTextEdit* textEditor = nullptr;
    TextShape* editingText = nullptr;
    SequenceShape* editingSequence = nullptr;
    qint64 editingRevision = 0;
    double widthBeforePreedit = -1;
    QRectF cropRect;
    QRectF cropStartRect;
    qint32 cropHandle = -1;
    QString cropRatioKey = QStringLiteral("free");
    qint32 selectedLayerId = 0;
    qint32 layerHandle = -1;
    QPointF layerStartPos;
    double layerStartScale = 1.0;
    QPointF layerAnchor;
    bool stitchSnap = true;
    QList<QLineF> guides;
    QPointF bgStartOffset;
    std::vector<DocSnapshot> undoStack;
    std::vector<DocSnapshot> redoStack;
    qint64 undoByteBudget = kDefaultUndoByteBudget;

Q_SIGNALS:
    void zoomChanged(double percent);
    void toolChanged(kivrel::ToolType tool);
    void historyChanged();
    void modeChanged();
    void imageChanged();
    void flattenRequired();
    void annotationActivated(kivrel::ToolType tool);
    void backgroundChanged();
    void cropRectChanged(QRectF rect);
    void layersChanged();
    void toast(QString text);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The pixels shown last, mended where they change.
    std::unique_ptr<edit::CanvasFrame> paintCache;
    // The dotted backdrop under the scene, kept while the size and theme stay.
    std::unique_ptr<CanvasBackdropCache> backdrop;

    void layoutChanged(bool refit);
    void syncSizeScale();
    void zoomAbout(const QPointF& viewPos, double zoom);
    void paintCropOverlay(QPainter& painter) const;
    void paintStitchOverlay(QPainter& painter) const;
    QPointF clampIntoContent(const QPointF& docPos) const;
    int selectedLayerIndex() const;
    QPointF removeButtonCentre() const;
    void snapCandidates(int index, QList<double>& xs, QList<double>& ys) const;
    void enterMode(Mode mode);
    // A quarter turn against the clock (rotate) or a mirror, with the
    // annotations following the picture.
    void transformPicture(bool rotate);
    void pushUndo(DocSnapshot snapshot);
    void trimUndoToBudget();
    void stampNewestMark();
    void onEditorTextChanged();
    void onRecognised(qint64 key, const QList<QRectF>& lines, bool ok);
};

} // namespace kivrel::ui
