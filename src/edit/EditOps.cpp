#include "edit/EditOps.h"

#include "edit/EditDocument.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <optional>

namespace kivrel::edit {

namespace {

QImage premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QRectF contentOf(const EditDocument& document, const QRectF& baseRect, bool withPieces)
{
    QRectF content = baseRect;
    if (withPieces) {
        for (const QRectF& piece : document.pieces)
            content = content.united(piece);
    }
    for (const EditLayer& layer : document.layers)
        content = content.united(layer.rect());
    return content;
}

// The smallest integer rectangle holding `content`, or none for content
// too large to compose (or not finite, from a damaged layer position).
std::optional<QRect> composedArea(const QRectF& content, double ratio)
{
    // Far beyond any allowed size, and within int once aligned.
    constexpr double kFar = 1e9;
    const double edges[] = { content.left(), content.top(), content.right(), content.bottom() };
    for (const double edge : edges) {
        if (!(std::abs(edge) < kFar))
            return std::nullopt;
    }
    const QRect area = content.toAlignedRect();
    if (!outputSizeAllowed(std::round(area.width() * ratio), std::round(area.height() * ratio)))
        return std::nullopt;
    return area;
}

// Draws the base image into `baseTarget` and every layer moved by `shift`.
void compose(QImage& out, const EditDocument& document, const QRectF& baseTarget, const QPointF& shift)
{
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(baseTarget, document.base);
    for (const EditLayer& layer : document.layers)
        painter.drawImage(layer.rect().translated(shift), layer.image);
}

} // namespace

namespace ops {

QImage rotateCCW(const QImage& image)
{
    if (image.isNull())
        return {};
    return premultiplied(image.transformed(QTransform().rotate(-90), Qt::FastTransformation));
}

QImage flipHorizontal(const QImage& image)
{
    if (image.isNull())
        return {};
    return premultiplied(image.mirrored(true, false));
}

QImage crop(const QImage& image, const QRect& rect)
{
    if (image.isNull())
        return {};
    const QRect inside = rect & image.rect();
    if (inside.isEmpty())
        return {};
    return premultiplied(image.copy(inside));
}

FlattenResult flattenLayers(const EditDocument& document)
{
    FlattenResult result;
    if (document.base.isNull())
        return result;
    const QRectF baseRect(0, 0, document.base.width(), document.base.height());
    const std::optional<QRect> composed = composedArea(contentOf(document, baseRect, true), 1.0);
    if (!composed)
        return result;
    const QRect area = *composed;
    result.offset = QPointF(-area.left(), -area.top());
    result.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (result.image.isNull())
        return FlattenResult {};
    compose(result.image, document, baseRect.translated(result.offset), result.offset);
    const QList<QRectF> pieces = document.pieces.isEmpty() ? QList<QRectF> { baseRect } : document.pieces;
    for (const QRectF& piece : pieces)
        result.pieces.append(piece.translated(result.offset));
    for (const EditLayer& layer : document.layers)
        result.pieces.append(layer.rect().translated(result.offset));
    return result;
}

QImage samplingBase(const EditDocument& document, QPoint* origin)
{
    if (origin)
        *origin = QPoint(0, 0);
    if (document.base.isNull() || document.layers.isEmpty())
        return document.base;
    const double ratio = document.base.devicePixelRatio() > 0 ? document.base.devicePixelRatio() : 1.0;
    const QRectF baseRect(0, 0, document.base.width() / ratio, document.base.height() / ratio);
    const std::optional<QRect> composed = composedArea(contentOf(document, baseRect, false), ratio);
    if (!composed)
        return {};
    const QRect area = *composed;
    QImage out(int(std::round(area.width() * ratio)), int(std::round(area.height() * ratio)),
        QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {};
    out.setDevicePixelRatio(ratio);
    const QPointF shift(-area.left(), -area.top());
    compose(out, document, baseRect.translated(shift), shift);
    if (origin)
        *origin = area.topLeft();
    return out;
}

} // namespace ops

} // namespace kivrel::edit
