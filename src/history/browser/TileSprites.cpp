#include "history/browser/TileSprites.h"

#include <QHashFunctions>
#include <QPainter>
#include <QPaintDevice>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

// Room around the box for antialiased outlines that reach past it.
constexpr int kMargin = 2;

bool whole(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-9;
}

} // namespace

size_t qHash(const TileSprites::StoredKey& stored, size_t seed)
{
    const TileSprites::Key& k = stored.key;
    return qHashMulti(
        seed, k.shape, k.variant, k.size.width(), k.size.height(), k.ink, k.fill, k.source, stored.scale);
}

TileSprites::TileSprites()
    : m_cache(kLimitKiB)
{ }

void TileSprites::clear()
{
    m_cache.clear();
}

void TileSprites::draw(QPainter* painter, const QRect& box, const Key& key,
    const std::function<void(QPainter*, const QRect&)>& paint)
{
    // A picture is copied pixel for pixel only where the painter maps the
    // box onto whole device pixels at a whole scale.
    const QTransform device = painter->deviceTransform();
    const qreal dpr = device.m11();
    const bool copyable = enabled && box.isValid() && device.type() <= QTransform::TxScale && dpr >= 1
        && whole(dpr) && device.m22() == dpr && whole(device.dx()) && whole(device.dy());
    if (!copyable) {
        paint(painter, box);
        return;
    }
    const int scale = int(std::lround(dpr));
    const QSize pixels = (box.size() + QSize(2 * kMargin, 2 * kMargin)) * scale;
    const qint64 costKiB = std::max<qint64>(1, qint64(pixels.width()) * pixels.height() * 4 / 1024);
    if (costKiB > m_cache.maxCost()) {
        paint(painter, box); // too big to keep
        return;
    }
    const StoredKey stored { key, scale };
    QPixmap* sprite = m_cache.object(stored);
    if (!sprite) {
        sprite = new QPixmap(pixels);
        sprite->setDevicePixelRatio(dpr);
        sprite->fill(Qt::transparent);
        {
            QPainter p(sprite);
            p.setRenderHints(painter->renderHints());
            paint(&p, QRect(QPoint(kMargin, kMargin), box.size()));
        }
        m_cache.insert(stored, sprite, int(costKiB));
    }
    painter->drawPixmap(box.topLeft() - QPoint(kMargin, kMargin), *sprite);
}

} // namespace kivrel::ui
