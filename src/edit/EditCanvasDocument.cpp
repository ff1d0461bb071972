// Document undo and the operations of the editing canvas that change the
// document: new picture, crop, rotate, mirror, stitch layers and background.

#include "edit/EditCanvas.h"

#include "annotate/AnnotationClock.h"
#include "edit/CropGeometry.h"
#include "edit/EditOps.h"

#include <QHash>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

QImage editImage(const QImage& image)
{
    QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    converted.setDevicePixelRatio(1.0);
    return converted;
}

void addPictureBytes(const edit::EditDocument& document, QHash<qint64, qint64>& seen)
{
    auto add = [&seen](const QImage& image) {
        if (!image.isNull())
            seen.insert(image.cacheKey(), image.sizeInBytes());
    };
    add(document.base);
    add(document.photo);
    add(document.blurSource);
    for (const edit::EditLayer& layer : document.layers)
        add(layer.image);
}

// The rectangle of `ratio` (width / height) inside `rect`, kept on the side
// that the dragged handle does not move.
QRectF fitRatioInside(const QRectF& rect, double ratio, int handle)
{
    if (!(ratio > 0) || rect.isEmpty())
        return rect;
    double width = rect.width(), height = rect.height();
    if (width / height > ratio)
        width = height * ratio;
    else
        height = width / ratio;
    using namespace edit::crop;
    double left = rect.left(), top = rect.top();
    if (handle == TopLeft || handle == BottomLeft || handle == Left)
        left = rect.right() - width;
    else if (handle == Top || handle == Bottom)
        left = rect.center().x() - width / 2;
    if (handle == TopLeft || handle == TopRight || handle == Top)
        top = rect.bottom() - height;
    else if (handle == Left || handle == Right)
        top = rect.center().y() - height / 2;
    return QRectF(left, top, width, height);
}

} // namespace

// ---------------------------------------------------------------- undo

EditCanvas::DocSnapshot EditCanvas::takeSnapshot() const
{
    DocSnapshot snapshot;
    snapshot.document = document;
    snapshot.annotationsJson = annotations.serializeAnnotations();
    snapshot.seqCounterJson = annotations.serializeSeqCounter();
    snapshot.history = annotations.history;
    snapshot.historyIndex = annotations.historyIndex;
    snapshot.historyDropped = annotations.historyDropped;
    snapshot.mark = annotations.historyPosition();
    return snapshot;
}

void EditCanvas::restoreSnapshot(const DocSnapshot& snapshot)
{
    finishEditing(false);
    document = snapshot.document;
    annotations.loadFromJson(
        snapshot.annotationsJson, snapshot.seqCounterJson, snapshot.history, snapshot.historyIndex);
    // The restored history continues the absolute count it had, so the marks
    // of the older steps keep their meaning.
    annotations.historyDropped += snapshot.historyDropped;
    selectedLayerId = 0;
    rebuildSources();
    layoutChanged(false);
    Q_EMIT imageChanged();
    Q_EMIT layersChanged();
    Q_EMIT backgroundChanged();
    Q_EMIT historyChanged();
}

qint64 EditCanvas::undoPixelBytes() const
{
    QHash<qint64, qint64> seen;
    for (const DocSnapshot& snapshot : undoStack)
        addPictureBytes(snapshot.document, seen);
    for (const DocSnapshot& snapshot : redoStack)
        addPictureBytes(snapshot.document, seen);
    qint64 total = 0;
    for (qint64 bytes : std::as_const(seen))
        total += bytes;
    return total;
}

void EditCanvas::trimUndoToBudget()
{
    while (undoStack.size() > 1 && undoPixelBytes() > undoByteBudget)
        undoStack.erase(undoStack.begin());
}

void EditCanvas::pushUndo(DocSnapshot snapshot)
{
    undoStack.push_back(std::move(snapshot));
    while (undoStack.size() > size_t(kMaxDocSteps))
        undoStack.erase(undoStack.begin());
    trimUndoToBudget();
}

