#pragma once

#include <QList>
#include <QString>

namespace kivrel {

// One step of the window suite's random walk over a history window.
struct HistoryWalkStep {
    enum Op : int {
        Search = 0, // and 1
        Layout = 2,
        OpenViewer = 3, // and 4
        CloseViewer = 5,
        Select = 6,
        Arrow = 7,
        Escape = 8,
        SelectAll = 9,
        Space = 10,
        Resize = 11,
    };
    int op = 0; // 0..11 as drawn
    int query = -1; // index into historyWalkQueries()
    int layout = -1;
    int record = -1; // index into the records; -1 when there are none
    QList<int> selection; // record indices; empty when there are no records
    bool right = false; // arrow key: Right, else Left
    int widthPx = 0;
    int heightPx = 0;

    // "search 3", "layout 1", "open 12", "close", "select 4,4,9", "right",
    // "escape", "all", "space", "resize 900x700".
    QString describe() const;
};

// The walk's search texts; index 0 is the empty text.
const QList<QString>& historyWalkQueries();

// The first `steps` steps drawn from MT19937 seeded with `seed` (a draw
// below n is the next output modulo n) over `recordCount` records. With no
// records the record draws are still taken, so the sequence keeps its
// shape, and the steps name no record.
QList<HistoryWalkStep> planHistoryWalk(quint32 seed, int recordCount, int steps);

} // namespace kivrel
