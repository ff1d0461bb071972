#include "edit/EditRenderer.h"

#include "annotate/AnnotationManager.h"
#include "annotate/MosaicSource.h"
#include "annotate/RenderContext.h"
#include "annotate/erase/EraseSource.h"
#include "edit/EditDocument.h"
#include "edit/EditOps.h"
#include "platform/KeptPictures.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace kivrel::edit {

namespace {

const QColor kDarkFill(0x1E, 0x1E, 0x1E);

// The last blurred background picture of this thread.
struct BlurEntry {
    qint64 key = 0;
    double radius = 0;
    QImage image;
};
thread_local BlurEntry t_blurEntry;

QImage blurredBackground(const QImage& picture, double radius)
{
    if (!(radius > 0) || picture.isNull())
        return picture;
    BlurEntry& entry = t_blurEntry;
    if (entry.key == picture.cacheKey() && entry.radius == radius && !entry.image.isNull())
        return entry.image;
    entry.image = blurredThumbnail(picture, radius, EditRenderer::kBackgroundThumbnailSide, nullptr);
    entry.key = picture.cacheKey();
    entry.radius = radius;
    return entry.image;
}

// Draws the centred part of `picture` that covers `rect` at one scale.
void drawCovering(QPainter& painter, const QRectF& rect, const QImage& picture)
{
    if (picture.isNull() || rect.isEmpty())
        return;
    const double scale = std::max(rect.width() / picture.width(), rect.height() / picture.height());
    const QSizeF size(rect.width() / scale, rect.height() / scale);
    const QRectF source(
        QPointF((picture.width() - size.width()) / 2, (picture.height() - size.height()) / 2), size);
    painter.drawImage(rect, picture, source);
}

// Rounded width and height of a path's bounds, its cut corners (top-left,
// top-right, bottom-left, bottom-right) and 10 x the blur radius, rounded.
using ShadowKey = std::array<int, 7>;

struct ShadowEntry {
    QImage image;
    double scale = 1;
    double pad = 0;
};

// One table for the process: the editor paints on the GUI thread while an
// export paints on pool threads. Images are made outside the lock; two
// threads missing the same key both make it and the later one is kept.
class ShadowCache {
public:
    std::optional<ShadowEntry> find(const ShadowKey& key)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_entries.find(key);
        if (it == m_entries.end())
            return std::nullopt;
        return it->second;
    }

    void insert(const ShadowKey& key, const ShadowEntry& entry)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_entries.find(key) == m_entries.end()
            && int(m_entries.size()) >= EditRenderer::kShadowCacheLimit)
            m_entries.clear();
        m_entries[key] = entry;
    }

    int size()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_entries.size());
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
    }

private:
    std::mutex m_mutex;
    std::map<ShadowKey, ShadowEntry> m_entries;
};

ShadowCache& shadowCache()
{
    static ShadowCache cache;
    return cache;
}

int roundedInt(double value)
{
    return int(std::clamp(std::round(value), -2147483647.0, 2147483647.0));
}

ShadowEntry makeShadow(const QPainterPath& path, const QRectF& b, double blur, double pad)
{
    const double outerWidth = b.width() + 2 * pad;
    const double outerHeight = b.height() + 2 * pad;
    const double scale = std::min(EditRenderer::kShadowImageSide / std::max(outerWidth, outerHeight), 1.0);
    const int width = std::max(1, int(std::ceil(outerWidth * scale)));
    const int height = std::max(1, int(std::ceil(outerHeight * scale)));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(scale, scale);
        painter.translate(pad - b.left(), pad - b.top());
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPath(path);
    }
    return ShadowEntry { gaussianBlur(std::move(image), scale * blur), scale, pad };
}

} // namespace

