// The step editor's operations on the open guide: texts, delete, move,
// insert, duplicate, kinds and flags of steps, image steps from the
// clipboard or a file, crops with their click points, the click marker and
// mosaic boxes copied to every step. Each records one structural undo
// step before it changes the guide.

#include "steps/editor/StepEditorWindow.h"

#include "annotate/AnnotationManager.h"
#include "edit/EditCanvas.h"
#include "steps/FrameRing.h"
#include "steps/MosaicCopy.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepImageSweep.h"
#include "steps/editor/StepListView.h"
#include "ui/Dialogs.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QStandardPaths>

#include <algorithm>

namespace kivrel::ui {

QString StepEditorWindow::currentId() const
{
    return currentIndex >= 0 && currentIndex < doc.steps.size() ? doc.steps.at(currentIndex).id : QString();
}

void StepEditorWindow::reselect(const QString& id)
{
    currentIndex = -1;
    rebuildList(id);
    const int index = indexOfId(id);
    loadStep(index);
    if (index >= 0)
        m_list->selectId(id);
}

void StepEditorWindow::noteImage(const QString& name)
{
    if (!name.isEmpty())
        seenImages.insert(name);
}

void StepEditorWindow::sweepUnusedImages()
{
    if (docDir.isEmpty() || seenImages.isEmpty())
        return;
    lastSweep = ui::sweepUnusedImages(docDir, seenImages);
}

void StepEditorWindow::setStepText(int index, const QString& title, const QString& desc)
{
    steps::Step* step = stepAt(index);
    if (!step)
        return;
    pushUndo(QStringLiteral("text:") + step->id);
    step = stepAt(index);
    step->title = title;
    step->desc = desc;
    step->descRich.clear();
    m_list->setRowText(step->id, title, desc);
    if (index == currentIndex) {
        syncStepTexts();
        syncNotePreview();
    }
    scheduleSave();
}

void StepEditorWindow::setDocumentTitle(const QString& title)
{
    pushUndo(QStringLiteral("doc-title"));
    doc.title = title;
    docTitleEdit->setText(title);
    docTitleEdit->setCursorPosition(0);
    setWindowTitle(tr("操作指南 - %1").arg(title));
    scheduleSave();
}

void StepEditorWindow::deleteStep(const QString& id)
{
    const int index = indexOfId(id);
    if (index < 0)
        return;
    if (cropping)
        m_canvas->cancelCrop();
    pushUndo(QString());
    const QString wasCurrent = currentId();
    const int oldCurrent = currentIndex;
    // The picture stays in the folder: undo brings the step back with it.
    doc.steps.removeAt(index);
    QString next;
    if (oldCurrent == index) {
        if (!doc.steps.isEmpty())
            next = doc.steps.at(std::min(index, int(doc.steps.size()) - 1)).id;
    } else {
        next = wasCurrent;
    }
    reselect(next);
    scheduleSave();
    setStatusText(tr("已删除一个步骤（Ctrl+Z / 撤销可恢复）"));
}

void StepEditorWindow::moveStep(int from, int to)
{
    if (!stepAt(from) || !stepAt(to) || from == to)
        return;
    commitCurrentStep();
    pushUndo(QString());
    const QString current = currentId();
    doc.steps.move(from, to);
    currentIndex = indexOfId(current);
    rebuildList(current);
    scheduleSave();
}

void StepEditorWindow::insertNoteAfter(int index, steps::Callout callout)
{
    if (docDir.isEmpty())
        return;
    commitCurrentStep();
    pushUndo(QString());
    steps::Step step;
    step.id = steps::newStepId();
    step.click = QPointF(-1, -1);
    step.callout = callout;
    if (callout == steps::Callout::Plain)
        step.title = tr("新步骤");
    const int at = index < -1 ? 0 : std::min(index + 1, int(doc.steps.size()));
    doc.steps.insert(at, step);
    reselect(step.id);
    scheduleSave();
    setTextPanelOpen(true);
    stepTitleEdit->setFocus();
    stepTitleEdit->selectAll();
}

void StepEditorWindow::setStepCallout(const QString& id, steps::Callout callout)
{
    steps::Step* step = stepAt(indexOfId(id));
    if (!step || !step->image.isEmpty() || step->callout == callout)
        return;
    commitCurrentStep();
    pushUndo(QString());
    const QString current = currentId();
    stepAt(indexOfId(id))->callout = callout;
    rebuildList(current);
    if (currentIndex >= 0)
        loadStep(currentIndex);
    scheduleSave();
}

void StepEditorWindow::duplicateStep(int index)
{
    if (!stepAt(index))
        return;
    commitCurrentStep();
    pushUndo(QString());
    steps::Step copy = doc.steps.at(index);
    copy.id = steps::newStepId();
    doc.steps.insert(index + 1, copy);
    reselect(copy.id);
    scheduleThumb(copy.id, 0);
    scheduleSave();
}

void StepEditorWindow::setStepHidden(const QString& id, bool hidden)
{
    steps::Step* step = stepAt(indexOfId(id));
    if (!step || step->hidden == hidden)
        return;
    pushUndo(QString());
    stepAt(indexOfId(id))->hidden = hidden;
    rebuildList(currentId());
    scheduleSave();
}

void StepEditorWindow::setStepSub(const QString& id, bool sub)
{
    const int index = indexOfId(id);
    steps::Step* step = stepAt(index);
    if (!step || step->sub == sub || (step->image.isEmpty() && step->callout != steps::Callout::Plain))
        return;
    if (sub && index == 0) {
        setStatusText(tr("第一步不能是子步骤"));
        return;
    }
    commitCurrentStep();
    pushUndo(QString());
    const QString current = currentId();
    stepAt(index)->sub = sub;
    rebuildList(current);
    if (!current.isEmpty())
        m_list->selectId(current);
    scheduleSave();
}

QString StepEditorWindow::newImageFileName()
{
    // Counted in 64 bits: a guide whose names reach the int range goes on.
    for (;;) {
        ++imageCounter;
        const QString name = QStringLiteral("step-%1.png").arg(imageCounter, 3, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(steps::StepDocStore::imagePath(docDir, name)))
            return name;
    }
}

bool StepEditorWindow::addImageStep(const QImage& image, const QString& title)
{
    if (image.isNull() || docDir.isEmpty())
        return false;
    QImage stored = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    stored.setDevicePixelRatio(1.0);
    const QString name = newImageFileName();
    QString failure;
    if (!steps::StepDocStore::writeImage(docDir, name, stored, &failure)) {
        // A step whose picture is not on disk would be gone at the next
        // start: none is added.
        setStatusText(tr("无法保存图片：%1").arg(failure));
        return false;
    }
    noteImage(name);
    commitCurrentStep();
    pushUndo(QString());
    imageCache.insert(name, stored);
    steps::Step step;
    step.id = steps::newStepId();
    step.title = title;
    step.click = QPointF(-1, -1);
    step.image = name;
    const int at = currentIndex < 0 ? 0 : std::min(currentIndex + 1, int(doc.steps.size()));
    doc.steps.insert(at, step);
    reselect(step.id);
    scheduleThumb(step.id, 0);
    scheduleSave();
    return true;
}

void StepEditorWindow::pasteImageStep()
{
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        setStatusText(tr("剪贴板里没有图片"));
        return;
    }
    addImageStep(image, tr("新步骤"));
}

