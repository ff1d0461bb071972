#pragma once

#include "annotate/AnnotationTypes.h"
#include "annotate/BaseShape.h"
#include "annotate/ShapeLayers.h"
#include "annotate/erase/EraseSource.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace kivrel {

struct RenderContext;
class SequenceShape;
class WatermarkShape;

// The annotation document of one canvas: its shapes in drawing order, the
// current tool and options, pointer interaction, and the undo history as
// whole JSON snapshots (at most 30). GUI thread only.
class AnnotationManager {
public:
    static constexpr int kMaxHistory = 30;

    AnnotationManager();
    ~AnnotationManager();
    AnnotationManager(const AnnotationManager&) = delete;
    AnnotationManager& operator=(const AnnotationManager&) = delete;

    // --- shape list
    int indexOf(const BaseShape* shape) const;
    void forgetShape(const BaseShape* shape);
    std::unique_ptr<BaseShape> takeShape(int index);
    bool usesSmartErase() const;
    WatermarkShape* watermarkShape() const;

    // --- tool and options
    void setTool(ToolType tool);
    void setColor(const QString& colour);
    void setColorLive(const QString& colour);
    void setThickness(double value);
    void setThicknessLive(double value);
    void setFontSize(double value);
    void setFontSizeLive(double value);
    void setFontFamily(const QString& family);
    void setTextStyle(TextStyle style);
    void setArrowStyle(ArrowStyle style);
    void setEraseWholeBox(bool on);
    void setMosaicMode(MosaicMode mode);
    void setMosaicIntensity(double value);
    void setBlurIntensity(double value);
    void setSpotlightRound(bool round);
    void setSpotlightDim(double dim);
    void setMagnifierRound(bool round);
    void setMagnifierZoom(double zoom);
    void setMagnifierDash(double dash);
    void setSizeScale(double scale);
    void setWatermarkText(const QString& text, bool apply);
    void setWatermarkMode(const QString& mode);
    void setWatermarkOpacity(double opacity, bool apply);
    void setWatermarkSize(double size, bool apply);
    void syncOptionsFromShape(const BaseShape& shape);
    void syncWatermarkOptions();
    void applyWatermark(bool save);
    std::unique_ptr<BaseShape> createShapeForTool(double x, double y);
    BaseShape* duplicateActiveShape(double offset);

    // --- undo history and storage
    void saveHistory();
    void undo();
    void redo();
    bool canUndo() const { return historyIndex > 0; }
    bool canRedo() const { return historyIndex + 1 < history.size(); }
    void restoreHistoryStep(const QString& json);
    // Replaces every shape by those of a document; false when the text is
    // not a JSON array (the document then is empty).
    bool rebuildFrom(const QString& json);
    QString serializeAnnotations() const;
    QString serializeSeqCounter() const;
    // Restores a stored document with its counters and undo history. False
    // when `annotations` does not parse: the caller keeps its original text
    // rather than storing the empty document in its place.
    bool loadFromJson(const QString& annotations, const QString& seqCounter, const QList<QString>& history,
        int historyIndex);
    void syncSequenceCounters();
    void clearSelection();

    // --- numbered markers
    int maxSeqNum() const;
    void renumberAfterRemoval(const SequenceShape& removed);
    void removeShape(BaseShape* shape);
    bool consumeSequenceRemoved();
    SequenceShape* selectedSequence() const;
    int sequenceValueForUi() const;
    bool setSequenceValue(int value);

    // --- drawing, lists and erase regions
    // Draws every shape and the hover glow. Shapes outside the part being
    // repainted are skipped; on the thread that made the manager, unchanged
    // shapes come from the layers of `shapeLayers`.
    void drawAll(QPainter& painter, const RenderContext& ctx) const;
    // What a canvas must repaint to show the document as it stands, in
    // annotation coordinates (see ShapeLayers::changedArea), with where the
    // hover glow was and is when it moved or sits on a changed shape; none
    // when it cannot tell.
    std::optional<QRectF> changedArea(const RenderContext& ctx) const;
    // All that the hover glow of `shape` may touch, in annotation
    // coordinates, at a handle unit of `unit`: its rings spread over the
    // shape's line and several screen points. None without a box.
    static std::optional<QRectF> hoverGlowArea(const BaseShape& shape, double unit);
    QList<BaseShape*> standardShapes() const;
    QList<BaseShape*> sourceShapes() const;
    QRectF shapesBounds() const;
    QList<EraseRegion> eraseRegions(double devicePixelRatio, QPoint offset) const;

