#pragma once

#include "annotate/BaseShape.h"
#include "annotate/RenderContext.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>

// A small white canvas that shapes draw into, and pixel checks on it.
struct ShapeCanvas {
    explicit ShapeCanvas(int width = 120, int height = 120, QColor background = Qt::white)
        : image(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(background);
    }

    ShapeCanvas& draw(const kivrel::BaseShape& shape, const kivrel::RenderContext& ctx = {})
    {
        QPainter p(&image);
        shape.draw(p, ctx);
        return *this;
    }

    QColor at(int x, int y) const { return image.pixelColor(x, y); }

    bool isBackground(int x, int y, QColor background = Qt::white) const { return at(x, y) == background; }

    // Number of pixels that differ from the background.
    int inked(QColor background = Qt::white) const
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != background;
        return count;
    }

    QImage image;
};

// Colours are compared channel by channel within a tolerance, since
// antialiasing and premultiplication round.
inline bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}
