// How pictures reach the editor (open, history captures, stitch layers from
// drops, files and screenshots) and how results leave it (the output
// signals and autosave), with the zoom bar and the status read-out.

#include "edit/window/EditWindow.h"

#include "edit/EditCanvas.h"
#include "edit/EditDocument.h"
#include "edit/window/ImageFiles.h"
#include "ui/ActionButton.h"
#include "ui/Dialogs.h"
#include "ui/StudioCard.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScreen>

#include <cmath>

namespace kivrel::ui {

void EditWindow::buildHud()
{
    m_status = new QLabel(m_canvas);
    m_status->setObjectName(QStringLiteral("editStatus"));
    m_status->setProperty("role", QStringLiteral("pill"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->hide();

    m_zoomBar = new StudioCard(m_canvas);
    m_zoomBar->setObjectName(QStringLiteral("editZoomBar"));
    m_zoomBar->theme = m_theme;
    m_zoomBar->radius = 20;
    auto* layout = new QHBoxLayout(m_zoomBar);
    layout->setContentsMargins(6, 5, 6, 5);
    layout->setSpacing(2);
    auto* move = makeIconButton(tr("移动"), "ed_move", "editMove", m_zoomBar);
    move->setCheckable(true);
    connect(move, &QToolButton::toggled, this, [this](bool on) { m_canvas->setPanMode(on); });
    layout->addWidget(move);
    auto* divider = new QFrame(m_zoomBar);
    divider->setFixedSize(1, 18);
    divider->setProperty("role", QStringLiteral("hairline"));
    layout->addWidget(divider);
    auto* zoomOut = makeIconButton(tr("缩小"), "ed_minus", "editZoomOut", m_zoomBar);
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_canvas->zoomBy(0.8); });
    layout->addWidget(zoomOut);
    m_zoomLabel = new QLabel(QStringLiteral("100%"), m_zoomBar);
    m_zoomLabel->setObjectName(QStringLiteral("editZoomLabel"));
    m_zoomLabel->setProperty("role", QStringLiteral("body"));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    m_zoomLabel->setMinimumWidth(46);
    layout->addWidget(m_zoomLabel);
    auto* zoomIn = makeIconButton(tr("放大"), "ed_plus", "editZoomIn", m_zoomBar);
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_canvas->zoomBy(1.25); });
    layout->addWidget(zoomIn);
    auto* fit = makeIconButton(tr("适应窗口"), "ed_fit", "editFit", m_zoomBar);
    connect(fit, &QToolButton::clicked, this, [this] { m_canvas->fitToView(); });
    layout->addWidget(fit);
    m_zoomBar->resize(m_zoomBar->sizeHint());

    m_autosave.setSingleShot(true);
    m_autosave.setInterval(kAutosaveDelayMs);
    m_canvas->installEventFilter(this);
}

void EditWindow::layoutHud()
{
    if (!m_zoomBar || !m_canvas)
        return;
    const QSize bar = m_zoomBar->sizeHint();
    m_zoomBar->resize(bar);
    m_zoomBar->move((m_canvas->width() - bar.width()) / 2, m_canvas->height() - bar.height() - 16);
    m_zoomBar->raise();
    const QSize label = m_status->sizeHint();
    m_status->resize(label);
    m_status->move(16, m_canvas->height() - 16 - label.height() - (bar.height() - label.height()) / 2);
    m_status->raise();
}

void EditWindow::setStatusText(const QString& text)
{
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
    layoutHud();
}

QString EditWindow::statusText() const
{
    return m_status->text();
}

void EditWindow::syncUndoRedo()
{
    m_undo->setEnabled(m_canvas->canUndo());
    m_redo->setEnabled(m_canvas->canRedo());
}

void EditWindow::scheduleAutosave()
{
    if (!m_canvas->document.base.isNull())
        m_autosave.start();
}

void EditWindow::showAndActivate()
{
    show();
    raise();
    activateWindow();
}

void EditWindow::openImage(const QImage& image)
{
    // An edit still waiting for its autosave belongs to the picture that
    // goes now: it is saved before the new one replaces it.
    flushAutosave();
    m_canvas->setBaseImage(image);
    setSection(Annotate);
    syncUndoRedo();
    m_autosave.stop();
    showAndActivate();
}

