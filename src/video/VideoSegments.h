#pragma once

// The kept source ranges of an edited recording, in source milliseconds,
// and the mapping between source time and the edited timeline's display
// time (where removed stretches take no room).

#include <QList>

#include <utility>

namespace kivrel::video {

using TimeRanges = QList<std::pair<double, double>>;

struct VideoSegments {
    // Kept (start, end) pairs, ordered by start without overlap while only
    // the operations below change them.
    TimeRanges ranges;

    // Results of split().
    enum SplitResult : int {
        SplitDone = 0,
        SplitNothingLoaded = 1,
        SplitInGap = 2,
        SplitRangeTooShort = 3,
        SplitTooCloseToBound = 4,
    };

    static constexpr double kMinRangeMs = 50;
    static constexpr double kMinSplitRangeMs = 200;
    static constexpr double kMinSplitPieceMs = 100;

    void reset(double durationMs);
    // Keeps entries at least kMinRangeMs long, sorted by start.
    void set(const TimeRanges& list);

    double keptDuration() const;
    double srcToDisp(double srcMs) const;
    double dispToSrc(double dispMs) const;
    bool inGap(double srcMs) const;
    double nextStartAfter(double srcMs) const;
    int indexAt(double srcMs) const;

    int split(double srcMs);
    bool remove(int index);
    void setRange(int index, double startMs, double endMs, double durationMs);

    bool operator==(const VideoSegments& other) const = default;
};

// The ranges as playback and export play them: sorted by start, overlapping
// or touching ranges merged, clipped to [0, durationMs] (no upper clip when
// the duration is not a finite number), empty or non-finite ranges dropped.
// Ranges read from files made elsewhere may overlap; played as they are,
// the overlap would be shown twice.
TimeRanges normalizedRanges(const TimeRanges& ranges, double durationMs);

} // namespace kivrel::video
