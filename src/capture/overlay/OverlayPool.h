#pragma once

#include "capture/overlay/CaptureOverlay.h"

#include <memory>
#include <thread>
#include <vector>

namespace kivrel::ui {

// Hidden overlays kept between screenshots, at most one per display size
// and position. Taking one reuses its native window and pixel buffer, so a
// screenshot opens without creating them (the larger part of opening over a
// 4K display); the price is that buffer's memory while the overlay waits.
// GUI thread only.
class OverlayPool {
public:
    OverlayPool() = default;
    ~OverlayPool();
    OverlayPool(const OverlayPool&) = delete;
    OverlayPool& operator=(const OverlayPool&) = delete;

    // Makes a hidden overlay for a display ahead of the first screenshot,
    // with its native window and pixel buffer, in two steps: one call makes
    // the overlay, the next its window and buffer. True when the call did a
    // step; false when the display's overlay is complete. The buffer's pages
    // are then touched once on a thread of the pool's (tens of megabytes at
    // 4K, a slow first touch on a busy machine) rather than on the GUI
    // thread, which stays free for a request, or in the first screenshot's
    // paint; the display server, which shares the buffer, is asked to read
    // each page once too, a piece at a time behind that thread
    // (platform::WindowBufferReader).
    bool prepare(const QRect& geometry, double devicePixelRatio);
    // Does every step prepare has left for the display, now; how many it did
    // (0 when its overlay was complete).
    int finish(const QRect& geometry, double devicePixelRatio);
    // Waits until every prepared buffer's pages are mapped (and the server
    // asked to read them).
    void waitForPreparedBuffers();
    // An overlay over `display`: a kept one with the display's geometry
    // started over on the new image (CaptureOverlay::reuse), else a new one.
    // The caller owns it until it gives it back.
    std::unique_ptr<CaptureOverlay> take(
        const platform::CapturedDisplay& display, const SettingsConfig& config);
    // Starts the kept overlay with `geometry` over for a screenshot whose
    // picture is being grabbed (CaptureOverlay::prepareFor), so that the next
    // take of it with the same settings only hands it the picture. Does
    // nothing without such an overlay.
    void prepareFor(const QRect& geometry, const SettingsConfig& config);
    // Keeps an overlay for a later screenshot: parks it (hidden, its image
    // and shapes dropped) and disconnects whatever was connected to its own
    // signals. One per geometry is kept; an extra one is deleted.
    void giveBack(std::unique_ptr<CaptureOverlay> overlay);
    // Deletes every kept overlay (for example when the displays change).
    void clear();
    // For the very end of the process: lets go of the kept overlays without
    // deleting them. Deleting one costs a round trip to the display server
    // (its shared buffer's detach is checked), one after another, while the
    // server frees their windows and buffers anyway when the process's
    // connection closes. Only for a process that ends without the
    // application object's teardown, which would delete their windows.
    void leaveToProcessEnd();

    int keptCount() const { return int(m_kept.size()); }
    // A kept overlay with `geometry` has its window and buffer.
    bool hasReady(const QRect& geometry) const;

private:
    struct PageWriter {
        const CaptureOverlay* overlay = nullptr;
        std::jthread thread;
    };

    std::vector<std::unique_ptr<CaptureOverlay>>::iterator keptWith(const QRect& geometry);
    // Stops the writing into `overlay`'s buffer and waits for it (a taken
    // overlay paints into that buffer).
    void stopWriting(const CaptureOverlay* overlay);

    std::vector<std::unique_ptr<CaptureOverlay>> m_kept;
    // Kept overlays whose window and buffer are not made yet.
    std::vector<const CaptureOverlay*> m_windowless;
    // The overlay prepareFor started over, and the settings it used; only
    // the next take may use that work.
    const CaptureOverlay* m_preparedOverlay = nullptr;
    SettingsConfig m_preparedConfig;
    // Declared after the overlays: stopped before any is deleted.
    std::vector<PageWriter> m_writers;
};

} // namespace kivrel::ui
