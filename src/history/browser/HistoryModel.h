#pragma once

#include "history/HistoryRecord.h"

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSet>

#include <functional>
#include <memory>

class QThreadPool;

namespace kivrel::ui {

// The rows behind the history window's tile view: section headers by age
// and one row per record, in the order the window gives. Thumbnails load
// lazily on a shared two-thread pool; application icons synchronously.
class HistoryModel : public QAbstractListModel {
public:
    struct Row {
        qint32 recordIndex = -1; // -1: a header row
        QString label;
    };
    struct Section {
        QString label;
        qint32 startRow = 0;
        qint32 count = 0;
    };
    struct Day {
        QDate date;
        qint32 firstRow = 0;
        qint32 anchorRow = 0; // the header row when the day opened a section
        qint32 count = 0;
    };

    static constexpr int kIdRole = Qt::UserRole + 1;
    // More cached thumbnails than this empty the cache before the next one.
    static constexpr int kThumbCacheLimit = 600;
    // A queued thumbnail job is skipped once this many newer ones have been
    // asked for: its tile has long left the screen (none shows this many),
    // and loading it would only crowd the cache.
    static constexpr qint64 kStaleThumbRequests = kThumbCacheLimit / 2;

    HistoryModel(const QString& dir, QObject* parent = nullptr);
    ~HistoryModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // `activityMs` holds each record's HistoryRecord::activityMs() when the
    // caller has them (a local time conversion per record is slow); empty,
    // they are worked out here.
    void setRecords(const QList<kivrel::HistoryRecord>& records, const QList<qint64>& activityMs = {});
    // The time a tile shows for the record of `row`: edited or created.
    QDateTime effectiveTimeAtRow(int row) const;
    const kivrel::HistoryRecord* recordAtRow(int row) const;
    int rowOfId(qint64 id) const;
    int recordIndexOfId(qint64 id) const;
    int headerCount(int row) const;
    QList<qint64> idsOfDay(int day) const;

    QPixmap thumbnail(const kivrel::HistoryRecord& record) const;
    // The thumbnail already loaded for `id`, without asking for one; null
    // while none is (not asked for yet, on its way, or missing on disk).
    QImage loadedThumbnail(qint64 id) const;
    // Reads the thumbnails of `ahead` off the GUI thread, so that a view
    // stepping onto them finds them loaded. A read not yet begun when a
    // later call leaves its record out is dropped.
    void readThumbnailsAhead(const QList<kivrel::HistoryRecord>& ahead);
    QPixmap appIcon(const QString& appId) const;
    void onThumb(qint64 id, const QImage& image);
    // A job skipped as stale: the tile loads again when it is painted again.
    void onThumbSkipped(qint64 id);
    void invalidate(qint64 id);

    // The thumbnail pool shared by every model: two threads, never
    // destroyed; the application waits for it when it quits.
    static QThreadPool* thumbnailPool();
    // Jobs started so far by all models (for tests and benchmarks).
    static qint64 thumbnailJobsStarted();
    static qint64 thumbnailJobsSkipped();

    QString root;
    QList<kivrel::HistoryRecord> records;
    // HistoryRecord::activityMs() of each record; 0 for one without a time.
    QList<qint64> activityMs;
    QList<Row> rows;
    QList<qint32> recordRows;
    QList<Section> sections;
    QList<Day> days;
    mutable QHash<qint64, QPixmap> thumbs;
    mutable QSet<qint64> pendingThumbs;
    mutable QHash<QString, QPixmap> appIcons;

private:
    struct ThumbnailsAhead;

    void emitRowChanged(qint64 id);
    // Queues the read of one thumbnail; `dropped` tells the job, before it
    // reads, that it is wanted no more.
    void startThumbnailJob(
        const kivrel::HistoryRecord& record, int priority, std::function<bool()> dropped) const;
    // Whether the row of `id` is told of its thumbnail's result: not when
    // only a read ahead asked for it.
    bool takeRowToTell(qint64 id);

    // id -> index into `records` (first match), rebuilt by setRecords.
    QHash<qint64, qint32> m_indexOfId;
    // The records readThumbnailsAhead() wants now, read by its jobs.
    std::shared_ptr<ThumbnailsAhead> m_ahead;
    // Reads ahead on their way that no tile has asked for: the grid is
    // hidden behind the viewer, and telling it takes the GUI thread on
    // every key. A tile painted meanwhile takes its id out again.
    mutable QSet<qint64> m_untoldThumbs;
};

} // namespace kivrel::ui
