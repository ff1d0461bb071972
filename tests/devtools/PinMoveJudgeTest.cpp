// When a pin moved partly off the screen counts as where it was put: a
// window manager may pull back a little toward the screen, nothing else.

#include "devtools/selftests/PinOffscreenProbe.h"

#include <gtest/gtest.h>

using namespace kivrel;
using selftest::PinMoveOutcome;

TEST(PinMoveJudgeTest, OnlyASmallShiftTowardTheScreenIsTheWindowManagers)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize frame(268, 188);
    const struct {
        const char* label;
        QPoint target;
        QPoint actual;
        bool windowManager;
        PinMoveOutcome expected;
    } cases[] = {
        { "exact above", { 300, -100 }, { 300, -100 }, false, PinMoveOutcome::Exact },
        { "exact with a manager", { -150, 280 }, { -150, 280 }, true, PinMoveOutcome::Exact },
        { "right edge pulled back 24", { 1900, 280 }, { 1876, 280 }, true, PinMoveOutcome::PulledBack },
        { "right edge pulled back 25", { 1900, 280 }, { 1875, 280 }, true, PinMoveOutcome::Failed },
        { "right edge pulled back without a manager", { 1900, 280 }, { 1890, 280 }, false,
            PinMoveOutcome::Failed },
        { "right edge pushed further out", { 1900, 280 }, { 1910, 280 }, true, PinMoveOutcome::Failed },
        { "left edge pulled back", { -150, 280 }, { -130, 280 }, true, PinMoveOutcome::PulledBack },
        { "top edge pulled back", { 300, -100 }, { 300, -80 }, true, PinMoveOutcome::PulledBack },
        { "bottom edge pulled back", { 300, 1060 }, { 300, 1040 }, true, PinMoveOutcome::PulledBack },
        // The pin lies wholly on the screen along x: no reason to shift it there.
        { "bottom target shifted sideways", { 300, 1060 }, { 290, 1060 }, true, PinMoveOutcome::Failed },
        { "clamped inside the screen", { 300, -100 }, { 300, 0 }, true, PinMoveOutcome::Failed },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(selftest::judgePinMove(c.target, c.actual, frame, screen, c.windowManager), c.expected)
            << c.label;
    }
}
