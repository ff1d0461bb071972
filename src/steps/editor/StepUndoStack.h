#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <functional>

namespace kivrel::ui {

// The step editor's structural undo: whole-guide snapshots taken before
// each change, at most kMaxSteps to go back to. Changes under one non-empty
// label that follow each other within kMergeMs form one step, so typing in
// a step is one change however long it lasts. Time comes from a monotonic
// clock, which tests may replace.
class StepUndoStack {
public:
    static constexpr int kMaxSteps = 30;
    static constexpr qint64 kMergeMs = 900;
    using Clock = std::function<qint64()>;

    StepUndoStack();

    // Milliseconds of a monotonic clock; the default counts from creation.
    void setClock(Clock clock);

    // Records the state before a change; `snapshot` is asked only when a
    // new step is taken. True when a new step was taken, false when the
    // change merged into the last one.
    bool push(const QString& label, const std::function<QByteArray()>& snapshot);
    // The snapshot to restore, with `current` kept for the other
    // direction; empty when there is nothing to take back.
    QByteArray undo(const QByteArray& current);
    QByteArray redo(const QByteArray& current);
    // Forgets the step recorded last, for a change that did not happen.
    void discardLast();
    void clear();

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }
    QString lastLabel() const { return m_lastLabel; }
    qint64 bytes() const;

private:
    qint64 now() const;

    QList<QByteArray> m_undo; // oldest first
    QList<QByteArray> m_redo; // next one last
    QString m_lastLabel;
    qint64 m_lastMs = 0;
    QElapsedTimer m_timer;
    Clock m_clock;
};

} // namespace kivrel::ui
