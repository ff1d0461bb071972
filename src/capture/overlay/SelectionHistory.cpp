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
    return !undone.empty() && annotations.historyPosition() == undone.back().mark
        && redoTailOf(annotations) == undone.back().redoTail;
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
