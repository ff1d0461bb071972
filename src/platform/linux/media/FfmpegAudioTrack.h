#pragma once

#include "platform/linux/media/FfmpegCommon.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivrel::platform::ffmpeg {

// Streams one audio track of a file as 48 kHz interleaved 16-bit stereo,
// starting at a position; each reader has its own demuxer so that several
// tracks of one file can be read side by side.
class AudioTrackReader {
public:
    // `track` counts the file's audio streams from 0.
    bool open(const QString& path, int track, double fromSeconds, QString* error);
    // Fills `out` with up to `frames` stereo frames; returns how many (0 at
    // the end or on an error).
    int read(int16_t* out, int frames);
    // Number of audio streams in a file; -1 when it cannot be read.
    static int countTracks(const QString& path);

private:
    bool decodeMore();

    Deadline m_deadline;
    InputPtr m_input;
    AVStream* m_stream = nullptr;
    CodecPtr m_decoder;
    SwrPtr m_resampler;
    std::vector<int16_t> m_pending; // converted samples not yet read
    size_t m_pendingOffset = 0;
    int64_t m_skipFrames = 0; // samples before the start position still to drop
    double m_from = 0;
    bool m_firstFrame = true;
    bool m_drained = false;
    bool m_finished = false;
};

} // namespace kivrel::platform::ffmpeg
