#pragma once

#include "history/HistoryRecord.h"
#include "record/session/RecordSalvage.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

namespace kivrel {

// Recordings cut short by a crash or a kill, salvaged once at start on a
// thread of their own; what was salvaged comes back on the GUI thread as
// history records to add and one notice for the user.
class RecordingRecovery : public QObject {
    Q_OBJECT
public:
    explicit RecordingRecovery(QObject* parent = nullptr);
    // Waits for a salvage still running: its files are whole either way,
    // and one cut short by the quit is taken up at the next start.
    ~RecordingRecovery() override;

    // Looks through `recordsFolder` (kivrel::record::salvageCutRecordings).
    void start(const QString& recordsFolder);
    bool isRunning() const { return m_pool.activeThreadCount() > 0; }
    void waitForDone();

    // The history record of a salvaged recording.
    static HistoryRecord historyRecordOf(const record::SalvagedRecording& recording);
    // What the user is told of `recordings` (at least one).
    static QString notice(const QList<record::SalvagedRecording>& recordings);

Q_SIGNALS:
    // On the GUI thread, once, when anything was salvaged.
    void recovered(const QList<kivrel::record::SalvagedRecording>& recordings);

private:
    QThreadPool m_pool;
};

} // namespace kivrel
