#include "edit/EditCanvas.h"

#include "annotate/HandlePainter.h"
#include "annotate/MosaicSource.h"
#include "annotate/erase/EraseSource.h"
#include "edit/CanvasBackdrop.h"
#include "ui/OutlinedTextEdit.h"
#include "ui/PanelPainters.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

EditCanvas::EditCanvas(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 160);

    eraseTimer = new QTimer(this);
    eraseTimer->setInterval(50);
    connect(eraseTimer, &QTimer::timeout, this, &EditCanvas::onSmartEraseTick);

    textEditor = new OutlinedTextEdit(this);
    textEditor->setFrameShape(QFrame::NoFrame);
    textEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    textEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEditor->document()->setDocumentMargin(0);
    textEditor->setAttribute(Qt::WA_TranslucentBackground);
    textEditor->viewport()->setAutoFillBackground(false);
    textEditor->hide();
    textEditor->installEventFilter(this);
    connect(textEditor, &OutlinedTextEdit::preeditChanged, this, [this] {
        positionEditor();
        update();
    });
    connect(textEditor, &QPlainTextEdit::textChanged, this, &EditCanvas::onEditorTextChanged);

    annotations.textLineProvider = [this] {
        if (!document.base.isNull() && document.base.cacheKey() == textLinesKey)
            return textLines;
        return QList<QRectF>();
    };
}

EditCanvas::~EditCanvas() = default;

void EditCanvas::setTheme(const Theme& value)
{
    theme = value;
    update();
}

QImage EditCanvas::exportImage() const
{
    edit::EditRenderer::Options options;
    options.mosaic = mosaicSource.get();
    options.erase = eraseSource.get();
    options.samplingImage = samplingImage.isNull() ? nullptr : &samplingImage;
    options.samplingOrigin = samplingOrigin;
    return edit::EditRenderer::render(document, assets, &annotations, options);
}

QPointF EditCanvas::toDocument(const QPointF& viewPos) const
{
    const double zoom = camera.zoom > 0 ? camera.zoom : 1.0;
    return (viewPos - camera.pan) / zoom;
}

QPointF EditCanvas::toView(const QPointF& docPos) const
{
    return docPos * camera.zoom + camera.pan;
}

QRectF EditCanvas::toView(const QRectF& docRect) const
{
    return QRectF(toView(docRect.topLeft()), docRect.size() * camera.zoom);
}

// ---------------------------------------------------------------- view

void EditCanvas::syncSizeScale()
{
    const double scale = camera.zoom > 0 ? 1.0 / camera.zoom : 1.0;
    annotations.setSizeScale(scale);
    annotations.hitSlop = std::max(0.0, 8.0 * scale);
    if (editingText || editingSequence)
        positionEditor();
}

void EditCanvas::fitToView()
{
    if (document.base.isNull() || width() <= 0 || height() <= 0)
        return;
    layout = edit::computeLayout(document);
    const QRectF canvasRect = layout.canvasRect;
    const double cw = canvasRect.width() > 0 ? canvasRect.width() : 1.0;
    const double ch = canvasRect.height() > 0 ? canvasRect.height() : 1.0;
    double zoom = std::min(0.8 * width() / cw, 0.8 * height() / ch);
    if (!(zoom > 0))
        zoom = 1.0;
    camera.zoom = zoom;
    camera.pan = (QPointF(width(), height()) - QPointF(cw, ch) * zoom) / 2 - canvasRect.topLeft() * zoom;
    syncSizeScale();
    update();
    Q_EMIT zoomChanged(zoom * 100);
    viewFitted = true;
    viewAdjusted = false;
}

void EditCanvas::zoomAbout(const QPointF& viewPos, double zoom)
{
    const double clamped = std::clamp(zoom, kMinZoom, kMaxZoom);
    const double old = camera.zoom > 0 ? camera.zoom : 1.0;
    camera.pan = viewPos - clamped * (viewPos - camera.pan) / old;
    camera.zoom = clamped;
    syncSizeScale();
    update();
    Q_EMIT zoomChanged(clamped * 100);
    viewAdjusted = true;
}

void EditCanvas::zoomBy(double factor)
{
    if (!std::isfinite(factor) || factor <= 0)
        return;
    zoomAbout(QPointF(width() / 2.0, height() / 2.0), factor * camera.zoom);
}

void EditCanvas::applyCamera(const edit::Camera& value, bool notify)
{
    camera = value;
    syncSizeScale();
    update();
    if (notify)
        Q_EMIT zoomChanged(camera.zoom * 100);
}

void EditCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize old = event->oldSize();
    if (viewFitted && viewAdjusted) {
        if (old.width() <= 0 || old.height() <= 0)
            return;
        const QPointF oldCentre(old.width() / 2.0, old.height() / 2.0);
        const QPointF newCentre(width() / 2.0, height() / 2.0);
        camera.pan = newCentre - ((oldCentre - camera.pan) / camera.zoom) * camera.zoom;
        syncSizeScale();
        update();
        return;
    }
    fitToView();
}

