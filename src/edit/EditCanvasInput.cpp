// Pointer, wheel, gesture and keyboard input of the editing canvas.

#include "edit/EditCanvas.h"

#include "annotate/HandleCursor.h"
#include "annotate/SequenceShape.h"
#include "annotate/TextShape.h"
#include "edit/CropGeometry.h"
#include "ui/Cursors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

bool isCommand(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ControlModifier | Qt::MetaModifier);
}

} // namespace

// ---------------------------------------------------------------- modes

void EditCanvas::enterMode(Mode value)
{
    mode = value;
    if (value != Annotate) {
        annotations.setTool(ToolType::None);
        annotations.clearSelection();
    }
    if (value != Stitch) {
        selectedLayerId = 0;
        guides.clear();
    }
    drag = None;
    updateCursor(hoverPos);
    update();
    Q_EMIT modeChanged();
}

void EditCanvas::setMode(Mode value)
{
    if (value == mode)
        return;
    finishEditing(false);
    enterMode(value);
}

void EditCanvas::setTool(ToolType tool)
{
    finishEditing(false);
    if (mode != Annotate)
        setMode(Annotate);
    keepToolStyle();
    annotations.setTool(tool);
    annotations.clearSelection();
    toolStyles.startTool(annotations, tool);
    ensureSnapLines();
    updateCursor(hoverPos);
    update();
    Q_EMIT toolChanged(annotations.tool);
}

void EditCanvas::keepToolStyle()
{
    toolStyles.keep(annotations);
}

void EditCanvas::setPanMode(bool on)
{
    panMode = on;
    updateCursor(hoverPos);
}

// ---------------------------------------------------------------- cursor

void EditCanvas::applyCursor(Qt::CursorShape shape)
{
    cursorShape = shape;
    setCursor(shape);
}

