#pragma once

#include <QDateTime>
#include <QString>

namespace kivrel {
struct HistoryRecord;
}

namespace kivrel::ui {

// Short texts the history browser shows for a record: on tiles, in list
// rows and in the viewer. Chinese source texts go through translation.
QString historyActionText(const QString& action);
QString historyKindText(const kivrel::HistoryRecord& record);
// Rounded to whole seconds (halves up): "m:ss", from one hour "h:mm:ss".
QString historyDurationText(qint64 ms);
// Duration or step count, then the output size, joined with " · ".
QString historyDetailText(const kivrel::HistoryRecord& record);
// "HH:mm" today, "MM-dd" this year, else "yyyy-MM-dd".
QString historyTimeLabel(const QDateTime& time, bool* isToday);

// The time a record is shown under: its edit time when that is later than
// its capture time, else the capture time (local).
QDateTime historyEffectiveTime(const kivrel::HistoryRecord& record);

} // namespace kivrel::ui
