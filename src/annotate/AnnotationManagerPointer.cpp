// Pointer interaction: presses, moves and releases of a canvas turned into
// creation, selection, dragging, reshaping and erasing of shapes.

#include "annotate/AnnotationManager.h"

#include "annotate/MagnifierShape.h"
#include "annotate/MarkerRectShape.h"
#include "annotate/MosaicShape.h"
#include "annotate/PathShape.h"
#include "annotate/SequenceShape.h"
#include "annotate/TextShape.h"

#include <algorithm>
#include <cmath>

namespace kivrel {

namespace {

bool controlPointAt(const QPointF& p, double x, double y, double slop)
{
    return std::abs(p.x() - x) < slop && std::abs(p.y() - y) < slop;
}

int firstControlPointAt(const BaseShape& shape, double x, double y, double slop)
{
    const QList<QPointF> points = shape.controlPoints();
    for (int i = 0; i < points.size(); ++i) {
        if (controlPointAt(points.at(i), x, y, slop))
            return i;
    }
    return -1;
}

} // namespace

bool AnnotationManager::isDirectGrabTool(ToolType t) const
{
    return t == ToolType::Sequence || t == ToolType::Text;
}

bool AnnotationManager::isClickActivateTool(ToolType t) const
{
    const int value = static_cast<int>(t);
    return value >= 0 && value < 15 && ((0x5E7E >> value) & 1);
}

bool AnnotationManager::isFreehandTool(ToolType t) const
{
    return t == ToolType::Line || t == ToolType::Arrow || t == ToolType::Pen || t == ToolType::MosaicPen
        || (t == ToolType::Marker && markerStyle == MarkerStyle::Freehand);
}

BaseShape* AnnotationManager::handleTouchStart(double x, double y, double slop)
{
    moved = false;
    pressX = x;
    pressY = y;
    if (activeShape && activeShape->selected) {
        const int handle = firstControlPointAt(*activeShape, x, y, slop);
        if (handle >= 0) {
            handleIndex = handle;
            return activeShape;
        }
    }
    if (tool == ToolType::Eraser) {
        erasedSomething = false;
        eraseAt(x, y);
        return nullptr;
    }

    BaseShape* grabbed = nullptr;
    const bool scan = !isFreehandTool(tool) || (pickedShape && pickedShape == activeShape);
    if (scan) {
        for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
            BaseShape* s = it->get();
            bool candidate = tool == ToolType::None;
            if (!candidate && s->type == tool)
                candidate = isDirectGrabTool(tool) || s == activeShape;
            if (candidate && s->isHit(x, y)) {
                grabbed = s;
                break;
            }
        }
        if (!grabbed && tool == ToolType::None) {
            if (activeShape)
                activeShape->selected = false;
            activeShape = nullptr;
            return nullptr;
        }
    }

    if (!grabbed) {
        pickedShape = nullptr;
        std::unique_ptr<BaseShape> created = createShapeForTool(x, y);
        if (!created)
            return activeShape;
        clearSelection();
        created->color = color;
        created->update(x, y, x, y);
        created->selected = true;
        activeShape = created.get();
        shapes.push_back(std::move(created));
        creating = true;
        return activeShape;
    }

    if (!(tool == ToolType::None && grabbed == activeShape)) {
        clearSelection();
        const int index = indexOf(grabbed);
        std::unique_ptr<BaseShape> owned = takeShape(index);
        shapes.push_back(std::move(owned));
        activeShape = grabbed;
        grabbed->selected = true;
    }
    dragging = true;
    creating = false;
    dragX = x;
    dragY = y;
    grabbed->onPressAt(x, y);
    return activeShape;
}

void AnnotationManager::handleTouchMove(double px, double py, double x, double y, bool shift)
{
    if (handleIndex != -1 && activeShape) {
        activeShape->updateOneControlPoint(handleIndex, x, y);
        if (x != px || y != py)
            moved = true;
        return;
    }
    if (dragging && activeShape) {
        const double dx = x - dragX;
        const double dy = y - dragY;
        if (dx != 0 || dy != 0)
            moved = true;
        activeShape->move(dx, dy);
        dragX = x;
        dragY = y;
        return;
    }
    if (tool == ToolType::Eraser) {
        eraseAt(x, y);
        return;
    }
    if (tool == ToolType::None || !activeShape || !creating)
        return;
    if (shift
        && (tool == ToolType::Rect || tool == ToolType::Circle || tool == ToolType::Spotlight
            || tool == ToolType::Magnifier)) {
        const double d = std::max(std::abs(x - px), std::abs(y - py));
        activeShape->update(px, py, px + (x - px < 0 ? -d : d), py + (y - py < 0 ? -d : d));
        return;
    }
    if (shift && (tool == ToolType::Pen || tool == ToolType::Marker)) {
        if (auto* path = dynamic_cast<PathShape*>(activeShape)) {
            path->points = { QPointF(px, py), QPointF(x, y) };
            return;
        }
    }
    activeShape->update(px, py, x, y);
}

