#pragma once

#include "devtools/qa/WalkRandom.h"

#include <QPointF>
#include <QString>

namespace kivrel {

// The random draws of a seeded walk: the window suite's generator (one
// 32-bit Mersenne Twister per seed, each value taking a fixed number of
// outputs), so a seed replays the same walk on a display of the same size.
class QaFlowsRandom : public WalkRandom {
public:
    using WalkRandom::WalkRandom;

    quint32 draw() { return next(); }
    int bit() { return int(next() % 2u); }
    // Two outputs as one real number: uniform over [14, extent - 14).
    double coordinate(double extent) { return real(14, extent - 14); }
    // Its x, then its y.
    QPointF point(double w, double h);
};

// One operation of a walk, with everything it drew.
struct QaFlowsWalkStep {
    enum class Kind { Drag, Click, ToolSwitch, UndoRedo, Delete, ToolbarToggle, Wheel };
    int op = 0;
    Kind kind = Kind::Drag;
    QPointF from; // drag start, click point, wheel point
    QPointF to; // drag end
    int steps = 0; // drag steps
    int pick = -1; // tool switch: the candidate's index; -1 without candidates
    bool shift = false; // undo (false) or redo (true)
    bool toggle = false; // toolbar toggle: whether to flip it
    int lines = 0; // wheel: -3 or +3
};

// Draws the next operation on a w x h overlay, given how many toolbar
// buttons a tool switch could pick from (it draws nothing when none).
QaFlowsWalkStep qaFlowsPlanStep(QaFlowsRandom& random, double w, double h, int candidates);

struct QaFlowsState;

// The operations of one seed's walk.
inline constexpr int kQaFlowsWalkSteps = 220;

// One operation as a walk performed it.
struct QaFlowsWalkOperation {
    QaFlowsWalkStep step;
    // Where a pointer operation landed, for the NOTE of a failure.
    QString target;
    // A press or release there would have left the session: nothing was
    // done, the draws were made all the same.
    bool skipped = false;
};

// The selection a walk starts from.
void qaFlowsWalkSelection(QaFlowsState& s);
// Draws the next operation on the overlay and performs it with real input.
QaFlowsWalkOperation qaFlowsWalkOperate(QaFlowsState& s, QaFlowsRandom& random);
// The two invariants after step `step` (an open in-place editor is left
// with Escape); the failure text, empty while they hold.
QString qaFlowsWalkInvariants(QaFlowsState& s, int step, const QaFlowsWalkOperation& done);

} // namespace kivrel
