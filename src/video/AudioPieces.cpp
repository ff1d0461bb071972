#include "video/AudioPieces.h"

#include "video/VideoEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <vector>

namespace kivrel::video {

namespace {

// Cut points closer than this to each other or to a range's ends are one.
constexpr double kSliverMs = 0.5;

// AudioLane::isOnAt for many times at once. Between two neighbouring block
// bounds the answer cannot change, so it is worked out once per stretch
// (the first block in list order that covers it decides) and looked up by
// bisection; a time exactly on a bound asks the lane itself.
class LaneLookup {
public:
    explicit LaneLookup(const AudioLane& lane)
        : m_lane(lane)
    {
        if (!lane.on)
            return;
        const qsizetype n = lane.segments.size();
        std::vector<qsizetype> byStart;
        byStart.reserve(size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            const AudioLaneSegment& block = lane.segments[i];
            if (block.start <= block.end) { // also leaves out NaN
                m_bounds.push_back(block.start);
                m_bounds.push_back(block.end);
                byStart.push_back(i);
            }
        }
        std::sort(m_bounds.begin(), m_bounds.end());
        m_bounds.erase(std::unique(m_bounds.begin(), m_bounds.end()), m_bounds.end());
        std::stable_sort(byStart.begin(), byStart.end(),
            [&lane](qsizetype a, qsizetype b) { return lane.segments[a].start < lane.segments[b].start; });
        // Sweep the stretches left to right with the covering blocks in a
        // heap by list index; a block whose end is passed leaves for good.
        std::priority_queue<qsizetype, std::vector<qsizetype>, std::greater<>> covering;
        size_t next = 0;
        m_onAfter.resize(m_bounds.size(), true);
        for (size_t k = 0; k + 1 < m_bounds.size(); ++k) {
            while (next < byStart.size() && lane.segments[byStart[next]].start <= m_bounds[k])
                covering.push(byStart[next++]);
            while (!covering.empty() && lane.segments[covering.top()].end <= m_bounds[k])
                covering.pop();
            m_onAfter[k] = covering.empty() || lane.segments[covering.top()].on;
        }
    }

    bool isOnAt(double timeMs) const
    {
        if (!m_lane.on)
            return false;
        // No block holds a time outside all bounds.
        if (m_bounds.empty() || timeMs < m_bounds.front() || timeMs > m_bounds.back())
            return true;
        const auto after = std::upper_bound(m_bounds.begin(), m_bounds.end(), timeMs);
        if (after == m_bounds.end() || *(after - 1) == timeMs)
            return m_lane.isOnAt(timeMs);
        return m_onAfter[size_t(after - m_bounds.begin()) - 1];
    }

private:
    const AudioLane& m_lane;
    std::vector<double> m_bounds; // distinct block bounds, ascending
    std::vector<bool> m_onAfter; // the answer between bound k and k + 1
};

} // namespace

AudioTrackLayout audioTrackLayout(int trackCount, const QString& audioTag)
{
    if (trackCount >= 2)
        return { 0, 1 };
    if (trackCount == 1)
        return audioTag == QLatin1String("mic") ? AudioTrackLayout { -1, 0 } : AudioTrackLayout { 0, -1 };
    return {};
}

QList<int> selectAudioTracks(const AudioTrackLayout& layout, bool system, bool mic, bool* none)
{
    QList<int> tracks;
    if (system && layout.systemTrack >= 0)
        tracks.append(layout.systemTrack);
    if (mic && layout.micTrack >= 0)
        tracks.append(layout.micTrack);
    if (none)
        *none = tracks.isEmpty();
    return tracks;
}

QList<AudioPiece> audioPieces(const TimeRanges& kept, const AudioLane& systemLane, const AudioLane& micLane,
    const AudioTrackLayout& layout)
{
    const LaneLookup system(systemLane);
    const LaneLookup mic(micLane);
    // Every block bound of both lanes, ascending: the cut points inside a
    // range are a slice of it.
    std::vector<double> bounds;
    for (const AudioLane* lane : { &systemLane, &micLane }) {
        for (const auto& block : lane->segments) {
            bounds.push_back(block.start);
            bounds.push_back(block.end);
        }
    }
    bounds.erase(
        std::remove_if(bounds.begin(), bounds.end(), [](double v) { return std::isnan(v); }), bounds.end());
    std::sort(bounds.begin(), bounds.end());

    QList<AudioPiece> pieces;
    std::vector<double> cuts;
    for (const auto& [s, e] : kept) {
        if (!(s < e))
            continue;
        cuts.clear();
        cuts.push_back(s);
        const auto first = std::upper_bound(bounds.begin(), bounds.end(), s + kSliverMs);
        const auto last = std::lower_bound(first, bounds.end(), e - kSliverMs);
        cuts.insert(cuts.end(), first, last);
        cuts.push_back(e);
        const qsizetype rangeBegin = pieces.size();
        for (size_t i = 1; i < cuts.size(); ++i) {
            const double a = cuts[i - 1];
            const double b = cuts[i];
            if (b - a < kSliverMs)
                continue;
            const double mid = (a + b) / 2;
            QList<int> tracks;
            if (layout.systemTrack >= 0 && system.isOnAt(mid))
                tracks.append(layout.systemTrack);
            if (layout.micTrack >= 0 && mic.isOnAt(mid))
                tracks.append(layout.micTrack);
            if (pieces.size() > rangeBegin && pieces.last().tracks == tracks
                && std::abs(pieces.last().endMs - a) < kSliverMs) {
                pieces.last().endMs = b;
                continue;
            }
            pieces.append({ a, b, tracks });
        }
    }
    return pieces;
}

} // namespace kivrel::video
