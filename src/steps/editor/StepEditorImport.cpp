// Steps taken from other guides into the open one: the import dialog in a
// dialog card, and the insertion of the copies after the current step.

#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepImportDialog.h"
#include "steps/editor/StepListView.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace kivrel::ui {

StepImportDialog* StepEditorWindow::importDialog() const
{
    return importDialogWidget.data();
}

void StepEditorWindow::promptImport()
{
    if (docDir.isEmpty() || importDialogWidget)
        return;
    const QString root = QFileInfo(QFileInfo(docDir).absoluteFilePath()).absolutePath();
    auto* dialog = new StepImportDialog(theme, root, docDir);
    importDialogWidget = dialog;
    const QPointer<StepImportDialog> guard(dialog);
    dialogs::embedDialog(
        this, theme, dialog,
        [this, guard](int result) {
            if (result != 1 || !guard)
                return;
            const QString source = guard->sourceDir();
            const QList<QString> ids = guard->selectedIds();
            if (!source.isEmpty() && !ids.isEmpty())
                importSteps(source, ids, -1);
        },
        this);
}

int StepEditorWindow::importSteps(const QString& sourceDir, const QList<QString>& ids, int afterIndex)
{
    if (docDir.isEmpty() || QFileInfo(sourceDir).absoluteFilePath() == QFileInfo(docDir).absoluteFilePath())
        return 0;
    commitCurrentStep();
    QString error;
    const QList<steps::Step> copies = steps::StepDocStore::importSteps(sourceDir, ids, docDir, &error);
    if (copies.isEmpty()) {
        if (!error.isEmpty())
            qWarning("steps not imported: %s", qUtf8Printable(error));
        return 0;
    }
    // The copied pictures stay in the folder when the import is undone.
    pushUndo(QString());
    if (afterIndex < 0)
        afterIndex = currentIndex;
    const int at = std::min(afterIndex + 1, int(doc.steps.size()));
    for (int i = 0; i < copies.size(); ++i) {
        doc.steps.insert(at + i, copies.at(i));
        if (!copies.at(i).image.isEmpty())
            imageCounter = std::max<qint64>(imageCounter, imageNumberOf(copies.at(i).image));
    }
    const QString first = copies.first().id;
    currentIndex = -1;
    rebuildList(first);
    loadStep(at);
    m_list->selectId(first);
    for (const steps::Step& step : copies) {
        if (!step.image.isEmpty())
            scheduleThumb(step.id, 0);
    }
    scheduleSave();
    setStatusText(tr("已导入 %1 个步骤").arg(copies.size()));
    return int(copies.size());
}

} // namespace kivrel::ui
