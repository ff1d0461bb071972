#include "app/RecordingRecovery.h"

#include "platform/GuiThread.h"

#include <QDir>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

namespace {
constexpr int kSalvageNice = 10;
} // namespace

RecordingRecovery::RecordingRecovery(QObject* parent)
    : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
}

RecordingRecovery::~RecordingRecovery()
{
    m_pool.waitForDone(-1);
}

void RecordingRecovery::waitForDone()
{
    m_pool.waitForDone(-1);
}

void RecordingRecovery::start(const QString& recordsFolder)
{
    QPointer<RecordingRecovery> self(this);
    m_pool.start([self, recordsFolder] {
        // Behind the start's own work (and everything interactive) on a
        // machine with few cores: the salvage may take its time.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kSalvageNice);
        const record::SalvageResult result = record::salvageCutRecordings(recordsFolder);
        if (!result.swept.isEmpty())
            qCInfo(lcController) << "recordings: removed" << result.swept.size()
                                 << "unreadable leftovers of recordings cut short";
        if (result.copiesDropped > 0)
            qCInfo(lcController) << "recordings: removed" << result.copiesDropped
                                 << "packages that kept a recording's video a second time";
        if (result.later > 0)
            qCInfo(lcController) << "recordings:" << result.later
                                 << "cut-short recordings left for the next start";
        qCInfo(lcController).nospace()
            << "recordings: cut-short recordings looked through (" << result.recovered.size() << " salvaged, "
            << result.busy << " held by a running recording)";
        if (result.recovered.isEmpty())
            return;
        platform::onGuiThread(self, [recovered = result.recovered](RecordingRecovery* recovery) {
            Q_EMIT recovery->recovered(recovered);
        });
    });
}

HistoryRecord RecordingRecovery::historyRecordOf(const record::SalvagedRecording& recording)
{
    HistoryRecord record;
    record.kind = QStringLiteral("video");
    record.mediaPath = recording.videoPath;
    record.ownedDir = recording.folder;
    record.action = QStringLiteral("record");
    record.durationMs = qint64(recording.seconds * 1000.0);
    record.sourceW = record.outW = recording.size.width();
    record.sourceH = record.outH = recording.size.height();
    record.sourceTitle = QDir(recording.folder).dirName();
    if (recording.cutAt.isValid())
        record.createdAt = recording.cutAt;
    return record;
}

QString RecordingRecovery::notice(const QList<record::SalvagedRecording>& recordings)
{
    QDateTime last;
    for (const record::SalvagedRecording& recording : recordings)
        last = std::max(last, recording.cutAt);
    const QString when = QLocale().toString(last, QLocale::ShortFormat);
    return tr(
        "已找回 %n 段中断的录制（最后一段中断于 %1），可在历史记录中打开。", nullptr, int(recordings.size()))
        .arg(when);
}

} // namespace kivrel
