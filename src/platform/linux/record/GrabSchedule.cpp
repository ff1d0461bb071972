#include "platform/linux/record/GrabSchedule.h"

#include <cmath>

namespace kivrel::platform {

GrabSchedule::GrabSchedule(double startMs, double periodMs)
    : m_startMs(startMs)
    , m_periodMs(periodMs)
{ }

double GrabSchedule::nextDueMs() const
{
    return m_startMs + static_cast<double>(m_next.load()) * m_periodMs;
}

GrabSchedule::Claim GrabSchedule::claim(double nowMs)
{
    qint64 slot = m_next.load();
    for (;;) {
        const double dueMs = m_startMs + static_cast<double>(slot) * m_periodMs;
        if (nowMs < dueMs)
            return {};
        const auto newest = slot + static_cast<qint64>(std::floor((nowMs - dueMs) / m_periodMs));
        // Fails when another thread claimed meanwhile; `slot` is then the
        // next one it left, and it is looked at again.
        if (m_next.compare_exchange_weak(slot, newest + 1))
            return { true, newest, static_cast<int>(newest - slot) };
    }
}

} // namespace kivrel::platform
