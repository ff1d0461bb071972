#include "history/browser/HistoryModel.h"

#include "history/CaptureHistory.h"
#include "history/browser/HistoryTexts.h"
#include "platform/GuiThread.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThreadPool>

#include <limits>

namespace kivrel::ui {

namespace {

QAtomicInteger<qint64> g_jobsStarted;
QAtomicInteger<qint64> g_jobsSkipped;
// Serial of the latest thumbnail request of any model.
QAtomicInteger<qint64> g_requestSerial;

// Whether the record has a time of its own: one without (no creation time,
// never edited) is placed and labelled as historyEffectiveTime() says.
bool hasTime(const HistoryRecord& record)
{
    return record.createdAt.isValid() || record.editedAt > 0;
}

} // namespace

QThreadPool* HistoryModel::thumbnailPool()
{
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(2);
        // Jobs hand their results to objects of the application: they must
        // be done before it goes.
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [created] { created->waitForDone(); });
        return created;
    }();
    return pool;
}

qint64 HistoryModel::thumbnailJobsStarted()
{
    return g_jobsStarted.loadRelaxed();
}

qint64 HistoryModel::thumbnailJobsSkipped()
{
    return g_jobsSkipped.loadRelaxed();
}

struct HistoryModel::ThumbnailsAhead {
    QMutex mutex;
    QSet<qint64> ids;
};

HistoryModel::HistoryModel(const QString& dir, QObject* parent)
    : QAbstractListModel(parent)
    , root(dir)
    , m_ahead(std::make_shared<ThumbnailsAhead>())
{ }

HistoryModel::~HistoryModel() = default;

int HistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

const HistoryRecord* HistoryModel::recordAtRow(int row) const
{
    if (row < 0 || row >= rows.size())
        return nullptr;
    const int index = rows.at(row).recordIndex;
    if (index < 0 || index >= records.size())
        return nullptr;
    return &records.at(index);
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const HistoryRecord* record = recordAtRow(index.row());
    if (!record)
        return {};
    if (role == kIdRole)
        return QVariant::fromValue<qint64>(record->id);
    if (role != Qt::ToolTipRole)
        return {};
    QStringList lines;
    lines << effectiveTimeAtRow(index.row()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!record->sourceApp.isEmpty())
        lines << (record->sourceTitle.isEmpty()
                ? record->sourceApp
                : record->sourceApp + QStringLiteral(" · ") + record->sourceTitle);
    if (!record->sourceUrl.isEmpty())
        lines << record->sourceUrl;
    if (!record->note.isEmpty())
        lines << record->note;
    const QString text = lines.join(QLatin1Char('\n'));
    // Titles, links and notes come from other programs: a text with markup
    // characters is escaped and marked as rich text, so a tooltip shows it
    // exactly as written whatever it contains.
    if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('&')))
        return text;
    return QString(
        QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>"));
}

Qt::ItemFlags HistoryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !recordAtRow(index.row()))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
}

