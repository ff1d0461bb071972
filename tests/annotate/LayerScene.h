#pragma once

// A document with one of every shape that canvases keep in layers, the
// canvas widget that paints it, and picture comparison.

#include "annotate/AnnotationManager.h"
#include "annotate/ArrowShape.h"
#include "annotate/CircleShape.h"
#include "annotate/LineShape.h"
#include "annotate/MarkerRectShape.h"
#include "annotate/PathShape.h"
#include "annotate/RectShape.h"
#include "annotate/RenderContext.h"
#include "annotate/SequenceShape.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <memory>
#include <vector>

namespace layerscene {

using namespace kivrel;

constexpr int kWidth = 640;
constexpr int kHeight = 400;

// A background with every channel varying, so blends show their rounding.
inline QImage backdrop(
    QImage::Format format, int width = kWidth, int height = kHeight, bool translucent = false)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = translucent ? 60 + (x * 7 + y * 3) % 196 : 255;
            image.setPixelColor(x, y, QColor((x * 5) % 256, (y * 3) % 256, (x + y) % 256, alpha));
        }
    }
    return image;
}

// One of every shape this library keeps in layers, overlapping, in opaque,
// translucent and multiply colours, one of them selected.
inline std::vector<std::unique_ptr<BaseShape>> sceneShapes()
{
    std::vector<std::unique_ptr<BaseShape>> shapes;
    auto rect = std::make_unique<RectShape>();
    rect->update(20.3, 30.6, 210.2, 150.9);
    rect->thickness = 6;
    rect->color = QStringLiteral("#F93442");
    shapes.push_back(std::move(rect));

    auto circle = std::make_unique<CircleShape>();
    circle->update(150, 60, 330, 220);
    circle->thickness = 3.5;
    circle->color = QStringLiteral("#802ecfc1");
    shapes.push_back(std::move(circle));

    auto line = std::make_unique<LineShape>();
    line->update(40, 380, 600, 20);
    line->thickness = 9;
    line->opacity = 0.6;
    line->color = QStringLiteral("#1505fc");
    shapes.push_back(std::move(line));

    for (const bool multiply : { false, true }) {
        auto pen = std::make_unique<PathShape>(multiply ? ToolType::Marker : ToolType::Pen);
        for (int k = 0; k < 40; ++k)
            pen->points.append(QPointF(60 + k * 12.5, 200 + std::sin(k / 3.0) * (multiply ? 60 : 90)));
        pen->thickness = multiply ? 22 : 5;
        pen->color = multiply ? QStringLiteral("#ffe103") : QStringLiteral("#C040d651");
        if (multiply)
            pen->compositeOperation = QStringLiteral("multiply");
        shapes.push_back(std::move(pen));
    }

    auto box = std::make_unique<MarkerRectShape>();
    box->update(300.5, 250.25, 590.75, 290.5);
    box->compositeOperation = QStringLiteral("multiply");
    box->color = QStringLiteral("#fc7800");
    shapes.push_back(std::move(box));

    for (int style = 0; style < kArrowStyleCount; ++style) {
        auto arrow = std::make_unique<ArrowShape>();
        arrow->update(380 + style * 40, 40, 420 + style * 45, 200 - style * 15);
        arrow->arrowStyle = static_cast<ArrowStyle>(style);
        arrow->thickness = 3 + style * 3;
        arrow->color = QStringLiteral("#007aff");
        if (style % 2 == 1)
            arrow->ctrlOffset = QPointF(25, -10);
        shapes.push_back(std::move(arrow));
    }

    auto badge = std::make_unique<SequenceShape>();
    badge->update(100, 300, 230, 360);
    badge->selected = false;
    badge->seqNumber = 12;
    badge->seqText = QStringLiteral("Step twelve");
    shapes.push_back(std::move(badge));

    auto selected = std::make_unique<RectShape>();
    selected->update(480, 300, 560, 370);
    selected->selected = true;
    shapes.push_back(std::move(selected));
    return shapes;
}

struct Difference {
    int largest = 0;
    int pixels = 0; // outside the lenient rectangle
};

// Where two pictures differ, and by how much.
inline Difference compare(const QImage& a, const QImage& b, const QRect& lenient = {})
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x])
                continue;
            d.pixels += !lenient.contains(x, y);
            for (int shift : { 0, 8, 16, 24 })
                d.largest = std::max(
                    d.largest, std::abs(int((ra[x] >> shift) & 0xff) - int((rb[x] >> shift) & 0xff)));
        }
    }
    return d;
}

// A rectangle that counts how often it is drawn.
class CountedRect : public RectShape {
public:
    void draw(QPainter& painter, const RenderContext& ctx) const override
    {
        ++draws;
        RectShape::draw(painter, ctx);
    }
    mutable int draws = 0;
};

// A canvas widget; the painter of one placed inside a window is offset
// into the window's pixels.
class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(QWidget* parent)
        : QWidget(parent)
    {
        for (auto& shape : sceneShapes())
            manager.shapes.push_back(std::move(shape));
        manager.shapeLayers.mode = ShapeLayers::Mode::WidgetsOnly;
        ctx.canvasRect = QRectF(0, 0, kWidth, kHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter painter(this);
        painter.drawImage(0, 0, background);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        manager.drawAll(painter, ctx);
    }
    AnnotationManager manager;
    RenderContext ctx;
    QImage background = backdrop(QImage::Format_ARGB32_Premultiplied);
    int paints = 0;
};

} // namespace layerscene
