#include "video/ZoomMotion.h"

#include "video/VideoRounding.h"

#include <algorithm>
#include <cmath>

namespace kivrel::video {

namespace {

constexpr double kEpsilon = 1e-6;
constexpr double kGlideMs = 700;

double bezierAt(double p1, double p2, double s)
{
    const double r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

} // namespace

double clamp01(double x)
{
    if (std::isnan(x))
        return 1;
    return std::max(std::min(x, 1.0), 0.0);
}

double cubicBezier(double x1, double y1, double x2, double y2, double t)
{
    const double x = clamp01(t);
    double s = x;
    for (int i = 0; i < 8; ++i) {
        const double err = bezierAt(x1, x2, s) - x;
        if (std::abs(err) < kEpsilon)
            break;
        const double r = 1 - s;
        const double d = 3 * r * r * x1 + 6 * r * s * (x2 - x1) + 3 * s * s * (1 - x2);
        if (std::abs(d) < kEpsilon)
            break;
        s -= err / d;
    }
    s = clamp01(s);
    if (!(std::abs(bezierAt(x1, x2, s) - x) < kEpsilon)) {
        double lo = 0;
        double hi = s;
        if (bezierAt(x1, x2, s) < x) {
            lo = s;
            hi = 1;
        }
        for (int i = 0; i < 10; ++i) {
            s = (lo + hi) / 2;
            const double value = bezierAt(x1, x2, s);
            if (std::abs(value - x) < kEpsilon)
                break;
            if (value < x)
                lo = s;
            else
                hi = s;
        }
    }
    return bezierAt(y1, y2, s);
}

double easeOutZoom(double t)
{
    return cubicBezier(0.16, 1.0, 0.3, 1.0, t);
}

double computeZoomStrength(double startMs, double endMs, double timeMs, double inMs, double outMs)
{
    const double in = std::max(inMs, 1.0);
    const double out = std::max(outMs, 1.0);
    const double len = std::max(endMs - startMs, 0.0);
    const double inStart = startMs + std::min(0.35 * len, 1000.0) - in;
    const double outStart = endMs - std::min(0.2 * len, 500.0);
    const double u = timeMs - 200;
    if (u < inStart || u > outStart + out)
        return 0;
    if (u < inStart + in)
        return easeOutZoom(clamp01((u - inStart) / in));
    if (u <= outStart)
        return 1;
    return 1 - easeOutZoom(clamp01((u - outStart) / out));
}

double stepSpringValue(SpringState& state, double target, double dtMs, const SpringConfig& config)
{
    const double dt = (std::isfinite(dtMs) && dtMs > 0) ? clampTo(dtMs, 1, 80) : 1000.0 / 60.0;
    const double t = dt / 1000;
    if (!state.started || !std::isfinite(state.value)) {
        state = { target, 0, true };
        return target;
    }
    const double x0 = target - state.value;
    const double r = -state.velocity;
    if (std::abs(x0) <= config.restDisplacement && std::abs(state.velocity) <= config.restVelocity) {
        state.value = target;
        state.velocity = 0;
        return target;
    }
    const double omega0 = std::sqrt(config.stiffness / config.mass);
    const double zeta = config.damping / (2 * std::sqrt(config.stiffness * config.mass));
    const auto position = [&](double tau) {
        if (zeta < 1) {
            const double omega1 = omega0 * std::sqrt(1 - zeta * zeta);
            return target
                - std::exp(-zeta * omega0 * tau)
                * (((r + zeta * omega0 * x0) / omega1) * std::sin(omega1 * tau)
                    + x0 * std::cos(omega1 * tau));
        }
        if (zeta == 1)
            return target - ((omega0 * x0 + r) * tau + x0) * std::exp(-omega0 * tau);
        const double omega2 = omega0 * std::sqrt(zeta * zeta - 1);
        const double a = std::min(omega2 * tau, 300.0);
        return target
            - std::exp(-zeta * omega0 * tau)
            * ((r + zeta * omega0 * x0) * std::sinh(a) + x0 * omega2 * std::cosh(a)) / omega2;
    };
    double p = position(t);
    const double old = state.value;
    if (zeta >= 1 && ((old <= target && target < p) || (old >= target && target > p))) {
        state.value = target;
        state.velocity = 0;
        return target;
    }
    double velocity = (position(t + 0.0001) - p) / 0.0001;
    if (std::abs(velocity) <= config.restVelocity && std::abs(target - p) <= config.restDisplacement) {
        p = target;
        velocity = 0;
    }
    state = { p, velocity, true };
    return p;
}

SpringConfig zoomSpringConfig(double smoothness)
{
    const double s = clamp01(smoothness);
    if (s <= 0)
        return { 1000, 100, 1, 0.0001, 0.001 };
    return { 100 / (2 * s), 21, 2 * s, 0.0005, 0.015 };
}

SpringConfig centerFollowConfig()
{
    return { 576, 2 * 1.05 * std::sqrt(576.0 * 1.0), 1, 0.5, 6 };
}

void ZoomSmoother::initWith(double zoomValue, double xValue, double yValue)
{
    zoom = { zoomValue, 0, false };
    x = { xValue, 0, false };
    y = { yValue, 0, false };
}

ZoomSmootherValues ZoomSmoother::step(
    double zoomTarget, double xTarget, double yTarget, double dtMs, double smoothness)
{
    const SpringConfig follow = centerFollowConfig();
    ZoomSmootherValues values;
    values.zoom = stepSpringValue(zoom, zoomTarget, dtMs, zoomSpringConfig(smoothness));
    values.x = stepSpringValue(x, xTarget, dtMs, follow);
    values.y = stepSpringValue(y, yTarget, dtMs, follow);
    return values;
}

QPointF computeFollowFocus(FollowCameraState& state, double cursorX, double cursorY, double zoom,
    double strength, double centerX, double centerY, double videoWidth, double videoHeight, double timeMs,
    double segmentKey, double margin)
{
    const double W = videoWidth;
    const double H = videoHeight;
    const double k = std::max(zoom, 1.0);
    const double hw = W / (2 * k);
    const double hh = H / (2 * k);
    const double loX = std::min(W / 2, hw);
    const double hiX = W - loX;
    const double loY = std::min(H / 2, hh);
    const double hiY = H - loY;
    const QPointF base(clampTo(centerX, loX, hiX), clampTo(centerY, loY, hiY));

    if (zoom < 1.02 || strength < 0.01 || W <= 0 || H <= 0) {
        if (state.engaged) {
            state.engaged = false;
            state.reachedFull = false;
            state.active = false;
        }
        return base;
    }
    if (strength < 0.99 && state.reachedFull)
        return QPointF(state.heldX, state.heldY);
    if (strength >= 0.99)
        state.reachedFull = true;
    const auto keep = [&state](double x, double y) {
        state.focusX = state.heldX = x;
        state.focusY = state.heldY = y;
        return QPointF(x, y);
    };
    if (!state.active || !state.engaged || state.lastTimeMs > timeMs + 0.5) {
        state.lastTimeMs = timeMs;
        state.active = state.engaged = true;
        state.segmentKey = segmentKey;
        return keep(base.x(), base.y());
    }
    state.lastTimeMs = timeMs;

    if (state.hasCursor) {
        const double threshold = std::max(W / 400, 3.0);
        if (!(std::abs(cursorX - state.cursorX) < threshold))
            state.cursorX = cursorX;
        if (!(std::abs(cursorY - state.cursorY) < threshold))
            state.cursorY = cursorY;
    } else {
        state.cursorX = cursorX;
        state.cursorY = cursorY;
    }
    state.hasCursor = true;

    const double m = clampTo(margin, 0, 0.49);
    const auto target = [m](double cursor, double focus, double half) {
        const double lo = focus - half + 2 * half * m;
        const double hi = focus + half - 2 * half * m;
        return (cursor < lo || cursor > hi) ? cursor : focus;
    };
    const double targetX = target(state.cursorX, state.focusX, hw);
    const double targetY = target(state.cursorY, state.focusY, hh);

    if (!(segmentKey == state.segmentKey)) {
        state.segmentKey = segmentKey;
        state.fromX = state.focusX;
        state.fromY = state.focusY;
        state.toX = targetX;
        state.toY = targetY;
        state.glideStartMs = timeMs;
        state.gliding = true;
    }
    if (state.gliding) {
        const double elapsed = timeMs - state.glideStartMs;
        if (elapsed >= kGlideMs) {
            state.gliding = false;
        } else {
            const double q = clampTo(elapsed / kGlideMs, 0, 1);
            const double w = q * q * (3 - 2 * q);
            return keep(
                state.fromX + (state.toX - state.fromX) * w, state.fromY + (state.toY - state.fromY) * w);
        }
    }
    return keep(clampTo(targetX, loX, hiX), clampTo(targetY, loY, hiY));
}

QPointF clampCenterToCursor(double centerX, double centerY, double cursorX, double cursorY, double videoWidth,
    double videoHeight, double zoom, double margin)
{
    const double z2 = 2 * std::max(zoom, 1.0);
    const double hw = videoWidth / z2;
    const double hh = videoHeight / z2;
    const double m = std::isnan(margin) ? 0.2 : std::max(std::min(margin, 0.2), 0.0);
    const double x = clampTo(centerX, cursorX - hw + 2 * hw * m, cursorX + hw - 2 * hw * m);
    const double y = clampTo(centerY, cursorY - hh + 2 * hh * m, cursorY + hh - 2 * hh * m);
    return QPointF(x, y);
}

} // namespace kivrel::video
