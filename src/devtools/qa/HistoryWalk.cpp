#include "devtools/qa/HistoryWalk.h"

#include "devtools/qa/WalkRandom.h"

#include <QStringList>

namespace kivrel {
namespace {

// A record index, or -1 when there are none (the draw is taken either way).
int recordBelow(WalkRandom& random, int recordCount)
{
    const quint32 r = random.next();
    return recordCount > 0 ? int(r % quint32(recordCount)) : -1;
}

} // namespace

const QList<QString>& historyWalkQueries()
{
    static const QList<QString> queries { QString(), QStringLiteral("#工作"), QStringLiteral("is:fav"),
        QStringLiteral("is:video"), QStringLiteral("is:gif"), QStringLiteral("is:steps"),
        QStringLiteral("app:Safari"), QStringLiteral("record 1"), QStringLiteral("zzz"),
        QStringLiteral("is:image #bug"), QStringLiteral("is:uploaded"), QStringLiteral("is:local") };
    return queries;
}

QList<HistoryWalkStep> planHistoryWalk(quint32 seed, int recordCount, int steps)
{
    WalkRandom generator(seed);
    QList<HistoryWalkStep> plan;
    for (int step = 0; step < steps; ++step) {
        HistoryWalkStep s;
        s.op = generator.below(12);
        switch (s.op) {
        case 0:
        case 1:
            s.query = generator.below(12);
            break;
        case HistoryWalkStep::Layout:
            s.layout = generator.below(3);
            break;
        case 3:
        case 4:
            s.record = recordBelow(generator, recordCount);
            break;
        case HistoryWalkStep::Select:
            // The bound is drawn anew before every addition: one to six ids.
            for (int k = 0; k <= generator.below(6); ++k) {
                const int record = recordBelow(generator, recordCount);
                if (record >= 0)
                    s.selection << record;
            }
            break;
        case HistoryWalkStep::Arrow:
            s.right = generator.below(2) == 0;
            break;
        case HistoryWalkStep::Resize:
            s.widthPx = 700 + generator.below(900);
            s.heightPx = 520 + generator.below(500);
            break;
        default:
            break;
        }
        plan << s;
    }
    return plan;
}

QString HistoryWalkStep::describe() const
{
    switch (op) {
    case 0:
    case 1:
        return QStringLiteral("search %1").arg(query);
    case Layout:
        return QStringLiteral("layout %1").arg(layout);
    case 3:
    case 4:
        return QStringLiteral("open %1").arg(record);
    case CloseViewer:
        return QStringLiteral("close");
    case Select: {
        QStringList ids;
        for (int record : selection)
            ids << QString::number(record);
        return QStringLiteral("select ") + ids.join(u',');
    }
    case Arrow:
        return right ? QStringLiteral("right") : QStringLiteral("left");
    case Escape:
        return QStringLiteral("escape");
    case SelectAll:
        return QStringLiteral("all");
    case Space:
        return QStringLiteral("space");
    default:
        return QStringLiteral("resize %1x%2").arg(widthPx).arg(heightPx);
    }
}

} // namespace kivrel