    // --- transforms of the whole document (no history step: the canvas records one)
    void translateAll(double dx, double dy);
    void transformAllForRotate(double h);
    void transformAllForRotateCCW(double w);
    void transformAllForFlip(double w);
    void cropAll(const QRectF& crop);
    void scaleAllGeometry(double factor);

    // --- pointer interaction
    BaseShape* handleTouchStart(double x, double y, double slop);
    void handleTouchMove(double px, double py, double x, double y, bool shift);
    BaseShape* handleTouchEnd();
    void eraseAt(double x, double y);
    bool hitByEraser(const BaseShape& shape, double x, double y) const;
    bool isHitWithSlop(const BaseShape& shape, double x, double y) const;
    BaseShape* pickReeditableAt(double x, double y) const;
    bool canGrabAt(double x, double y, double slop) const;
    bool canMoveActiveAt(double x, double y) const;
    int checkHandleHit(double x, double y, double slop) const;
    bool isDirectGrabTool(ToolType tool) const;
    bool isClickActivateTool(ToolType tool) const;
    bool isFreehandTool(ToolType tool) const;
    bool isDegenerateShape(const BaseShape& shape) const;
    BaseShape* snapMarkerToTextLines();
    bool discardPendingShape();
    bool isInteracting() const { return creating || dragging || handleIndex != -1; }
    void activateShape(BaseShape* shape);
    bool setHoverShape(BaseShape* shape);
    BaseShape* consumeActivatedShape();

    // --- state (read and, where noted, set directly by canvases)
    // The kept pixels of unchanged shapes; a canvas may set its mode.
    mutable ShapeLayers shapeLayers;
    std::vector<std::unique_ptr<BaseShape>> shapes;
    QStringList history { QStringLiteral("[]") };
    int historyIndex = 0;
    // Entries the capped history has dropped from its front since it was
    // last reset; with historyIndex it gives an absolute position that keeps
    // growing however many steps are made.
    qint64 historyDropped = 0;
    qint64 historyPosition() const { return historyDropped + historyIndex; }
    quint64 generation = 0;
    ToolType tool = ToolType::None;
    BaseShape* activeShape = nullptr;
    BaseShape* hoverShape = nullptr;
    BaseShape* pickedShape = nullptr;
    BaseShape* activatedShape = nullptr;
    QString color;
    double thickness = 3;
    double fontSize = 28;
    double sizeScale = 1;
    double baseThickness = 3;
    double baseFontSize = 28;
    double eraserRadius = 0;
    double hitSlop = 0;
    QString fontFamily;
    ArrowStyle arrowStyle = ArrowStyle::Standard;
    MarkerStyle markerStyle = MarkerStyle::Freehand;
    bool markerSnapText = false;
    std::function<QList<QRectF>()> textLineProvider;
    TextStyle textStyle = TextStyle::Standard;
    MosaicMode mosaicMode = MosaicMode::Mosaic;
    bool eraseWholeBox = false;
    double mosaicIntensity = 15;
    double blurIntensity = 3;
    bool spotlightRound = false;
    double spotlightDim = 0.6;
    bool magnifierRound = true;
    double magnifierZoom = 2;
    double magnifierDash = 7;
    QString watermarkText;
    QString watermarkMode = QStringLiteral("tile");
    double watermarkOpacity = 0.3;
    double watermarkSize = 20;
    SequenceNumberType sequenceType = SequenceNumberType::Arabic;
    QHash<SequenceNumberType, int> sequenceCounters;
    int handleIndex = -1;
    bool dragging = false;
    bool creating = false;
    bool erasedSomething = false;
    bool moved = false;
    bool sequenceRemoved = false;
    double dragX = 0;
    double dragY = 0;
    double pressX = 0;
    double pressY = 0;

private:
    Qt::HANDLE m_ownerThread = nullptr;
    // The shape whose hover glow the canvas last showed, and where.
    mutable const BaseShape* m_glowShown = nullptr;
    mutable std::optional<QRectF> m_glowShownArea;

    // Takes a shape out of the document and deletes it; numbered markers
    // close the gap they leave. Records no history step.
    void dropShape(BaseShape* shape);
    void closeSequenceGap(SequenceNumberType type, int number);
    void drawHoverGlow(QPainter& painter, const RenderContext& ctx) const;
    const BaseShape* glowingShape() const;
};

} // namespace kivrel
