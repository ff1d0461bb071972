#include "ui/AppIcon.h"

#include "config/AppInfo.h"
#include "ui/IconResources.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kivrel::ui {

namespace {

const QImage& brandImage()
{
    static const QImage image = [] {
        ensureIconResources();
        // Named format: the image plug-ins are not loaded to guess it.
        return QImage(QStringLiteral(":/brand/app_icon.png"), "png");
    }();
    return image;
}

QImage transparentImage(int size)
{
    QImage image(std::max(size, 0), std::max(size, 0), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage renderAppIcon(int size, bool inset)
{
    QImage image = transparentImage(size);
    const QImage& source = brandImage();
    if (source.isNull() || image.isNull())
        return image;

    const double margin = inset ? 100.0 * size / 1024.0 : 0.0;
    const QRectF target(margin, margin, size - 2 * margin, size - 2 * margin);
    const double radius = 0.2237 * target.width();

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPainterPath rounded;
    rounded.addRoundedRect(target, radius, radius);
    painter.setClipPath(rounded, Qt::ReplaceClip);
    painter.drawImage(target, source);
    painter.end();
    return image;
}

namespace {

constexpr int kAppIconSizes[] = { 16, 32, 64, 128, 256, 512 };

// The application icon drawn at each size only when a size is first asked
// for: making the icon costs nothing, and the tray, which paints one small
// size, does not wait for the large ones a window's icon property carries.
class AppIconEngine : public QIconEngine {
public:
    using Cache = std::shared_ptr<QHash<int, QImage>>;
    AppIconEngine(Cache cache, int largestListed)
        : m_cache(std::move(cache))
        , m_largestListed(largestListed)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const double ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int edge = std::min(size.width(), size.height());
        if (edge <= 0)
            return {};
        auto found = m_cache->constFind(edge);
        if (found == m_cache->constEnd())
            found = m_cache->insert(edge, renderAppIcon(edge, false));
        return QPixmap::fromImage(*found);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : kAppIconSizes) {
            if (size <= m_largestListed)
                sizes.append(QSize(size, size));
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new AppIconEngine(m_cache, m_largestListed); }
    QString key() const override { return QStringLiteral("kivrel-app"); }

private:
    Cache m_cache;
    int m_largestListed = 0;
};

const AppIconEngine::Cache& appIconCache()
{
    // One set of drawn sizes for every copy of the icon.
    static const AppIconEngine::Cache cache = std::make_shared<QHash<int, QImage>>();
    return cache;
}

} // namespace

QIcon appIcon()
{
    return QIcon(new AppIconEngine(appIconCache(), 512));
}

QIcon themedAppIcon()
{
    return QIcon::fromTheme(bundleIdentifier(), appIcon());
}

QIcon windowIcon()
{
    return QIcon(new AppIconEngine(appIconCache(), 256));
}

QPixmap appIconPixmap(int size, double devicePixelRatio)
{
    QImage image = renderAppIcon(qRound(size * devicePixelRatio), false);
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
}

QImage renderUploadTrayIcon(int size, double progress, bool done)
{
    QImage image = transparentImage(size);
    if (image.isNull())
        return image;
    const double s = size;
    const double width = std::max(0.11 * s, 1.5);
    const double inset = 0.1 * s + width / 2;
    const QRectF ring(inset, inset, s - 2 * inset, s - 2 * inset);
    const QPointF c = ring.center();
    const double h = ring.width() / 2;
    const auto at = [&](double dx, double dy) { return QPointF(c.x() + dx * h, c.y() + dy * h); };

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (done) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x34, 0xC7, 0x59));
        painter.drawEllipse(ring.adjusted(-width / 2, -width / 2, width / 2, width / 2));
        painter.setPen(QPen(Qt::white, 0.9 * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        const QPointF check[] = { at(-0.45, 0.02), at(-0.10, 0.38), at(0.50, -0.32) };
        painter.drawPolyline(check, 3);
    } else {
        const QColor blue(0x00, 0x7D, 0xFF);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(QColor(0x80, 0x80, 0x80, 0x78), width, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter.drawEllipse(ring);

        // Never less than a sliver, so a starting upload shows at once.
        const double shown = std::max(0.04, std::clamp(progress, 0.0, 1.0));
        painter.setPen(QPen(blue, width, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter.drawArc(ring, 90 * 16, static_cast<int>(-shown * 360.0 * 16.0));

        painter.setPen(QPen(blue, std::max(0.75 * width, 1.2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(at(0, 0.38), at(0, -0.38));
        const QPointF head[] = { at(-0.34, -0.06), at(0, -0.42), at(0.34, -0.06) };
        painter.drawPolyline(head, 3);
    }
    painter.end();
    return image;
}

QIcon uploadTrayIcon(double progress, bool done)
{
    QIcon icon;
    for (const int size : { 16, 32, 64 })
        icon.addPixmap(
            QPixmap::fromImage(renderUploadTrayIcon(size, progress, done)), QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace kivrel::ui
