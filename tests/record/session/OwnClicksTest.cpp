// Presses on Kivrel's own windows leave the recording's mouse file with their
// releases; every other event stays, in its order.

#include "record/session/OwnClicks.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kivrel::record {
namespace {

using Record = platform::InputEventRecord;

Record event(Record::Kind kind, double ms, QPointF pos, qint32 button = 1)
{
    Record r;
    r.kind = kind;
    r.hostMs = ms;
    r.pos = pos;
    r.button = kind == Record::Move ? 0 : button;
    return r;
}

// "P1@100" a press of button 1 at 100 ms, "R1@150" its release, "M@120" a
// move; the point is the case's.
QStringList spelled(const QList<Record>& events)
{
    QStringList out;
    for (const Record& e : events) {
        const char* kind = e.kind == Record::Press ? "P" : e.kind == Record::Release ? "R" : "M";
        out.append(QStringLiteral("%1%2@%3")
                       .arg(QLatin1String(kind))
                       .arg(e.kind == Record::Move ? QString() : QString::number(e.button))
                       .arg(e.hostMs));
    }
    return out;
}

TEST(OwnClicks, NotedPressesAndTheirReleasesLeaveTheRest)
{
    const QPointF toolbar(400, 700);
    const QPointF work(300, 200);
    const QList<Record> events = {
        event(Record::Press, 100, work),
        event(Record::Release, 150, work),
        event(Record::Press, 1000, toolbar),
        event(Record::Move, 1010, toolbar + QPointF(1, 0)),
        event(Record::Press, 1020, toolbar, 2), // a second button held over it
        event(Record::Release, 1040, toolbar, 2),
        event(Record::Release, 1050, toolbar),
        event(Record::Press, 3000, toolbar),
        event(Record::Release, 3020, toolbar),
    };
    struct Noted {
        QPointF pos;
        qint32 button;
        double ms;
    };
    struct Case {
        const char* name;
        QList<Noted> noted;
        QStringList kept;
    };
    const QList<Case> cases = {
        { "nothing noted", {}, spelled(events) },
        { "the toolbar's left press, heard at its time", { { toolbar, 1, 1000 } },
            { "P1@100", "R1@150", "M@1010", "P2@1020", "R2@1040", "P1@3000", "R1@3020" } },
        { "seen by the window a little later, a pixel off", { { toolbar + QPointF(1, 1), 1, 1180 } },
            { "P1@100", "R1@150", "M@1010", "P2@1020", "R2@1040", "P1@3000", "R1@3020" } },
        { "each noted press takes one", { { toolbar, 1, 1000 }, { toolbar, 2, 1020 }, { toolbar, 1, 3000 } },
            { "P1@100", "R1@150", "M@1010" } },
        { "another button", { { toolbar, 2, 1000 } },
            { "P1@100", "R1@150", "P1@1000", "M@1010", "R1@1050", "P1@3000", "R1@3020" } },
        { "elsewhere", { { toolbar + QPointF(3, 0), 1, 1000 } }, spelled(events) },
        { "long after every press", { { toolbar, 1, 4100 } }, spelled(events) },
    };
    for (const Case& c : cases) {
        OwnClicks own;
        for (const Noted& n : c.noted)
            own.sawOwnPress(n.pos, n.button, n.ms);
        QList<Record> left = events;
        own.drop(left);
        EXPECT_EQ(spelled(left), c.kept) << c.name;
    }
}

} // namespace
} // namespace kivrel::record