void HistoryModel::setRecords(const QList<HistoryRecord>& list, const QList<qint64>& activity)
{
    beginResetModel();
    QHash<qint64, QPair<qint64, qint64>> before;
    before.reserve(records.size());
    for (const HistoryRecord& r : std::as_const(records))
        before.insert(r.id, { r.editedAt, qint64(r.outH) + qint64(r.outW) * 100003 });
    for (const HistoryRecord& r : list) {
        const auto it = before.constFind(r.id);
        if (it != before.constEnd()
            && *it != QPair<qint64, qint64>(r.editedAt, qint64(r.outH) + qint64(r.outW) * 100003)) {
            thumbs.remove(r.id);
            pendingThumbs.remove(r.id);
            m_untoldThumbs.remove(r.id);
        }
    }
    records = list;
    if (activity.size() == list.size()) {
        activityMs = activity;
    } else {
        activityMs.clear();
        activityMs.reserve(list.size());
        for (const HistoryRecord& r : list)
            activityMs.append(hasTime(r) ? r.activityMs() : 0);
    }
    appIcons.clear();
    rows.clear();
    recordRows.clear();
    sections.clear();
    days.clear();
    m_indexOfId.clear();
    rows.reserve(records.size() + 8);
    recordRows.reserve(records.size());
    m_indexOfId.reserve(records.size());

    const QDate today = QDate::currentDate();
    int lastBucket = -1;
    // Records come in time order, so most share the day of the one before:
    // the local day is worked out once per day, not once per record (a
    // local time conversion costs more than everything else here).
    QDate dayDate;
    qint64 dayStartMs = 1;
    qint64 dayEndMs = 0;
    for (int i = 0; i < records.size(); ++i) {
        const HistoryRecord& record = records.at(i);
        QDate date;
        if (hasTime(record)) {
            const qint64 ms = activityMs.at(i);
            if (ms < dayStartMs || ms >= dayEndMs) {
                dayDate = QDateTime::fromMSecsSinceEpoch(ms).date();
                dayStartMs = dayDate.startOfDay().toMSecsSinceEpoch();
                dayEndMs = dayDate.addDays(1).startOfDay().toMSecsSinceEpoch();
            }
            date = dayDate;
        }
        const qint64 n = date.daysTo(today);
        int bucket = 3;
        const char* label = QT_TRANSLATE_NOOP("QObject", "以上");
        if (n < 1) {
            bucket = 0;
            label = QT_TRANSLATE_NOOP("QObject", "今天");
        } else if (n < 4) {
            bucket = 1;
            label = QT_TRANSLATE_NOOP("QObject", "近三天");
        } else if (n < 8) {
            bucket = 2;
            label = QT_TRANSLATE_NOOP("QObject", "近 7 天");
        }
        bool opened = false;
        if (bucket != lastBucket || sections.isEmpty()) {
            const QString text = QCoreApplication::translate("QObject", label);
            sections.append({ text, qint32(rows.size()), 0 });
            rows.append({ -1, text });
            opened = true;
            lastBucket = bucket;
        }
        ++sections.last().count;
        recordRows.append(qint32(rows.size()));
        if (days.isEmpty() || days.last().date != date) {
            const qint32 current = qint32(rows.size());
            days.append({ date, current, opened ? sections.last().startRow : current, 0 });
        }
        ++days.last().count;
        rows.append({ qint32(i), QString() });
    }
    // The first match of an id wins, as a scan from the front would find.
    for (int i = int(records.size()) - 1; i >= 0; --i)
        m_indexOfId.insert(records.at(i).id, i);
    endResetModel();
}

QDateTime HistoryModel::effectiveTimeAtRow(int row) const
{
    const HistoryRecord* record = recordAtRow(row);
    if (!record)
        return {};
    if (!hasTime(*record))
        return historyEffectiveTime(*record);
    return QDateTime::fromMSecsSinceEpoch(activityMs.at(rows.at(row).recordIndex));
}

int HistoryModel::recordIndexOfId(qint64 id) const
{
    return m_indexOfId.value(id, -1);
}

int HistoryModel::rowOfId(qint64 id) const
{
    const int index = recordIndexOfId(id);
    return index < 0 || index >= recordRows.size() ? -1 : recordRows.at(index);
}

int HistoryModel::headerCount(int row) const
{
    for (const Section& section : sections) {
        if (section.startRow == row)
            return section.count;
    }
    return 0;
}

QList<qint64> HistoryModel::idsOfDay(int day) const
{
    QList<qint64> ids;
    if (day < 0 || day >= days.size())
        return ids;
    const Day& d = days.at(day);
    for (int row = d.firstRow; row < d.firstRow + d.count; ++row) {
        if (const HistoryRecord* record = recordAtRow(row))
            ids << record->id;
    }
    return ids;
}

QPixmap HistoryModel::thumbnail(const HistoryRecord& record) const
{
    const auto it = thumbs.constFind(record.id);
    if (it != thumbs.constEnd())
        return *it;
    if (pendingThumbs.contains(record.id)) {
        // A read ahead on its way: this tile wants to hear of it.
        m_untoldThumbs.remove(record.id);
        return {};
    }
    pendingThumbs.insert(record.id);
    const qint64 serial = g_requestSerial.fetchAndAddRelaxed(1) + 1;
    // The newest request runs first: after a fast scroll the tiles on
    // screen load before those scrolled past, which are skipped when stale.
    const int priority = int(serial % std::numeric_limits<int>::max());
    startThumbnailJob(
        record, priority, [serial] { return g_requestSerial.loadRelaxed() - serial >= kStaleThumbRequests; });
    return {};
}

