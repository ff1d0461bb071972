#pragma once

// The screen recording the video editor's demo scenes open: eight seconds of
// the painted "Acme" page whose statistics cards light up one after the
// other, written as a real MP4, with the pointer path, clicks and keys a
// recorder would have captured with it.

#include "record/InputStore.h"

#include <QPointF>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kivrel::render {

inline constexpr QSize kDemoRecordingSize(960, 600);
inline constexpr int kDemoRecordingFrames = 240;
inline constexpr double kDemoRecordingFps = 30;

struct DemoRecording {
    // A fresh folder in the system's temporary location, made by
    // recordDemoVideo; it and the video in it go with the value.
    std::unique_ptr<QTemporaryDir> dir;
    // "<dir>/demo.mp4" once the folder is made.
    QString videoPath;
    record::InputStore input;
    // The video is complete and the input filled.
    bool ready = false;
};

// Makes the folder, writes the video and fills the input. A temporary
// location that does not exist or takes no folder, a writer that cannot open
// and a file that cannot be finished leave `ready` false; all but the last
// print "video writer: <reason>".
void recordDemoVideo(DemoRecording& recording);

// The statistics card frame `index` highlights: -1 before 2 s, then 0, 1 and
// 2 from 2.0, 4.4 and 6.2 s.
int demoRecordingCard(int index);
// A point of the application's 1100 x 680 page in the video's pixels.
QPointF demoRecordingPoint(double pageX, double pageY);

} // namespace kivrel::render