void EditWindow::openRecord(const QImage& image, const QRectF& selection, double scale,
    const QString& annotationsJson, const QString& seqCounterJson)
{
    if (image.isNull())
        return;
    const double s = scale > 0 ? scale : 1.0;
    const QRect r(int(std::round(selection.x() * s)), int(std::round(selection.y() * s)),
        int(std::round(selection.width() * s)), int(std::round(selection.height() * s)));
    const QRect cut = r.intersected(image.rect());
    openImage(cut.isEmpty() ? image : image.copy(cut));

    AnnotationManager& annotations = m_canvas->annotations;
    const bool readable = annotations.loadFromJson(annotationsJson, seqCounterJson, {}, 0);
    annotations.translateAll(-selection.x(), -selection.y());
    annotations.scaleAllGeometry(s);
    // Loaded once more so that undo starts at the moved and scaled state.
    annotations.loadFromJson(annotations.serializeAnnotations(), seqCounterJson, {}, 0);
    m_canvas->annotationsReplaced();
    m_autosave.stop();
    if (!readable && !annotationsJson.trimmed().isEmpty())
        setStatusText(tr("标注数据已损坏，只打开了图片"));
}

void EditWindow::addStitchImage(const QImage& image)
{
    if (image.isNull())
        return;
    addStitchImages({ image }, EditCanvas::Bottom, 0);
    showAndActivate();
}

void EditWindow::addStitchImages(const QList<QImage>& images, int side, int skipped)
{
    if (!images.isEmpty()) {
        if (m_section != Stitch) {
            m_panelVisible = true;
            setSection(Stitch);
        }
        for (const QImage& image : images)
            m_canvas->addStitchLayer(image, EditCanvas::StitchSide(side));
    }
    if (skipped > 0)
        setStatusText(skippedFilesText(skipped));
}

void EditWindow::importImageForStitch()
{
    dialogs::openFiles(
        this, tr("导入图片"), QString(), editableImageFilter(),
        [this](const QList<QString>& paths) {
            const LoadedImages loaded = readEditableImages(paths);
            addStitchImages(loaded.images, EditCanvas::Bottom, loaded.skipped);
            if (!loaded.images.isEmpty())
                showAndActivate();
        },
        this);
}

void EditWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() || event->mimeData()->hasImage())
        event->acceptProposedAction();
}

void EditWindow::dropEvent(QDropEvent* event)
{
    const LoadedImages loaded = imagesOfDrop(event->mimeData());
    if (loaded.images.isEmpty()) {
        if (loaded.skipped > 0)
            setStatusText(skippedFilesText(loaded.skipped));
        return;
    }
    const QPoint at = event->position().toPoint();
    const QPointF doc = m_canvas->toDocument(m_canvas->mapFrom(this, at));
    const edit::EditLayout layout = edit::computeLayout(m_canvas->document);
    const QRectF content = layout.contentRect;
    const double w = content.width(), h = content.height();
    const double dx = w > 0 ? (doc.x() - content.center().x()) / w : 0.0;
    const double dy = h > 0 ? (doc.y() - content.center().y()) / h : 0.0;
    EditCanvas::StitchSide side = EditCanvas::Bottom;
    if (std::abs(dx) > std::abs(dy))
        side = dx < 0 ? EditCanvas::Left : EditCanvas::Right;
    else if (h > 0 && dy < 0)
        side = EditCanvas::Top;
    addStitchImages(loaded.images, side, loaded.skipped);
    event->acceptProposedAction();
}

QImage EditWindow::renderForOutput()
{
    m_canvas->finishEditing(false);
    const QImage image = m_canvas->exportImage();
    if (!image.isNull())
        return image;
    if (m_canvas->document.base.isNull())
        setStatusText(tr("没有可以输出的图片"));
    else if (edit::computeLayout(m_canvas->document).outputTooLarge())
        setStatusText(tr("图片太大，无法输出：请缩小拼接的图片或裁剪后再试"));
    else
        setStatusText(tr("图片渲染失败，没有输出"));
    return image;
}

void EditWindow::outputCopy()
{
    const QImage image = renderForOutput();
    if (!image.isNull())
        Q_EMIT copyRequested(image);
}

void EditWindow::outputSave()
{
    const QImage image = renderForOutput();
    if (!image.isNull())
        Q_EMIT saveRequested(image);
}

void EditWindow::outputCloud()
{
    const QImage image = renderForOutput();
    if (!image.isNull())
        Q_EMIT cloudRequested(image);
}

void EditWindow::outputPin()
{
    const QImage image = renderForOutput();
    if (!image.isNull())
        Q_EMIT pinRequested(image, pinRectFor(image));
}

QRect EditWindow::pinRectFor(const QImage& image) const
{
    const QScreen* screen = m_canvas->screen();
    const double ratio = screen && screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
    const QPoint topLeft = m_canvas->mapToGlobal(QPoint(0, 0));
    return QRect(
        topLeft, QSize(int(std::round(image.width() / ratio)), int(std::round(image.height() / ratio))));
}

} // namespace kivrel::ui
