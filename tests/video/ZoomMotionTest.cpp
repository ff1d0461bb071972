// Easing, zoom strength, springs and the cursor-following focus.

#include "video/ZoomMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kivrel::video;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

bool sameConfig(const SpringConfig& a, const SpringConfig& b)
{
    return a.stiffness == b.stiffness && a.damping == b.damping && a.mass == b.mass
        && a.restDisplacement == b.restDisplacement && a.restVelocity == b.restVelocity;
}

// A follow state that has started following a segment with key 1000.
FollowCameraState following(double cursorX, double cursorY)
{
    FollowCameraState state;
    state.segmentKey = -1;
    computeFollowFocus(state, cursorX, cursorY, 2, 1, 960, 540, 1920, 1080, 0, 1000, 0.3);
    computeFollowFocus(state, cursorX, cursorY, 2, 1, 960, 540, 1920, 1080, 10, 1000, 0.3);
    return state;
}

} // namespace

TEST(ZoomMotionTest, ClampAndEasingEnds)
{
    EXPECT_EQ(clamp01(-0.5), 0);
    EXPECT_EQ(clamp01(2), 1);
    EXPECT_EQ(clamp01(kNaN), 1);
    const double ends[][2] = { { 0, 0 }, { 1, 1 }, { -3, 0 }, { 7, 1 } };
    for (const auto& e : ends)
        EXPECT_NEAR(cubicBezier(0.16, 1, 0.3, 1, e[0]), e[1], 1e-9) << e[0];
    // The curve eases out: most of the way is covered early.
    EXPECT_GT(easeOutZoom(0.3), 0.75);
    EXPECT_LT(easeOutZoom(0.3), 1);
    double last = 0;
    for (int i = 0; i <= 100; ++i) {
        const double v = easeOutZoom(i / 100.0);
        EXPECT_GE(v, last - 1e-9);
        last = v;
    }
}

TEST(ZoomMotionTest, ZoomStrengthBreakpoints)
{
    const struct {
        double t;
        double strength; // -1: strictly between 0 and 1
    } cases[] = { { 0, 0 }, { 379, 0 }, { 380, 0 }, { 1000, -1 }, { 1899, -1 }, { 1900, 1 }, { 2800, 1 },
        { 2801, -1 }, { 3814, -1 }, { 3815, 0 }, { 3816, 0 }, { 9000, 0 } };
    for (const auto& c : cases) {
        const double s = computeZoomStrength(1000, 3000, c.t, 1520, 1015);
        if (c.strength < 0) {
            EXPECT_GT(s, 0) << c.t;
            EXPECT_LT(s, 1) << c.t;
        } else {
            EXPECT_NEAR(s, c.strength, 1e-9) << c.t;
        }
    }
    // A zero-length segment still eases in and out around its time.
    EXPECT_EQ(computeZoomStrength(5000, 5000, 5000 - 1520 + 200 - 1, 1520, 1015), 0);
    EXPECT_GT(computeZoomStrength(5000, 5000, 5000, 1520, 1015), 0);
    EXPECT_GT(computeZoomStrength(5000, 5000, 5000 + 200 + 1000, 1520, 1015), 0);
    EXPECT_EQ(computeZoomStrength(5000, 5000, 5000 + 200 + 1016, 1520, 1015), 0);
}

TEST(ZoomMotionTest, SpringStepsAndConfigs)
{
    EXPECT_TRUE(sameConfig(zoomSpringConfig(0), { 1000, 100, 1, 0.0001, 0.001 }));
    EXPECT_TRUE(sameConfig(zoomSpringConfig(-1), zoomSpringConfig(0)));
    EXPECT_TRUE(sameConfig(zoomSpringConfig(2), zoomSpringConfig(1)));
    EXPECT_TRUE(sameConfig(zoomSpringConfig(1), { 50, 21, 2, 0.0005, 0.015 }));
    EXPECT_EQ(centerFollowConfig().damping, 2 * 1.05 * std::sqrt(576.0));
    EXPECT_TRUE(sameConfig(centerFollowConfig(), { 576, 50.400000000000006, 1, 0.5, 6 }));

    const SpringConfig config = zoomSpringConfig(0.6);
    SpringState fresh;
    EXPECT_EQ(stepSpringValue(fresh, 2.5, 33, config), 2.5);
    EXPECT_TRUE(fresh.started);
    EXPECT_EQ(fresh.velocity, 0);

    const auto stepFromOne = [&config](double dtMs) {
        SpringState state { 1, 0, true };
        const double value = stepSpringValue(state, 3, dtMs, config);
        EXPECT_TRUE(std::isfinite(value));
        return value;
    };
    const double frame = stepFromOne(1000.0 / 60.0);
    for (const double bad : { 0.0, -5.0, kInf, kNaN })
        EXPECT_EQ(stepFromOne(bad), frame) << bad;
    EXPECT_EQ(stepFromOne(500), stepFromOne(80));
    EXPECT_EQ(stepFromOne(0.2), stepFromOne(1));

    // Overdamped springs arrive without passing the target and come to rest on it.
    for (const SpringConfig& c : { zoomSpringConfig(0), zoomSpringConfig(0.6), centerFollowConfig() }) {
        SpringState state { 0, 0, true };
        double value = 0;
        for (int i = 0; i < 600 && !(value == 100 && state.velocity == 0); ++i) {
            value = stepSpringValue(state, 100, 33, c);
            EXPECT_LE(value, 100);
        }
        EXPECT_EQ(value, 100);
        EXPECT_EQ(state.velocity, 0);
    }

    ZoomSmoother smoother;
    smoother.initWith(1, 10, 20);
    const ZoomSmootherValues first = smoother.step(2, 30, 40, 33, 0.6);
    EXPECT_EQ(first.zoom, 2);
    EXPECT_EQ(first.x, 30);
    EXPECT_EQ(first.y, 40);
}