void HistoryModel::readThumbnailsAhead(const QList<HistoryRecord>& ahead)
{
    QSet<qint64> wanted;
    for (const HistoryRecord& record : ahead)
        wanted.insert(record.id);
    {
        QMutexLocker lock(&m_ahead->mutex);
        m_ahead->ids = wanted;
    }
    // Never above the tiles' newest request: a tile on screen goes first.
    const int priority = int(g_requestSerial.loadRelaxed() % std::numeric_limits<int>::max());
    for (const HistoryRecord& record : ahead) {
        if (thumbs.contains(record.id) || pendingThumbs.contains(record.id))
            continue;
        pendingThumbs.insert(record.id);
        m_untoldThumbs.insert(record.id);
        startThumbnailJob(record, priority, [ahead = m_ahead, id = record.id] {
            QMutexLocker lock(&ahead->mutex);
            return !ahead->ids.contains(id);
        });
    }
}

void HistoryModel::startThumbnailJob(
    const HistoryRecord& record, int priority, std::function<bool()> dropped) const
{
    QPointer<HistoryModel> guard(const_cast<HistoryModel*>(this));
    g_jobsStarted.fetchAndAddRelaxed(1);
    thumbnailPool()->start(
        [guard, dir = root, copy = record, dropped = std::move(dropped)] {
            const qint64 id = copy.id;
            const bool stale = dropped();
            if (stale)
                g_jobsSkipped.fetchAndAddRelaxed(1);
            const QImage image = stale ? QImage() : CaptureHistory(dir).loadThumbnail(copy);
            platform::onGuiThread(guard, [id, image, stale](HistoryModel* model) {
                if (stale)
                    model->onThumbSkipped(id);
                else
                    model->onThumb(id, image);
            });
        },
        priority);
}

QImage HistoryModel::loadedThumbnail(qint64 id) const
{
    // A missing thumbnail is cached as a 1x1 placeholder.
    const QPixmap pixmap = thumbs.value(id);
    return pixmap.width() > 1 ? pixmap.toImage() : QImage();
}

void HistoryModel::onThumb(qint64 id, const QImage& image)
{
    pendingThumbs.remove(id);
    const bool flushed = thumbs.size() > kThumbCacheLimit;
    if (flushed)
        thumbs.clear();
    if (image.isNull()) {
        QPixmap placeholder(1, 1);
        placeholder.fill(Qt::transparent);
        thumbs.insert(id, placeholder);
    } else {
        thumbs.insert(id, QPixmap::fromImage(image));
    }
    if (flushed && !rows.isEmpty()) {
        // The tiles on screen lost theirs too: repainted, they ask again.
        Q_EMIT dataChanged(index(0), index(int(rows.size()) - 1), {});
        return;
    }
    if (takeRowToTell(id))
        emitRowChanged(id);
}

void HistoryModel::onThumbSkipped(qint64 id)
{
    pendingThumbs.remove(id);
    // A tile still on screen asks again, now as the newest request.
    if (takeRowToTell(id))
        emitRowChanged(id);
}

bool HistoryModel::takeRowToTell(qint64 id)
{
    return !m_untoldThumbs.remove(id);
}

void HistoryModel::invalidate(qint64 id)
{
    thumbs.remove(id);
    pendingThumbs.remove(id);
    m_untoldThumbs.remove(id);
    emitRowChanged(id);
}

void HistoryModel::emitRowChanged(qint64 id)
{
    const int row = rowOfId(id);
    if (row < 0)
        return;
    const QModelIndex index = this->index(row);
    Q_EMIT dataChanged(index, index, {});
}

QPixmap HistoryModel::appIcon(const QString& appId) const
{
    if (appId.isEmpty())
        return {};
    const auto it = appIcons.constFind(appId);
    if (it != appIcons.constEnd())
        return *it;
    const QImage image = CaptureHistory(root).loadAppIcon(appId);
    const QPixmap pixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    appIcons.insert(appId, pixmap);
    return pixmap;
}

} // namespace kivrel::ui
