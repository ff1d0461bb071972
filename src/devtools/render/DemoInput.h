#pragma once

// The recorded pointer that goes with a demo recording: moves along a
// smooth curve and a few left clicks, as the recorder would have written
// them.

#include "record/InputStore.h"

#include <QList>
#include <QPointF>
#include <QSize>
#include <QSizeF>

namespace kivrel::render {

struct DemoPointerPath {
    QSize region; // the recording's size; input maps onto it one to one
    int moves = 0; // move i at 100 i ms
    QPointF origin; // move i at origin + span * (0.5 - 0.5 cos(xRate i), 0.5 - 0.5 sin(yRate i))
    QSizeF span;
    double xRate = 0;
    double yRate = 0;
    QList<double> clickTimesMs; // a press at t, its release clickHoldMs later
    double clickXPerMs = 0; // the click's x is t * clickXPerMs + clickX
    double clickX = 0;
    double clickY = 0;
    double clickHoldMs = 0;
};

// The paths of the two demo recordings (DemoVideo.h): the editor preview's
// 80 moves and clicks at 1.5, 3.2 and 5.2 s over 960 x 600, and the video
// suite's 60 moves and clicks at 1, 2.5 and 4.2 s over 640 x 400.
DemoPointerPath editorDemoPointerPath();
DemoPointerPath suiteDemoPointerPath();

// The moves and clicks in time order (a click at a move's time keeps both).
record::InputStore demoPointerInput(const DemoPointerPath& path);

} // namespace kivrel::render
