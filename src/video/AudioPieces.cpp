#include "video/AudioPieces.h"

#include "video/VideoEffects.h"

#include <algorithm>
#include <cmath>

namespace kivrel::video {

namespace {

// Cut points closer than this to each other or to a range's ends are one.
constexpr double kSliverMs = 0.5;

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
    QList<AudioPiece> pieces;
    QList<double> cuts;
    for (const auto& [s, e] : kept) {
        if (!(s < e))
            continue;
        cuts.clear();
        cuts.append(s);
        cuts.append(e);
        const auto addCut = [&](double at) {
            if (s + kSliverMs < at && at < e - kSliverMs)
                cuts.append(at);
        };
        for (const AudioLane* lane : { &systemLane, &micLane }) {
            for (const auto& block : lane->segments) {
                addCut(block.start);
                addCut(block.end);
            }
        }
        std::sort(cuts.begin(), cuts.end());
        const qsizetype rangeBegin = pieces.size();
        for (qsizetype i = 1; i < cuts.size(); ++i) {
            const double a = cuts[i - 1];
            const double b = cuts[i];
            if (b - a < kSliverMs)
                continue;
            const double mid = (a + b) / 2;
            QList<int> tracks;
            if (layout.systemTrack >= 0 && systemLane.isOnAt(mid))
                tracks.append(layout.systemTrack);
            if (layout.micTrack >= 0 && micLane.isOnAt(mid))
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