TEST(ZoomMotionTest, FollowFocusEngagesFiltersAndGlides)
{
    // Too little zoom: the clamped centre, and a fresh state stays fresh.
    FollowCameraState fresh;
    fresh.segmentKey = -1;
    const QPointF base = computeFollowFocus(fresh, 100, 100, 1.01, 1, 5000, -20, 1920, 1080, 0, 1000, 0.3);
    EXPECT_EQ(base, QPointF(1920 - 1920 / 2.02, 1080 / 2.02));
    EXPECT_EQ(fresh.focusX, 0);
    EXPECT_FALSE(fresh.engaged);
    EXPECT_EQ(fresh.segmentKey, -1);

    // The jitter threshold is W / 400 with a floor of 3 px.
    const struct {
        double width;
        double move;
        bool follows;
    } jitter[] = { { 1920, 4.7, false }, { 1920, 4.9, true }, { 800, 2.9, false }, { 800, 3.1, true } };
    for (const auto& c : jitter) {
        FollowCameraState state;
        state.segmentKey = -1;
        computeFollowFocus(state, 400, 300, 2, 1, 400, 300, c.width, 1080, 0, 1000, 0.3);
        computeFollowFocus(state, 400, 300, 2, 1, 400, 300, c.width, 1080, 10, 1000, 0.3);
        computeFollowFocus(state, 400 + c.move, 300, 2, 1, 400, 300, c.width, 1080, 20, 1000, 0.3);
        EXPECT_EQ(state.cursorX, c.follows ? 400 + c.move : 400) << c.width << " " << c.move;
    }

    // The focus jumps to the cursor only outside the dead zone.
    FollowCameraState state = following(960, 540);
    EXPECT_EQ(
        computeFollowFocus(state, 1100, 540, 2, 1, 960, 540, 1920, 1080, 20, 1000, 0.3), QPointF(960, 540));
    EXPECT_EQ(
        computeFollowFocus(state, 1300, 540, 2, 1, 960, 540, 1920, 1080, 30, 1000, 0.3), QPointF(1300, 540));

    // A new segment key glides for 700 ms from the old focus to the target.
    const QPointF start = computeFollowFocus(state, 1900, 540, 2, 1, 960, 540, 1920, 1080, 100, 2000, 0.3);
    EXPECT_EQ(start, QPointF(1300, 540));
    const QPointF mid = computeFollowFocus(state, 1900, 540, 2, 1, 960, 540, 1920, 1080, 450, 2000, 0.3);
    EXPECT_NEAR(mid.x(), 1600, 1e-9); // smoothstep(0.5) = 0.5, target not yet limited
    const QPointF done = computeFollowFocus(state, 1900, 540, 2, 1, 960, 540, 1920, 1080, 800, 2000, 0.3);
    EXPECT_EQ(done, QPointF(1920 - 480, 540)); // limited into the focus range again
    EXPECT_FALSE(state.gliding);

    // Easing out after full zoom holds the focus.
    EXPECT_EQ(computeFollowFocus(state, 100, 100, 2, 0.5, 960, 540, 1920, 1080, 900, 2000, 0.3), done);
}

TEST(ZoomMotionTest, ClampCenterKeepsTheCursorInView)
{
    const struct {
        double cx, margin;
        double expected;
    } cases[] = {
        { 960, 0.15, 960 }, // cursor well inside
        { 0, 0.15, 1000 - 480 + 144 }, // lo = px - hw + 2 hw m
        { 0, 0.5, 1000 - 480 + 192 }, // margin limited to 0.2
        { 0, kNaN, 1000 - 480 + 192 },
        { 3000, -1, 1000 + 480 },
    };
    for (const auto& c : cases) {
        const QPointF p = clampCenterToCursor(c.cx, 540, 1000, 540, 1920, 1080, 2, c.margin);
        EXPECT_DOUBLE_EQ(p.x(), c.expected) << c.cx << " " << c.margin;
    }
}
