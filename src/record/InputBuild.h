#pragma once

// Turns what the platform delivers at the end of a recording (the input
// monitor's events, the screen recorder's result, the recorded display) into
// the input store of that recording.

#include "record/InputStore.h"

#include <QList>
#include <QRect>

namespace kivrel::platform {
struct InputEventRecord;
struct RecordResult;
struct DisplayInfo;
} // namespace kivrel::platform

namespace kivrel::record {

struct InputBuildOptions {
    QRect region; // the recorded region, global logical coordinates
    bool clickEffect = false; // keep pointer moves, presses and releases
    bool keyCaptions = false; // keep key downs and ups
};

// Times relative to the first video frame with pauses cut out (events in a
// pause or before the first frame dropped), positions in pixels of the
// display, the region's offset and the captured audio in the header. The
// camera offset stays 0.
InputStore buildInputStore(const QList<platform::InputEventRecord>& records,
    const platform::RecordResult& result, const platform::DisplayInfo& display,
    const InputBuildOptions& options);

} // namespace kivrel::record