void EditRenderer::paintPictures(QPainter& painter, const EditDocument& document, const EditLayout& layout,
    const EditAssets& assets, bool drawBackground)
{
    const QList<QPainterPath> paths = piecePaths(layout);
    if (layout.hasBackground && drawBackground) {
        paintBackground(painter, document, layout, assets);
        paintShadows(painter, layout, paths);
    }

    const int n = document.pieces.isEmpty() ? 1 : int(document.pieces.size());
    const bool seamless = layout.hasBackground && layout.pieces.size() >= 2 && layout.cornerRadius > 0
        && isSeamlessStack(layout.pieces);
    if (!document.base.isNull()) {
        painter.save();
        if (layout.hasBackground || !document.pieces.isEmpty()) {
            QPainterPath clip;
            if (seamless && !paths.isEmpty()) {
                clip = paths.first();
            } else {
                for (int i = 0; i < n && i < paths.size(); ++i)
                    clip = clip.united(paths.at(i));
            }
            painter.setClipPath(clip, Qt::IntersectClip);
        }
        painter.drawImage(QPointF(0, 0), document.base);
        painter.restore();
    }
    for (int j = 0; j < document.layers.size(); ++j) {
        const EditLayer& layer = document.layers.at(j);
        painter.save();
        if (layout.hasBackground && !seamless && n + j < paths.size())
            painter.setClipPath(paths.at(n + j), Qt::IntersectClip);
        painter.drawImage(layer.rect(), layer.image);
        painter.restore();
    }
}

void EditRenderer::paint(QPainter& painter, const EditDocument& document, const EditLayout& layout,
    const EditAssets& assets, const AnnotationManager* annotations, const Options& options)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (options.drawPictures)
        paintPictures(painter, document, layout, assets, options.drawBackground);

    if (annotations && !annotations->shapes.empty()) {
        QImage composed;
        const QImage* sampling = options.samplingImage;
        QPoint origin = options.samplingOrigin;
        if (!sampling) {
            composed = ops::samplingBase(document, &origin);
            // Too large to compose: the shapes sample the base image alone.
            if (composed.isNull()) {
                composed = document.base;
                origin = QPoint(0, 0);
            }
            sampling = &composed;
        }
        // The temporary sources share the sampling image's pixels; neither
        // writes to them.
        std::unique_ptr<MosaicSource> ownMosaic;
        MosaicSource* mosaic = options.mosaic;
        if (!mosaic) {
            ownMosaic = std::make_unique<MosaicSource>(*sampling);
            mosaic = ownMosaic.get();
        }
        // Only smart-erase shapes read the erase source, and making one
        // copies the whole picture.
        std::unique_ptr<erase::EraseSource> ownErase;
        erase::EraseSource* erased = options.erase;
        if (!erased && annotations->usesSmartErase()) {
            ownErase = std::make_unique<erase::EraseSource>(*sampling);
            const QList<EraseRegion> regions = annotations->eraseRegions(1.0, origin);
            if (!regions.isEmpty())
                ownErase->setRegions(regions);
            erased = ownErase.get();
        }
        RenderContext context;
        context.mosaic = mosaic;
        context.erase = erased;
        context.base = sampling;
        context.origin = QPointF(origin);
        context.drawArea = options.shapeArea;
        const CanvasBounds::Scope bounds(layout.contentRect);
        painter.save();
        painter.setClipRect(layout.contentRect, Qt::ReplaceClip);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        annotations->drawAll(painter, context);
        painter.restore();
    }
    painter.restore();
}

QImage EditRenderer::render(
    const EditDocument& document, const EditAssets& assets, const AnnotationManager* annotations)
{
    return render(document, assets, annotations, Options {});
}

