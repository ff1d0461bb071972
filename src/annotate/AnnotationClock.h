#pragma once

#include <QtGlobal>

#include <functional>

namespace kivrel {

// The wall clock the shapes read: the moment a watermark's text was set and
// the sweep of the smart-erase placeholder. Tests and history replays put a
// fixed clock in place so that what they draw does not depend on when they
// run. Each thread has its own override.
class AnnotationClock {
public:
    using Source = std::function<qint64()>;

    // Milliseconds since the epoch: the override when one is set, else the
    // system clock.
    static qint64 nowMs();

    // Makes nowMs() answer from `source` for the lifetime of the scope and
    // puts the previous source back afterwards.
    class Scope {
    public:
        explicit Scope(Source source);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Source m_previous;
    };

private:
    static thread_local Source s_source;
};

} // namespace kivrel
