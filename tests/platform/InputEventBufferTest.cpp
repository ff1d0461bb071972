// The input monitor's session buffer: which moves are kept, and how a long
// session stays within its cap.

#include "platform/linux/desktop/InputEventBuffer.h"

#include <gtest/gtest.h>

using kivrel::platform::InputEventBuffer;
using kivrel::platform::InputEventRecord;

namespace {

InputEventRecord move(double x, double y, double ms)
{
    InputEventRecord r;
    r.kind = InputEventRecord::Move;
    r.pos = QPointF(x, y);
    r.hostMs = ms;
    return r;
}

InputEventRecord press(double x, double y, double ms)
{
    InputEventRecord r = move(x, y, ms);
    r.kind = InputEventRecord::Press;
    r.button = 1;
    return r;
}

TEST(InputEventBuffer, MovesOfLessThanAPointOnBothAxesAddNothing)
{
    struct Case {
        QPointF next;
        bool kept;
    } cases[] = {
        { { 100.6, 100.9 }, false },
        { { 101.0, 100.0 }, true },
        { { 100.0, 99.0 }, true },
        { { 99.2, 100.99 }, false },
        { { 100.0, 100.0 }, false },
    };
    for (const Case& c : cases) {
        InputEventBuffer buffer;
        ASSERT_TRUE(buffer.addMove(move(100, 100, 0))); // the first move is always kept
        EXPECT_EQ(buffer.addMove(move(c.next.x(), c.next.y(), 1)), c.kept) << c.next.x() << "," << c.next.y();
        EXPECT_EQ(buffer.take().size(), c.kept ? 2 : 1);
    }
}

TEST(InputEventBuffer, KeptMoveBecomesTheNewReference)
{
    InputEventBuffer buffer;
    buffer.addMove(move(0, 0, 0));
    buffer.addMove(move(1, 0, 1)); // kept
    buffer.addMove(move(1.5, 0, 2)); // 0.5 from the new reference: dropped
    buffer.addMove(move(2, 0, 3)); // 1.0: kept
    const QList<InputEventRecord> events = buffer.take();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[2].pos, QPointF(2, 0));
}

TEST(InputEventBuffer, TakeHandsOutInOrderAndEmpties)
{
    InputEventBuffer buffer;
    buffer.addMove(move(0, 0, 0));
    buffer.add(press(0, 0, 1));
    buffer.addMove(move(5, 5, 2));
    const QList<InputEventRecord> events = buffer.take();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[1].kind, InputEventRecord::Press);
    EXPECT_TRUE(buffer.take().isEmpty());
    EXPECT_EQ(buffer.moveCount(), 0);
    EXPECT_TRUE(buffer.addMove(move(5, 5, 3))) << "a new session starts without reference";
}

TEST(InputEventBuffer, LongSessionStaysWithinTheCapAndKeepsItsPath)
{
    const int cap = 200;
    InputEventBuffer buffer(cap);
    QList<QPointF> clicks;
    for (int i = 0; i < 20000; ++i) {
        buffer.addMove(move(i % 3000, i / 3000 * 2, i * 4.0));
        if (i % 997 == 0) {
            buffer.add(press(i % 3000, i / 3000 * 2, i * 4.0 + 1));
            clicks.append(QPointF(i % 3000, i / 3000 * 2));
        }
        ASSERT_LE(buffer.moveCount(), cap);
    }
    buffer.addMove(move(4000, 4000, 20000 * 4.0)); // may wait as the pending last move
    const QList<InputEventRecord> events = buffer.take();

    int moves = 0;
    QList<QPointF> pressed;
    double lastMs = -1;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const InputEventRecord& e = events[i];
        EXPECT_GE(e.hostMs, lastMs) << "order kept";
        lastMs = e.hostMs;
        if (e.kind == InputEventRecord::Move) {
            ++moves;
        } else {
            pressed.append(e.pos);
        }
    }
    EXPECT_LE(moves, cap + 1);
    EXPECT_GT(moves, cap / 4) << "thinned, not emptied";
    EXPECT_EQ(pressed, clicks) << "clicks are never thinned";
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.first().pos, QPointF(0, 0)) << "the path still starts where it started";
    EXPECT_EQ(events.last().pos, QPointF(4000, 4000)) << "and ends where the pointer rests";
}

TEST(InputEventBuffer, MovesAlternatingWithClicksAreThinnedToo)
{
    const int cap = 50;
    InputEventBuffer buffer(cap);
    for (int i = 0; i < 2000; ++i) {
        buffer.addMove(move(i * 2, 0, i * 10.0));
        buffer.add(press(i * 2, 0, i * 10.0 + 1));
        ASSERT_LE(buffer.moveCount(), cap);
    }
    int presses = 0;
    for (const InputEventRecord& e : buffer.take())
        presses += e.kind == InputEventRecord::Press;
    EXPECT_EQ(presses, 2000);
}

} // namespace
