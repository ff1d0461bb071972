#include "config/ZoomInput.h"

#include <QPointingDevice>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace input = kivrel::input;

namespace {

struct Wheel {
    QPoint angle;
    QPoint pixels;
    bool inverted = false;
    Qt::ScrollPhase phase = Qt::NoScrollPhase;

    QWheelEvent event() const
    {
        return QWheelEvent(
            QPointF(10, 10), QPointF(10, 10), pixels, angle, Qt::NoButton, Qt::NoModifier, phase, inverted);
    }
};

QNativeGestureEvent gesture(Qt::NativeGestureType type, double value)
{
    return QNativeGestureEvent(
        type, QPointingDevice::primaryPointingDevice(), 2, QPointF(), QPointF(), QPointF(), value, QPointF());
}

// The zoom direction is process-wide; every test starts and ends unreversed.
class ZoomInputTest : public testing::Test {
protected:
    void SetUp() override { input::setZoomReversed(false); }
    void TearDown() override { input::setZoomReversed(false); }
};

} // namespace

TEST_F(ZoomInputTest, WheelNotches)
{
    const struct {
        const char* what;
        Wheel wheel;
        double notches; // notchesOf and zoomNotchesOf
        double anyAxis; // zoomNotchesAnyAxisOf
        double rawDelta; // zoomDeltaOf
    } cases[] = {
        { "one wheel notch", { { 0, 120 }, {} }, 1.0, 1.0, 120 },
        { "two notches down", { { 0, -240 }, {} }, -2.0, -2.0, -240 },
        { "mostly horizontal", { { 200, 120 }, {} }, 0.0, 200.0 / 120, 120 },
        { "horizontal only", { { -60, 0 }, {} }, 0.0, -0.5, 0 },
        { "axis tie goes to vertical", { { 120, -120 }, {} }, -1.0, -1.0, -120 },
        { "trackpad pixels win", { { 0, 480 }, { 0, 15 } }, 0.5, 0.5, 480 },
        { "pixels without angle", { {}, { 0, -45 } }, -1.5, -1.5, -45 },
        { "horizontal pixels", { {}, { -60, 30 } }, 0.0, -2.0, 30 },
        { "nothing", { {}, {} }, 0.0, 0.0, 0 },
        { "momentum", { { 0, 120 }, { 0, 30 }, false, Qt::ScrollMomentum }, 0.0, 0.0, 120 },
        { "momentum, pixels only", { {}, { 0, 30 }, false, Qt::ScrollMomentum }, 0.0, 0.0, 30 },
    };
    for (const auto& c : cases) {
        const QWheelEvent e = c.wheel.event();
        EXPECT_DOUBLE_EQ(input::notchesOf(e), c.notches) << c.what;
        EXPECT_DOUBLE_EQ(input::zoomNotchesOf(e), c.notches) << c.what;
        EXPECT_DOUBLE_EQ(input::zoomNotchesAnyAxisOf(e), c.anyAxis) << c.what;
        EXPECT_DOUBLE_EQ(input::zoomDeltaOf(e), c.rawDelta) << c.what;
    }
}

TEST_F(ZoomInputTest, NaturalScrollingAndReversedZoom)
{
    const struct {
        bool inverted;
        bool reversed;
        double sign;
    } cases[] = {
        { false, false, 1 },
        { true, false, -1 },
        { false, true, -1 },
        { true, true, 1 },
    };
    for (const auto& c : cases) {
        input::setZoomReversed(c.reversed);
        EXPECT_EQ(input::zoomReversed(), c.reversed);
        const QWheelEvent vertical = Wheel { { 0, 120 }, {}, c.inverted }.event();
        const QWheelEvent sideways = Wheel { { 240, 0 }, {}, c.inverted }.event();
        const QWheelEvent trackpad = Wheel { {}, { 0, 15 }, c.inverted }.event();
        const std::string what
            = "inverted=" + std::to_string(c.inverted) + " reversed=" + std::to_string(c.reversed);
        EXPECT_DOUBLE_EQ(input::notchesOf(vertical), 1.0) << what; // no direction rules
        EXPECT_DOUBLE_EQ(input::zoomNotchesOf(vertical), c.sign) << what;
        EXPECT_DOUBLE_EQ(input::zoomNotchesAnyAxisOf(sideways), 2 * c.sign) << what;
        EXPECT_DOUBLE_EQ(input::zoomNotchesOf(trackpad), 0.5 * c.sign) << what;
        EXPECT_DOUBLE_EQ(input::zoomDeltaOf(vertical), 120 * c.sign) << what;
    }
}

TEST_F(ZoomInputTest, PinchNotchesIgnoreDirectionRules)
{
    for (bool reversed : { false, true }) {
        input::setZoomReversed(reversed);
        EXPECT_DOUBLE_EQ(input::notchesOf(gesture(Qt::ZoomNativeGesture, 0.06)), 2.0);
        EXPECT_DOUBLE_EQ(input::notchesOf(gesture(Qt::ZoomNativeGesture, -0.015)), -0.5);
        EXPECT_DOUBLE_EQ(input::notchesOf(gesture(Qt::RotateNativeGesture, 15)), 0.0);
        EXPECT_DOUBLE_EQ(input::notchesOf(gesture(Qt::SmartZoomNativeGesture, 1)), 0.0);
    }
}

TEST_F(ZoomInputTest, StepAccumulatorCarriesTheResidue)
{
    const struct {
        double delta;
        int steps;
        double remainder;
    } feed[] = {
        { 0.4, 0, 0.4 },
        { 0.4, 0, 0.8 },
        { 0.4, 1, 0.2 },
        { -0.3, 0, -0.3 }, // a change of direction drops the 0.2
        { -0.8, -1, -0.1 },
        { 0.0, 0, -0.1 }, // zero changes nothing
        { 2.5, 2, 0.5 },
        { 0.0, 0, 0.5 },
        { -2.75, -2, -0.75 },
        { -0.25, -1, 0.0 },
        { 0.5, 0, 0.5 },
    };
    input::StepAccumulator acc;
    for (const auto& f : feed) {
        EXPECT_EQ(acc.add(f.delta), f.steps) << f.delta;
        EXPECT_NEAR(acc.remainder, f.remainder, 1e-9) << f.delta;
    }
}

TEST_F(ZoomInputTest, StepAccumulatorSurvivesAbsurdInput)
{
    input::StepAccumulator acc;
    EXPECT_EQ(acc.add(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(acc.remainder, 0.0);
    EXPECT_EQ(acc.add(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(acc.add(-std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(acc.remainder, 0.0);
    EXPECT_EQ(acc.add(-1.5), -1);
}
