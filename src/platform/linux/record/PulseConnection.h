#pragma once

// A threaded PulseAudio main loop with its connection to the default
// server, as the capture and the playback use it. The connection's I/O
// events belong to the loop: it is closed only once the loop's thread has
// stopped (closing it while that thread runs corrupts them).

#include <QString>

#include <pulse/pulseaudio.h>

#include <functional>

namespace kivrel::platform::pulse {

struct Connection {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;

    // With the loop locked.
    bool ready() const { return context && pa_context_get_state(context) == PA_CONTEXT_READY; }
};

inline QString errorText(pa_context* context)
{
    return QString::fromUtf8(pa_strerror(context ? pa_context_errno(context) : PA_ERR_CONNECTIONREFUSED));
}

// Starts the loop and connects; false with the reason when the server does
// not answer (what was made is left for close()).
inline bool connect(Connection& c, QString* error)
{
    c.loop = pa_threaded_mainloop_new();
    if (!c.loop) {
        *error = QStringLiteral("cannot start the audio loop");
        return false;
    }
    c.context = pa_context_new(pa_threaded_mainloop_get_api(c.loop), "Kivrel");
    if (!c.context) {
        *error = QStringLiteral("cannot make an audio connection");
        return false;
    }
    pa_context_set_state_callback(
        c.context,
        [](pa_context*, void* loop) {
            pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
        },
        c.loop);
    if (pa_context_connect(c.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
        || pa_threaded_mainloop_start(c.loop) < 0) {
        *error = errorText(c.context);
        return false;
    }
    pa_threaded_mainloop_lock(c.loop);
    bool ready = false;
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(c.context);
        if (state == PA_CONTEXT_READY) {
            ready = true;
            break;
        }
        if (!PA_CONTEXT_IS_GOOD(state)) {
            *error = errorText(c.context);
            break;
        }
        pa_threaded_mainloop_wait(c.loop);
    }
    pa_threaded_mainloop_unlock(c.loop);
    return ready;
}

// Stops the loop's thread, lets `closeStreams` close the streams (nothing
// runs on the loop any more), then closes the connection and frees the loop.
inline void close(Connection& c, const std::function<void()>& closeStreams)
{
    if (c.loop)
        pa_threaded_mainloop_stop(c.loop);
    if (closeStreams)
        closeStreams();
    if (c.context) {
        pa_context_set_state_callback(c.context, nullptr, nullptr);
        pa_context_disconnect(c.context);
        pa_context_unref(c.context);
        c.context = nullptr;
    }
    if (c.loop) {
        pa_threaded_mainloop_free(c.loop);
        c.loop = nullptr;
    }
}

} // namespace kivrel::platform::pulse
