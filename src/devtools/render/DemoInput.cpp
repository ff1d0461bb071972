#include "devtools/render/DemoInput.h"

#include <algorithm>
#include <cmath>

namespace kivrel::render {

namespace {

DemoPointerPath pointerPath(
    const QSize& region, int moves, const QPointF& origin, const QSizeF& span, double xRate, double yRate)
{
    DemoPointerPath path;
    path.region = region;
    path.moves = moves;
    path.origin = origin;
    path.span = span;
    path.xRate = xRate;
    path.yRate = yRate;
    return path;
}

} // namespace

DemoPointerPath editorDemoPointerPath()
{
    DemoPointerPath path = pointerPath(QSize(960, 600), 80, QPointF(120, 140), QSizeF(640, 320), 0.12, 0.09);
    path.clickTimesMs = { 1500, 3200, 5200 };
    path.clickXPerMs = 1.0 / 30;
    path.clickX = 300;
    path.clickY = 200;
    path.clickHoldMs = 90;
    return path;
}

DemoPointerPath suiteDemoPointerPath()
{
    DemoPointerPath path = pointerPath(QSize(640, 400), 60, QPointF(100, 100), QSizeF(400, 200), 0.15, 0.1);
    path.clickTimesMs = { 1000, 2500, 4200 };
    path.clickXPerMs = 1.0 / 20;
    path.clickX = 200;
    path.clickY = 180;
    path.clickHoldMs = 80;
    return path;
}

record::InputStore demoPointerInput(const DemoPointerPath& path)
{
    record::InputStore input;
    input.valid = true;
    input.rw = path.region.width();
    input.rh = path.region.height();
    for (int i = 0; i < path.moves; ++i) {
        record::InputEvent move;
        move.time = 100.0 * i;
        move.code = QStringLiteral("m");
        move.x = path.origin.x() + path.span.width() * (0.5 - 0.5 * std::cos(path.xRate * i));
        move.y = path.origin.y() + path.span.height() * (0.5 - 0.5 * std::sin(path.yRate * i));
        input.mouse.append(move);
    }
    for (const double t : path.clickTimesMs) {
        record::InputEvent down;
        down.time = t;
        down.code = QStringLiteral("cd");
        down.x = t * path.clickXPerMs + path.clickX;
        down.y = path.clickY;
        down.button = 1;
        record::InputEvent up = down;
        up.time = t + path.clickHoldMs;
        up.code = QStringLiteral("cu");
        input.mouse.append(down);
        input.mouse.append(up);
    }
    std::stable_sort(input.mouse.begin(), input.mouse.end(),
        [](const record::InputEvent& a, const record::InputEvent& b) { return a.time < b.time; });
    return input;
}

} // namespace kivrel::render
