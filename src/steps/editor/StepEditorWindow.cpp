// The step editor's open guide: opening a folder, showing one step, taking
// the canvas edits back, saving shortly after every change and at close,
// the undo keys, thumbnails and the status pill.

#include "steps/editor/StepEditorWindow.h"

#include "annotate/AnnotationManager.h"
#include "capture/attributes/AttributeBar.h"
#include "edit/EditCanvas.h"
#include "steps/StepDocStore.h"
#include "steps/StepTitles.h"
#include "steps/editor/StepListView.h"
#include "steps/editor/StepThumbnailer.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"
#include "ui/ExposePaintTurn.h"
#include "ui/ToolTile.h"
#include "ui/WindowButtons.h"
#include "ui/WindowChrome.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QDir>
#include <QShowEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSet>
#include <QStackedWidget>
#include <QTextEdit>
#include <QWindow>

#include <limits>
#include <utility>

namespace kivrel::ui {

int imageNumberOf(const QString& fileName)
{
    const QString base = QFileInfo(fileName).completeBaseName();
    const qsizetype dash = base.lastIndexOf(u'-');
    if (dash < 0)
        return 0;
    bool ok = false;
    const qlonglong number = base.mid(dash + 1).toLongLong(&ok, 10);
    if (!ok || number < 0 || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

StepEditorWindow::StepEditorWindow(const SettingsConfig& settings, QWidget* parent)
    : QWidget(parent)
    , config(settings)
    , theme(Theme::fromMode(settings.theme))
{
    setWindowTitle(tr("操作指南"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A studio window draws its own title band; the chrome adds the window
    // buttons at the right end of the top 52 pixels and the resize edges.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setContentsMargins(0, 0, 0, 0);
    chrome = new WindowChrome(this, theme, 52, false);
    setObjectName(QStringLiteral("studioWindow"));
    setAttribute(Qt::WA_StyledBackground);
    resize(1320, 800);
    setMinimumSize(980, 560);

    saveTimer.setSingleShot(true);
    saveTimer.setInterval(kSaveDelayMs);
    connect(&saveTimer, &QTimer::timeout, this, [this] { flushSave(); });
    thumbTimer.setSingleShot(true);
    connect(&thumbTimer, &QTimer::timeout, this, &StepEditorWindow::processThumbQueue);
    exposePaintTurn = new ExposePaintTurn(this);
    heldImageTimer.setSingleShot(true);
    connect(&heldImageTimer, &QTimer::timeout, this, [this] {
        if (std::optional<HeldImage> held = std::exchange(heldImage, std::nullopt))
            takeLoadedImage(held->generation, held->name, held->image);
    });
    thumbRefreshTimer.setSingleShot(true);
    thumbRefreshTimer.setInterval(kThumbRefreshMs);
    connect(&thumbRefreshTimer, &QTimer::timeout, this, [this] {
        if (loading || !stepAt(currentIndex))
            return;
        commitCurrentStep();
        scheduleThumb(doc.steps.at(currentIndex).id, 0);
    });
    m_thumbnailer = new StepThumbnailer(this);
    connect(m_thumbnailer, &StepThumbnailer::rendered, this, &StepEditorWindow::onThumbRendered);
    connect(m_thumbnailer, &StepThumbnailer::loaded, this, &StepEditorWindow::onImageLoaded);

    buildUi();
    buildExportMenu();
    restyle();
    syncActions();
    if (chrome->buttons)
        chrome->buttons->raise();
}

StepEditorWindow::~StepEditorWindow()
{
    // Child windows still open (the export preview) hand the focus back as
    // they go, after this window's members are gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    cancelExport();
    if (flushSave())
        sweepUnusedImages();
}

bool StepEditorWindow::openDocument(const QString& dir, QString* error)
{
    cancelExport();
    // Saved before the read: the same guide opened again reads what it has now.
    const bool saved = flushSave();
    steps::StepDocument read;
    if (!steps::StepDocStore::load(dir, &read, error))
        return false;
    takeDocument(dir, std::move(read), saved);
    return true;
}

void StepEditorWindow::openLoaded(const QString& dir, steps::StepDocument document)
{
    cancelExport();
    const bool saved = flushSave();
    takeDocument(dir, std::move(document), saved);
}

void StepEditorWindow::takeDocument(const QString& dir, steps::StepDocument read, bool previousSaved)
{
    if (!docDir.isEmpty() && dir != docDir) {
        if (previousSaved)
            sweepUnusedImages();
        Q_EMIT documentClosed(docDir);
    }
    loading = true;
    if (cropping)
        m_canvas->cancelCrop();
    doc = std::move(read);
    stored = doc;
    docDir = dir;
    imageCache.clear();
    thumbQueue.clear();
    thumbTimer.stop();
    heldImage.reset();
    ++thumbGeneration;
    closeRefused = false;
    currentIndex = -1;
    imageCounter = 0;
    undoStack.clear();
    seenImages.clear();
    cropEdits.clear();
    cropOrigin = QPointF();
    for (const steps::Step& step : std::as_const(doc.steps)) {
        if (!step.image.isEmpty())
            imageCounter = std::max(imageCounter, qint64(imageNumberOf(step.image)));
    }
    if (doc.title.isEmpty())
        doc.title = steps::defaultDocTitle(doc);
    leaveCoverMode();
    docTitleEdit->setText(doc.title);
    docTitleEdit->setCursorPosition(0);
    setWindowTitle(tr("操作指南 - %1").arg(doc.title));
    loading = false;
    rebuildList(QString());
    if (!doc.steps.isEmpty()) {
        loadStep(0);
        m_list->selectId(doc.steps.first().id);
    } else {
        loadStep(-1);
    }
    for (const steps::Step& step : std::as_const(doc.steps))
        scheduleThumb(step.id, 0);
    syncCoverPanel();
    refreshCoverPreview();
    syncActions();
}

void StepEditorWindow::prepareSurface()
{
    if (isVisible() || !winId())
        return;
    QBackingStore* store = backingStore();
    if (!store)
        return;
    // The system hands a new buffer's memory over page by page as it is
    // first written: 4 MB of pages for a window of 1320 x 800, a few
    // milliseconds that would otherwise fall in the first paint.
    store->resize(size());
    QPaintDevice* device = store->paintDevice();
    if (device && device->devType() == QInternal::Image)
        static_cast<QImage*>(device)->fill(0);
}

steps::Step* StepEditorWindow::stepAt(int index)
{
    return index >= 0 && index < doc.steps.size() ? &doc.steps[index] : nullptr;
}

int StepEditorWindow::indexOfId(const QString& id) const
{
    for (int i = 0; i < doc.steps.size(); ++i) {
        if (doc.steps.at(i).id == id)
            return i;
    }
    return -1;
}

QImage StepEditorWindow::imageFor(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (imageCache.contains(name))
        return imageCache.take(name);
    const QImage image = steps::StepDocStore::readPaintImage(docDir, name);
    imageCache.insert(name, image);
    return image;
}

void StepEditorWindow::loadStep(int index)
{
    leaveCoverMode();
    loading = true;
    thumbRefreshTimer.stop();
    currentIndex = index;
    currentImageMissing = false;
    // A new canvas document: the crops of the step shown before cannot be
    // taken back on the canvas any more.
    cropEdits.clear();
    cropConfirming = false;
    const steps::Step* step = stepAt(index);
    if (step && !step->image.isEmpty() && !imageCache.contains(step->image)) {
        // A picture not decoded yet is decoded on a worker; until it is
        // there the canvas is empty and takes nothing back into the step.
        currentImageMissing = true;
        m_canvas->setBaseImage(QImage());
        centerStack->setCurrentIndex(CanvasPage);
        m_thumbnailer->load(thumbGeneration, docDir, step->image);
    } else if (step && !step->image.isEmpty()) {
        const QImage image = imageCache.take(step->image);
        if (image.isNull()) {
            // Nothing of another step may stay on the canvas: its image
            // actions would work on the wrong picture.
            currentImageMissing = true;
            m_canvas->setBaseImage(QImage());
            hintLabel->setText(tr("找不到这一步的截图文件。"));
            centerStack->setCurrentIndex(HintPage);
        } else {
            centerStack->setCurrentIndex(CanvasPage);
            m_canvas->setBaseImage(image);
            if (!step->ann.isEmpty()) {
                m_canvas->annotations.loadFromJson(step->ann, step->seq, step->annHistory, step->annIndex);
                m_canvas->annotationsReplaced();
            }
        }
    } else if (step) {
        syncNotePreview();
        centerStack->setCurrentIndex(NotePage);
    } else {
        hintLabel->setText(tr("还没有步骤。点左侧的「＋」添加。"));
        centerStack->setCurrentIndex(HintPage);
    }
    // A new canvas document starts without a tool: the tiles and the style
    // section follow.
    onToolChanged(m_canvas->annotations.tool);
    canvasImageKey = m_canvas->document.base.cacheKey();
    syncTopUndoButtons();
    loading = false;
    syncStepTexts();
    syncActions();
    if (step && step->image.isEmpty())
        setTextPanelOpen(true);
}

void StepEditorWindow::onImageLoaded(quint64 generation, const QString& name, const QImage& image)
{
    if (generation != thumbGeneration)
        return;
    // A window on its way to the screen paints itself first and takes the
    // picture in a later turn of the event loop: the first paint and the
    // canvas's first picture together held it longer than either.
    if (heldImageTimer.isActive() && isVisible()) {
        heldImage = HeldImage { generation, name, image };
        return;
    }
    takeLoadedImage(generation, name, image);
}

void StepEditorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    heldImageTimer.start(kHeldImageMs);
    // The first paint of the whole window comes a turn after the window
    // system's answers to its mapping.
    if (!event->spontaneous())
        exposePaintTurn->arm();
}

void StepEditorWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // A timer, not a posted call: the loop takes its other work first.
    if (heldImageTimer.isActive())
        heldImageTimer.start(1);
}

void StepEditorWindow::takeLoadedImage(quint64 generation, const QString& name, const QImage& image)
{
    if (generation != thumbGeneration)
        return;
    if (!imageCache.contains(name))
        imageCache.insert(name, image);
    const steps::Step* step = stepAt(currentIndex);
    if (step && step->image == name && currentImageMissing && m_canvas->document.base.isNull())
        loadStep(currentIndex);
    // Thumbnails wait for the picture on the canvas (see processThumbQueue).
    if (!thumbQueue.isEmpty() && !thumbTimer.isActive())
        thumbTimer.start(0);
}

bool StepEditorWindow::isImagePending() const
{
    if (currentIndex < 0 || currentIndex >= doc.steps.size())
        return false;
    const QString& name = doc.steps.at(currentIndex).image;
    return !name.isEmpty() && !imageCache.contains(name);
}

void StepEditorWindow::commitCurrentStep()
{
    steps::Step* step = stepAt(currentIndex);
    if (!step || step->image.isEmpty() || currentImageMissing || m_canvas->document.base.isNull())
        return;
    m_canvas->finishEditing(false);
    // A step read without annotations that got none keeps its empty texts:
    // written as an empty list they would make every guide opened a
    // changed one.
    if (step->ann.isEmpty() && m_canvas->annotations.shapes.empty()
        && m_canvas->annotations.history.size() <= 1)
        return;
    const QString ann = m_canvas->annotations.serializeAnnotations();
    const QString seq = m_canvas->annotations.serializeSeqCounter();
    if (ann != step->ann || seq != step->seq) {
        step->ann = ann;
        step->seq = seq;
        if (!loading)
            saveTimer.start();
    }
    step->annHistory = m_canvas->annotations.history;
    step->annIndex = m_canvas->annotations.historyIndex;
}

void StepEditorWindow::scheduleSave()
{
    if (!loading)
        saveTimer.start();
}

bool StepEditorWindow::flushSave(QString* error)
{
    saveTimer.stop();
    if (docDir.isEmpty())
        return true;
    commitCurrentStep();
    if (docTitleEdit && docTitleEdit->text() != doc.title)
        doc.title = docTitleEdit->text();
    // Nothing to write: opening another guide, closing and exporting an
    // unchanged one would otherwise wait for the disk on this thread.
    if (stored && *stored == doc
        && QFileInfo::exists(QDir(docDir).filePath(steps::StepDocStore::kDocFileName)))
        return true;
    QString failure;
    if (steps::StepDocStore::saveJson(snapshotOf(), docDir, &failure)) {
        stored = doc;
        return true;
    }
    // The guide stays in memory; the next save writes it again.
    qWarning("step guide not saved: %s", qUtf8Printable(failure));
    if (statusPill)
        setStatusText(tr("操作指南没有保存：%1").arg(failure));
    if (error)
        *error = failure;
    return false;
}

void StepEditorWindow::selectStep(int index)
{
    if (!stepAt(index) || index == currentIndex)
        return;
    if (cropping)
        m_canvas->cancelCrop();
    commitCurrentStep();
    loadStep(index);
    m_list->selectId(doc.steps.at(index).id);
}

void StepEditorWindow::rebuildList(const QString& selectId)
{
    const QList<steps::StepLabel> labels = steps::numberSteps(doc.steps);
    QList<StepListView::Row> rows;
    rows.reserve(doc.steps.size());
    for (int i = 0; i < doc.steps.size(); ++i) {
        const steps::Step& step = doc.steps.at(i);
        const bool note = step.image.isEmpty();
        noteImage(step.image);
        StepListView::Row row;
        row.id = step.id;
        row.title = step.title;
        row.desc = step.desc;
        row.hidden = step.hidden;
        row.note = note;
        row.number = labels.value(i).major;
        row.subNumber = labels.value(i).minor;
        row.callout = note ? int(step.callout) : 0;
        row.sub = note ? step.sub && step.callout == steps::Callout::Plain : step.sub;
        rows.append(row);
    }
    m_list->setRows(rows, selectId);
    countLabel->setText(tr("%1 步").arg(doc.visibleCount()));
    // One look at the list for all rows: a look per row would read every
    // row before it again.
    const QSet<QString> withThumb = m_list->idsWithThumb();
    for (const steps::Step& step : std::as_const(doc.steps)) {
        if (!step.image.isEmpty() && !withThumb.contains(step.id))
            scheduleThumb(step.id, 0);
    }
    syncNotePreview();
    syncActions();
}

void StepEditorWindow::syncActions()
{
    const steps::Step* step = stepAt(currentIndex);
    const bool imageStep = step && !step->image.isEmpty() && !currentImageMissing;
    cropButton->setEnabled(imageStep && !cropping);
    markerButton->setEnabled(imageStep && step->click.x() >= 0);
    blurAllButton->setEnabled(imageStep);
    for (ToolTile* tile : std::as_const(toolTiles))
        tile->setEnabled(imageStep);
    stepTitleEdit->setEnabled(step != nullptr);
    descEdit->setEnabled(step != nullptr);
    exportButton->setEnabled(!docDir.isEmpty() && !exporting);
    syncUndoButtons();
    addButton->setEnabled(!docDir.isEmpty());
}

void StepEditorWindow::setStatusText(const QString& text)
{
    statusPill->setText(text);
    statusPill->setVisible(!text.isEmpty());
    layoutHud();
    if (text.isEmpty())
        return;
    QTimer::singleShot(kStatusMs, this, [this, text] {
        if (statusPill->text() == text)
            setStatusText(QString());
    });
}

QString StepEditorWindow::statusText() const
{
    return statusPill->isVisibleTo(statusPill->parentWidget()) ? statusPill->text() : QString();
}

void StepEditorWindow::reorderSteps(const QList<QString>& ids)
{
    if (ids.size() != doc.steps.size()) {
        rebuildList(m_list->currentId());
        return;
    }
    commitCurrentStep();
    pushUndo(QString());
    const QString currentId = stepAt(currentIndex) ? doc.steps.at(currentIndex).id : QString();
    // Every id must name one step, and each step be named once: a list
    // that names one twice would drop another.
    QList<steps::Step> reordered;
    reordered.reserve(ids.size());
    QSet<int> taken;
    for (const QString& id : ids) {
        const int index = indexOfId(id);
        if (index < 0 || taken.contains(index)) {
            rebuildList(currentId);
            return;
        }
        taken.insert(index);
        reordered.append(doc.steps.at(index));
    }
    doc.steps = std::move(reordered);
    currentIndex = indexOfId(currentId);
    rebuildList(currentId);
    scheduleSave();
}

void StepEditorWindow::scheduleThumb(const QString& id, int delayMs)
{
    if (!thumbQueue.contains(id))
        thumbQueue.append(id);
    if (!thumbTimer.isActive())
        thumbTimer.start(delayMs);
}

QString StepEditorWindow::takeNextThumb()
{
    // Rows in sight first, then the queue's order.
    const QList<QString> visible = m_list->visibleIds();
    for (qsizetype i = 0; i < thumbQueue.size(); ++i) {
        if (visible.contains(thumbQueue.at(i)))
            return thumbQueue.takeAt(i);
    }
    return thumbQueue.takeFirst();
}

void StepEditorWindow::processThumbQueue()
{
    // The picture the canvas waits for is decoded first, without the
    // thumbnails' decodes beside it; its thumbnail then takes the decoded
    // picture. Its arrival starts the queue again (onImageLoaded).
    if (isImagePending())
        return;
    // The GUI thread takes what the render needs (the annotation texts,
    // the image when it is decoded already); the workers do the rest.
    while (!thumbQueue.isEmpty() && m_thumbnailer->pending() < m_thumbnailer->maxThreads()) {
        const QString id = takeNextThumb();
        const int index = indexOfId(id);
        if (index < 0 || doc.steps.at(index).image.isEmpty())
            continue;
        const steps::Step& step = doc.steps.at(index);
        StepThumbnailer::Job job;
        job.generation = thumbGeneration;
        job.id = id;
        job.annotations = step.ann;
        job.sequence = step.seq;
        if (index == currentIndex && !m_canvas->document.base.isNull() && !currentImageMissing) {
            job.annotations = m_canvas->annotations.serializeAnnotations();
            job.sequence = m_canvas->annotations.serializeSeqCounter();
        }
        if (imageCache.contains(step.image)) {
            job.image = imageCache.take(step.image);
            if (job.image.isNull())
                continue;
        } else {
            job.dir = docDir;
            job.name = step.image;
        }
        m_thumbnailer->render(std::move(job));
    }
}

void StepEditorWindow::onThumbRendered(quint64 generation, const QString& id, const QImage& thumb)
{
    // A render of a guide closed since, or of a step deleted since, is dropped.
    if (generation == thumbGeneration && !thumb.isNull() && indexOfId(id) >= 0) {
        QPixmap pixmap = QPixmap::fromImage(thumb);
        pixmap.setDevicePixelRatio(2.0);
        m_list->setThumb(id, pixmap);
    }
    if (!thumbQueue.isEmpty() && !thumbTimer.isActive())
        thumbTimer.start(0);
}

void StepEditorWindow::keyPressEvent(QKeyEvent* event)
{
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool undo = event->matches(QKeySequence::Undo);
    const bool redo = event->matches(QKeySequence::Redo);
    if (!undo && !redo) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (focus && (focus == m_list || m_list->isAncestorOf(focus))) {
        if (undo)
            undoStructure();
        else
            redoStructure();
    } else if (undo) {
        doUndo();
    } else {
        doRedo();
    }
    event->accept();
}

void StepEditorWindow::closeEvent(QCloseEvent* event)
{
    cancelExport();
    if (cropping)
        m_canvas->cancelCrop();
    QString error;
    if (!flushSave(&error) && !closeRefused) {
        // What could not be written would be lost with the window: say so
        // once and stay open; a second close goes through.
        closeRefused = true;
        event->ignore();
        dialogs::message(this, theme, dialogs::Icon::Warning, tr("操作指南没有保存"),
            tr("无法写入 doc.json：%1\n再关闭一次将放弃未保存的修改。").arg(error));
        return;
    }
    if (error.isEmpty())
        sweepUnusedImages();
    if (!docDir.isEmpty())
        Q_EMIT documentClosed(docDir);
    QWidget::closeEvent(event);
}

} // namespace kivrel::ui
