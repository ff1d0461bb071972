#pragma once

#include <array>
#include <vector>

namespace kivrel::erase {

using ColorSample = std::array<float, 3>; // R, G, B on the 0..255 scale

// A mixture of one to five axis-aligned Gaussians over RGB colours.
struct ColorModel {
    int components = 0;
    float logWeight[5] = {};
    float mean[5][3] = {};
    float variance[5][3] = {};
};

// Fits the model to the samples: luma-ordered seeds, six k-means passes,
// then per-component statistics with a variance floor.
void fitColorModel(ColorModel& model, const std::vector<ColorSample>& samples);

// Negative log-likelihood of `colour` under the model, in nats.
float colorCost(const ColorModel& model, const ColorSample& colour);

} // namespace kivrel::erase