void EditCanvas::documentChanged(bool refit)
{
    layoutChanged(refit);
}

void EditCanvas::layoutChanged(bool refit)
{
    layout = edit::computeLayout(document);
    if (!refit && viewFitted) {
        syncSizeScale();
        update();
        return;
    }
    fitToView();
}

// ---------------------------------------------------------------- painting

void EditCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPainterPath path = paintCanvasBackdrop(painter, QRectF(rect()), theme, 0.0);
    if (document.base.isNull())
        return;
    painter.setClipPath(path);
    paintSoftShadow(
        painter, toView(layout.canvasRect), 0.0, 28.0, 6.0, QColor(0, 0, 0, theme.dark ? 120 : 40));

    painter.save();
    painter.translate(camera.pan);
    painter.scale(camera.zoom, camera.zoom);
    {
        const HandlePainter::UnitScope unit(camera.zoom > 0 ? 1.0 / camera.zoom : 1.0);
        edit::EditRenderer::Options options;
        options.drawBackground = true;
        options.mosaic = mosaicSource.get();
        options.erase = eraseSource.get();
        options.samplingImage = &samplingImage;
        options.samplingOrigin = samplingOrigin;
        edit::EditRenderer::paint(painter, document, layout, assets, &annotations, options);
    }
    painter.restore();

    if (mode == Stitch)
        paintStitchOverlay(painter);
    else if (mode == Crop)
        paintCropOverlay(painter);
}

void EditCanvas::paintCropOverlay(QPainter& painter) const
{
    const QRectF r = toView(cropRect);
    const QRectF content = toView(layout.contentRect);
    painter.save();

    QPainterPath dim;
    dim.addRect(content);
    QPainterPath hole;
    hole.addRect(r);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 128));
    painter.drawPath(dim.subtracted(hole));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(r);

    painter.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
    for (int i = 1; i <= 2; ++i) {
        const double x = r.x() + r.width() * i / 3.0;
        painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    for (int i = 1; i <= 2; ++i) {
        const double y = r.y() + r.height() * i / 3.0;
        painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }

    const double arm = std::min({ r.width() / 3, 22.0, r.height() / 3 });
    HandlePainter::drawCorner(painter, r.left(), r.top(), 0, arm, 0.0, HandlePainter::kLight);
    HandlePainter::drawCorner(painter, r.right(), r.top(), 1, arm, 0.0, HandlePainter::kLight);
    HandlePainter::drawCorner(painter, r.left(), r.bottom(), 3, arm, 0.0, HandlePainter::kLight);
    HandlePainter::drawCorner(painter, r.right(), r.bottom(), 2, arm, 0.0, HandlePainter::kLight);
    const double edge = std::min(std::min(r.width(), r.height()) * 0.25, 18.0);
    HandlePainter::drawEdge(painter, r.center().x(), r.top(), edge, false);
    HandlePainter::drawEdge(painter, r.center().x(), r.bottom(), edge, false);
    HandlePainter::drawEdge(painter, r.left(), r.center().y(), edge, true);
    HandlePainter::drawEdge(painter, r.right(), r.center().y(), edge, true);

    const QString label
        = QStringLiteral("%1 × %2").arg(std::lround(cropRect.width())).arg(std::lround(cropRect.height()));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QRectF box(r.x(), std::max(r.y() - 26, 2.0), metrics.horizontalAdvance(label) + 16, 22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawRoundedRect(box, 6, 6);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, label);
    painter.restore();
}

void EditCanvas::paintStitchOverlay(QPainter& painter) const
{
    static const QColor kBrand(0x00, 0x7D, 0xFF);
    static const QColor kRemove(0xFF, 0x3B, 0x30);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!guides.isEmpty()) {
        painter.setPen(QPen(kRemove, 1.5, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        for (const QLineF& guide : guides)
            painter.drawLine(QLineF(toView(guide.p1()), toView(guide.p2())));
    }
    for (int i = 0; i < document.layers.size(); ++i) {
        const bool selected = document.layers.at(i).id == selectedLayerId;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kBrand, selected ? 2.0 : 1.0));
        painter.drawRect(layerViewRect(i));
    }
    const int index = selectedLayerIndex();
    if (index >= 0) {
        const QRectF v = layerViewRect(index);
        painter.setPen(QPen(kBrand, 1.5));
        painter.setBrush(Qt::white);
        for (const QPointF& corner : { v.topLeft(), v.topRight(), v.bottomLeft(), v.bottomRight() })
            painter.drawEllipse(corner, 6.0, 6.0);
        const QPointF centre = removeButtonCentre();
        painter.setPen(Qt::NoPen);
        painter.setBrush(kRemove);
        painter.drawEllipse(centre, 10.0, 10.0);
        painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + QPointF(-4, -4), centre + QPointF(4, 4));
        painter.drawLine(centre + QPointF(4, -4), centre + QPointF(-4, 4));
    }
    painter.restore();
}

} // namespace kivrel::ui
