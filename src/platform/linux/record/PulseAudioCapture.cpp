#include "platform/linux/record/PulseAudioCapture.h"

#include "platform/HostClock.h"
#include "platform/linux/record/PulseConnection.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>

namespace kivrel::platform {

namespace {

constexpr int kRate = 48000;
constexpr double kFramesPerMs = kRate / 1000.0;

const pa_sample_spec kSpec { PA_SAMPLE_FLOAT32LE, kRate, 2 };

} // namespace

struct PulseAudioCapture::Impl {
    struct Stream {
        PulseAudioCapture::Impl* owner = nullptr;
        Source source = SystemAudio;
        pa_stream* stream = nullptr;
        double nextMs = -1; // host time of the next sample, while continuous
        double leastLate = 1e9; // least delay of a chunk in this window (ms)
        double windowStart = 0; // host time the window began
        bool announced = false;
    };

    pulse::Connection pa;
    Stream streams[2];
    Samples samples;
    Ready ready;
    QString monitorName; // answer of the sink query

    ~Impl() { shutdown(); }

    static void streamState(pa_stream* s, void* raw)
    {
        auto* stream = static_cast<Stream*>(raw);
        if (pa_stream_get_state(s) == PA_STREAM_READY && !stream->announced) {
            stream->announced = true;
            if (stream->owner->ready)
                stream->owner->ready(stream->source);
        }
        pa_threaded_mainloop_signal(stream->owner->pa.loop, 0);
    }

    static void streamRead(pa_stream* s, size_t, void* raw)
    {
        auto* stream = static_cast<Stream*>(raw);
        const void* data = nullptr;
        size_t bytes = 0;
        while (pa_stream_readable_size(s) > 0) {
            if (pa_stream_peek(s, &data, &bytes) < 0 || bytes == 0)
                return;
            const int frames = static_cast<int>(bytes / (2 * sizeof(float)));
            if (data && frames > 0) {
                // A source's samples are continuous: each chunk follows the
                // last one, whenever it arrives (a busy machine delivers late,
                // a virtual source hands over seconds at once). The clock
                // takes over again after a loss (a hole or an overrun) or a
                // stall of a second; a source whose clock runs slow (every
                // chunk late for seconds) is moved along by the least delay.
                const double now = hostNowMs();
                const double start = now - frames / kFramesPerMs;
                if (stream->nextMs < 0 || start - stream->nextMs > 1000) {
                    stream->nextMs = start;
                    stream->leastLate = 1e9;
                    stream->windowStart = now;
                }
                stream->leastLate = std::min(stream->leastLate, start - stream->nextMs);
                if (now - stream->windowStart > 3000) {
                    if (stream->leastLate > 100)
                        stream->nextMs += stream->leastLate;
                    stream->leastLate = 1e9;
                    stream->windowStart = now;
                }
                if (stream->owner->samples)
                    stream->owner->samples(
                        stream->source, static_cast<const float*>(data), frames, stream->nextMs);
                stream->nextMs += frames / kFramesPerMs;
            } else {
                stream->nextMs = -1; // a hole: start over from the clock
            }
            pa_stream_drop(s);
        }
    }

    static void streamOverflow(pa_stream*, void* raw)
    {
        static_cast<Stream*>(raw)->nextMs = -1; // samples were lost
    }

    static void sinkInfo(pa_context*, const pa_sink_info* info, int eol, void* self)
    {
        auto* impl = static_cast<Impl*>(self);
        if (eol == 0 && info && info->monitor_source_name)
            impl->monitorName = QString::fromUtf8(info->monitor_source_name);
        if (eol != 0)
            pa_threaded_mainloop_signal(impl->pa.loop, 0);
    }

    // With the loop locked.
    void waitFor(pa_operation* operation)
    {
        if (!operation)
            return;
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
            pa_threaded_mainloop_wait(pa.loop);
        pa_operation_unref(operation);
    }

    bool connect(QString* error) { return pulse::connect(pa, error); }

    // With the loop locked.
    bool open(Stream& stream, Source source, const QByteArray& device, QString* error)
    {
        stream.owner = this;
        stream.source = source;
        stream.stream = pa_stream_new(
            pa.context, source == SystemAudio ? "system audio" : "microphone", &kSpec, nullptr);
        if (!stream.stream) {
            *error = pulse::errorText(pa.context);
            return false;
        }
        pa_stream_set_state_callback(stream.stream, &Impl::streamState, &stream);
        pa_stream_set_read_callback(stream.stream, &Impl::streamRead, &stream);
        pa_stream_set_overflow_callback(stream.stream, &Impl::streamOverflow, &stream);
        pa_buffer_attr attr {};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(20000, &kSpec)); // 20 ms chunks
        if (pa_stream_connect_record(stream.stream, device.isEmpty() ? nullptr : device.constData(), &attr,
                PA_STREAM_ADJUST_LATENCY)
            < 0) {
            *error = pulse::errorText(pa.context);
            return false;
        }
        for (;;) {
            const pa_stream_state_t state = pa_stream_get_state(stream.stream);
            if (state == PA_STREAM_READY)
                return true;
            if (!PA_STREAM_IS_GOOD(state)) {
                *error = pulse::errorText(pa.context);
                return false;
            }
            pa_threaded_mainloop_wait(pa.loop);
        }
    }

    void shutdown()
    {
        pulse::close(pa, [this] {
            for (Stream& stream : streams) {
                if (stream.stream) {
                    pa_stream_set_read_callback(stream.stream, nullptr, nullptr);
                    pa_stream_set_overflow_callback(stream.stream, nullptr, nullptr);
                    pa_stream_set_state_callback(stream.stream, nullptr, nullptr);
                    pa_stream_disconnect(stream.stream);
                    pa_stream_unref(stream.stream);
                    stream.stream = nullptr;
                }
            }
        });
    }
};

PulseAudioCapture::PulseAudioCapture() = default;

PulseAudioCapture::~PulseAudioCapture()
{
    stop();
}

bool PulseAudioCapture::start(bool systemAudio, bool microphone, Samples samples, Ready ready, QString* error)
{
    stop();
    QString failure;
    d = std::make_unique<Impl>();
    d->samples = std::move(samples);
    d->ready = std::move(ready);
    bool ok = d->connect(&failure);
    if (ok) {
        // A source that cannot be opened is left out; the other still runs.
        pa_threaded_mainloop_lock(d->pa.loop);
        bool any = false;
        if (systemAudio) {
            d->waitFor(
                pa_context_get_sink_info_by_name(d->pa.context, "@DEFAULT_SINK@", &Impl::sinkInfo, d.get()));
            if (d->monitorName.isEmpty())
                failure = QStringLiteral("no audio output to record");
            else
                any = d->open(d->streams[0], SystemAudio, d->monitorName.toUtf8(), &failure) || any;
        }
        if (microphone)
            any = d->open(d->streams[1], Microphone, QByteArray(), &failure) || any;
        pa_threaded_mainloop_unlock(d->pa.loop);
        ok = any;
    }
    if (!ok) {
        d.reset();
        if (error)
            *error = failure;
    }
    return ok;
}

void PulseAudioCapture::stop()
{
    d.reset();
}

bool PulseAudioCapture::serverAvailable()
{
    Impl probe;
    QString error;
    return probe.connect(&error);
}

} // namespace kivrel::platform
