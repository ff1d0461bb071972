#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kivrel::selftest {

// How far a window manager may pull a window back toward the screen after a
// move that leaves little of it showing (openbox keeps about this much).
inline constexpr int kWindowManagerPullbackPx = 24;

enum class PinMoveOutcome {
    Exact, // the pin stands where it was moved
    PulledBack, // a window manager shifted it by at most kWindowManagerPullbackPx toward the screen
    Failed,
};

// The outcome of moving a pin whose frame is `frame` large to `target` on a
// desktop whose screen is `screen`, when it ended at `actual`. Without a
// window manager only the exact position passes; with one, a shift of at
// most kWindowManagerPullbackPx per axis that brings an edge lying off the
// screen back toward it is that manager's doing, not the pin's.
PinMoveOutcome judgePinMove(
    const QPoint& target, const QPoint& actual, const QSize& frame, const QRect& screen, bool windowManager);

// The drag above the top aims at y = -120: it passes at -100 or above that.
inline constexpr int kDragTargetY = -120;
inline constexpr int kDragPassY = -100;

} // namespace kivrel::selftest
