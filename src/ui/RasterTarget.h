#pragma once

// The picture a painter draws straight into, for paints that write its
// pixels themselves (on several threads, say) instead of through the
// painter. Header-only.

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPoint>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

// The raster picture `painter` draws into, with where the painter's origin
// lies in it (`offset`, device pixels), when its device transform is a plain
// scale by `ratio` and a whole-pixel move; null otherwise (another engine, a
// pixmap's, a rotation or a fractional offset). A widget's paint goes into its
// window's backing store this way; QWidget::grab() does not.
inline QImage* rasterTarget(QPainter& painter, double ratio, QPoint* offset)
{
    const auto same
        = [](double a, double b) { return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b)); };
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || !same(t.m11(), ratio) || !same(t.m22(), ratio))
        return nullptr;
    const QPoint at(int(std::lround(t.dx())), int(std::lround(t.dy())));
    if (std::abs(t.dx() - at.x()) > 1e-6 || std::abs(t.dy() - at.y()) > 1e-6)
        return nullptr;
    *offset = at;
    return static_cast<QImage*>(device);
}

} // namespace kivrel::ui
