// The step editor's three undos: structural snapshots of the whole guide,
// the canvas's own history and the text fields' built-in undo, and the top
// bar's buttons that follow the focus between the last two.

#include "steps/editor/StepEditorWindow.h"

#include "edit/EditCanvas.h"
#include "steps/editor/StepListView.h"
#include "ui/ActionButton.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTextEdit>

namespace kivrel::ui {

QByteArray StepEditorWindow::snapshotOf() const
{
    return snapshotWriter.write(doc);
}

void StepEditorWindow::pushUndo(const QString& label)
{
    if (loading)
        return;
    undoStack.push(label, [this] {
        commitCurrentStep();
        return snapshotOf();
    });
    syncUndoButtons();
}

bool StepEditorWindow::undoStructure()
{
    if (!undoStack.canUndo())
        return false;
    commitCurrentStep();
    restoreFrom(undoStack.undo(snapshotOf()));
    syncUndoButtons();
    return true;
}

bool StepEditorWindow::redoStructure()
{
    if (!undoStack.canRedo())
        return false;
    commitCurrentStep();
    restoreFrom(undoStack.redo(snapshotOf()));
    syncUndoButtons();
    return true;
}

void StepEditorWindow::restoreFrom(const QByteArray& snapshot)
{
    const QString rememberedId = currentId();
    const int oldIndex = currentIndex;
    const QJsonDocument json = QJsonDocument::fromJson(snapshot);
    if (!json.isObject())
        return;
    if (cropping)
        m_canvas->cancelCrop();
    steps::StepDocument restored = steps::StepDocument::fromJson(json.object());
    // The cover is edited on its own page and never taken back here.
    restored.cover = doc.cover;
    doc = std::move(restored);
    docTitleEdit->setText(doc.title);
    docTitleEdit->setCursorPosition(0);
    setWindowTitle(tr("操作指南 - %1").arg(doc.title));

    int show = indexOfId(rememberedId);
    if (show < 0 && !doc.steps.isEmpty())
        show = std::clamp(oldIndex < 0 ? 0 : oldIndex, 0, int(doc.steps.size()) - 1);
    const QString showId = show >= 0 ? doc.steps.at(show).id : QString();
    currentIndex = -1;
    rebuildList(showId);
    loadStep(show);
    if (show >= 0)
        m_list->selectId(showId);
    for (const steps::Step& step : std::as_const(doc.steps))
        scheduleThumb(step.id, 0);
    scheduleSave();
}

void StepEditorWindow::syncUndoButtons()
{
    if (structUndoButton)
        structUndoButton->setEnabled(undoStack.canUndo());
    if (structRedoButton)
        structRedoButton->setEnabled(undoStack.canRedo());
}

QWidget* StepEditorWindow::textUndoTarget() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    if (descEdit && (focus == descEdit || descEdit->isAncestorOf(focus)))
        return descEdit;
    if (stepTitleEdit && (focus == stepTitleEdit || stepTitleEdit->isAncestorOf(focus)))
        return stepTitleEdit;
    return nullptr;
}

void StepEditorWindow::doUndo()
{
    stepFocusedHistory(false);
}

void StepEditorWindow::doRedo()
{
    stepFocusedHistory(true);
}

void StepEditorWindow::stepFocusedHistory(bool forward)
{
    QWidget* target = textUndoTarget();
    if (auto* editor = qobject_cast<QTextEdit*>(target))
        forward ? editor->document()->redo() : editor->document()->undo();
    else if (auto* line = qobject_cast<QLineEdit*>(target))
        forward ? line->redo() : line->undo();
    else if (!target)
        forward ? m_canvas->redo() : m_canvas->undo();
    syncTopUndoButtons();
}

void StepEditorWindow::syncTopUndoButtons()
{
    if (!undoButton || !redoButton)
        return;
    QWidget* target = textUndoTarget();
    bool canUndo = false;
    bool canRedo = false;
    if (auto* editor = qobject_cast<QTextEdit*>(target)) {
        canUndo = editor->document()->isUndoAvailable();
        canRedo = editor->document()->isRedoAvailable();
    } else if (auto* line = qobject_cast<QLineEdit*>(target)) {
        canUndo = line->isUndoAvailable();
        canRedo = line->isRedoAvailable();
    } else if (!target) {
        canUndo = m_canvas->canUndo();
        canRedo = m_canvas->canRedo();
    }
    undoButton->setEnabled(canUndo);
    redoButton->setEnabled(canRedo);
    const QString undoTip = target ? tr("撤销输入") : tr("撤销标注");
    const QString redoTip = target ? tr("重做输入") : tr("重做标注");
    if (undoButton->toolTip() != undoTip) {
        undoButton->setToolTip(undoTip);
        redoButton->setToolTip(redoTip);
    }
}

} // namespace kivrel::ui
