#include "edit/EditCanvas.h"

#include "annotate/HandlePainter.h"
#include "annotate/MosaicSource.h"
#include "annotate/RenderContext.h"
#include "annotate/ShapeLayers.h"
#include "annotate/SmartEraseShape.h"
#include "annotate/erase/EraseSource.h"
#include "edit/CanvasBackdrop.h"
#include "edit/CanvasFrame.h"
#include "ui/OutlinedTextEdit.h"
#include "ui/PanelPainters.h"

#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace kivrel::ui {

namespace {

// Bytes that tell one state of what the canvas shows from another.
class KeyWriter {
public:
    template <typename T> void put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(sizeof(T)));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
    }
    void put(const QRectF& rect)
    {
        put(rect.x());
        put(rect.y());
        put(rect.width());
        put(rect.height());
    }
    void put(const QPointF& point)
    {
        put(point.x());
        put(point.y());
    }
    void put(const QImage& image) { put(image.isNull() ? qint64(0) : image.cacheKey()); }
    void put(const QColor& colour) { put(colour.rgba64()); }

    QByteArray bytes;
};

// What the canvas shows, as the kept frame tells states apart: the keys of
// the scene and of the shapes' surroundings, and every shape's extent.
edit::CanvasFrame::View frameView(const EditCanvas& canvas)
{
    edit::CanvasFrame::View view;
    view.size = canvas.size();
    view.ratio = canvas.devicePixelRatioF();
    const double unit = canvas.camera.unit();

    KeyWriter scene;
    scene.put(canvas.camera.zoom);
    scene.put(canvas.camera.pan);
    scene.put(canvas.theme.dark);
    for (int i = 0; const QColor* colour = canvas.theme.colorAt(i); ++i)
        scene.put(*colour);
    scene.put(canvas.document.base);
    for (const QRectF& piece : canvas.document.pieces)
        scene.put(piece);
    scene.put(qint64(canvas.document.layers.size()));
    for (const edit::EditLayer& layer : canvas.document.layers) {
        scene.put(layer.id);
        scene.put(layer.image);
        scene.put(layer.pos);
        scene.put(layer.scale);
    }
    scene.put(canvas.document.photo);
    scene.put(canvas.document.blurSource);
    scene.put(canvas.assets.generated);
    scene.put(canvas.layout.canvasRect);
    scene.put(canvas.layout.contentRect);
    for (const QRectF& piece : canvas.layout.pieces)
        scene.put(piece);
    scene.put(canvas.layout.hasBackground);
    scene.put(canvas.layout.cornerRadius);
    scene.put(canvas.layout.shadowSize);
    view.sceneKey
        = scene.bytes + QJsonDocument(canvas.document.background.toJson()).toJson(QJsonDocument::Compact);

    KeyWriter around;
    around.put(unit);
    around.put(canvas.layout.contentRect);
    around.put(canvas.samplingImage);
    around.put(QPointF(canvas.samplingOrigin));
    around.put(canvas.mosaicSource.get());
    if (canvas.mosaicSource)
        around.put(canvas.mosaicSource->base());
    around.put(canvas.eraseSource.get());
    if (canvas.eraseSource) {
        around.put(canvas.eraseSource->image());
        for (const EraseRegion& region : canvas.eraseSource->regions()) {
            around.put(region.rect);
            around.put(region.solver);
        }
    }
    view.shapesKey = around.bytes;

    RenderContext extent;
    extent.mosaic = canvas.mosaicSource.get();
    extent.erase = canvas.eraseSource.get();
    extent.base = &canvas.samplingImage;
    extent.origin = QPointF(canvas.samplingOrigin);
    extent.canvasRect = canvas.layout.contentRect;
    extent.handleUnit = unit;
    std::vector<edit::CanvasFrame::Shape> shown;
    bool bounded = true;
    if (!canvas.document.base.isNull()) {
        for (const QList<BaseShape*>& group :
            { canvas.annotations.sourceShapes(), canvas.annotations.standardShapes() }) {
            for (const BaseShape* shape : group) {
                if (!bounded)
                    break;
                QByteArray state;
                const std::optional<QRectF> bounds = ShapeLayers::drawnExtent(*shape, extent, state);
                if (!bounds) {
                    bounded = false;
                    continue;
                }
                const auto* erase = dynamic_cast<const SmartEraseShape*>(shape);
                shown.push_back({ shape, std::move(state), shape->selected, erase && erase->processing,
                    canvas.toView(*bounds) });
            }
        }
        // The hover glow, drawn over every shape.
        const BaseShape* hover = canvas.annotations.hoverShape;
        if (bounded && hover && hover != canvas.annotations.activeShape && !hover->selected) {
            const QRectF glow = AnnotationManager::hoverGlowArea(*hover, unit).value_or(QRectF());
            shown.push_back(
                { &canvas.annotations.hoverShape, hover->drawState(), false, false, canvas.toView(glow) });
        }
    }
    if (bounded)
        view.shapes = std::move(shown);

    return view;
}

// Paints in document coordinates with the canvas's view transform.
void paintInView(QPainter& p, const EditCanvas& canvas, const AnnotationManager* shapes,
    const edit::EditRenderer::Options& options)
{
    p.save();
    p.translate(canvas.camera.pan);
    p.scale(canvas.camera.zoom, canvas.camera.zoom);
    {
        const HandlePainter::UnitScope unitScope(canvas.camera.unit());
        edit::EditRenderer::paint(p, canvas.document, canvas.layout, canvas.assets, shapes, options);
    }
    p.restore();
}

} // namespace

EditCanvas::EditCanvas(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 160);
    paintCache = std::make_unique<edit::CanvasFrame>();
    backdrop = std::make_unique<CanvasBackdropCache>();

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
    const double scale = camera.unit();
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
    // A fitted view only ever shrinks: enlarging a small picture past 100 %
    // blurs its text, so it stays at its own size in the middle instead.
    double zoom = std::min({ 0.8 * width() / cw, 0.8 * height() / ch, 1.0 });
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
    const auto paintScene = [this](QPainter& p) {
        const QPainterPath path = backdrop->paint(p, size(), theme);
        if (document.base.isNull())
            return;
        p.setClipPath(path);
        paintSoftShadow(p, toView(layout.canvasRect), 0.0, 28.0, 6.0, QColor(0, 0, 0, theme.dark ? 120 : 40));
        edit::EditRenderer::Options options;
        options.drawBackground = true;
        paintInView(p, *this, nullptr, options);
    };
    const auto paintShapes = [this](QPainter& p, const QRectF& viewArea) {
        if (document.base.isNull())
            return;
        p.setFont(font());
        edit::EditRenderer::Options options;
        options.drawPictures = false;
        options.mosaic = mosaicSource.get();
        options.erase = eraseSource.get();
        options.samplingImage = &samplingImage;
        options.samplingOrigin = samplingOrigin;
        if (!viewArea.isEmpty())
            options.shapeArea = QRectF(toDocument(viewArea.topLeft()), toDocument(viewArea.bottomRight()));
        paintInView(p, *this, &annotations, options);
    };
    paintCache->paint(painter, frameView(*this), paintScene, paintShapes);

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