void EditCanvas::stampNewestMark()
{
    if (!undoStack.empty())
        undoStack.back().mark = annotations.historyPosition();
}

void EditCanvas::beginDocEdit(const QString& key)
{
    const qint64 now = AnnotationClock::nowMs();
    const bool joins = !key.isEmpty() && key == lastEditKey && now - lastEditMs <= 999;
    lastEditKey = key;
    lastEditMs = now;
    redoStack.clear();
    if (joins && !undoStack.empty())
        return;
    pushUndo(takeSnapshot());
    Q_EMIT historyChanged();
}

void EditCanvas::commitDocEdit()
{
    annotations.saveHistory();
    stampNewestMark();
    // Pictures made by the change count against the budget from now on.
    trimUndoToBudget();
    Q_EMIT historyChanged();
}

void EditCanvas::undo()
{
    finishEditing(false);
    // The document step goes back when no annotation step came after it,
    // or when the capped annotation history has nothing older left.
    if (!undoStack.empty()
        && (annotations.historyPosition() <= undoStack.back().mark || annotations.historyIndex <= 0)) {
        DocSnapshot current = takeSnapshot();
        DocSnapshot snapshot = std::move(undoStack.back());
        undoStack.pop_back();
        current.mark = snapshot.mark;
        redoStack.push_back(std::move(current));
        restoreSnapshot(snapshot);
        return;
    }
    if (annotations.historyIndex > 0) {
        annotations.undo();
        requestSmartEraseUpdate();
        Q_EMIT historyChanged();
        Q_EMIT toolChanged(annotations.tool);
        update();
    }
}

void EditCanvas::redo()
{
    finishEditing(false);
    if (annotations.history.size() > annotations.historyIndex + 1) {
        annotations.redo();
        requestSmartEraseUpdate();
        Q_EMIT historyChanged();
        Q_EMIT toolChanged(annotations.tool);
        update();
        return;
    }
    if (redoStack.empty())
        return;
    DocSnapshot snapshot = std::move(redoStack.back());
    redoStack.pop_back();
    undoStack.push_back(takeSnapshot());
    restoreSnapshot(snapshot);
    stampNewestMark();
    Q_EMIT historyChanged();
}

bool EditCanvas::canUndo() const
{
    return !undoStack.empty() || annotations.historyIndex > 0;
}

bool EditCanvas::canRedo() const
{
    return !redoStack.empty() || annotations.history.size() > annotations.historyIndex + 1;
}

// ---------------------------------------------------------------- new picture

void EditCanvas::setBaseImage(const QImage& image)
{
    finishEditing(false);
    document = edit::EditDocument();
    document.base = editImage(image);
    assets.generated = QImage();
    annotations.loadFromJson(QStringLiteral("[]"), QStringLiteral("{}"), {}, 0);
    annotations.setTool(ToolType::None);
    undoStack.clear();
    redoStack.clear();
    selectedLayerId = 0;
    viewFitted = false;
    mode = Annotate;
    rebuildSources();
    layoutChanged(true);
    Q_EMIT imageChanged();
    Q_EMIT historyChanged();
    Q_EMIT layersChanged();
}

void EditCanvas::annotationsReplaced()
{
    finishEditing(false);
    rebuildSources();
    Q_EMIT historyChanged();
    Q_EMIT toolChanged(annotations.tool);
    update();
}

// ---------------------------------------------------------------- crop

void EditCanvas::startCrop()
{
    if (document.base.isNull())
        return;
    finishEditing(false);
    if (!document.layers.isEmpty()) {
        Q_EMIT flattenRequired();
        return;
    }
    cropRect = QRectF(0, 0, document.base.width(), document.base.height());
    cropRatioKey = QStringLiteral("free");
    setMode(Crop);
    Q_EMIT cropRectChanged(cropRect);
    update();
}

void EditCanvas::cancelCrop()
{
    if (mode == Crop)
        setMode(Annotate);
}

