#include "video/editor/TimeText.h"

#include <cmath>
#include <limits>

namespace kivrel::ui {

QString timeText(double ms)
{
    // Whole milliseconds; a time beyond what a 64-bit count holds stops there.
    const double limit = double(std::numeric_limits<qint64>::max() / 2);
    const qint64 t = std::isfinite(ms) && ms > 0 ? qint64(std::min(ms, limit)) : 0;
    return QStringLiteral("%1:%2.%3")
        .arg(t / 60000)
        .arg((t / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg((t % 1000) / 100);
}

} // namespace kivrel::ui
