#include "video/CursorSprites.h"

#include "video/VideoRounding.h"

#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <mutex>
#include <vector>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initKivrelCursorResources()
{
    Q_INIT_RESOURCE(kivrel_cursors);
}

namespace kivrel::video {

namespace {

constexpr int kLightLuma = 128000; // 299 r + 587 g + 114 b, Rec. 601 luma 128
constexpr int kVisibleAlpha = 9;

struct SpriteCache {
    std::mutex mutex;
    QHash<QString, CursorSprite> sprites;
};

SpriteCache& spriteCache()
{
    static SpriteCache cache;
    return cache;
}

bool isLight(QRgb pixel)
{
    return 299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel) >= kLightLuma;
}

void recolour(QImage& image, const QColor& color)
{
    const int w = image.width();
    const int h = image.height();
    bool hasLight = false;
    for (int y = 0; y < h && !hasLight; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) >= kVisibleAlpha && isLight(row[x])) {
                hasLight = true;
                break;
            }
        }
    }
    const int r = color.red();
    const int g = color.green();
    const int b = color.blue();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = row[x];
            if (qAlpha(p) >= 1 && (!hasLight || isLight(p)))
                row[x] = qRgba(r, g, b, qAlpha(p));
        }
    }
}

// Box blur of the alpha channel alone, separable, windows clipped to the
// image; integer means truncated.
void blurAlpha(QImage& image, int radius)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<unsigned char> plane(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const int from = std::max(0, x - radius);
            const int to = std::min(w - 1, x + radius);
            int sum = 0;
            for (int i = from; i <= to; ++i)
                sum += qAlpha(row[i]);
            plane[std::size_t(y) * w + x] = static_cast<unsigned char>(sum / (to - from + 1));
        }
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int from = std::max(0, y - radius);
        const int to = std::min(h - 1, y + radius);
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int i = from; i <= to; ++i)
                sum += plane[std::size_t(i) * w + x];
            const QRgb p = row[x];
            row[x] = qRgba(qRed(p), qGreen(p), qBlue(p), sum / (to - from + 1));
        }
    }
}

QString colourKey(const QColor& color)
{
    if (!color.isValid())
        return {};
    return QColor(color.red(), color.green(), color.blue()).name(QColor::HexRgb).toLower();
}

} // namespace

const QList<CursorPreset>& cursorPresets()
{
    static const QList<CursorPreset> presets = [] {
        const auto preset
            = [](const char* id, const char* label, const char* file, double hotX, double hotY) {
                  return CursorPreset { QString::fromLatin1(id), QString::fromUtf8(label),
                      QStringLiteral(":/cursors/") + QString::fromLatin1(file), hotX, hotY };
              };
        return QList<CursorPreset> {
            preset("default", QT_TRANSLATE_NOOP("CursorPreset", "基础"), "harmony_arrow.svg", 0.2539, 0.125),
            preset("light", QT_TRANSLATE_NOOP("CursorPreset", "浅色"), "outline_arrow.svg", 0.2539, 0.125),
            preset("circle", QT_TRANSLATE_NOOP("CursorPreset", "圆形"), "dot.svg", 0.5, 0.5),
            preset(
                "custom_hand", QT_TRANSLATE_NOOP("CursorPreset", "手型"), "custom_hand.svg", 0.3451, 0.125),
            preset("custom_arrow-fill", QT_TRANSLATE_NOOP("CursorPreset", "填充箭头"),
                "custom_arrow-fill.svg", 0.2276, 0.1259),
            preset("custom_arrow-line", QT_TRANSLATE_NOOP("CursorPreset", "线性箭头"),
                "custom_arrow-line.svg", 0.2233, 0.125),
        };
    }();
    return presets;
}

const CursorPreset& cursorPreset(const QString& id)
{
    const QList<CursorPreset>& presets = cursorPresets();
    for (const CursorPreset& preset : presets) {
        if (preset.id == id)
            return preset;
    }
    return presets.front();
}

QString translatedCursorLabel(const CursorPreset& preset)
{
    return QCoreApplication::translate("CursorPreset", preset.label.toUtf8().constData());
}

QImage cursorArtwork(const CursorPreset& preset)
{
    static std::once_flag once;
    std::call_once(once, initKivrelCursorResources);
    QSvgRenderer renderer(preset.resource);
    if (!renderer.isValid())
        return {};
    QImage image(kCursorImageSide, kCursorImageSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, kCursorImageSide, kCursorImageSide));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString cursorSpriteKey(const QString& presetId, const QColor& color, double edgeBlur)
{
    return QStringLiteral("%1|%2|%3")
        .arg(cursorPreset(presetId).id, colourKey(color))
        .arg(static_cast<qint64>(roundHalfAway(edgeBlur * 100)));
}

CursorSprite cursorSprite(const QString& presetId, const QColor& color, double edgeBlur)
{
    const CursorPreset& preset = cursorPreset(presetId);
    const QString key = cursorSpriteKey(presetId, color, edgeBlur);
    SpriteCache& cache = spriteCache();
    // The preview (GUI thread) and export workers ask at the same time: the
    // whole look-up, build and insert is one step, so nobody sees a sprite
    // half built and the hash is never changed under a reader.
    const std::lock_guard<std::mutex> lock(cache.mutex);
    const auto found = cache.sprites.constFind(key);
    if (found != cache.sprites.constEnd())
        return *found;

    QImage image = cursorArtwork(preset);
    if (image.isNull())
        return CursorSprite { QImage(), preset.hotX, preset.hotY };
    if (color.isValid() && image.height() > 0)
        recolour(image, color);
    if (edgeBlur > 0.01)
        blurAlpha(image, std::max(1, static_cast<int>(roundHalfAway(std::min(edgeBlur, 1000.0) * 3))));
    CursorSprite sprite { image.convertToFormat(QImage::Format_ARGB32_Premultiplied), preset.hotX,
        preset.hotY };
    cache.sprites.insert(key, sprite);
    return sprite;
}

int cursorSpriteCacheSize()
{
    SpriteCache& cache = spriteCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    return int(cache.sprites.size());
}

} // namespace kivrel::video
