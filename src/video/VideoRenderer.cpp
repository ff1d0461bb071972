#include "video/VideoRenderer.h"

#include "edit/BackgroundSettings.h"
#include "video/VideoEffects.h"
#include "video/VideoRounding.h"

#include <algorithm>
#include <cmath>

namespace kivrel::video {

namespace {

constexpr double kDesignWidth = 1280;
constexpr double kWideAspect = 16.0 / 9.0;
constexpr double kAnchorMargin = 0.012;
constexpr int kMinCanvasSide = 16;
constexpr double kMaxCanvasSide = 1 << 30;

// Anchor fraction clamped to [0, 1]; not a number gives the centre.
double anchor(double fraction)
{
    return std::isnan(fraction) ? 0.5 : std::clamp(fraction, 0.0, 1.0);
}

QPointF positionAnchor(const edit::BackgroundSettings& bg)
{
    return edit::positionAnchor(bg.position, bg.customFX, bg.customFY);
}

int evenSide(double value)
{
    const double rounded = std::clamp(roundHalfAway(value), 0.0, kMaxCanvasSide);
    return std::max(static_cast<int>(rounded) & ~1, kMinCanvasSide);
}

double margin(double areaHeight)
{
    return areaHeight > 0 ? kAnchorMargin * areaHeight : 0.0;
}

} // namespace

FrameLayout VideoRenderer::layout(const QSize& videoSize, const VideoEffects& effects)
{
    const edit::BackgroundSettings& bg = effects.bg;
    const double W = videoSize.width() > 0 ? videoSize.width() : kDesignWidth;
    const double H = videoSize.height() > 0 ? videoSize.height() : 720.0;
    double r = bg.ratioValue();
    if (!(r > 0))
        r = videoSize.height() <= 0 ? kWideAspect : double(videoSize.width()) / double(videoSize.height());

    FrameLayout out;
    out.canvasWidth = W;
    out.canvasHeight = r > 0 ? W / r : H;
    const double s = W / kDesignWidth;
    out.hasBackground = bg.type != edit::BackgroundType::Transparent;
    const double p = out.hasBackground ? std::max(bg.padding, 0.0) * s : 0.0;
    double aw = W - 2 * p;
    const double ah = std::max(out.canvasHeight - 2 * p, 1.0);
    if (!(aw > 1))
        aw = 1;
    const double va = H > 1 ? W / H : kWideAspect;
    const QSizeF size = aw / va > ah ? QSizeF(va * ah, ah) : QSizeF(aw, aw / va);
    const QPointF a = positionAnchor(bg);
    out.videoRect = QRectF(
        QPointF((out.canvasWidth - size.width()) * a.x(), (out.canvasHeight - size.height()) * a.y()), size);
    if (out.hasBackground) {
        out.radius = std::max(bg.cornerRadius, 0.0) * s;
        out.shadow = std::max(bg.shadowSize, 0.0) * 4 * s;
    }
    return out;
}

QSize VideoRenderer::canvasSize(const QSize& videoSize, const VideoEffects& effects)
{
    const FrameLayout frame = layout(videoSize, effects);
    return QSize(evenSide(frame.canvasWidth), evenSide(frame.canvasHeight));
}

double VideoRenderer::aspectOf(const QSize& videoSize, const edit::BackgroundSettings& bg)
{
    const double r = bg.ratioValue();
    if (r > 0)
        return r;
    if (videoSize.height() < 1)
        return kWideAspect;
    return double(videoSize.width()) / double(videoSize.height());
}

QPointF placeAnchored(
    double areaWidth, double areaHeight, double boxWidth, double boxHeight, double fx, double fy)
{
    const double m = margin(areaHeight);
    const auto place = [m](double area, double box, double fraction) {
        const double free = area - box;
        const double span = free - 2 * m;
        return span > 0 ? m + span * anchor(fraction) : std::max(free * 0.5, 0.0);
    };
    return { place(areaWidth, boxWidth, fx), place(areaHeight, boxHeight, fy) };
}

QPointF anchoredFraction(
    double areaWidth, double areaHeight, double boxWidth, double boxHeight, double x, double y)
{
    const double m = margin(areaHeight);
    const auto fraction = [m](double area, double box, double position) {
        const double span = area - box - 2 * m;
        const double f = span > 0 ? (position - m) / span : 0.5;
        return f < 0 ? 0.0 : (f > 1 ? 1.0 : f);
    };
    return { fraction(areaWidth, boxWidth, x), fraction(areaHeight, boxHeight, y) };
}

QRectF cameraPipRect(const QSizeF& frameSize, const CameraEffects& camera, double cameraAspect)
{
    const bool isRect = camera.shape == QLatin1String("rect");
    const double side = std::clamp(std::isnan(camera.size) ? 0.1 : camera.size, 0.1, 0.9)
        * std::min(frameSize.width(), frameSize.height());
    const double height = isRect && cameraAspect > 0 ? side / cameraAspect : side;
    const QPointF topLeft
        = placeAnchored(frameSize.width(), frameSize.height(), side, height, camera.fx, camera.fy);
    return QRectF(topLeft, QSizeF(side, height));
}

QSizeF keysSampleSize(const QSizeF& frameSize, const KeyEffects& keys)
{
    const double u = (keys.size / 22) * std::max(frameSize.height() / 34, 12.0);
    return QSizeF(2 * (1.4 * u + 1.24 * u) + 0.45 * u, 2.2 * u);
}

} // namespace kivrel::video