void EditCanvas::updateCursor(const QPointF& viewPos)
{
    const QPointF d = toDocument(viewPos);
    const double zoom = camera.zoom > 0 ? camera.zoom : 1.0;
    if (drag == Pan)
        return applyCursor(Qt::ClosedHandCursor);
    if (panMode || spaceHeld)
        return applyCursor(Qt::OpenHandCursor);
    if (mode == Crop) {
        switch (edit::crop::detectHandle(cropRect, d, 24 / zoom)) {
        case 0:
        case 3:
            return applyCursor(Qt::SizeFDiagCursor);
        case 1:
        case 2:
            return applyCursor(Qt::SizeBDiagCursor);
        case 4:
        case 5:
            return applyCursor(Qt::SizeVerCursor);
        case 6:
        case 7:
            return applyCursor(Qt::SizeHorCursor);
        case 8:
            return applyCursor(Qt::SizeAllCursor);
        default:
            return applyCursor(Qt::CrossCursor);
        }
    }
    if (mode == Annotate) {
        const ToolType tool = annotations.tool;
        if (tool == ToolType::None)
            return applyCursor(Qt::ArrowCursor);
        const BaseShape* active = annotations.activeShape;
        if (active && active->selected) {
            const Qt::CursorShape handle = handleCursorAt(active, d, 18 / zoom);
            if (handle != Qt::ArrowCursor)
                return applyCursor(handle);
            if (active->isHit(d.x(), d.y()))
                return applyCursor(Qt::SizeAllCursor);
        }
        const bool brush = tool == ToolType::Rect || tool == ToolType::Circle || tool == ToolType::Line
            || tool == ToolType::Arrow || tool == ToolType::Pen || tool == ToolType::Magnifier
            || (tool == ToolType::Marker && annotations.markerStyle == MarkerStyle::Freehand);
        if (brush) {
            cursorShape = Qt::CrossCursor;
            setCursor(brushCursorForTool());
            return;
        }
        return applyCursor(tool == ToolType::Text ? Qt::IBeamCursor : Qt::CrossCursor);
    }
    const int index = selectedLayerIndex();
    if (index >= 0) {
        if (QLineF(viewPos, removeButtonCentre()).length() <= 12)
            return applyCursor(Qt::PointingHandCursor);
        const int handle = layerHandleAt(viewPos, index);
        if (handle == 0 || handle == 3)
            return applyCursor(Qt::SizeFDiagCursor);
        if (handle == 1 || handle == 2)
            return applyCursor(Qt::SizeBDiagCursor);
    }
    applyCursor(layerIndexAt(d) >= 0 ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

QCursor EditCanvas::brushCursorForTool()
{
    const double thickness = annotations.thickness;
    const QColor colour(annotations.color);
    const double fill = annotations.tool == ToolType::Marker ? 0.25 : 0.4;
    const double ratio = devicePixelRatioF();
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(thickness, 0, 'g')
                            .arg(colour.name())
                            .arg(fill, 0, 'g')
                            .arg(ratio, 0, 'g');
    if (key == brushCursorKey)
        return brushCursorCache;
    brushCursorCache = brushCursor(thickness, colour, fill, ratio);
    brushCursorKey = key;
    return brushCursorCache;
}

// ---------------------------------------------------------------- layers

int EditCanvas::selectedLayerIndex() const
{
    if (selectedLayerId == 0)
        return -1;
    for (int i = 0; i < document.layers.size(); ++i)
        if (document.layers.at(i).id == selectedLayerId)
            return i;
    return -1;
}

QRectF EditCanvas::layerViewRect(int index) const
{
    if (index < 0 || index >= document.layers.size())
        return {};
    return toView(document.layers.at(index).rect());
}

QPointF EditCanvas::removeButtonCentre() const
{
    const QRectF v = layerViewRect(selectedLayerIndex());
    return QPointF(v.right() + 18, v.top() - 18);
}

int EditCanvas::layerHandleAt(const QPointF& viewPos, int index) const
{
    if (index < 0 || index >= document.layers.size())
        return -1;
    const QRectF v = layerViewRect(index);
    const QPointF corners[] = { v.topLeft(), v.topRight(), v.bottomLeft(), v.bottomRight() };
    for (int i = 0; i < 4; ++i)
        if (QLineF(viewPos, corners[i]).length() <= 10)
            return i;
    return -1;
}

int EditCanvas::layerIndexAt(const QPointF& docPos) const
{
    for (int i = int(document.layers.size()) - 1; i >= 0; --i)
        if (document.layers.at(i).rect().contains(docPos))
            return i;
    return -1;
}

void EditCanvas::snapCandidates(int index, QList<double>& xs, QList<double>& ys) const
{
    auto add = [&](const QRectF& r) {
        xs << r.left() << r.center().x() << r.right();
        ys << r.top() << r.center().y() << r.bottom();
    };
    add(layout.imageRect);
    for (const QRectF& piece : document.pieces)
        add(piece);
    for (int i = 0; i < document.layers.size(); ++i)
        if (i != index)
            add(document.layers.at(i).rect());
}

QPointF EditCanvas::snapLayerOffset(int index, QPointF pos)
{
    if (index < 0 || index >= document.layers.size())
        return pos;
    const edit::EditLayer& layer = document.layers.at(index);
    QList<double> xs, ys;
    snapCandidates(index, xs, ys);
    const double tolerance = 16 / camera.zoom;
    const QRectF around = layout.contentRect.united(layer.rect());
    const double sizes[2] = { layer.image.width() * layer.scale, layer.image.height() * layer.scale };
    for (int axis = 0; axis < 2; ++axis) {
        const QList<double>& candidates = axis == 0 ? xs : ys;
        const double p = axis == 0 ? pos.x() : pos.y();
        const double edges[3] = { p, p + sizes[axis] / 2, p + sizes[axis] };
        double best = tolerance + 1, shift = 0, at = 0;
        for (double edge : edges)
            for (double c : candidates)
                if (std::abs(c - edge) < best) {
                    best = std::abs(c - edge);
                    shift = c - edge;
                    at = c;
                }
        if (best > tolerance)
            continue;
        if (axis == 0) {
            pos.setX(p + shift);
            guides << QLineF(at, around.top() - 20, at, around.bottom() + 20);
        } else {
            pos.setY(p + shift);
            guides << QLineF(around.left() - 20, at, around.right() + 20, at);
        }
    }
    return pos;
}

double EditCanvas::snapLayerScale(int index, int handle, double scale)
{
    if (index < 0 || index >= document.layers.size())
        return scale;
    const QSizeF size = document.layers.at(index).image.size();
    if (size.isEmpty())
        return scale;
    QList<double> xs, ys;
    snapCandidates(index, xs, ys);
    const double tolerance = 16 / camera.zoom;
    const QPointF a = layerAnchor;
    const double xEdge
        = (handle == 1 || handle == 3) ? a.x() + size.width() * scale : a.x() - size.width() * scale;
    const double yEdge
        = (handle == 0 || handle == 1) ? a.y() - size.height() * scale : a.y() + size.height() * scale;
    double bound = tolerance + 1, result = scale;
    QLineF guide;
    const QRectF c = layout.contentRect;
    for (double x : xs) {
        const double s = std::abs(x - a.x()) / size.width();
        if (std::abs(x - xEdge) < bound && s > 0.05) {
            result = s;
            bound = std::abs(x - xEdge);
            guide = QLineF(x, c.top() - 20, x, c.bottom() + 20);
        }
    }
    for (double y : ys) {
        const double s = std::abs(y - a.y()) / size.height();
        if (std::abs(y - yEdge) < bound && s > 0.05) {
            result = s;
            bound = std::abs(y - yEdge);
            guide = QLineF(c.left() - 20, y, c.right() + 20, y);
        }
    }
    if (bound > tolerance)
        return scale;
    guides << guide;
    return result;
}

// ---------------------------------------------------------------- pointer

QPointF EditCanvas::clampIntoContent(const QPointF& d) const
{
    const QRectF c = layout.contentRect;
    return QPointF(std::clamp(d.x(), c.left(), std::max(c.left(), c.right())),
        std::clamp(d.y(), c.top(), std::max(c.top(), c.bottom())));
}

void EditCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (document.base.isNull())
        return;
    const QPointF pos = event->position();
    const QPointF d = toDocument(pos);
    const double zoom = camera.zoom > 0 ? camera.zoom : 1.0;
    pressViewPos = lastViewPos = pos;
    pressDocPos = d;
    if (event->button() == Qt::MiddleButton) {
        drag = Pan;
        updateCursor(pos);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (panMode || spaceHeld) {
        drag = Pan;
        updateCursor(pos);
        return;
    }

    if (editingText || editingSequence) {
        bool keep = false;
        if (editingText && annotations.generation == quint64(editingRevision)) {
            for (const QPointF& point : editingText->controlPoints())
                if (std::abs(point.x() - d.x()) < 18 / zoom && std::abs(point.y() - d.y()) < 18 / zoom)
                    keep = true;
        }
        finishEditing(keep);
    }

    if (mode == Crop) {
        cropHandle = edit::crop::detectHandle(cropRect, d, 24 / zoom);
        cropStartRect = cropRect;
        if (cropHandle == -1) {
            cropRect = cropStartRect = QRectF(d, QSizeF(0, 0));
            cropHandle = edit::crop::BottomRight;
        }
        drag = CropDrag;
        update();
        return;
    }

    if (mode == Annotate) {
        QPointF q = d;
        if (annotations.tool != ToolType::None) {
            q = clampIntoContent(d);
            if (!layout.contentRect.adjusted(-2, -2, 2, 2).contains(d)) {
                drag = Pan;
                updateCursor(pos);
                return;
            }
            // The drag starts where the shape starts: on the edge, not
            // beside the picture.
            pressDocPos = q;
        }
        beginAnnotation(q);
        if (drag != AnnotationDrag) {
            if (backgroundDrag && document.background.type != edit::BackgroundType::Transparent
                && annotations.tool == ToolType::None && layout.imageRect.contains(d)) {
                const edit::BaseCanvasInfo info
                    = edit::baseCanvasInfo(document.base.size(), document.background);
                bgStartOffset = QPointF(info.imageX, info.imageY);
                beginDocEdit(QStringLiteral("bg-position"));
                drag = BackgroundDrag;
            } else {
                drag = Pan;
            }
        }
        updateCursor(pos);
        update();
        return;
    }

    // Stitch mode.
    const int selected = selectedLayerIndex();
    if (selected >= 0) {
        if (QLineF(pos, removeButtonCentre()).length() <= 12) {
            removeSelectedLayer();
            return;
        }
        const int handle = layerHandleAt(pos, selected);
        if (handle >= 0) {
            beginDocEdit(QStringLiteral("stitch-scale"));
            const edit::EditLayer& layer = document.layers.at(selected);
            const QRectF r = layer.rect();
            layerHandle = handle;
            layerStartScale = layer.scale;
            layerStartPos = layer.pos;
            const QPointF opposite[] = { r.bottomRight(), r.bottomLeft(), r.topRight(), r.topLeft() };
            layerAnchor = opposite[handle];
            drag = LayerScale;
            return;
        }
    }
    const int index = layerIndexAt(d);
    if (index >= 0) {
        selectLayer(document.layers.at(index).id);
        beginDocEdit(QStringLiteral("stitch-move"));
        layerStartPos = document.layers.at(index).pos;
        drag = LayerMove;
        updateCursor(pos);
        return;
    }
    selectLayer(0);
    drag = Pan;
    updateCursor(pos);
}

void EditCanvas::beginAnnotation(const QPointF& q)
{
    shapesAtPress = qint64(annotations.shapes.size());
    ensureSnapLines();
    const double zoom = camera.zoom > 0 ? camera.zoom : 1.0;
    BaseShape* grabbed = annotations.handleTouchStart(q.x(), q.y(), 18 / zoom);
    if (grabbed || annotations.tool == ToolType::Eraser || annotations.isInteracting())
        drag = AnnotationDrag;
    else
        drag = None;
}

void EditCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    hoverPos = pos;
    shiftHeld = event->modifiers() & Qt::ShiftModifier;
    if (document.base.isNull())
        return;
    const QPointF d = toDocument(pos);
    switch (drag) {
    case None:
        if (mode == Annotate)
            annotations.setHoverShape(annotations.pickReeditableAt(d.x(), d.y()));
        updateCursor(pos);
        update();
        break;
    case Pan:
        camera.pan += pos - lastViewPos;
        syncSizeScale();
        update();
        viewAdjusted = true;
        break;
    case AnnotationDrag: {
        const QPointF q = clampIntoContent(d);
        annotations.handleTouchMove(pressDocPos.x(), pressDocPos.y(), q.x(), q.y(), shiftHeld);
        update();
        break;
    }
    case CropDrag:
        applyCropDrag(d);
        break;
    case BackgroundDrag: {
        const QSize baseSize = document.base.size();
        const edit::BaseCanvasInfo info = edit::baseCanvasInfo(baseSize, document.background);
        const QPointF free(std::max(0.0, info.canvasWidth - baseSize.width()),
            std::max(0.0, info.canvasHeight - baseSize.height()));
        const QPointF o = d - pressDocPos + bgStartOffset;
        document.background.position = edit::BackgroundPosition::Custom;
        document.background.customFX = free.x() > 0 ? std::clamp(o.x(), 0.0, free.x()) / free.x() : 0.5;
        document.background.customFY = free.y() > 0 ? std::clamp(o.y(), 0.0, free.y()) / free.y() : 0.5;
        layout = edit::computeLayout(document);
        update();
        Q_EMIT backgroundChanged();
        break;
    }
    case LayerMove: {
        guides.clear();
        const int index = selectedLayerIndex();
        if (index < 0)
            break;
        QPointF p = layerStartPos + (d - pressDocPos);
        if (stitchSnap)
            p = snapLayerOffset(index, p);
        document.layers[index].pos = p;
        layoutChanged(false);
        break;
    }
    case LayerScale: {
        guides.clear();
        const int index = selectedLayerIndex();
        if (index < 0)
            break;
        const QSizeF size = document.layers.at(index).image.size();
        if (size.isEmpty())
            break;
        double s = std::max(std::abs(d.x() - layerAnchor.x()) / size.width(),
            std::abs(d.y() - layerAnchor.y()) / size.height());
        s = std::clamp(s, 0.05, 20.0);
        if (stitchSnap)
            s = snapLayerScale(index, layerHandle, s);
        edit::EditLayer& layer = document.layers[index];
        layer.scale = s;
        const QPointF a = layerAnchor;
        const double w = s * size.width(), h = s * size.height();
        const QPointF positions[]
            = { a - QPointF(w, h), QPointF(a.x(), a.y() - h), QPointF(a.x() - w, a.y()), a };
        layer.pos = positions[std::clamp(layerHandle, 0, 3)];
        layoutChanged(false);
        break;
    }
    }
    lastViewPos = pos;
}

void EditCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const DragKind previous = drag;
    drag = None;
    const QPointF pos = event->position();
    const QPointF d = toDocument(pos);
    switch (previous) {
    case AnnotationDrag:
        finishAnnotation(clampIntoContent(d));
        break;
    case CropDrag:
        cropHandle = -1;
        if (cropRect.width() < edit::crop::kMinSide || cropRect.height() < edit::crop::kMinSide)
            cropRect = edit::crop::clampToBounds(cropRect, document.base.size());
        Q_EMIT cropRectChanged(cropRect);
        break;
    case BackgroundDrag:
        commitDocEdit();
        Q_EMIT backgroundChanged();
        break;
    case LayerMove:
    case LayerScale:
        guides.clear();
        commitDocEdit();
        rebuildSources();
        Q_EMIT layersChanged();
        break;
    default:
        break;
    }
    updateCursor(pos);
    update();
}

