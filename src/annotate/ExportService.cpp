#include "annotate/ExportService.h"

#include "annotate/AnnotationManager.h"
#include "annotate/MosaicSource.h"
#include "annotate/RenderContext.h"
#include "annotate/erase/EraseSource.h"
#include "platform/KeptPictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace kivrel {

namespace {

double ratioOf(const QImage& image)
{
    const double ratio = image.devicePixelRatio();
    return ratio > 0 ? ratio : 1.0;
}

int roundAway(double value)
{
    return int(std::lround(value));
}

// Blends the outermost ring of pixels with black at alpha 64 (of 255), the
// way a one-device-pixel stroke with that colour would.
void darkenOuterRing(QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    const bool opaque = image.format() == QImage::Format_RGB32;
    const auto blend = [opaque](QRgb pixel) {
        constexpr int kAlpha = 64;
        const auto keep = [](int channel) { return (channel * (255 - kAlpha) + 127) / 255; };
        const int alpha = opaque ? 255 : kAlpha + keep(qAlpha(pixel));
        return qRgba(keep(qRed(pixel)), keep(qGreen(pixel)), keep(qBlue(pixel)), alpha);
    };
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (y == 0 || y == height - 1) {
            for (int x = 0; x < width; ++x)
                line[x] = blend(line[x]);
        } else {
            line[0] = blend(line[0]);
            if (width > 1)
                line[width - 1] = blend(line[width - 1]);
        }
    }
}

// The `part` of a premultiplied or opaque picture as a premultiplied image
// in large-picture memory, line by line; null for other formats.
QImage copyForPainting(const QImage& image, const QRect& part)
{
    const bool opaque = image.format() == QImage::Format_RGB32;
    if (!opaque && image.format() != QImage::Format_ARGB32_Premultiplied)
        return {};
    QImage out = platform::newLargeImage(part.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {};
    const auto lineBytes = std::size_t(part.width()) * 4;
    for (int y = 0; y < part.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(part.top() + y)) + part.left();
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (opaque) {
            // Opaque pixels only promise their colour; the alpha byte is set.
            for (int x = 0; x < part.width(); ++x)
                to[x] = from[x] | 0xff000000u;
        } else {
            std::memcpy(to, from, lineBytes);
        }
    }
    platform::copyImageDetails(image, out);
    return out;
}

} // namespace

QRect ExportService::physicalRect(const QImage& image, const QRectF& selection)
{
    const double r = ratioOf(image);
    const int left = roundAway(selection.x() * r);
    const int top = roundAway(selection.y() * r);
    const int right = roundAway((selection.x() + selection.width()) * r) - 1;
    const int bottom = roundAway((selection.y() + selection.height()) * r) - 1;
    const QRect rect = QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
    return rect.intersected(QRect(0, 0, image.width(), image.height()));
}

QImage ExportService::renderSelection(const QImage& image, const QRectF& selection,
    const AnnotationManager* annotations, const erase::EraseSource* erased)
{
    if (image.isNull())
        return {};
    const QRect p = physicalRect(image, selection);
    if (p.isEmpty())
        return {};
    const double r = ratioOf(image);
    const bool draws = annotations && !annotations->shapes.empty();
    // Shapes are drawn on a copy: the picture itself stays the base that
    // mosaics and erasing read.
    QImage out = draws ? copyForPainting(image, p) : QImage();
    if (out.isNull()) {
        // The whole picture is converted in one pass, without a copy first.
        out = (p == image.rect() ? image : image.copy(p))
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    if (draws) {
        out.setDevicePixelRatio(1.0);
        const QList<EraseRegion> regions = annotations->eraseRegions(r, QPoint(0, 0));
        const bool reuse = erased && erased->regions() == regions && erased->image().size() == image.size();
        // Without erase boxes nothing reads the erase source's picture.
        erase::EraseSource own(reuse || regions.isEmpty() ? QImage() : image);
        if (!reuse && !regions.isEmpty())
            own.setRegions(regions);
        MosaicSource mosaic(image);
        RenderContext context;
        context.mosaic = &mosaic;
        context.erase = reuse ? erased : &own;
        context.base = &image;
        context.canvasRect = QRectF(p.left() / r, p.top() / r, p.width() / r, p.height() / r);
        const CanvasBounds::Scope bounds(context.canvasRect);
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.scale(r, r);
        painter.translate(-p.left() / r, -p.top() / r);
        annotations->drawAll(painter, context);
        painter.end();
    }
    out.setDevicePixelRatio(r);
    return out;
}

QImage ExportService::renderSelection(
    QImage&& image, const QRectF& selection, const AnnotationManager* annotations)
{
    if (image.isNull() || !annotations || annotations->shapes.empty()
        || image.format() != QImage::Format_ARGB32_Premultiplied
        || physicalRect(image, selection) != image.rect())
        return renderSelection(std::as_const(image), selection, annotations);
    const double r = ratioOf(image);
    RenderContext context;
    context.canvasRect = QRectF(0, 0, image.width() / r, image.height() / r);
    // A shape that tells what it paints and paints the same from its stored
    // state whatever the context holds reads nothing of the picture.
    const bool ownStateOnly = std::all_of(annotations->shapes.cbegin(), annotations->shapes.cend(),
        [&](const std::unique_ptr<BaseShape>& shape) {
            return shape->drawsFromStoredState() && shape->paintBounds(context).has_value();
        });
    if (!ownStateOnly)
        return renderSelection(std::as_const(image), selection, annotations);
    QImage out = std::move(image);
    out.setDevicePixelRatio(1.0);
    {
        const CanvasBounds::Scope bounds(context.canvasRect);
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.scale(r, r);
        annotations->drawAll(painter, context);
    }
    out.setDevicePixelRatio(r);
    return out;
}

QImage applyOutputOptions(const QImage& image, const OutputOptions& options)
{
    if (image.isNull() || (!options.scaleRetinaTo1x && !options.addImageBorder))
        return image;
    QImage result = image;
    const double ratio = ratioOf(result);
    if (options.scaleRetinaTo1x && ratio > 1.0) {
        const int width = std::max(1, int(std::lround(result.width() / ratio)));
        const int height = std::max(1, int(std::lround(result.height() / ratio)));
        result = result.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        result.setDevicePixelRatio(1.0);
    }
    if (options.addImageBorder) {
        const QImage::Format format = result.format();
        const bool keepStraightAlpha = format == QImage::Format_ARGB32;
        if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32)
            result = result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        darkenOuterRing(result);
        if (keepStraightAlpha)
            result = result.convertToFormat(QImage::Format_ARGB32);
    }
    return result;
}

} // namespace kivrel
