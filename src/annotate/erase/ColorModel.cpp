#include "annotate/erase/ColorModel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kivrel::erase {

void fitColorModel(ColorModel& model, const std::vector<ColorSample>& samples)
{
    const int n = static_cast<int>(samples.size());
    if (n == 0) {
        model.components = 1;
        model.logWeight[0] = 0.f;
        for (int c = 0; c < 3; ++c) {
            model.mean[0][c] = 128.f;
            model.variance[0][c] = 4000.f;
        }
        return;
    }
    const int k = n < 24 ? 1 : std::min(n / 24, 5);

    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    const auto luma = [&](int i) {
        const auto& s = samples[static_cast<size_t>(i)];
        return 0.299f * s[0] + 0.587f * s[1] + 0.114f * s[2];
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return luma(a) < luma(b); });

    float centre[5][3];
    for (int j = 0; j < k; ++j) {
        const int pos
            = std::min(static_cast<int>((j + 0.5f) * static_cast<float>(n) / static_cast<float>(k)), n - 1);
        const auto& s = samples[static_cast<size_t>(order[static_cast<size_t>(pos)])];
        std::copy(s.begin(), s.end(), centre[j]);
    }

    std::vector<int> assignment(static_cast<size_t>(n), 0);
    for (int pass = 0; pass < 6; ++pass) {
        double sum[5][3] = {};
        int members[5] = {};
        for (int i = 0; i < n; ++i) {
            const auto& s = samples[static_cast<size_t>(i)];
            float bestDistance = 1e30f;
            int best = 0;
            for (int j = 0; j < k; ++j) {
                float d = 0;
                for (int c = 0; c < 3; ++c) {
                    const float diff = s[static_cast<size_t>(c)] - centre[j][c];
                    d += diff * diff;
                }
                if (d < bestDistance) {
                    bestDistance = d;
                    best = j;
                }
            }
            assignment[static_cast<size_t>(i)] = best;
            ++members[best];
            for (int c = 0; c < 3; ++c)
                sum[best][c] += s[static_cast<size_t>(c)];
        }
        for (int j = 0; j < k; ++j) {
            if (members[j] == 0)
                continue;
            for (int c = 0; c < 3; ++c)
                centre[j][c] = static_cast<float>(sum[j][c] / members[j]);
        }
    }

    double sum[5][3] = {};
    double squares[5][3] = {};
    int members[5] = {};
    for (int i = 0; i < n; ++i) {
        const int j = assignment[static_cast<size_t>(i)];
        const auto& s = samples[static_cast<size_t>(i)];
        ++members[j];
        for (int c = 0; c < 3; ++c) {
            sum[j][c] += s[static_cast<size_t>(c)];
            squares[j][c] += double(s[static_cast<size_t>(c)]) * s[static_cast<size_t>(c)];
        }
    }
    model.components = k;
    for (int j = 0; j < k; ++j) {
        const int c = members[j];
        if (c <= 2) {
            model.logWeight[j] = std::log(1.0f / static_cast<float>(n + 1));
            for (int ch = 0; ch < 3; ++ch) {
                model.mean[j][ch] = centre[j][ch];
                model.variance[j][ch] = 4000.f;
            }
            continue;
        }
        model.logWeight[j] = std::log(static_cast<float>(c) / static_cast<float>(n));
        for (int ch = 0; ch < 3; ++ch) {
            const double mean = sum[j][ch] / c;
            model.mean[j][ch] = static_cast<float>(mean);
            model.variance[j][ch] = static_cast<float>(std::max(squares[j][ch] / c - mean * mean, 9.0));
        }
    }
}

float colorCost(const ColorModel& model, const ColorSample& colour)
{
    constexpr float kTwoPi = 6.2831855f;
    float t[5];
    float m = -1e30f;
    for (int j = 0; j < model.components; ++j) {
        float acc = 0;
        for (int c = 0; c < 3; ++c) {
            const float diff = colour[static_cast<size_t>(c)] - model.mean[j][c];
            acc += diff * diff / model.variance[j][c] + std::log(kTwoPi * model.variance[j][c]);
        }
        t[j] = model.logWeight[j] - 0.5f * acc;
        m = std::max(m, t[j]);
    }
    float s = 0;
    for (int j = 0; j < model.components; ++j)
        s += std::exp(t[j] - m);
    return -(m + std::log(std::max(s, 1e-30f)));
}

} // namespace kivrel::erase
