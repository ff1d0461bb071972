#include "capture/scroll/ScrollReference.h"

#include "capture/scroll/ScrollFrame.h"

#include <algorithm>
#include <cstdlib>

namespace kivrel::test {

int exhaustiveShift(const scroll::FrameView& previous, const scroll::FrameView& frame, int lastShift)
{
    const int H = frame.height;
    const int W = frame.width;
    if (H < 2 || W < 1 || previous.height != H || previous.width != W)
        return lastShift;
    const int minRows = std::min(H, std::max(32, H / 8));
    std::vector<float> errors;
    double best = -1.0;
    int bestShift = 0;
    for (int v = -(H - minRows); v <= H - minRows; ++v) {
        errors.clear();
        for (int r = std::max(0, -v); r < std::min(H, H - v); ++r) {
            const unsigned char* a = frame.luma.data() + static_cast<std::size_t>(r) * W;
            const unsigned char* b = previous.luma.data() + static_cast<std::size_t>(r + v) * W;
            errors.push_back(static_cast<float>(scroll::SumAbsDiff(a, b, W)) / static_cast<float>(W));
        }
        const std::size_t k = std::max<std::size_t>(1, 2 * errors.size() / 3);
        std::nth_element(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(k - 1), errors.end());
        double sum = 0.0;
        for (std::size_t i = 0; i < k; ++i)
            sum += errors[i];
        const double e = sum / static_cast<double>(k);
        if (best < 0.0 || e < best - 1e-9
            || (e < best + 1e-9 && std::abs(v - lastShift) < std::abs(bestShift - lastShift))) {
            best = e;
            bestShift = v;
        }
    }
    return bestShift;
}

std::vector<int> exhaustivePlacements(const std::vector<QImage>& frames, const QRect& selection)
{
    std::vector<int> placements;
    scroll::FrameView previous;
    scroll::FrameView frame;
    int lastShift = 0;
    for (const QImage& image : frames) {
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
        scroll::ReduceFrame(rgba.constBits(), rgba.width(), selection.x(), selection.y(), selection.width(),
            selection.height(), &frame);
        if (placements.empty()) {
            placements.push_back(0);
        } else {
            lastShift = exhaustiveShift(previous, frame, lastShift);
            placements.push_back(placements.back() + lastShift);
        }
        std::swap(previous, frame);
    }
    return placements;
}

} // namespace kivrel::test
