#include "video/CursorSprites.h"
#include "video/RenderLayers.h"
#include "video/VideoEffects.h"
#include "video/VideoScene.h"

#include "record/InputStore.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kivrel::video {

namespace {

constexpr double kRecentMs = 400;
constexpr double kRippleMs = 600;
constexpr double kIdleStartMs = 1200;
constexpr double kIdleFadeMs = 250;
constexpr double kIdleLookBackMs = 1450;
constexpr double kIdleMovePx = 2;
constexpr double kMinOpacity = 0.004;
const QColor kAccent(0x00, 0x7D, 0xFF);

bool isCode(const record::InputEvent& event, const char* code)
{
    return event.code == QLatin1String(code);
}

struct CursorGeometry {
    const FrameContext& frame;
    double sx = 1; // input pixels to video pixels
    double sy = 1;
    double kx = 1; // video pixels to canvas units
    double ky = 1;
    double rx = 0;
    double ry = 0;
    QRectF grown;

    QPointF toCanvas(double x, double y) const
    {
        const QRectF& v = frame.layout.videoRect;
        return { v.left() + kx * sx * (x - rx), v.top() + ky * sy * (y - ry) };
    }
    QPointF toCanvas(const record::InputEvent& event) const { return toCanvas(event.x, event.y); }
};

void drawSprite(QPainter& painter, const CursorSprite& sprite, const QPointF& at, double side, double opacity)
{
    if (opacity <= kMinOpacity)
        return;
    const QRectF target(at.x() - side * sprite.hotX, at.y() - side * sprite.hotY, side, side);
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(target, sprite.image);
    painter.restore();
}

} // namespace