QImage EditRenderer::render(const EditDocument& document, const EditAssets& assets,
    const AnnotationManager* annotations, const Options& options)
{
    if (document.base.isNull())
        return {};
    const EditLayout layout = computeLayout(document);
    if (layout.outputTooLarge())
        return {};
    QImage out = platform::newLargeImage(layout.outputSize(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {};
    out.fill(Qt::transparent);
    // A copy without selection, handles or hover glow.
    std::unique_ptr<AnnotationManager> clean;
    if (annotations) {
        clean = std::make_unique<AnnotationManager>();
        clean->loadFromJson(annotations->serializeAnnotations(), QStringLiteral("{}"), {}, 0);
    }
    QPainter painter(&out);
    painter.translate(-layout.canvasRect.topLeft());
    Options rendering = options;
    rendering.drawBackground = true;
    paint(painter, document, layout, assets, clean.get(), rendering);
    painter.end();
    return out;
}

void EditRenderer::paintBackground(
    QPainter& painter, const EditDocument& document, const EditLayout& layout, const EditAssets& assets)
{
    paintBackgroundFill(painter, layout.canvasRect, document.background, document.photo,
        document.blurSource.isNull() ? document.base : document.blurSource, assets.generated);
}

void EditRenderer::paintBackgroundFill(QPainter& painter, const QRectF& rect,
    const BackgroundSettings& settings, const QImage& photo, const QImage& blurSource,
    const QImage& generated)
{
    painter.save();
    painter.setClipRect(rect, Qt::ReplaceClip);
    painter.setPen(Qt::NoPen);
    const auto cover = [&](const QImage& picture) {
        if (picture.isNull())
            return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        drawCovering(painter, rect, blurredBackground(picture, settings.bgBlur));
    };
    switch (settings.type) {
    case BackgroundType::Transparent:
        break;
    case BackgroundType::Color:
        painter.fillRect(rect, QColor::fromString(settings.color));
        break;
    case BackgroundType::Image:
        painter.fillRect(rect, kDarkFill);
        cover(photo);
        break;
    case BackgroundType::Blurred:
        painter.fillRect(rect, kDarkFill);
        cover(blurSource);
        break;
    case BackgroundType::Generated:
        painter.fillRect(rect, kDarkFill);
        cover(generated);
        break;
    }
    painter.restore();
}

void EditRenderer::paintShadows(QPainter& painter, const EditLayout& layout, const QList<QPainterPath>& paths)
{
    paintBoxShadows(painter, layout.canvasRect, layout.shadowSize, paths);
}

void EditRenderer::paintBoxShadows(
    QPainter& painter, const QRectF& canvasRect, double shadowSize, const QList<QPainterPath>& paths)
{
    if (!(shadowSize > 0) || paths.isEmpty())
        return;
    QPainterPath pieces;
    for (const QPainterPath& path : paths)
        pieces = pieces.united(path);
    painter.save();
    QPainterPath outside;
    outside.addRect(canvasRect.adjusted(
        -canvasRect.width(), -canvasRect.height(), canvasRect.width(), canvasRect.height()));
    painter.setClipPath(outside.subtracted(pieces), Qt::ReplaceClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setOpacity(4.0 / 15.0);
    const double blur = 0.42 * shadowSize;
    const double drop = 0.1 * shadowSize;
    const double pad = std::ceil(3 * blur);
    for (const QPainterPath& path : paths) {
        const QRectF b = path.boundingRect();
        // A damaged layer position gives no shadow rather than a wild key.
        if (b.isEmpty() || !std::isfinite(b.left() + b.top() + b.width() + b.height()))
            continue;
        const auto cut = [&](double x, double y) { return path.contains(QPointF(x, y)) ? 0 : 1; };
        const ShadowKey key { roundedInt(b.width()), roundedInt(b.height()),
            cut(b.left() + 0.5, b.top() + 0.5), cut(b.right() - 0.5, b.top() + 0.5),
            cut(b.left() + 0.5, b.bottom() - 0.5), cut(b.right() - 0.5, b.bottom() - 0.5),
            roundedInt(10 * blur) };
        std::optional<ShadowEntry> entry = shadowCache().find(key);
        if (!entry) {
            entry = makeShadow(path, b, blur, pad);
            shadowCache().insert(key, *entry);
        }
        const double p = entry->pad;
        painter.drawImage(
            QRectF(b.left() - p, b.top() - p + drop, b.width() + 2 * p, b.height() + 2 * p), entry->image);
    }
    painter.restore();
}

QPainterPath EditRenderer::piecePath(const QRectF& rect, double radius, bool squareTopLeft,
    bool squareTopRight, bool squareBottomLeft, bool squareBottomRight)
{
    QPainterPath path;
    const double r = std::min(radius, std::min(rect.width(), rect.height()) / 2);
    if (!(r > 0.01)) {
        path.addRect(rect);
        return path;
    }
    const double tl = squareTopLeft ? 0 : r;
    const double tr = squareTopRight ? 0 : r;
    const double bl = squareBottomLeft ? 0 : r;
    const double br = squareBottomRight ? 0 : r;
    const double left = rect.left();
    const double top = rect.top();
    const double right = rect.right();
    const double bottom = rect.bottom();
    path.moveTo(left + tl, top);
    path.lineTo(right - tr, top);
    if (tr > 0)
        path.arcTo(QRectF(right - 2 * tr, top, 2 * tr, 2 * tr), 90, -90);
    path.lineTo(right, bottom - br);
    if (br > 0)
        path.arcTo(QRectF(right - 2 * br, bottom - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(left + bl, bottom);
    if (bl > 0)
        path.arcTo(QRectF(left, bottom - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(left, top + tl);
    if (tl > 0)
        path.arcTo(QRectF(left, top, 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

QList<QPainterPath> EditRenderer::piecePaths(const EditLayout& layout)
{
    const double radius = layout.hasBackground ? layout.cornerRadius : 0;
    const QList<QRectF>& pieces = layout.pieces;
    QList<QPainterPath> paths;
    if (pieces.isEmpty())
        return paths;
    if (pieces.size() >= 2 && radius > 0 && isSeamlessStack(pieces)) {
        QRectF all;
        for (const QRectF& piece : pieces)
            all = all.united(piece);
        paths.append(piecePath(all, radius, false, false, false, false));
        return paths;
    }
    for (int i = 0; i < pieces.size(); ++i) {
        if (radius <= 0) {
            paths.append(piecePath(pieces.at(i), radius, false, false, false, false));
            continue;
        }
        const CornerFlags square = seamCorners(pieces, i);
        paths.append(piecePath(
            pieces.at(i), radius, square.topLeft, square.topRight, square.bottomLeft, square.bottomRight));
    }
    return paths;
}

int EditRenderer::shadowCacheSize()
{
    return shadowCache().size();
}

void EditRenderer::clearShadowCache()
{
    shadowCache().clear();
}

QImage gaussianBlur(QImage image, double radius, int threads)
{
    QImage converted = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (converted.isNull() || !(radius > 0.3))
        return converted;
    // Three boxes of 2k + 1 pixels have about the variance of the Gaussian.
    const double r = std::min(radius, 1e6);
    const int k = std::max(1, int(std::floor((std::sqrt(12 * r * r / 3 + 1) - 1) * 0.5 + 0.5)));
    return MosaicSource::boxBlur(std::move(converted), k, MosaicSource::BoxRounding::Down, threads);
}

QImage blurredThumbnail(const QImage& image, double radius, int maxSide, double* scale)
{
    if (image.isNull()) {
        if (scale)
            *scale = 1;
        return {};
    }
    const int longer = std::max(image.width(), image.height());
    const double factor = longer > maxSide && maxSide > 0 ? double(maxSide) / longer : 1.0;
    QImage reduced = image;
    if (factor < 1) {
        const int width = std::max(1, int(std::round(image.width() * factor)));
        const int height = std::max(1, int(std::round(image.height() * factor)));
        reduced = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (scale)
        *scale = factor;
    return gaussianBlur(std::move(reduced), radius * factor);
}

} // namespace kivrel::edit
