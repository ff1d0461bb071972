#pragma once

#include <QCache>
#include <QPixmap>
#include <QRgb>
#include <QSize>

#include <functional>

class QPainter;
class QRect;

namespace kivrel::ui {

// Pictures of what history tiles draw again and again (the card, the check
// circle, each record's rounded thumbnail), drawn once and then copied:
// antialiased outlines and clipped smooth scaling cost far more than a
// copy, and the raster engine splits large antialiased fills over threads,
// which a busy machine turns into waits.
class TileSprites {
public:
    // Everything a picture depends on. `source` is the thumbnail's
    // QPixmap::cacheKey() (0 for plain shapes), so a reloaded thumbnail
    // gets a new picture.
    struct Key {
        quint8 shape = 0;
        quint8 variant = 0;
        QSize size;
        QRgb ink = 0;
        QRgb fill = 0;
        qint64 source = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // Cost limit of the kept pictures, in KiB.
    static constexpr int kLimitKiB = 48 * 1024;

    TileSprites();

    // Draws what `draw` paints inside `box` (given the box to paint in,
    // in the coordinates of the painter it is given). Stored once per key
    // and copied when the painter maps to whole device pixels without
    // scaling; otherwise drawn directly.
    void draw(QPainter* painter, const QRect& box, const Key& key,
        const std::function<void(QPainter*, const QRect&)>& paint);
    void clear();
    qsizetype count() const { return m_cache.count(); }

    // Off, everything is drawn directly (to compare the two).
    bool enabled = true;

private:
    struct StoredKey {
        Key key;
        int scale = 1;
        friend bool operator==(const StoredKey&, const StoredKey&) = default;
    };
    friend size_t qHash(const StoredKey& key, size_t seed);

    QCache<StoredKey, QPixmap> m_cache;
};

} // namespace kivrel::ui