void EditCanvas::finishAnnotation(const QPointF& q)
{
    BaseShape* finished = annotations.handleTouchEnd();
    const qint64 count = qint64(annotations.shapes.size());
    const double moved = QLineF(q, pressDocPos).length() * camera.zoom;
    BaseShape* activated = annotations.consumeActivatedShape();
    BaseShape* active = annotations.activeShape;
    if (!activated && annotations.tool == ToolType::None && active && active->selected
        && count <= shapesAtPress)
        activated = active;
    if (activated) {
        const ToolType type = activated->type;
        annotations.tool = type;
        Q_EMIT toolChanged(type);
        Q_EMIT annotationActivated(type);
    }
    if (auto* text = dynamic_cast<TextShape*>(finished); text && (count > shapesAtPress || moved < 4))
        startEditing(text);
    annotations.consumeSequenceRemoved();
    requestSmartEraseUpdate();
    Q_EMIT historyChanged();
    Q_EMIT toolChanged(annotations.tool);
    update();
}

void EditCanvas::leaveEvent(QEvent* event)
{
    if (annotations.hoverShape) {
        annotations.setHoverShape(nullptr);
        update();
    }
    QWidget::leaveEvent(event);
}

// ---------------------------------------------------------------- wheel and gestures

void EditCanvas::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (document.base.isNull())
        return;
    if (event->phase() == Qt::ScrollBegin) {
        thicknessSteps = {};
        toolSteps = {};
    }
    if (mode == Annotate && annotations.tool != ToolType::None) {
        if (annotations.tool == ToolType::Magnifier && (event->modifiers() & Qt::ShiftModifier)
            && event->pixelDelta().isNull()) {
            const int steps = thicknessSteps.add(input::zoomNotchesAnyAxisOf(*event));
            if (steps != 0) {
                annotations.setThickness(std::clamp(std::round(annotations.thickness) + steps, 1.0, 50.0));
                Q_EMIT toolChanged(annotations.tool);
                updateCursor(hoverPos);
                update();
            }
            return;
        }
        const double notches = input::zoomNotchesOf(*event);
        if (notches != 0) {
            const int steps = toolSteps.add(notches);
            if (steps != 0)
                adjustByWheelSteps(steps);
        }
        return;
    }
    if (!isCommand(event->modifiers())) {
        camera.pan += event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 8.0
                                                   : QPointF(event->pixelDelta());
        syncSizeScale();
        update();
    } else {
        const double delta = input::zoomDeltaOf(*event);
        zoomAbout(event->position(), std::pow(1.0015, delta) * camera.zoom);
    }
    viewAdjusted = true;
}

