// Listening on the test desktop's PulseAudio null sink, as a person at the
// speakers would.

#include "SinkListener.h"

#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QProcess>

#include <algorithm>
#include <cmath>

namespace kivrel::test {

namespace {

// Strength of a tone in one stretch of samples (Goertzel against the
// stretch's energy: about 1 for a pure tone, 0.5 each for two equal tones).
double windowStrength(const double* samples, size_t count, double frequency)
{
    double s1 = 0, s2 = 0, energy = 0;
    const double coeff = 2 * std::cos(2 * M_PI * frequency / 48000.0);
    for (size_t i = 0; i < count; ++i) {
        const double s0 = samples[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
        energy += samples[i] * samples[i];
    }
    if (count == 0 || energy <= 1e-9)
        return 0;
    return (s1 * s1 + s2 * s2 - coeff * s1 * s2) / (energy * double(count) / 2.0);
}

} // namespace

// Records the sink's monitor for `ms` while Qt events run; returns mono
// samples (left channel) at 48 kHz.
std::vector<double> listen(int ms)
{
    QProcess recorder;
    recorder.start(QStringLiteral("parec"),
        { QStringLiteral("--latency-msec=10"), QStringLiteral("--process-time-msec=10"), QStringLiteral("-d"),
            QStringLiteral("kv_sink.monitor"), QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
            QStringLiteral("--rate=48000"), QStringLiteral("--channels=2") });
    if (!recorder.waitForStarted(5000))
        return {};
    // The recording stream takes a moment to start; count from its first bytes.
    static_cast<void>(kivrel::test::waitUntil([&] { return recorder.bytesAvailable() > 0; }));
    recorder.readAllStandardOutput();
    pumpEvents(ms);
    recorder.kill();
    recorder.waitForFinished(5000);
    const QByteArray raw = recorder.readAllStandardOutput();
    std::vector<double> samples;
    const auto* data = reinterpret_cast<const int16_t*>(raw.constData());
    for (qsizetype i = 0; i + 1 < raw.size() / 2; i += 2)
        samples.push_back(data[i] / 32768.0);
    return samples;
}

// The median strength over the sounding 0.1 s windows: a loaded machine's
// sound server may drop a block, which breaks the tone's phase across the
// gap but not within a window.
double strength(const std::vector<double>& samples, double frequency)
{
    constexpr size_t kWindow = 4800;
    std::vector<double> values;
    for (size_t start = std::min<size_t>(samples.size(), 9600); start + kWindow <= samples.size();
         start += kWindow) {
        double energy = 0;
        for (size_t i = start; i < start + kWindow; ++i)
            energy += samples[i] * samples[i];
        if (std::sqrt(energy / kWindow) > 0.02)
            values.push_back(windowStrength(samples.data() + start, kWindow, frequency));
    }
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double loudness(const std::vector<double>& samples)
{
    double sum = 0;
    for (const double s : samples)
        sum += s * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// Listens until the speakers sound (playing) or fall silent (paused), for at
// most a few seconds, so a slow machine's start-up and drain are waited out.
bool waitForSound(bool sounding)
{
    for (int attempt = 0; attempt < 12; ++attempt) {
        if ((loudness(listen(300)) > 0.05) == sounding)
            return true;
    }
    return false;
}

} // namespace kivrel::test
