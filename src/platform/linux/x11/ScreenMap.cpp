#include "platform/linux/x11/ScreenMap.h"

#include <QGuiApplication>
#include <QScreen>

namespace kivrel::platform::x11 {

namespace {

QRectF pixelRect(const ScreenMap::Screen& screen)
{
    return QRectF(screen.logical.topLeft(), QSizeF(screen.logical.size()) * screen.ratio);
}

} // namespace

ScreenMap ScreenMap::fromQt()
{
    QList<Screen> screens;
    QString primaryName;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QList<QScreen*> qtScreens = QGuiApplication::screens();
        for (const QScreen* screen : qtScreens)
            screens.append({ screen->name(), screen->geometry(), screen->devicePixelRatio() });
        if (const QScreen* primary = QGuiApplication::primaryScreen())
            primaryName = primary->name();
    }
    return ScreenMap(std::move(screens), std::move(primaryName));
}

const ScreenMap::Screen* ScreenMap::screenNamed(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const Screen& screen : m_screens) {
        if (screen.name == name)
            return &screen;
    }
    return nullptr;
}

const ScreenMap::Screen* ScreenMap::screenAtPixel(const QPointF& pixel) const
{
    for (const Screen& screen : m_screens) {
        if (pixelRect(screen).contains(pixel))
            return &screen;
    }
    return nullptr;
}

QPointF ScreenMap::toLogical(const QPointF& pixel) const
{
    const Screen* screen = screenAtPixel(pixel);
    if (!screen || screen->ratio == 1.0)
        return pixel;
    const QPointF origin = screen->logical.topLeft();
    return origin + (pixel - origin) / screen->ratio;
}

QRectF ScreenMap::toLogical(const QRectF& pixels) const
{
    const Screen* screen = screenAtPixel(pixels.center());
    if (!screen || screen->ratio == 1.0)
        return pixels;
    const QPointF origin = screen->logical.topLeft();
    return QRectF(origin + (pixels.topLeft() - origin) / screen->ratio, pixels.size() / screen->ratio);
}

QPointF ScreenMap::toPixels(const QPointF& logical) const
{
    for (const Screen& screen : m_screens) {
        if (QRectF(screen.logical).contains(logical)) {
            const QPointF origin = screen.logical.topLeft();
            return origin + (logical - origin) * screen.ratio;
        }
    }
    return logical;
}

double ScreenMap::ratioFor(const QString& name, const QPoint& pixelTopLeft) const
{
    if (const Screen* screen = screenNamed(name))
        return screen->ratio;
    const Screen* screen = screenAtPixel(QPointF(pixelTopLeft));
    return screen ? screen->ratio : 1.0;
}

} // namespace kivrel::platform::x11
