#pragma once

#include <QString>

namespace kivrel::ui {

// A time of the video editor as the user reads it: whole minutes (never
// wrapped into hours), two-digit seconds and tenths, e.g. "1:05.4" for
// 65,432 ms and "75:00.0" for 4,500,000 ms. Negative and non-finite times
// read as 0:00.0.
QString timeText(double ms);

} // namespace kivrel::ui
