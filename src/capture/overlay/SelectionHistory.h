#pragma once

#include <QRectF>
#include <QStringList>

#include <optional>
#include <vector>

namespace kivrel {
class AnnotationManager;
}

namespace kivrel::ui {

// Moves and resizes of the selection as undo steps, woven into the shapes'
// own undo history: each step remembers where that history stood when the
// selection changed, so Undo and Redo walk both in the order the user made
// the changes.
class SelectionHistory {
public:
    static constexpr int kMaxSteps = 30;

    void clear();
    // The selection changed from `before`; newer shape steps that were
    // undone are dropped, as a new change ends every redo.
    void record(const QRectF& before, AnnotationManager& annotations);
    // The selection to go back to when the newest change is the selection's;
    // none when Undo belongs to the shapes.
    std::optional<QRectF> undo(const QRectF& current, const AnnotationManager& annotations);
    std::optional<QRectF> redo(const QRectF& current, const AnnotationManager& annotations);
    bool canUndo() const { return !done.empty(); }
    bool canRedo(const AnnotationManager& annotations) const;

private:
    struct Step {
        QRectF selection; // the selection this step puts back
        qint64 mark = 0; // the shapes' history position when it was made
        // For a step that was undone: the shape steps that could be redone
        // then; a new shape change since makes the step stale.
        QStringList redoTail;
    };
    bool redoIsCurrent(const AnnotationManager& annotations) const;

    std::vector<Step> done;
    std::vector<Step> undone;
};

} // namespace kivrel::ui
