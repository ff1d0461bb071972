#include "steps/editor/StepUndoStack.h"

namespace kivrel::ui {

StepUndoStack::StepUndoStack()
{
    m_timer.start();
}

void StepUndoStack::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

qint64 StepUndoStack::now() const
{
    return m_clock ? m_clock() : m_timer.elapsed();
}

bool StepUndoStack::push(const QString& label, const std::function<QByteArray()>& snapshot)
{
    const qint64 at = now();
    const bool merges = !label.isEmpty() && label == m_lastLabel && at - m_lastMs < kMergeMs;
    m_redo.clear();
    m_lastMs = at;
    if (merges)
        return false;
    m_undo.append(snapshot());
    while (m_undo.size() > kMaxSteps)
        m_undo.removeFirst();
    m_lastLabel = label;
    return true;
}

QByteArray StepUndoStack::undo(const QByteArray& current)
{
    if (m_undo.isEmpty())
        return {};
    m_redo.append(current);
    m_lastLabel.clear();
    return m_undo.takeLast();
}

QByteArray StepUndoStack::redo(const QByteArray& current)
{
    if (m_redo.isEmpty())
        return {};
    m_undo.append(current);
    m_lastLabel.clear();
    return m_redo.takeLast();
}

void StepUndoStack::discardLast()
{
    if (!m_undo.isEmpty())
        m_undo.removeLast();
    m_lastLabel.clear();
}

void StepUndoStack::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_lastLabel.clear();
    m_lastMs = 0;
}

qint64 StepUndoStack::bytes() const
{
    qint64 total = 0;
    for (const QByteArray& snapshot : m_undo)
        total += snapshot.size();
    for (const QByteArray& snapshot : m_redo)
        total += snapshot.size();
    return total;
}

} // namespace kivrel::ui
