#pragma once

// Listening on the test desktop's PulseAudio null sink ("kv_sink"): what
// a person at the speakers would hear. The tests that use it take the
// display lock, so no other test plays at the same time.

#include <vector>

namespace kivrel::test {

// Records the sink's monitor for `ms` while Qt events run; returns mono
// samples (left channel) at 48 kHz.
std::vector<double> listen(int ms);
// The median strength of a tone over the sounding 0.1 s windows.
double strength(const std::vector<double>& samples, double frequency);
double loudness(const std::vector<double>& samples);
// Listens until the speakers sound (true) or fall silent (false), for at
// most a few seconds. False when that never happened.
bool waitForSound(bool sounding);

} // namespace kivrel::test