void StepEditorWindow::chooseImageStep()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString start = !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
    dialogs::openFile(
        this, tr("选择图片"), start, tr("图片 (*.png *.jpg *.jpeg *.bmp *.webp)"),
        [this](const QString& path) { addImageFileStep(path); }, this);
}

void StepEditorWindow::addImageFileStep(const QString& path)
{
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        setStatusText(tr("无法读取这张图片"));
        return;
    }
    addImageStep(image, QFileInfo(path).completeBaseName());
}

void StepEditorWindow::startCropForCurrent()
{
    const steps::Step* step = stepAt(currentIndex);
    if (!step || step->image.isEmpty() || currentImageMissing || m_canvas->document.base.isNull())
        return;
    m_canvas->startCrop();
}

void StepEditorWindow::confirmCropForCurrent()
{
    if (!cropping || m_canvas->document.base.isNull())
        return;
    pushUndo(QString());
    const QRectF r = m_canvas->cropRect;
    const QRect area(int(std::lround(r.x())), int(std::lround(r.y())), int(std::lround(r.width())),
        int(std::lround(r.height())));
    cropOrigin = (area & m_canvas->document.base.rect()).topLeft();
    cropConfirming = true;
    cropFailure.clear();
    const bool cropped = m_canvas->confirmCrop();
    cropConfirming = false;
    if (!cropped) {
        // The canvas refused the rectangle: nothing changed to take back.
        cropOrigin = QPointF();
        undoStack.discardLast();
        syncUndoButtons();
        return;
    }
    if (cropFailure.isEmpty())
        return;
    undoStack.discardLast();
    syncUndoButtons();
    // The cropped picture could not be written: the step keeps its
    // picture and the canvas takes the crop back, with no redo of it.
    loading = true;
    m_canvas->undo();
    m_canvas->redoStack.clear();
    loading = false;
    canvasImageKey = m_canvas->document.base.cacheKey();
    syncTopUndoButtons();
    setStatusText(cropFailure);
}

