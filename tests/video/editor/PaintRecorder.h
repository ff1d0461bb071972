#pragma once

// A paint device that keeps what a widget draws (texts with their places,
// filled shapes with their bounds and brush colour, lines with their pen),
// so tests can check what was drawn where without reading pixels. The
// painter's transform is applied, so everything is in device pixels.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRectF>
#include <QTextItem>
#include <QWidget>

#include <cmath>
#include <memory>

namespace kivrel::test {

struct DrawnText {
    QString text;
    QPointF baseline; // where the text starts, device pixels
    double width = 0;
};

struct DrawnShape {
    QRectF bounds;
    QColor brush; // first stop of a gradient
    bool gradient = false;
    QRectF clip; // the clip's bounds when one was set, else empty
};

struct DrawnLine {
    QLineF line;
    QColor pen;
    double width = 0;
};

class PaintRecorder : public QPaintDevice {
public:
    explicit PaintRecorder(QSize size)
        : m_size(size)
        , m_engine(std::make_unique<Engine>(this))
    { }

    QPaintEngine* paintEngine() const override { return m_engine.get(); }

    // Paints `widget` as it would appear, at its own size.
    void record(QWidget& widget)
    {
        texts.clear();
        shapes.clear();
        lines.clear();
        widget.render(this, QPoint(), QRegion(), QWidget::RenderFlags());
    }

    QStringList textList() const
    {
        QStringList list;
        for (const DrawnText& text : texts)
            list << text.text;
        return list;
    }

    QList<DrawnText> texts;
    QList<DrawnShape> shapes;
    QList<DrawnLine> lines;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(PaintRecorder* owner)
            : QPaintEngine(QPaintEngine::AllFeatures)
            , m_owner(owner)
        { }

        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }

        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
            if (state.state() & DirtyBrush)
                m_brush = state.brush();
            if (state.state() & DirtyPen)
                m_pen = state.pen();
            if (state.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
                m_clip = painter()->hasClipping() ? painter()->clipBoundingRect() : QRectF();
        }

        void drawPath(const QPainterPath& path) override { addShape(m_transform.map(path).boundingRect()); }

        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
        {
            if (mode == PolylineMode) {
                for (int i = 0; i + 1 < count; ++i)
                    addLine(QLineF(points[i], points[i + 1]));
                return;
            }
            addShape(m_transform.map(QPolygonF(QList<QPointF>(points, points + count))).boundingRect());
        }

        void drawRects(const QRectF* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                addShape(m_transform.mapRect(rects[i]));
        }

        void drawLines(const QLineF* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                addLine(lines[i]);
        }

        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }

        // A text set in several fonts (a fallback for some characters)
        // arrives in fragments; fragments that continue one another are joined.
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QPointF at = m_transform.map(p);
            QList<DrawnText>& texts = m_owner->texts;
            if (!texts.isEmpty() && std::abs(texts.last().baseline.y() - at.y()) < 0.01
                && std::abs(texts.last().baseline.x() + texts.last().width - at.x()) < 0.5) {
                texts.last().text += item.text();
                texts.last().width += item.width();
                return;
            }
            texts.append({ item.text(), at, item.width() });
        }

    private:
        void addShape(const QRectF& bounds)
        {
            DrawnShape shape;
            shape.bounds = bounds;
            if (const QGradient* gradient = m_brush.gradient()) {
                shape.gradient = true;
                if (!gradient->stops().isEmpty())
                    shape.brush = gradient->stops().first().second;
            } else if (m_brush.style() != Qt::NoBrush) {
                shape.brush = m_brush.color();
            }
            shape.clip = m_clip;
            m_owner->shapes.append(shape);
        }

        void addLine(const QLineF& line)
        {
            m_owner->lines.append({ m_transform.map(line), m_pen.color(), m_pen.widthF() });
        }

        PaintRecorder* m_owner;
        QTransform m_transform;
        QBrush m_brush;
        QPen m_pen;
        QRectF m_clip;
    };

    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};

} // namespace kivrel::test
