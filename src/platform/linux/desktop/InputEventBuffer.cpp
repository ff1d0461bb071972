#include "platform/linux/desktop/InputEventBuffer.h"

#include <QtMath>

#include <algorithm>

namespace kivrel::platform {

namespace {
constexpr double kFirstSpacingMs = 8.0;
} // namespace

InputEventBuffer::InputEventBuffer(int maxMoves)
    : m_maxMoves(std::max(4, maxMoves))
{ }

void InputEventBuffer::clear()
{
    m_events.clear();
    m_moveCount = 0;
    m_lastPos = QPointF(-1.0e9, -1.0e9);
    m_lastMoveMs = 0.0;
    m_haveMove = false;
    m_minSpacingMs = 0.0;
    m_pending.reset();
}

bool InputEventBuffer::addMove(const InputEventRecord& move)
{
    if (qAbs(move.pos.x() - m_lastPos.x()) < 1.0 && qAbs(move.pos.y() - m_lastPos.y()) < 1.0)
        return false;
    if (m_haveMove && m_minSpacingMs > 0.0 && move.hostMs - m_lastMoveMs < m_minSpacingMs) {
        m_pending = move;
        return true;
    }
    m_pending.reset();
    keepMove(move);
    return true;
}

void InputEventBuffer::keepMove(const InputEventRecord& move)
{
    m_events.append(move);
    ++m_moveCount;
    m_lastPos = move.pos;
    m_lastMoveMs = move.hostMs;
    m_haveMove = true;
    if (m_moveCount >= m_maxMoves)
        thin();
}

void InputEventBuffer::flushPending()
{
    if (m_pending) {
        const InputEventRecord move = *m_pending;
        m_pending.reset();
        keepMove(move);
    }
}

void InputEventBuffer::add(const InputEventRecord& event)
{
    flushPending();
    m_events.append(event);
}

QList<InputEventRecord> InputEventBuffer::since(double hostMs) const
{
    // The newest events are at the end: only those are looked at.
    qsizetype from = m_events.size();
    while (from > 0 && m_events.at(from - 1).hostMs >= hostMs)
        --from;
    return m_events.mid(from);
}

QList<InputEventRecord> InputEventBuffer::take()
{
    flushPending();
    QList<InputEventRecord> out;
    out.swap(m_events);
    clear();
    return out;
}

void InputEventBuffer::thin()
{
    thinPass(true);
    // Moves and clicks alternating: the protected moves alone may fill the
    // cap, so thin those too rather than grow.
    if (m_moveCount > m_maxMoves * 3 / 4)
        thinPass(false);
    m_minSpacingMs = m_minSpacingMs > 0.0 ? m_minSpacingMs * 2.0 : kFirstSpacingMs;
}

void InputEventBuffer::thinPass(bool keepLastOfRun)
{
    QList<InputEventRecord> kept;
    kept.reserve(m_events.size());
    bool dropNext = false;
    int moves = 0;
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        const InputEventRecord& event = m_events.at(i);
        if (event.kind != InputEventRecord::Move) {
            kept.append(event);
            if (keepLastOfRun)
                dropNext = false;
            continue;
        }
        const bool lastOfRun = i + 1 == m_events.size() || m_events.at(i + 1).kind != InputEventRecord::Move;
        if (dropNext && !(keepLastOfRun && lastOfRun)) {
            dropNext = false;
            continue;
        }
        kept.append(event);
        ++moves;
        dropNext = true;
    }
    m_events.swap(kept);
    m_moveCount = moves;
}

} // namespace kivrel::platform
