#pragma once

#include "platform/linux/media/FfmpegCommon.h"

#include <QSize>
#include <QString>

#include <vector>

namespace kivrel::platform {

// The MP4 file of a live recording: H.264 video from YUV 4:2:0 frames and
// any number of AAC tracks from interleaved 48 kHz stereo float samples.
//
// The file is written as a fragmented MP4 to a temporary name beside the
// output and flushed after every packet, so a process that dies mid-way
// leaves a file that plays up to its last complete fragment (about a second
// back, plus what the encoder still held). finish() renames it over the output path; a
// failed or abandoned recording never touches a file already there.
class RecordingMp4Writer {
public:
    RecordingMp4Writer() = default;
    ~RecordingMp4Writer(); // discards an unfinished file
    RecordingMp4Writer(const RecordingMp4Writer&) = delete;
    RecordingMp4Writer& operator=(const RecordingMp4Writer&) = delete;

    // Creates the temporary file and the video encoder.
    bool open(const QString& path, const QSize& size, int fps, qint64 bitRate, QString* error);
    // Adds an AAC track before begin(), named `name` in the file (players
    // list the tracks by it); its index, or -1.
    int addAudioTrack(qint64 bitRate, const QString& name, QString* error);
    // Writes the header; frames and samples may follow.
    bool begin(QString* error);
    bool isBegun() const { return m_begun; }

    // `frame` is YUV420P of the opened size; `ptsMs` counts from the file's
    // start and must increase. A `repeat` shows the picture of the frame
    // before again (the screen did not change). Key frames come at least
    // every 2 * fps frames that are no repeats, and at least every
    // kMaxStillKeySeconds whatever the frames: the frames of a screen at
    // rest are not frames anew, as a capture that delivers only changed
    // pictures would never see them, and a key frame every two seconds of a
    // still page of text would cost more than all the rest.
    bool writeVideo(AVFrame* frame, double ptsMs, QString* error, bool repeat = false);
    // Appends samples to a track; its time line is the count of samples.
    bool writeAudio(int track, const float* interleaved, int frames, QString* error);
    // Appends `frames` of silence.
    bool writeSilence(int track, qint64 frames, QString* error);
    qint64 audioFramesWritten(int track) const;
    int audioTracks() const { return static_cast<int>(m_audio.size()); }

    // Drains the encoders, writes the trailer and renames the file into
    // place. False with a reason when any of it fails (the temporary file
    // is then removed).
    bool finish(QString* error);
    // After a failed write: closes the file as it is and renames it into
    // place when what reached the disk still plays (its complete
    // fragments); otherwise removes it. False with a reason when nothing
    // playable was left.
    bool keepWritten(QString* error);
    // Closes and removes the temporary file.
    void discard();

    QString path() const { return m_path; }
    QString temporaryPath() const { return m_temporary; }

private:
    struct AudioTrack {
        ffmpeg::CodecPtr encoder;
        AVStream* stream = nullptr;
        std::vector<float> left, right; // not yet encoded
        qint64 encodedFrames = 0; // samples handed to the encoder
        qint64 writtenFrames = 0; // samples accepted
    };

    bool drain(AVCodecContext* encoder, AVStream* stream, QString* error);
    bool encodeAudio(AudioTrack& track, bool flush, QString* error);
    void close();

    QString m_path;
    QString m_temporary;
    ffmpeg::OutputPtr m_output;
    ffmpeg::CodecPtr m_video;
    AVStream* m_videoStream = nullptr;
    std::vector<AudioTrack> m_audio;
    ffmpeg::PacketPtr m_packet;
    ffmpeg::FramePtr m_audioFrame;
    bool m_begun = false;
    bool m_closed = false;
    qint64 m_lastVideoPts = -1;
    int m_keyInterval = 60; // frames that are no repeats
    int m_changedSinceKey = -1; // -1: no frame yet
};

// The ceiling of a screen recording's video bit rate: fps * w * h * 0.09
// bit/s within 2 and 40 Mbit/s.
qint64 recordingBitRate(int width, int height, int fps);

// The longest stretch between key frames of a recording, in seconds.
inline constexpr int kMaxStillKeySeconds = 10;
// How a live recording of `size` with the ceiling `bitRate` is encoded: a
// quality about that of a screen recorder's usual defaults, at a preset the
// machine keeps up with in real time.
ffmpeg::H264Quality recordingQuality(const QSize& size, qint64 bitRate);

} // namespace kivrel::platform