void EditCanvas::setCropRatioPreset(const QString& key)
{
    cropRatioKey = key;
    const QSizeF size = document.base.size();
    const double ratio = edit::crop::ratioFor(key, size);
    if (ratio > 0 && cropRect.width() > 0 && cropRect.height() > 0) {
        const double w = cropRect.width(), h = cropRect.height();
        const QSizeF fitted = w / ratio > h ? QSizeF(h * ratio, h) : QSizeF(w, w / ratio);
        QRectF r(QPointF(), fitted);
        r.moveCenter(cropRect.center());
        r = edit::crop::clampToBounds(r, size);
        // Clamping may cut one side only: fit the ratio again inside.
        cropRect = fitRatioInside(r, ratio, edit::crop::BottomRight);
    }
    Q_EMIT cropRectChanged(cropRect);
    update();
}

void EditCanvas::applyCropDrag(const QPointF& d)
{
    const QPointF delta = d - pressDocPos;
    const QSizeF size = document.base.size();
    if (cropHandle != edit::crop::Inside) {
        QRectF r = edit::crop::applyDrag(cropStartRect, delta.x(), delta.y(), cropHandle).normalized();
        const double ratio = edit::crop::ratioFor(cropRatioKey, size);
        if (ratio > 0)
            r = edit::crop::constrainToRatio(r, ratio, cropHandle);
        r = edit::crop::clampToBounds(r, size);
        // Clamping at the picture's edge cuts one side only: fit the ratio
        // again inside what is left.
        if (ratio > 0)
            r = fitRatioInside(r, ratio, cropHandle);
        cropRect = r;
    } else {
        QRectF r = cropStartRect;
        const QPointF topLeft = cropStartRect.topLeft() + delta;
        r.moveTopLeft(QPointF(std::clamp(topLeft.x(), 0.0, std::max(0.0, size.width() - r.width())),
            std::clamp(topLeft.y(), 0.0, std::max(0.0, size.height() - r.height()))));
        cropRect = r;
    }
    Q_EMIT cropRectChanged(cropRect);
    update();
}

bool EditCanvas::confirmCrop()
{
    if (mode != Crop || document.base.isNull())
        return false;
    finishEditing(false);
    const bool baked = document.background.type != edit::BackgroundType::Transparent;
    QRectF r = cropRect;
    QSize pictureSize = document.base.size();
    if (baked) {
        r.translate(-layout.canvasRect.topLeft());
        pictureSize = layout.outputSize();
    }
    const QRect area(int(std::lround(r.x())), int(std::lround(r.y())), int(std::lround(r.width())),
        int(std::lround(r.height())));
    // A rectangle without pixels is refused before anything is flattened.
    if ((area & QRect(QPoint(0, 0), pictureSize)).isEmpty()) {
        Q_EMIT toast(tr("裁切区域无效"));
        return false;
    }
    beginDocEdit(QString());
    if (baked)
        bakeBackgroundAndAnnotationsIntoBase();
    const QImage cropped = edit::ops::crop(document.base, area);
    if (cropped.isNull()) {
        Q_EMIT toast(tr("裁切区域无效"));
        return false;
    }
    const QRect inside = area & document.base.rect();
    document.base = cropped;
    document.pieces.clear();
    annotations.cropAll(QRectF(inside));
    rebuildSources();
    setMode(Annotate);
    commitDocEdit();
    layoutChanged(true);
    Q_EMIT imageChanged();
    Q_EMIT toast(tr("裁剪完成"));
    return true;
}

// ---------------------------------------------------------------- whole-picture operations

void EditCanvas::bakeBackgroundAndAnnotationsIntoBase()
{
    const QImage image = edit::EditRenderer::render(document, assets, &annotations);
    if (image.isNull())
        return;
    document.base = editImage(image);
    document.pieces.clear();
    document.layers.clear();
    document.background = edit::BackgroundSettings();
    document.photo = QImage();
    document.blurSource = QImage();
    assets.generated = QImage();
    annotations.loadFromJson(QStringLiteral("[]"), QStringLiteral("{}"), {}, 0);
    annotations.clearSelection();
}

