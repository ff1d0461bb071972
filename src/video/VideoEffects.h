#pragma once

// The whole editing state of one recording and its JSON object, shared by
// the video editor (per-recording state file, "videoEffects" preference)
// and export.

#include "edit/BackgroundSettings.h"
#include "video/VideoSegments.h"

#include <QList>
#include <QString>

class QJsonObject;

namespace kivrel::video {

struct CursorEffects {
    bool show = true;
    double size = 16;
    QString preset = QStringLiteral("default");
    bool smooth = true;
    bool bounce = true;
    bool motionBlur = true;
    QString color; // empty keeps the preset's own colours
    double edgeBlur = 0.4;
    double bounceSpeedMs = 350;
    bool idleHide = true;
    bool trail = false;
    bool click = true;
    double rippleScale = 1.0;
    double rippleWidth = 1.5;
    QString rippleColor = QStringLiteral("#007DFF");
    double rippleOpacity = 0.7;

    bool operator==(const CursorEffects&) const = default;
};

struct KeyEffects {
    bool show = false;
    double size = 22;
    QString style = QStringLiteral("fill"); // "fill" or "stroke"
    QString color = QStringLiteral("#FFFFFF");
    double opacity = 0.9;
    double fx = 0.5; // anchor fractions of the caption box in the frame
    double fy = 1.0;

    bool operator==(const KeyEffects&) const = default;
};

// A source crop rectangle in video pixels for a time range; its zoom level
// is the video width divided by `width`.
struct ZoomSegment {
    double startMs = 0;
    double endMs = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const ZoomSegment&) const = default;
};

struct ZoomEffects {
    bool enabled = false;
    double level = 0.67; // fraction of the frame a zoom shows
    double focusMs = 1200; // length of one automatic or added segment
    double smoothness = 0.6; // zoom spring, 0 to 1
    QList<ZoomSegment> segments;

    bool operator==(const ZoomEffects&) const = default;
};

struct CameraEffects {
    bool show = false; // on VideoEffects::camera also the master switch
    bool mirror = true;
    double size = 0.4; // fraction of the frame's shorter side
    double fx = 1.0;
    double fy = 0.0;
    QString shape = QStringLiteral("circle"); // "circle", "rounded" or "rect"
    double radius = 0.22;
    double shadow = 0.08;

    bool operator==(const CameraEffects&) const = default;
};

struct CameraSegment {
    double startMs = 0;
    double endMs = 0;
    CameraEffects camera;

    bool operator==(const CameraSegment&) const = default;
};

struct AudioLaneSegment {
    double start = 0;
    double end = 0;
    bool on = true;

    bool operator==(const AudioLaneSegment&) const = default;
};

struct AudioLane {
    bool on = true;
    QList<AudioLaneSegment> segments;

    bool isOnAt(double timeMs) const;
    bool hasMutedSegment() const;

    bool operator==(const AudioLane&) const = default;
};

struct VideoEffects {
    double trimStartMs = 0; // used only while `segments` is empty
    double trimEndMs = -1; // negative: the end of the recording
    TimeRanges segments;
    edit::BackgroundSettings bg;
    CursorEffects cursor;
    KeyEffects keys;
    ZoomEffects zoom;
    CameraEffects camera;
    QList<CameraSegment> cameraSegments;
    AudioLane sysAudio;
    AudioLane micAudio;

    QJsonObject toJson() const;
    // Never fails: missing, mistyped and non-finite values read as their
    // defaults, malformed list elements are skipped one by one.
    static VideoEffects fromJson(const QJsonObject& obj);

    // The kept ranges as stored (or the trimmed span when none are).
    TimeRanges keptRanges(double durationMs) const;
    double keptDuration(double durationMs) const;
    // What playback and export play: keptRanges sorted, merged and clipped
    // to the recording (see normalizedRanges).
    TimeRanges playedRanges(double durationMs) const;

    CameraEffects cameraAt(double timeMs) const;
    bool cameraEverShown() const;

    bool operator==(const VideoEffects&) const = default;
};

} // namespace kivrel::video
