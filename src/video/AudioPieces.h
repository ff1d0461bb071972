#pragma once

// Which audio track of a recorded video is the system sound and which the
// microphone, which tracks to use for the two switches, and the kept ranges
// cut into pieces with the tracks audible in each.

#include "video/VideoSegments.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace kivrel::video {

struct AudioLane;

struct AudioTrackLayout {
    qint32 systemTrack = -1; // -1: absent
    qint32 micTrack = -1;

    bool operator==(const AudioTrackLayout&) const = default;
};

struct AudioPiece {
    double startMs = 0;
    double endMs = 0;
    QList<int> tracks; // system first, then microphone; empty is silence

    bool operator==(const AudioPiece&) const = default;
};

// `audioTag` is the recording's "both", "sys", "mic" or empty.
AudioTrackLayout audioTrackLayout(int trackCount, const QString& audioTag);
QList<int> selectAudioTracks(const AudioTrackLayout& layout, bool system, bool mic, bool* none);
QList<AudioPiece> audioPieces(const TimeRanges& kept, const AudioLane& systemLane, const AudioLane& micLane,
    const AudioTrackLayout& layout);

} // namespace kivrel::video
