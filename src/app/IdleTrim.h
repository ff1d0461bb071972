#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>

namespace kivrel {

// Gives the heap's freed memory back to the system once Kivrel has gone
// quiet after large work. The C library keeps what a recording's encoder, a
// video editor's decoders or a scrolling capture's frames freed mapped in
// its arenas, ready for the next allocation: hundreds of megabytes resident
// in the tray for ever after. When the last of Kivrel's windows loses the
// focus, or an object whose end frees much (a recording, an editor) is
// destroyed, a quiet time starts; each new event starts it again. At its
// end the generated backgrounds' drawing targets and the picture memory
// kept for pictures of other sizes than the screens' are freed, and the
// free pages go back, on a worker thread (the walk over
// every arena takes a while and never runs on the GUI thread); once no
// watched object is left (every editor closed, no recording running), the
// generated backgrounds' GL context goes too. Work the
// event set going in the background (a record's poster, a text index) often
// frees its memory after that: one more trim follows kFollowUpMs later
// unless a new event came.
class IdleTrim : public QObject {
    Q_OBJECT
public:
    static constexpr int kQuietMs = 4000;
    static constexpr int kFollowUpMs = 20000;

    explicit IdleTrim(QObject* parent = nullptr, int quietMs = kQuietMs, int followUpMs = kFollowUpMs);
    ~IdleTrim() override;

    // Large work ended: trim after the quiet time.
    void nudge();
    // Nudges when `object` is destroyed; while it lives, the GL context of
    // the generated backgrounds stays.
    void watch(QObject* object);

    // Gives what it can back; true when some memory went back.
    static bool trimNow();

Q_SIGNALS:
    // A trim on the worker thread ended; `released` as trimNow says.
    void trimmed(bool released);

private:
    void startTrim(bool followUp);

    QTimer m_quiet;
    QTimer m_followUp;
    QList<QPointer<QObject>> m_watched;
    std::atomic_bool m_running { false };
};

} // namespace kivrel
