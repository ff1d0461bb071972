#pragma once

#include <QtGlobal>

#include <atomic>

namespace kivrel::platform {

// The frame slots of one recording on the host clock, shared by the grab
// threads: slot n is due at startMs + n * periodMs. A thread that comes to
// due slots claims the newest of them, and the older ones it passes over
// are lost frames; a thread that comes after another took them finds
// nothing to do. So a second thread that looks a little after each
// deadline grabs the frames the first one misses while its processor is
// held up, and never the same frame twice.
class GrabSchedule {
public:
    GrabSchedule(double startMs, double periodMs);

    struct Claim {
        bool claimed = false;
        qint64 slot = -1;
        int missed = 0; // due slots passed over
    };

    // When the first slot not yet claimed is due.
    double nextDueMs() const;
    // What a grab thread at `nowMs` is to take, if anything.
    Claim claim(double nowMs);

private:
    double m_startMs = 0;
    double m_periodMs = 0;
    std::atomic<qint64> m_next { 0 };
};

} // namespace kivrel::platform
