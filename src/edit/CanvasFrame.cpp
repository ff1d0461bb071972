#include "edit/CanvasFrame.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace kivrel::edit {

namespace {

// Device pixels around a changed extent that are drawn again as well: an
// antialiased edge may touch the pixel beside the extent's aligned box.
constexpr int kMendMargin = 2;

// Above this share of the frame, mending costs more than drawing it all.
constexpr double kMendShareLimit = 0.6;

// Kept pictures are premultiplied whatever the painter paints into (a
// window's backing store, a pixmap for grab()), so that both share them;
// the canvas is opaque, so copying them over gives the same pixels.
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

void blit(QPainter& painter, const QImage& image)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

// The pixels of `area` from one picture to another of the same size and format.
void copyRect(const QImage& from, QImage& to, const QRect& area)
{
    const qsizetype rowBytes = qsizetype(area.width()) * 4;
    const qsizetype left = qsizetype(area.x()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(to.scanLine(y) + left, from.constScanLine(y) + left, size_t(rowBytes));
}

QSize devicePixels(const QSize& size, double ratio)
{
    return QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
}

} // namespace

bool CanvasFrame::enabled = true;
CanvasFrame::Counts CanvasFrame::s_counts;

void CanvasFrame::clear()
{
    m_scene = QImage();
    m_sceneKey.clear();
    m_frame = QImage();
    m_work = QImage();
    m_shapesKey.clear();
    m_frameValid = false;
    m_shown.clear();
}

bool CanvasFrame::sceneMatches(const View& view) const
{
    return !m_scene.isNull() && m_scene.size() == devicePixels(view.size, view.ratio)
        && m_scene.devicePixelRatio() == view.ratio && m_sceneKey == view.sceneKey;
}

void CanvasFrame::paint(
    QPainter& painter, const View& view, const PaintScene& paintScene, const PaintShapes& paintShapes)
{
    const QSize pixels = devicePixels(view.size, view.ratio);
    const bool keep = enabled && !pixels.isEmpty() && view.ratio > 0
        && qint64(pixels.width()) * pixels.height() <= kMaxPixels;
    if (keep && !sceneMatches(view)) {
        clear();
        m_scene = QImage(pixels, kFormat);
        if (!m_scene.isNull()) {
            m_scene.setDevicePixelRatio(view.ratio);
            m_scene.fill(Qt::transparent);
            QPainter scenePainter(&m_scene);
            paintScene(scenePainter);
            m_sceneKey = view.sceneKey;
            ++s_counts.scenes;
        }
    }
    if (!keep || m_scene.isNull()) {
        // What is kept stays as it was: it still shows the state it recorded.
        paintScene(painter);
        paintShapes(painter, QRectF());
        ++s_counts.direct;
        return;
    }
    if (!view.shapes) {
        m_frame = QImage();
        m_frameValid = false;
        m_shown.clear();
        blit(painter, m_scene);
        paintShapes(painter, QRectF());
        ++s_counts.direct;
        return;
    }
    // Other sources or another zoom change every shape.
    if (m_shapesKey != view.shapesKey)
        m_frameValid = false;
    if (m_frameValid) {
        if (const std::optional<std::vector<QRect>> parts = damage(*view.shapes)) {
            for (const QRect& part : *parts)
                mend(part, paintShapes);
        } else {
            m_frameValid = false;
        }
    }
    if (!m_frameValid)
        drawFrame(paintShapes);
    m_shown = *view.shapes;
    m_shapesKey = view.shapesKey;
    m_frameValid = true;
    blit(painter, m_frame);
}

void CanvasFrame::drawFrame(const PaintShapes& paintShapes)
{
    m_frame = m_scene.copy();
    m_frame.setDevicePixelRatio(m_scene.devicePixelRatio());
    QPainter framePainter(&m_frame);
    paintShapes(framePainter, QRectF());
    ++s_counts.frames;
}

std::optional<std::vector<QRect>> CanvasFrame::damage(const std::vector<Shape>& shapes) const
{
    const double ratio = m_frame.devicePixelRatio();
    const QRect frameRect = m_frame.rect();
    std::vector<QRect> parts;
    const auto add = [&](const QRectF& viewRect) {
        if (viewRect.isEmpty())
            return;
        const QRectF device(
            viewRect.x() * ratio, viewRect.y() * ratio, viewRect.width() * ratio, viewRect.height() * ratio);
        const QRect part
            = device.toAlignedRect().adjusted(-kMendMargin, -kMendMargin, kMendMargin, kMendMargin)
            & frameRect;
        if (!part.isEmpty())
            parts.push_back(part);
    };

    std::unordered_map<const void*, size_t> shownAt;
    for (size_t i = 0; i < m_shown.size(); ++i)
        shownAt.emplace(m_shown[i].id, i);
    std::vector<bool> kept(m_shown.size(), false);
    size_t lastIndex = 0;
    bool first = true;
    for (const Shape& shape : shapes) {
        const auto it = shownAt.find(shape.id);
        if (it == shownAt.end() || kept[it->second]) {
            add(shape.bounds);
            continue;
        }
        // A shape drawn in another order relative to the others covers
        // them differently: all of it again.
        if (!first && it->second < lastIndex)
            return std::nullopt;
        first = false;
        lastIndex = it->second;
        kept[it->second] = true;
        const Shape& was = m_shown[it->second];
        if (shape.animated || was.animated || was.state != shape.state || was.selected != shape.selected
            || was.bounds != shape.bounds) {
            add(was.bounds);
            add(shape.bounds);
        }
    }
    for (size_t i = 0; i < m_shown.size(); ++i) {
        if (!kept[i])
            add(m_shown[i].bounds);
    }

    // Parts that meet become one, until none meet.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < parts.size() && !merged; ++i) {
            for (size_t j = i + 1; j < parts.size(); ++j) {
                if (parts[i].intersects(parts[j])) {
                    parts[i] |= parts[j];
                    parts.erase(parts.begin() + qsizetype(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    double area = 0;
    for (const QRect& part : parts)
        area += double(part.width()) * part.height();
    if (area > kMendShareLimit * double(frameRect.width()) * frameRect.height())
        return std::nullopt;
    return parts;
}

void CanvasFrame::mend(const QRect& area, const PaintShapes& paintShapes)
{
    // The part is drawn in a picture of the whole view, with the view's own
    // coordinates: the raster engine maps and clips outlines against the
    // picture it paints, so a picture of the part's size alone would cut
    // long shapes where a full repaint does not, and differ by a level on
    // their edges. Only the part is taken from it.
    if (m_work.size() != m_frame.size() || m_work.format() != m_frame.format()) {
        m_work = QImage(m_frame.size(), m_frame.format());
        if (m_work.isNull())
            return;
        m_work.setDevicePixelRatio(m_frame.devicePixelRatio());
    }
    copyRect(m_scene, m_work, area);
    {
        QPainter workPainter(&m_work);
        const double ratio = m_frame.devicePixelRatio();
        const QRectF viewArea(
            area.x() / ratio, area.y() / ratio, area.width() / ratio, area.height() / ratio);
        paintShapes(workPainter, viewArea.adjusted(-1, -1, 1, 1));
    }
    copyRect(m_work, m_frame, area);
    ++s_counts.mends;
}

} // namespace kivrel::edit
