#include "platform/linux/media/PulseAudioPlayback.h"

#include "platform/linux/record/PulseConnection.h"

#include <algorithm>

namespace kivrel::platform {

namespace {

constexpr uint32_t kRate = 48000;
const pa_sample_spec kSpec { PA_SAMPLE_S16LE, kRate, 2 };
constexpr pa_usec_t kTargetLatencyUs = 100000; // what the server keeps queued
constexpr size_t kFrameBytes = 4;

} // namespace

struct PulseAudioPlayback::Impl {
    pulse::Connection pa;
    pa_stream* stream = nullptr;
    Pull pull;

    ~Impl() { disconnect(); }

    static void streamState(pa_stream*, void* self)
    {
        pa_threaded_mainloop_signal(static_cast<Impl*>(self)->pa.loop, 0);
    }

    static void streamWrite(pa_stream* stream, size_t bytes, void* self)
    {
        auto* impl = static_cast<Impl*>(self);
        while (bytes >= kFrameBytes) {
            void* data = nullptr;
            size_t size = bytes;
            if (pa_stream_begin_write(stream, &data, &size) < 0 || !data)
                return;
            size -= size % kFrameBytes;
            const size_t filled = size > 0 && impl->pull ? impl->pull(static_cast<char*>(data), size) : 0;
            if (filled == 0) {
                pa_stream_cancel_write(stream);
                return;
            }
            if (pa_stream_write(stream, data, filled, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return;
            bytes -= std::min(bytes, filled);
        }
    }

    bool connect(QString* error)
    {
        if (pa.loop) {
            pa_threaded_mainloop_lock(pa.loop);
            const bool ready = pa.ready();
            pa_threaded_mainloop_unlock(pa.loop);
            if (ready)
                return true;
        }
        disconnect(); // a connection the server closed
        return pulse::connect(pa, error);
    }

    // With the loop locked, or stopped.
    void closeStream()
    {
        pull = nullptr;
        if (!stream)
            return;
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    void disconnect()
    {
        pulse::close(pa, [this] { closeStream(); });
    }
};

PulseAudioPlayback::PulseAudioPlayback()
    : d(std::make_unique<Impl>())
{ }

PulseAudioPlayback::~PulseAudioPlayback() = default;

bool PulseAudioPlayback::start(Pull pull, QString* error)
{
    QString failure;
    stop();
    if (!d->connect(&failure)) {
        d->disconnect();
        if (error)
            *error = failure;
        return false;
    }
    pa_threaded_mainloop_lock(d->pa.loop);
    d->pull = std::move(pull);
    d->stream = pa_stream_new(d->pa.context, "playback", &kSpec, nullptr);
    bool running = false;
    if (d->stream) {
        pa_stream_set_state_callback(d->stream, &Impl::streamState, d.get());
        pa_stream_set_write_callback(d->stream, &Impl::streamWrite, d.get());
        pa_buffer_attr attr {};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kTargetLatencyUs, &kSpec));
        attr.prebuf = static_cast<uint32_t>(-1);
        attr.minreq = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(-1);
        const auto flags = pa_stream_flags_t(
            PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_stream_connect_playback(d->stream, nullptr, &attr, flags, nullptr, nullptr) == 0) {
            for (;;) {
                const pa_stream_state_t state = pa_stream_get_state(d->stream);
                if (state == PA_STREAM_READY) {
                    running = true;
                    break;
                }
                if (!PA_STREAM_IS_GOOD(state))
                    break;
                pa_threaded_mainloop_wait(d->pa.loop);
            }
        }
    }
    if (!running) {
        failure = pulse::errorText(d->pa.context);
        d->closeStream();
    }
    pa_threaded_mainloop_unlock(d->pa.loop);
    if (!running && error)
        *error = failure;
    return running;
}

void PulseAudioPlayback::stop()
{
    if (!d->pa.loop)
        return;
    pa_threaded_mainloop_lock(d->pa.loop);
    d->closeStream();
    pa_threaded_mainloop_unlock(d->pa.loop);
}

double PulseAudioPlayback::latencySeconds() const
{
    if (!d->pa.loop || !d->stream)
        return 0;
    pa_threaded_mainloop_lock(d->pa.loop);
    pa_usec_t latency = 0;
    int negative = 0;
    const bool known = pa_stream_get_latency(d->stream, &latency, &negative) == 0;
    pa_threaded_mainloop_unlock(d->pa.loop);
    return known && !negative ? double(latency) / 1e6 : 0.0;
}

} // namespace kivrel::platform
