#include "video/VideoSegments.h"

#include "video/VideoRounding.h"

#include <algorithm>
#include <cmath>

namespace kivrel::video {

void VideoSegments::reset(double durationMs)
{
    ranges.clear();
    if (durationMs > 0)
        ranges.append({ 0.0, durationMs });
}

void VideoSegments::set(const TimeRanges& list)
{
    TimeRanges kept;
    kept.reserve(list.size());
    for (const auto& range : list) {
        if (range.second - range.first >= kMinRangeMs)
            kept.append(range);
    }
    std::stable_sort(kept.begin(), kept.end(),
        [](const auto& a, const auto& b) { return orderKey(a.first) < orderKey(b.first); });
    ranges = std::move(kept);
}

double VideoSegments::keptDuration() const
{
    double sum = 0;
    for (const auto& range : ranges)
        sum += range.second - range.first;
    return sum;
}

double VideoSegments::srcToDisp(double srcMs) const
{
    double acc = 0;
    for (const auto& [start, end] : ranges) {
        if (srcMs >= end) {
            acc += end - start;
            continue;
        }
        return start >= srcMs ? acc : acc + (srcMs - start);
    }
    return acc;
}

double VideoSegments::dispToSrc(double dispMs) const
{
    if (ranges.isEmpty())
        return dispMs;
    double acc = 0;
    for (const auto& [start, end] : ranges) {
        const double next = acc + (end - start);
        if (next > dispMs)
            return start + (dispMs - acc);
        acc = next;
    }
    return ranges.last().second;
}

bool VideoSegments::inGap(double srcMs) const
{
    if (ranges.isEmpty())
        return false;
    for (const auto& [start, end] : ranges) {
        if (start <= srcMs && srcMs < end)
            return false;
    }
    return srcMs < ranges.last().second;
}

double VideoSegments::nextStartAfter(double srcMs) const
{
    if (ranges.isEmpty())
        return srcMs;
    for (const auto& range : ranges) {
        if (range.first > srcMs)
            return range.first;
    }
    return ranges.last().second;
}

int VideoSegments::indexAt(double srcMs) const
{
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        if (ranges[i].first <= srcMs && srcMs <= ranges[i].second)
            return static_cast<int>(i);
    }
    return -1;
}

int VideoSegments::split(double srcMs)
{
    if (ranges.isEmpty())
        return SplitNothingLoaded;
    const double at = roundHalfAway(srcMs);
    const int index = indexAt(at);
    if (index < 0)
        return SplitInGap;
    const auto [start, end] = ranges[index];
    if (end - start < kMinSplitRangeMs)
        return SplitRangeTooShort;
    if (at - start < kMinSplitPieceMs || end - at < kMinSplitPieceMs)
        return SplitTooCloseToBound;
    ranges[index].second = at;
    ranges.insert(index + 1, { at, end });
    return SplitDone;
}

bool VideoSegments::remove(int index)
{
    if (index < 0 || ranges.size() < 2 || index >= ranges.size())
        return false;
    ranges.removeAt(index);
    return true;
}

void VideoSegments::setRange(int index, double startMs, double endMs, double durationMs)
{
    if (index < 0 || index >= ranges.size())
        return;
    const double lo = index == 0 ? 0.0 : ranges[index - 1].second;
    const double hi = index + 1 < ranges.size() ? ranges[index + 1].first : durationMs;
    // When the neighbours leave no room (lo > hi), lo wins.
    const auto clampBound = [lo, hi](double value) { return std::max(lo, std::min(value, hi)); };
    double start = clampBound(roundHalfAway(startMs));
    double end = clampBound(roundHalfAway(endMs));
    if (end - start < kMinRangeMs) {
        const auto [oldStart, oldEnd] = ranges[index];
        if (std::abs(start - oldStart) > std::abs(end - oldEnd))
            start = end - kMinRangeMs;
        else
            end = start + kMinRangeMs;
        if (start < lo)
            start = lo;
        if (end > hi)
            end = hi;
    }
    ranges[index] = { start, end };
}

TimeRanges normalizedRanges(const TimeRanges& ranges, double durationMs)
{
    const bool bounded = std::isfinite(durationMs);
    TimeRanges sorted;
    sorted.reserve(ranges.size());
    for (auto [start, end] : ranges) {
        if (!std::isfinite(start) || !std::isfinite(end))
            continue;
        start = std::max(start, 0.0);
        if (bounded)
            end = std::min(end, durationMs);
        if (end > start)
            sorted.append({ start, end });
    }
    std::sort(sorted.begin(), sorted.end());
    TimeRanges merged;
    merged.reserve(sorted.size());
    for (const auto& range : sorted) {
        if (!merged.isEmpty() && range.first <= merged.last().second)
            merged.last().second = std::max(merged.last().second, range.second);
        else
            merged.append(range);
    }
    return merged;
}

} // namespace kivrel::video
