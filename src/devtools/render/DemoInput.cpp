#include "devtools/render/DemoInput.h"

#include <algorithm>
#include <cmath>

namespace kivrel::render {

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
