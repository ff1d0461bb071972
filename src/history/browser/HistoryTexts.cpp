#include "history/browser/HistoryTexts.h"

#include "history/HistoryRecord.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace kivrel::ui {

namespace {

// Texts are marked with their catalogue context where they stand.
QString text(const char* source)
{
    return QCoreApplication::translate("QObject", source);
}

} // namespace

QString historyActionText(const QString& action)
{
    if (action == QLatin1String("pin"))
        return text(QT_TRANSLATE_NOOP("QObject", "已贴图"));
    if (action == QLatin1String("save"))
        return text(QT_TRANSLATE_NOOP("QObject", "已保存"));
    if (action == QLatin1String("edit"))
        return text(QT_TRANSLATE_NOOP("QObject", "已编辑"));
    if (action == QLatin1String("cloud"))
        return text(QT_TRANSLATE_NOOP("QObject", "已分享"));
    if (action == QLatin1String("steps"))
        return text(QT_TRANSLATE_NOOP("QObject", "录制指南"));
    if (action == QLatin1String("draft"))
        return text(QT_TRANSLATE_NOOP("QObject", "未完成"));
    if (action == QLatin1String("import"))
        return text(QT_TRANSLATE_NOOP("QObject", "已导入"));
    if (action == QLatin1String("record"))
        return text(QT_TRANSLATE_NOOP("QObject", "录屏"));
    if (action == QLatin1String("export"))
        return text(QT_TRANSLATE_NOOP("QObject", "已导出"));
    return text(QT_TRANSLATE_NOOP("QObject", "已复制"));
}

QString historyKindText(const HistoryRecord& record)
{
    if (record.kind == QLatin1String("gif"))
        return QStringLiteral("GIF");
    if (record.kind == QLatin1String("video"))
        return text(QT_TRANSLATE_NOOP("QObject", "视频"));
    if (record.kind == QLatin1String("steps"))
        return text(QT_TRANSLATE_NOOP("QObject", "指南"));
    return text(QT_TRANSLATE_NOOP("QObject", "截图"));
}

QString historyDurationText(qint64 ms)
{
    // Saturating: a huge value from a damaged index must not overflow.
    const qint64 rounded = ms > std::numeric_limits<qint64>::max() - 500 ? ms : ms + 500;
    const qint64 s = std::max<qint64>(0, rounded / 1000);
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (ms < 3599500)
        return QStringLiteral("%1:%2").arg(s / 60).arg(two(s % 60));
    return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(two((s / 60) % 60), two(s % 60));
}

QString historyDetailText(const HistoryRecord& record)
{
    if (record.kind == QLatin1String("steps"))
        return text(QT_TRANSLATE_NOOP("QObject", "%1 步")).arg(record.stepCount);
    QStringList parts;
    if (record.isMedia() && record.durationMs >= 1)
        parts << historyDurationText(record.durationMs);
    if (record.outW >= 1 && record.outH >= 1)
        parts << QStringLiteral("%1×%2").arg(record.outW).arg(record.outH);
    return parts.join(QStringLiteral(" · "));
}

QString historyTimeLabel(const QDateTime& time, bool* isToday)
{
    const QDate today = QDate::currentDate();
    const QDate d = time.toLocalTime().date();
    if (isToday)
        *isToday = d == today;
    const QDateTime local = time.toLocalTime();
    if (d == today)
        return local.toString(QStringLiteral("HH:mm"));
    if (d.year() != today.year())
        return local.toString(QStringLiteral("yyyy-MM-dd"));
    return local.toString(QStringLiteral("MM-dd"));
}

QDateTime historyEffectiveTime(const HistoryRecord& record)
{
    const qint64 created = record.createdAt.isValid() ? record.createdAt.toMSecsSinceEpoch() : 0;
    if (record.activityMs() > created)
        return QDateTime::fromMSecsSinceEpoch(record.activityMs());
    return record.createdAt.toLocalTime();
}

} // namespace kivrel::ui