BaseShape* AnnotationManager::handleTouchEnd()
{
    BaseShape* result = activeShape;
    if (handleIndex != -1) {
        handleIndex = -1;
        if (!moved) {
            creating = false;
            return activeShape;
        }
    } else if (dragging) {
        dragging = false;
        if (!moved) {
            creating = false;
            return activeShape;
        }
    } else if (!activeShape) {
        if (tool == ToolType::Eraser && erasedSomething) {
            saveHistory();
            erasedSomething = false;
        }
        creating = false;
        return nullptr;
    } else {
        if (tool == ToolType::None) {
            creating = false;
            return activeShape;
        }
        if (creating) {
            if (auto* text = dynamic_cast<TextShape*>(activeShape); text && text->text.isEmpty()) {
                creating = false;
                return text;
            }
            if (isDegenerateShape(*activeShape)) {
                BaseShape* dot = activeShape;
                forgetShape(dot);
                takeShape(indexOf(dot));
                BaseShape* picked = pickReeditableAt(pressX, pressY);
                if (picked) {
                    activateShape(picked);
                    pickedShape = picked;
                    syncOptionsFromShape(*picked);
                    activatedShape = picked;
                }
                creating = false;
                return picked;
            }
            if (markerSnapText) {
                if (BaseShape* snapped = snapMarkerToTextLines())
                    result = snapped;
            }
        }
    }
    saveHistory();
    creating = false;
    return result;
}

bool AnnotationManager::isDegenerateShape(const BaseShape& s) const
{
    if (dynamic_cast<const TextShape*>(&s) || dynamic_cast<const SequenceShape*>(&s))
        return false;
    if (const auto* path = dynamic_cast<const PathShape*>(&s)) {
        if (path->points.size() < 2)
            return true;
        const QPointF first = path->points.first();
        return std::all_of(path->points.begin(), path->points.end(), [&](const QPointF& p) {
            return std::abs(p.x() - first.x()) <= 1.5 && std::abs(p.y() - first.y()) <= 1.5;
        });
    }
    if (const auto* mosaic = dynamic_cast<const MosaicShape*>(&s))
        return mosaic->rect.width() < 3 && mosaic->rect.height() < 3;
    if (const auto* lens = dynamic_cast<const MagnifierShape*>(&s))
        return std::abs(lens->bx - lens->ax) < 3 && std::abs(lens->by - lens->ay) < 3;
    const QList<QPointF> points = s.controlPoints();
    if (points.isEmpty())
        return false;
    double left = points.first().x(), right = left, top = points.first().y(), bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return right - left < 3 && bottom - top < 3;
}

void AnnotationManager::eraseAt(double x, double y)
{
    for (int i = int(shapes.size()) - 1; i >= 0; --i) {
        if (i >= int(shapes.size()) || !hitByEraser(*shapes[size_t(i)], x, y))
            continue;
        dropShape(shapes[size_t(i)].get());
        erasedSomething = true;
    }
}

bool AnnotationManager::hitByEraser(const BaseShape& shape, double x, double y) const
{
    if (shape.isHit(x, y))
        return true;
    const double r = eraserRadius * sizeScale;
    if (!(r > 0))
        return false;
    for (const double radius : { r, r / 2 }) {
        for (int i = 0; i < 12; ++i) {
            const double theta = i * M_PI / 6;
            if (shape.isHit(x + radius * std::cos(theta), y + radius * std::sin(theta)))
                return true;
        }
    }
    return false;
}

bool AnnotationManager::isHitWithSlop(const BaseShape& shape, double x, double y) const
{
    if (shape.isHit(x, y))
        return true;
    if (!(hitSlop > 0))
        return false;
    for (int i = 0; i < 8; ++i) {
        const double theta = i * M_PI / 4;
        if (shape.isHit(x + hitSlop * std::cos(theta), y + hitSlop * std::sin(theta)))
            return true;
    }
    return false;
}

