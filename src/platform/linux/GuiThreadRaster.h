#pragma once

// Qt's raster engine splits a fill of more than about 96 spans, and QImage a
// large conversion or smooth scale, into pieces on Qt's shared thread pool
// and waits for them all. On the GUI thread that wait is its own: behind
// whatever other work the pool holds (a worker's picture, a history read),
// and, for the many small fills of a window's first paint (a rounded frame
// of 60 rows goes out in four pieces), behind every wake-up of a pool thread
// and of itself again on a busy machine, where each can wait milliseconds
// for a processor. A program carrying this (the kivrel executable, the GUI
// benchmarks) defines and exports QThreadPool::contains, which QtGui asks
// before it splits: asked by QtGui on the main thread (the GUI thread) it
// says yes, so that QtGui does the work there in one piece, the same pixels.
// Every other question goes to QtCore's own answer unchanged.
//
// Needs no Qt of its own (the executable loads none); a program without it
// splits as Qt does.
namespace kivrel::platform::raster {

// Whether QtGui has asked on the GUI thread so far (for the tests).
bool guiThreadAsked();

} // namespace kivrel::platform::raster
