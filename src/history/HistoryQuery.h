#pragma once

#include "history/HistoryRecord.h"

#include <QDateTime>
#include <QStringList>

namespace kivrel {

// A parsed history search: the scope the history window picked (the base)
// plus the terms typed into its search field.
struct HistoryQuery {
    QStringList words; // each must be found in one of the record's texts
    QStringList tags; // "#tag": the record must carry each tag
    QStringList apps; // "app:name": each must occur in sourceApp
    QStringList actions; // when non-empty, the record's action is one of them
    QStringList kinds; // when non-empty, the record's kind name is one of them
    bool favoritesOnly = false;
    bool uploadedOnly = false;
    bool localOnly = false;
    QDateTime from; // when valid, the record's time is at or after it
    QDateTime to; // when valid, the record's time is before it

    static HistoryQuery parse(const QString& text);
    static HistoryQuery parse(const QString& text, const HistoryQuery& base);

    bool isEmpty() const;
    bool matches(const HistoryRecord& record) const;
};

} // namespace kivrel
