#pragma once

// Where one screenshot's time goes, hop by hop: from the hotkey's press to
// the overlay's first paint, each hop noted as the monotonic clock read
// when the screenshot reached it. The grab's thread and the GUI thread note
// their hops here; the controller reads them once the overlay has painted
// and logs them (category kivrel.capture.hops, off unless asked for). A
// note is one clock read and one atomic store; the hops of one screenshot
// at a time are kept, a new request starting them over.

#include "platform/HostClock.h"

#include <QtGlobal>

#include <array>
#include <atomic>
#include <cstdint>

namespace kivrel::platform {

class CaptureHops {
public:
    enum Hop : int {
        // The hotkey's press reached its listener on the GUI thread.
        KeyPressed,
        // The controller asked the capturer for the screen.
        Requested,
        // The grab's thread took the request.
        GrabBegun,
        // The X server's first picture arrived on that thread.
        ServerAnswered,
        // Every picture converted, the pointer drawn in.
        Grabbed,
        // The answer reached the GUI thread.
        Answered,
        // The overlay holds the picture.
        Taken,
        // The overlay was asked to show.
        Shown,
        // Its first paint began, and ended.
        PaintBegun,
        Painted,
        kCount
    };
    using Times = std::array<std::int64_t, kCount>;

    // A key's press starts a screenshot's hops over: `serverTimeMs` is the
    // X server's time of the press (its monotonic clock in milliseconds),
    // `arrivedNs` when it reached the listener.
    static void keyPressed(std::uint32_t serverTimeMs, std::int64_t arrivedNs)
    {
        const std::int64_t now = arrivedNs;
        for (auto& time : s_noted)
            time.store(0, std::memory_order_relaxed);
        s_keyServerMs.store(serverTimeMs, std::memory_order_relaxed);
        s_noted[size_t(KeyPressed)].store(now, std::memory_order_release);
    }

    // How long before its listener the X server sent the key's press, in
    // whole milliseconds of the server's clock.
    static std::int64_t keyInServerMs()
    {
        const std::int64_t key = s_noted[size_t(KeyPressed)].load(std::memory_order_acquire);
        const auto listenerMs = std::uint32_t(key / 1'000'000);
        return std::int32_t(listenerMs - s_keyServerMs.load(std::memory_order_relaxed));
    }

    // A request for the screen starts them over too, keeping the key's
    // press that asked for it: one within a second (a request without a
    // key, such as a hand-over, finds an older one or none).
    static void requested()
    {
        const std::int64_t now = hostNowNs();
        const std::int64_t key = s_noted[size_t(KeyPressed)].load(std::memory_order_acquire);
        for (auto& time : s_noted)
            time.store(0, std::memory_order_relaxed);
        if (key > 0 && now - key < kKeyToRequestNs)
            s_noted[size_t(KeyPressed)].store(key, std::memory_order_relaxed);
        s_noted[size_t(Requested)].store(now, std::memory_order_release);
    }

    // Notes `hop` unless this screenshot has reached it already.
    static void note(Hop hop)
    {
        // Painting notes at every frame: the clock is read only for the
        // first.
        std::int64_t none = 0;
        if (s_noted[size_t(hop)].load(std::memory_order_relaxed) == 0)
            s_noted[size_t(hop)].compare_exchange_strong(none, hostNowNs(), std::memory_order_acq_rel);
    }

    // The times noted so far, 0 for a hop not reached.
    static Times noted()
    {
        Times times {};
        for (int i = 0; i < kCount; ++i)
            times[size_t(i)] = s_noted[size_t(i)].load(std::memory_order_acquire);
        return times;
    }

    static const char* name(Hop hop)
    {
        static constexpr std::array<const char*, kCount> kNames { "key", "requested", "grab begun",
            "server answered", "grabbed", "answered", "taken", "shown", "paint begun", "painted" };
        return kNames[size_t(hop)];
    }

private:
    static constexpr std::int64_t kKeyToRequestNs = 1'000'000'000;

    static inline std::array<std::atomic<std::int64_t>, kCount> s_noted {};
    static inline std::atomic<std::uint32_t> s_keyServerMs = 0;
};

} // namespace kivrel::platform