void paintCursorLayer(QPainter& painter, const FrameContext& frame, const CursorEffects& cursor,
    const record::InputStore& input, double timeMs, const InputIndex* index)
{
    const QList<record::InputEvent>& mouse = input.mouse;
    const double t = timeMs;
    const auto later = std::upper_bound(mouse.cbegin(), mouse.cend(), t,
        [](double time, const record::InputEvent& event) { return time < event.time; });
    const qsizetype i = later - mouse.cbegin();
    if (i == 0)
        return;

    CursorGeometry geo { frame };
    geo.sx = input.rw > 0 ? frame.videoWidth / input.rw : 1.0;
    geo.sy = input.rh > 0 ? frame.videoHeight / input.rh : 1.0;
    geo.kx = frame.videoWidth > 0 ? frame.shownWidth / frame.videoWidth : 1.0;
    geo.ky = frame.videoHeight > 0 ? frame.shownHeight / frame.videoHeight : 1.0;
    geo.rx = input.rx;
    geo.ry = input.ry;
    geo.grown = frame.layout.videoRect.adjusted(-1, -1, 1, 1);
    const double z = frame.zoom;

    const record::InputEvent& last = mouse[i - 1];
    double x = last.x;
    double y = last.y;
    if (cursor.smooth && i < mouse.size() && mouse[i].time > last.time) {
        const record::InputEvent& next = mouse[i];
        const double f = std::clamp((t - last.time) / (next.time - last.time), 0.0, 1.0);
        x += (next.x - x) * f;
        y += (next.y - y) * f;
    }
    const QPointF p = geo.toCanvas(x, y);
    if (!geo.grown.contains(p))
        return;

    painter.save();
    painter.setClipRect(frame.zoomedRect, Qt::IntersectClip);
    const QPointF c = frame.map(p);
    const double lineWidth = std::max(1.5, 2 * geo.kx * z);

    QList<QPointF> recent;
    for (qsizetype k = i - 1; k >= 0 && t - mouse[k].time <= kRecentMs; --k) {
        if (isCode(mouse[k], "m"))
            recent.prepend(geo.toCanvas(mouse[k]));
    }
    const qsizetype n = recent.size();

    if (cursor.trail && n >= 2) {
        QPainterPath path(frame.map(recent.front()));
        for (qsizetype k = 1; k < n; ++k)
            path.lineTo(frame.map(recent[k]));
        QColor colour = kAccent;
        colour.setAlpha(153);
        painter.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }

    if (cursor.click) {
        QColor colour(cursor.rippleColor);
        if (!colour.isValid())
            colour = kAccent;
        const double scale = cursor.rippleScale > 0 ? cursor.rippleScale : 1.0;
        const double widthFactor = cursor.rippleWidth > 0 ? cursor.rippleWidth : 1.5;
        const double opacity = cursor.rippleOpacity > 0 ? cursor.rippleOpacity : 0.7;
        painter.setBrush(Qt::NoBrush);
        for (qsizetype k = i - 1; k >= 0 && t - mouse[k].time <= kRippleMs; --k) {
            if (!isCode(mouse[k], "cd"))
                continue;
            const double progress = std::clamp((t - mouse[k].time) / kRippleMs, 0.0, 1.0);
            const double radius = (6 + 14 * progress) * scale * geo.kx * z;
            QColor ring = colour;
            ring.setAlphaF(float(std::clamp((1 - progress) * opacity, 0.0, 1.0)));
            painter.setPen(QPen(
                ring, std::max(1.0, geo.kx * widthFactor * z), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawEllipse(frame.map(geo.toCanvas(mouse[k])), radius, radius);
        }
    }

    if (cursor.trail) {
        // The last button event decides: a press still held draws the line
        // from where it went down, however long ago that was.
        qsizetype button = -1;
        if (index && index->lastButton.size() == mouse.size()) {
            button = index->lastButton[i - 1];
        } else {
            for (qsizetype k = i - 1; k >= 0 && button < 0; --k) {
                if (mouse[k].code.size() == 2)
                    button = k;
            }
        }
        if (button >= 0 && isCode(mouse[button], "cd")) {
            QColor colour = kAccent;
            colour.setAlpha(204);
            painter.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
            painter.drawLine(frame.map(geo.toCanvas(mouse[button])), c);
        }
    }

    const QColor tint = cursor.color.isEmpty() ? QColor() : QColor(cursor.color);
    const CursorSprite sprite = cursorSprite(cursor.preset, tint, cursor.edgeBlur);
    if (!sprite.image.isNull()) {
        const double base = cursor.size * 0.0625 * (frame.shownWidth / 1280) * z;
        double bounce = 1;
        if (cursor.bounce) {
            const double period = std::max(cursor.bounceSpeedMs, 100.0);
            for (qsizetype k = i - 1; k >= 0 && t - mouse[k].time <= period; --k) {
                if (isCode(mouse[k], "cd")) {
                    bounce = 1 + 0.35 * std::sin(std::numbers::pi * (t - mouse[k].time) / period);
                    break;
                }
            }
        }
        const double side = 32 * base * bounce;

        double opacity = 1;
        bool drawn = true;
        if (cursor.idleHide) {
            double activity = -1;
            bool found = false;
            for (qsizetype k = i - 1; k >= 1 && t - mouse[k].time <= kIdleLookBackMs; --k) {
                const record::InputEvent& event = mouse[k];
                const record::InputEvent& before = mouse[k - 1];
                if (!isCode(event, "m") || std::abs(event.x - before.x) > kIdleMovePx
                    || std::abs(event.y - before.y) > kIdleMovePx) {
                    activity = event.time;
                    found = true;
                    break;
                }
            }
            const double idle = found ? t - activity : kIdleLookBackMs + 1;
            if (idle > kIdleStartMs) {
                opacity = 1 - (idle - kIdleStartMs) / kIdleFadeMs;
                if (opacity < 0)
                    drawn = false;
                opacity = std::min(1.0, opacity);
                if (opacity <= kMinOpacity)
                    drawn = false;
            }
        }

        if (drawn) {
            if (cursor.trail && cursor.motionBlur && n >= 3) {
                const qsizetype start = std::max<qsizetype>(0, n - 4);
                const double d = double(n - start);
                for (qsizetype k = start; k <= n - 2; ++k) {
                    if (geo.grown.contains(recent[k]))
                        drawSprite(painter, sprite, frame.map(recent[k]), side,
                            opacity * 0.35 * double(k - start + 1) / d);
                }
            }
            drawSprite(painter, sprite, c, side, opacity);
        }
    }
    painter.restore();
}

} // namespace kivrel::video
