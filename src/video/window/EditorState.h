#pragma once
// What the video editor writes and reads besides the widgets: the state
// file of one recording (the effects plus the duration they were made for)
// and the effect defaults carried to the next recording.
#include "video/VideoEffects.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kivrel::video {

// Blocks of a track (camera or an audio lane) made to cover 0 to
// durationMs without gaps or overlaps: sorted by start, clamped, each
// starting where the previous one ends, blocks under 1 ms dropped and the
// last one reaching the end. Each block keeps its own settings.
QList<CameraSegment> normalizedBlocks(QList<CameraSegment> blocks, double durationMs);
QList<AudioLaneSegment> normalizedBlocks(QList<AudioLaneSegment> blocks, double durationMs);

// The state file's bytes: the effects with `kept` as their kept ranges,
// plus "durationMs" and, when not empty, "bgPhotoPath" (the file the
// background photo was chosen from); compact JSON.
QByteArray stateFileBytes(
    const VideoEffects& effects, const TimeRanges& kept, double durationMs, const QString& photoPath = {});

// A state file read back for a recording of `durationMs`.
struct StateFile {
    bool ok = false; // a JSON object written for this duration
    VideoEffects effects; // blocks normalised to the duration
    TimeRanges kept; // sorted, clamped, merged; empty when none is usable
    QString photoPath; // where the background photo was chosen from; may be empty
};
// `maxDurationSlackMs`: how far the written duration may be off.
StateFile readStateFile(const QByteArray& bytes, double durationMs, double maxDurationSlackMs);

// The defaults for the next recording: `effects` without anything that
// belongs to one recording (zoom segments, trim, kept ranges, camera
// blocks, audio blocks and switches).
VideoEffects recordingIndependent(VideoEffects effects);

} // namespace kivrel::video
