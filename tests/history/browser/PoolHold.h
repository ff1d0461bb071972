#pragma once

#include <QSemaphore>
#include <QThreadPool>

namespace kivrel::test {

// Holds every thread of a pool, as slow loads would, until let go.
class PoolHold {
public:
    explicit PoolHold(QThreadPool* pool)
        : m_pool(pool)
        , m_threads(pool->maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i) {
            pool->start([this] {
                m_held.release();
                m_release.acquire();
            });
        }
        m_held.acquire(m_threads);
    }
    ~PoolHold()
    {
        let();
        m_pool->waitForDone();
    }
    PoolHold(const PoolHold&) = delete;
    PoolHold& operator=(const PoolHold&) = delete;
    void let()
    {
        m_release.release(m_threads);
        m_threads = 0;
    }

private:
    QThreadPool* m_pool = nullptr;
    int m_threads = 0;
    QSemaphore m_held;
    QSemaphore m_release;
};

} // namespace kivrel::test
