#pragma once

#include <QImage>
#include <QSize>

#include <deque>
#include <functional>
#include <memory>

namespace kivrel::ui {

class CaptureOverlay;

// An overlay painted offscreen over a made-up picture, as a screenshot first
// shows (the darkened picture, the frame of the window under the pointer,
// the tips, the magnifier) and then with a selection, its size label and its
// bars. The overlay never gets a window and nothing is read from the screen;
// what stays is what the first real screenshot would otherwise set up on the
// spot (glyph caches, the paint code's first runs). One small step per call,
// so that a caller on the GUI thread can let events in between: a painting
// is split into bands of the overlay's own paint and then one step per bar.
// GUI thread only.
class OverlayRehearsal {
public:
    explicit OverlayRehearsal(const QSize& size);
    ~OverlayRehearsal();
    OverlayRehearsal(const OverlayRehearsal&) = delete;
    OverlayRehearsal& operator=(const OverlayRehearsal&) = delete;

    // Does the next step; false when none was left.
    bool step();
    bool done() const { return m_steps.empty(); }
    // The last painting (null before the first).
    const QImage& painted() const { return m_painted; }

private:
    // Queues the steps of one painting, ahead of the steps after it.
    void queuePainting();

    QSize m_size;
    QImage m_picture;
    std::deque<std::function<void()>> m_steps;
    std::unique_ptr<CaptureOverlay> m_overlay;
    QImage m_painted;
};

} // namespace kivrel::ui