void StepEditorWindow::onCanvasImageChanged()
{
    steps::Step* step = stepAt(currentIndex);
    const QImage image = m_canvas->document.base;
    if (loading || !step || step->image.isEmpty() || image.isNull())
        return;
    const qint64 key = image.cacheKey();
    const qint64 before = canvasImageKey;
    canvasImageKey = key;
    QString name;
    QPointF shift;
    if (cropConfirming) {
        name = newImageFileName();
        shift = -cropOrigin;
        CropEdit edit;
        edit.beforeKey = before;
        edit.afterKey = key;
        edit.origin = cropOrigin;
        edit.beforeName = step->image;
        edit.afterName = name;
        // A new crop ends whatever was undone on the canvas.
        cropEdits.erase(std::remove_if(cropEdits.begin(), cropEdits.end(),
                            [before](const CropEdit& e) { return e.beforeKey == before; }),
            cropEdits.end());
        cropEdits.append(edit);
    } else {
        for (const CropEdit& edit : std::as_const(cropEdits)) {
            if (edit.afterKey == key && edit.beforeKey == before) {
                name = edit.afterName;
                shift = -edit.origin;
                break;
            }
            if (edit.beforeKey == key && edit.afterKey == before) {
                name = edit.beforeName;
                shift = edit.origin;
                break;
            }
        }
        if (name.isEmpty())
            name = newImageFileName();
    }
    cropOrigin = QPointF();
    QImage stored = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!QFileInfo::exists(steps::StepDocStore::imagePath(docDir, name))) {
        QString failure;
        if (!steps::StepDocStore::writeImage(docDir, name, stored, &failure)) {
            if (cropConfirming) {
                // Taken back by the crop's confirmation once the canvas is done.
                cropFailure = tr("无法保存裁剪后的图片：%1").arg(failure);
                cropEdits.removeLast();
            } else {
                setStatusText(tr("无法保存图片：%1").arg(failure));
            }
            return;
        }
    }
    noteImage(name);
    imageCache.insert(name, stored);
    step = stepAt(currentIndex);
    step->image = name;
    if (step->click.x() >= 0)
        step->click += shift;
    commitCurrentStep();
    scheduleThumb(step->id, 0);
    scheduleSave();
    syncActions();
}

void StepEditorWindow::resetClickMarker()
{
    const steps::Step* step = stepAt(currentIndex);
    if (!step || step->image.isEmpty() || step->click.x() < 0 || currentImageMissing
        || m_canvas->document.base.isNull())
        return;
    m_canvas->finishEditing(false);
    const double radius = steps::markerRadiusFor(QSizeF(m_canvas->document.base.size()));
    const QString marker = steps::clickMarkerAnnotations(step->click, radius, nullptr);
    QJsonArray shapes
        = QJsonDocument::fromJson(m_canvas->annotations.serializeAnnotations().toUtf8()).array();
    for (const QJsonValue& shape : QJsonDocument::fromJson(marker.toUtf8()).array())
        shapes.append(shape);
    loading = true;
    m_canvas->annotations.loadFromJson(
        QString::fromUtf8(QJsonDocument(shapes).toJson(QJsonDocument::Compact)),
        m_canvas->annotations.serializeSeqCounter(), {}, 0);
    m_canvas->annotationsReplaced();
    loading = false;
    commitCurrentStep();
    scheduleThumb(step->id, 0);
    scheduleSave();
    syncTopUndoButtons();
}

int StepEditorWindow::applyBlurToAllSteps(int* stepsChanged)
{
    if (stepsChanged)
        *stepsChanged = 0;
    const steps::Step* current = stepAt(currentIndex);
    if (!current || current->image.isEmpty())
        return 0;
    commitCurrentStep();
    current = stepAt(currentIndex);
    const QJsonArray regions = steps::mosaicShapesOf(current->ann);
    if (regions.isEmpty()) {
        setStatusText(tr("先在当前步骤上用「马赛克」框住要遮住的内容"));
        return 0;
    }
    const QString currentStepId = current->id;
    // Only sizes are needed: pictures not decoded yet are not decoded.
    const auto sizeOf = [this](const QString& name) {
        if (imageCache.contains(name))
            return imageCache.take(name).size();
        return QImageReader(steps::StepDocStore::imagePath(docDir, name)).size();
    };
    const QSize from = m_canvas->document.base.size();
    struct Change {
        int index;
        QString ann;
    };
    QList<Change> changes;
    int total = 0;
    for (int i = 0; i < doc.steps.size(); ++i) {
        const steps::Step& step = doc.steps.at(i);
        if (step.id == currentStepId || step.image.isEmpty())
            continue;
        const QSize to = sizeOf(step.image);
        int added = 0;
        const QString ann = steps::addMosaicShapes(step.ann, regions, from, to, &added);
        if (added < 1)
            continue;
        changes.append({ i, ann });
        total += added;
    }
    if (stepsChanged)
        *stepsChanged = int(changes.size());
    if (changes.isEmpty()) {
        setStatusText(tr("所有步骤都已经有这些打码了"));
        return 0;
    }
    pushUndo(QString());
    for (const Change& change : std::as_const(changes)) {
        steps::Step& step = doc.steps[change.index];
        step.ann = change.ann;
        step.annHistory.clear();
        step.annIndex = 0;
        scheduleThumb(step.id, 0);
    }
    scheduleSave();
    setStatusText(tr("已把 %1 处打码应用到 %2 个步骤").arg(regions.size()).arg(changes.size()));
    return total;
}

} // namespace kivrel::ui
