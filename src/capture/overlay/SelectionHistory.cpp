#include "capture/overlay/SelectionHistory.h"

#include "annotate/AnnotationManager.h"

namespace kivrel::ui {

namespace {

QStringList redoTailOf(const AnnotationManager& annotations)
{
    return annotations.history.mid(annotations.historyIndex + 1);
}

} // namespace

void SelectionHistory::clear()
{
    done.clear();
    undone.clear();
}

void SelectionHistory::record(const QRectF& before, AnnotationManager& annotations)
{
    undone.clear();
    while (annotations.history.size() > annotations.historyIndex + 1)
        annotations.history.removeLast();
    done.push_back({ before, annotations.historyPosition(), {} });
    if (done.size() > size_t(kMaxSteps))
        done.erase(done.begin());
}

std::optional<QRectF> SelectionHistory::undo(const QRectF& current, const AnnotationManager& annotations)
{
    // The selection's step goes back when no shape step came after it, or
    // when the capped shape history has nothing older left.
    if (done.empty() || (annotations.historyPosition() > done.back().mark && annotations.canUndo()))
        return std::nullopt;
    Step step = done.back();
    done.pop_back();
    undone.push_back({ current, step.mark, redoTailOf(annotations) });
    return step.selection;
}

bool SelectionHistory::redoIsCurrent(const AnnotationManager& annotations) const
{
    if (undone.empty() || redoTailOf(annotations) != undone.back().redoTail)
        return false;
    // A step older than every shape step the capped history still holds
    // was undone at its oldest entry, and comes back first from there.
    const qint64 position = annotations.historyPosition();
    const qint64 mark = undone.back().mark;
    return position == mark || (annotations.historyIndex == 0 && mark < position);
}

std::optional<QRectF> SelectionHistory::redo(const QRectF& current, const AnnotationManager& annotations)
{
    // A shape change made after the selection's step was undone leaves the
    // step stale: it never matches again.
    if (!redoIsCurrent(annotations))
        return std::nullopt;
    Step step = undone.back();
    undone.pop_back();
    done.push_back({ current, step.mark, {} });
    return step.selection;
}

bool SelectionHistory::canRedo(const AnnotationManager& annotations) const
{
    return redoIsCurrent(annotations);
}

} // namespace kivrel::ui
