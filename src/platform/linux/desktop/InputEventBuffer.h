#pragma once

#include "platform/InputMonitor.h"

#include <optional>

namespace kivrel::platform {

// Everything one input-monitor session heard, in order. Moves are kept
// sparse: a move of less than one point on both axes adds nothing and is
// dropped, and the number of stored moves is capped: at the cap every other
// move is thinned out (the last move before a click or key stays) and later
// moves are spaced twice as far apart in time, so a long session keeps its
// whole pointer path at a lower resolution within bounded memory.
class InputEventBuffer {
public:
    static constexpr int kDefaultMaxMoves = 100000;

    explicit InputEventBuffer(int maxMoves = kDefaultMaxMoves);

    void clear();
    // Returns whether the move was kept (now or as the pending last move).
    bool addMove(const InputEventRecord& move);
    void add(const InputEventRecord& event);
    // Hands out everything and leaves the buffer empty.
    QList<InputEventRecord> take();
    // A copy of the events kept so far from the last one before `hostMs`
    // on (the move still pending for spacing aside).
    QList<InputEventRecord> since(double hostMs) const;

    int moveCount() const { return m_moveCount; }
    double minMoveSpacingMs() const { return m_minSpacingMs; }

private:
    void keepMove(const InputEventRecord& move);
    void flushPending();
    void thin();
    void thinPass(bool keepLastOfRun);

    int m_maxMoves;
    QList<InputEventRecord> m_events;
    int m_moveCount = 0;
    QPointF m_lastPos { -1.0e9, -1.0e9 };
    double m_lastMoveMs = 0.0;
    bool m_haveMove = false;
    double m_minSpacingMs = 0.0;
    // A move dropped only for spacing; kept when the pointer then rests or
    // something else happens, so the path always ends where the pointer was.
    std::optional<InputEventRecord> m_pending;
};

} // namespace kivrel::platform