void EditCanvas::rotateCcw()
{
    transformPicture(true);
}

void EditCanvas::flipHorizontal()
{
    transformPicture(false);
}

void EditCanvas::transformPicture(bool rotate)
{
    if (document.base.isNull())
        return;
    finishEditing(false);
    beginDocEdit(QString());
    const double width = document.base.width();
    if (document.background.type != edit::BackgroundType::Transparent)
        bakeBackgroundAndAnnotationsIntoBase();
    else if (rotate)
        annotations.transformAllForRotateCCW(width);
    else
        annotations.transformAllForFlip(width);
    document.base = rotate ? edit::ops::rotateCCW(document.base) : edit::ops::flipHorizontal(document.base);
    document.pieces.clear();
    rebuildSources();
    if (mode == Crop) {
        cropRect = QRectF(0, 0, document.base.width(), document.base.height());
        Q_EMIT cropRectChanged(cropRect);
    }
    commitDocEdit();
    layoutChanged(true);
    Q_EMIT imageChanged();
}

// ---------------------------------------------------------------- stitch layers

void EditCanvas::addStitchLayer(const QImage& image, StitchSide side)
{
    if (image.isNull() || document.base.isNull())
        return;
    finishEditing(false);
    beginDocEdit(QString());
    edit::EditLayer layer;
    layer.id = document.nextLayerId();
    layer.image = editImage(image);
    layer.scale = 1.0;
    const QRectF c = layout.contentRect;
    const double w = layer.image.width(), h = layer.image.height();
    QPointF pos;
    switch (side) {
    case Bottom:
        pos = QPointF(c.x() + c.width() / 2 - w / 2, c.y() + c.height());
        break;
    case Top:
        pos = QPointF(c.x() + c.width() / 2 - w / 2, c.y() - h);
        break;
    case Left:
        pos = QPointF(c.x() - w, c.y() + c.height() / 2 - h / 2);
        break;
    case Right:
        pos = QPointF(c.x() + c.width(), c.y() + c.height() / 2 - h / 2);
        break;
    }
    layer.pos = QPointF(std::round(pos.x()), std::round(pos.y()));
    selectedLayerId = layer.id;
    document.layers.append(layer);
    commitDocEdit();
    if (mode != Stitch) {
        finishEditing(false);
        const qint32 keep = selectedLayerId;
        enterMode(Stitch);
        selectedLayerId = keep;
    }
    rebuildSources();
    layoutChanged(true);
    Q_EMIT layersChanged();
}

void EditCanvas::removeSelectedLayer()
{
    if (selectedLayerId == 0)
        return;
    beginDocEdit(QString());
    for (int i = 0; i < document.layers.size(); ++i) {
        if (document.layers.at(i).id == selectedLayerId) {
            document.layers.removeAt(i);
            break;
        }
    }
    selectedLayerId = 0;
    commitDocEdit();
    rebuildSources();
    layoutChanged(true);
    Q_EMIT layersChanged();
}

void EditCanvas::selectLayer(int id)
{
    if (id == selectedLayerId)
        return;
    selectedLayerId = id;
    Q_EMIT layersChanged();
    update();
}

void EditCanvas::flattenLayers()
{
    if (document.layers.isEmpty())
        return;
    finishEditing(false);
    beginDocEdit(QString());
    const edit::ops::FlattenResult flat = edit::ops::flattenLayers(document);
    document.base = flat.image;
    document.pieces = flat.pieces;
    document.layers.clear();
    selectedLayerId = 0;
    annotations.translateAll(flat.offset.x(), flat.offset.y());
    rebuildSources();
    commitDocEdit();
    layoutChanged(true);
    Q_EMIT imageChanged();
    Q_EMIT layersChanged();
}

void EditCanvas::setBackgroundPosition(edit::BackgroundPosition position)
{
    document.background.position = position;
    layoutChanged(false);
}

} // namespace kivrel::ui
