// Times as the video editor writes them.

#include "video/editor/TimeText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(TimeText, MinutesSecondsAndTenths)
{
    struct Case {
        double ms;
        const char* text;
    };
    for (const Case& c : { Case { 0, "0:00.0" }, { 99.9, "0:00.0" }, { 65432, "1:05.4" }, { 59999, "0:59.9" },
             { 4500000, "75:00.0" }, { -250, "0:00.0" }, { std::nan(""), "0:00.0" },
             { std::numeric_limits<double>::infinity(), "0:00.0" }, { 1e300, "76861433640456:27.9" } })
        EXPECT_EQ(kivrel::ui::timeText(c.ms).toStdString(), c.text) << c.ms;
}

} // namespace