bool EditCanvas::event(QEvent* event)
{
    if (event->type() != QEvent::NativeGesture)
        return QWidget::event(event);
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
    case Qt::EndNativeGesture:
        toolSteps = {};
        return QWidget::event(event);
    case Qt::ZoomNativeGesture:
        if (mode == Annotate && annotations.tool != ToolType::None) {
            const double notches = input::notchesOf(*gesture);
            if (notches != 0) {
                const int steps = toolSteps.add(notches);
                if (steps != 0)
                    adjustByWheelSteps(steps);
            }
        } else if (std::isfinite(gesture->value())) {
            zoomAbout(gesture->position(), (gesture->value() + 1) * camera.zoom);
        }
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void EditCanvas::applyWheelNotches(double notches)
{
    if (notches == 0)
        return;
    const int steps = toolSteps.add(notches);
    if (steps != 0)
        adjustByWheelSteps(steps);
}

void EditCanvas::adjustByWheelSteps(int k)
{
    AnnotationManager& m = annotations;
    switch (m.tool) {
    case ToolType::Marker:
        if (m.markerStyle != MarkerStyle::Freehand)
            return;
        [[fallthrough]];
    case ToolType::Rect:
    case ToolType::Circle:
    case ToolType::Line:
    case ToolType::Arrow:
    case ToolType::Pen:
        m.setThickness(std::clamp(m.thickness + k, 1.0, 50.0));
        break;
    case ToolType::Sequence:
        m.setFontSize(std::clamp(m.fontSize + 2.0 * k, 8.0, 100.0));
        break;
    case ToolType::Text:
        m.setFontSize(std::clamp(m.fontSize + 2.0 * k, 12.0, 100.0));
        break;
    case ToolType::Mosaic:
    case ToolType::MosaicPen:
        if (m.mosaicMode == MosaicMode::Blur)
            m.setBlurIntensity(std::clamp(m.blurIntensity + k, 1.0, 20.0));
        else
            m.setMosaicIntensity(std::clamp(m.mosaicIntensity + k, 5.0, 40.0));
        break;
    case ToolType::Magnifier:
        m.setMagnifierZoom(std::clamp(std::round((m.magnifierZoom + 0.2 * k) * 10) / 10, 1.2, 8.0));
        break;
    default:
        return;
    }
    Q_EMIT toolChanged(m.tool);
    if (editingText || editingSequence)
        positionEditor();
    updateCursor(hoverPos);
    update();
}

// ---------------------------------------------------------------- keys

void EditCanvas::keyPressEvent(QKeyEvent* event)
{
    if (editingText || editingSequence)
        return QWidget::keyPressEvent(event);
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool command = isCommand(modifiers);
    const bool shift = modifiers & Qt::ShiftModifier;
    BaseShape* active = annotations.activeShape;
    const int layerIndex = selectedLayerIndex();

    switch (key) {
    case Qt::Key_Escape:
        if (mode == Annotate && annotations.tool != ToolType::None)
            return setTool(ToolType::None);
        if (mode == Crop)
            return setMode(Annotate);
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (mode == Annotate && active) {
            finishEditing(false);
            annotations.removeShape(annotations.activeShape);
            requestSmartEraseUpdate();
            Q_EMIT historyChanged();
            Q_EMIT toolChanged(annotations.tool);
            update();
            return;
        }
        if (mode == Stitch && layerIndex >= 0)
            return removeSelectedLayer();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mode == Crop) {
            confirmCrop();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const double step = shift ? 10 : 1;
        const double dx = key == Qt::Key_Left ? -step : key == Qt::Key_Right ? step : 0;
        const double dy = key == Qt::Key_Up ? -step : key == Qt::Key_Down ? step : 0;
        if (mode == Annotate && active && active->selected) {
            active->move(dx, dy);
            annotations.saveHistory();
            // A moved smart-erase box erases its new place.
            requestSmartEraseUpdate();
            Q_EMIT historyChanged();
            update();
            return;
        }
        if (mode == Stitch && layerIndex >= 0) {
            beginDocEdit(QStringLiteral("stitch-nudge"));
            document.layers[layerIndex].pos += QPointF(dx, dy);
            commitDocEdit();
            rebuildSources();
            layoutChanged(false);
            Q_EMIT layersChanged();
            return;
        }
        break;
    }
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            spaceHeld = true;
            updateCursor(hoverPos);
        }
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (command)
            return zoomBy(1.25);
        break;
    case Qt::Key_Minus:
        if (command)
            return zoomBy(0.8);
        break;
    case Qt::Key_0:
        if (command)
            return fitToView();
        break;
    case Qt::Key_A:
        if (!command && !shift) {
            if (SequenceShape* marker = annotations.selectedSequence())
                return startEditingSequence(marker);
        }
        break;
    case Qt::Key_Y:
        if (command)
            return redo();
        break;
    case Qt::Key_Z:
        if (command)
            return shift ? redo() : undo();
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void EditCanvas::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld = false;
        updateCursor(hoverPos);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

} // namespace kivrel::ui