BaseShape* AnnotationManager::pickReeditableAt(double x, double y) const
{
    if (tool == ToolType::Eraser || tool == ToolType::Watermark || static_cast<int>(tool) >= 16)
        return nullptr;
    const bool ownTypeOnly = isDirectGrabTool(tool);
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        BaseShape* s = it->get();
        if (ownTypeOnly && s->type != tool)
            continue;
        if (isHitWithSlop(*s, x, y))
            return s;
    }
    return nullptr;
}

bool AnnotationManager::canGrabAt(double x, double y, double slop) const
{
    if (activeShape && activeShape->selected) {
        if (firstControlPointAt(*activeShape, x, y, slop) >= 0)
            return true;
        if (activeShape->isHit(x, y) && (!isFreehandTool(tool) || activeShape == pickedShape))
            return true;
    }
    return pickReeditableAt(x, y) != nullptr;
}

bool AnnotationManager::canMoveActiveAt(double x, double y) const
{
    return activeShape && activeShape->selected && (!isFreehandTool(tool) || activeShape == pickedShape)
        && activeShape->isHit(x, y);
}

int AnnotationManager::checkHandleHit(double x, double y, double slop) const
{
    if (!activeShape || !activeShape->selected)
        return -1;
    return firstControlPointAt(*activeShape, x, y, slop);
}

BaseShape* AnnotationManager::snapMarkerToTextLines()
{
    auto* stroke = dynamic_cast<PathShape*>(activeShape);
    if (!stroke || stroke->type != ToolType::Marker || !textLineProvider || stroke->points.size() < 2)
        return nullptr;
    const QList<QRectF> lines = textLineProvider();
    if (lines.isEmpty())
        return nullptr;
    QList<QRectF> hit;
    for (const QRectF& line : lines) {
        const QRectF grown = line.adjusted(-3, -3, 3, 3);
        bool crossed = false;
        for (qsizetype i = 0; i + 1 < stroke->points.size() && !crossed; ++i) {
            const QPointF p = stroke->points.at(i);
            const QPointF q = stroke->points.at(i + 1);
            const double length = std::hypot(q.x() - p.x(), q.y() - p.y());
            // Long segments are sampled every 2 units, with a bounded count.
            int n = static_cast<int>(std::min(std::ceil(length / 2), 100000.0));
            if (n < 2)
                n = 1;
            for (int k = 0; k <= n && !crossed; ++k) {
                const QPointF s = p + (q - p) * (double(k) / n);
                crossed = s.x() >= grown.left() && s.x() <= grown.right() && s.y() >= grown.top()
                    && s.y() <= grown.bottom();
            }
        }
        if (crossed)
            hit.append(line);
    }
    if (hit.isEmpty())
        return nullptr;
    const QString strokeColor = stroke->color;
    forgetShape(stroke);
    takeShape(indexOf(stroke));
    clearSelection();
    BaseShape* last = nullptr;
    for (const QRectF& line : hit) {
        auto box = std::make_unique<MarkerRectShape>();
        box->color = strokeColor;
        box->opacity = 1;
        box->compositeOperation = QStringLiteral("multiply");
        box->thickness = thickness;
        box->rect = QRectF(line.x() - 2, line.y() - 1.5, line.width() + 4, line.height() + 3);
        last = box.get();
        shapes.push_back(std::move(box));
    }
    activeShape = last;
    last->selected = true;
    return last;
}

bool AnnotationManager::discardPendingShape()
{
    if (!creating || !activeShape)
        return false;
    BaseShape* pending = activeShape;
    activeShape = nullptr;
    dragging = creating = false;
    handleIndex = -1;
    if (indexOf(pending) >= 0) {
        forgetShape(pending);
        std::unique_ptr<BaseShape> taken = takeShape(indexOf(pending));
        if (dynamic_cast<SequenceShape*>(taken.get()))
            syncSequenceCounters();
        saveHistory();
    }
    return true;
}

void AnnotationManager::activateShape(BaseShape* shape)
{
    clearSelection();
    const int index = indexOf(shape);
    if (index >= 0 && index != int(shapes.size()) - 1) {
        std::unique_ptr<BaseShape> owned = takeShape(index);
        shapes.push_back(std::move(owned));
    }
    activeShape = shape;
    if (shape)
        shape->selected = true;
}

bool AnnotationManager::setHoverShape(BaseShape* shape)
{
    if (hoverShape == shape)
        return false;
    hoverShape = shape;
    return true;
}

BaseShape* AnnotationManager::consumeActivatedShape()
{
    BaseShape* shape = activatedShape;
    activatedShape = nullptr;
    return shape;
}

} // namespace kivrel
