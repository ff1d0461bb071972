#include "history/HistoryQuery.h"

#include <QFileInfo>

namespace kivrel {

namespace {

struct FlagTerm {
    QLatin1String term;
    bool HistoryQuery::*flag;
    QLatin1String kind;
};

const FlagTerm kFlagTerms[] = {
    { QLatin1String("is:fav"), &HistoryQuery::favoritesOnly, {} },
    { QLatin1String("is:uploaded"), &HistoryQuery::uploadedOnly, {} },
    { QLatin1String("is:local"), &HistoryQuery::localOnly, {} },
    { QLatin1String("is:image"), nullptr, QLatin1String("image") },
    { QLatin1String("is:video"), nullptr, QLatin1String("video") },
    { QLatin1String("is:gif"), nullptr, QLatin1String("gif") },
    { QLatin1String("is:steps"), nullptr, QLatin1String("steps") },
    { QLatin1String("is:guide"), nullptr, QLatin1String("steps") },
};

bool applyFlagTerm(const QString& piece, HistoryQuery& query)
{
    for (const FlagTerm& flag : kFlagTerms) {
        if (piece.compare(flag.term, Qt::CaseInsensitive) != 0)
            continue;
        if (flag.flag)
            query.*flag.flag = true;
        else
            query.kinds.append(flag.kind);
        return true;
    }
    return false;
}

QDateTime recordTime(const HistoryRecord& record)
{
    const qint64 created = record.createdAt.isValid() ? record.createdAt.toMSecsSinceEpoch() : 0;
    if (record.activityMs() > created)
        return QDateTime::fromMSecsSinceEpoch(record.activityMs());
    return record.createdAt;
}

// The saved file's name, then for a media record the media file's name.
QString fileNameText(const HistoryRecord& record)
{
    QString text;
    if (!record.savedPath.isEmpty())
        text = QFileInfo(record.savedPath).fileName();
    if (record.isMedia() && !record.mediaPath.isEmpty())
        text += QLatin1Char(' ') + QFileInfo(record.mediaPath).fileName();
    return text;
}

bool containsWord(const HistoryRecord& record, const QString& fileName, const QString& word)
{
    const auto has = [&word](const QString& text) { return text.contains(word, Qt::CaseInsensitive); };
    if (has(record.note) || has(record.sourceApp) || has(record.sourceTitle) || has(record.sourceUrl)
        || has(fileName) || has(record.ocrText))
        return true;
    for (const QString& tag : record.tags) {
        if (has(tag))
            return true;
    }
    return false;
}

} // namespace

HistoryQuery HistoryQuery::parse(const QString& text)
{
    return parse(text, HistoryQuery());
}

HistoryQuery HistoryQuery::parse(const QString& text, const HistoryQuery& base)
{
    HistoryQuery query = base;
    const QStringList pieces = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        if (piece.startsWith(QLatin1Char('#')) && piece.size() >= 2)
            query.tags.append(piece.mid(1));
        else if (piece.startsWith(QLatin1String("app:"), Qt::CaseInsensitive) && piece.size() >= 5)
            query.apps.append(piece.mid(4));
        else if (!applyFlagTerm(piece, query))
            query.words.append(piece);
    }
    return query;
}

bool HistoryQuery::isEmpty() const
{
    return words.isEmpty() && tags.isEmpty() && apps.isEmpty() && actions.isEmpty() && kinds.isEmpty()
        && !favoritesOnly && !uploadedOnly && !localOnly && !from.isValid() && !to.isValid();
}

bool HistoryQuery::matches(const HistoryRecord& record) const
{
    if (favoritesOnly && !record.favorite)
        return false;
    const bool uploaded = !record.cloudObjectId.isEmpty();
    if ((uploadedOnly && !uploaded) || (localOnly && uploaded))
        return false;
    if (!actions.isEmpty() && !actions.contains(record.action))
        return false;
    if (!kinds.isEmpty() && !kinds.contains(record.kindName()))
        return false;
    if (from.isValid() || to.isValid()) {
        const QDateTime time = recordTime(record);
        if (from.isValid() && time < from)
            return false;
        if (to.isValid() && !(time < to))
            return false;
    }
    for (const QString& tag : tags) {
        if (!record.tags.contains(tag, Qt::CaseInsensitive))
            return false;
    }
    for (const QString& app : apps) {
        if (!record.sourceApp.contains(app, Qt::CaseInsensitive))
            return false;
    }
    if (words.isEmpty())
        return true;
    const QString fileName = fileNameText(record);
    for (const QString& word : words) {
        if (!containsWord(record, fileName, word))
            return false;
    }
    return true;
}

} // namespace kivrel
