#pragma once

// Animated GIF of a time range of a video file.

#include <QString>

#include <functional>

namespace kivrel {

struct GifExportOptions {
    QString sourcePath; // the video to read
    QString outputPath; // the GIF to write
    double startSec = 0; // below 0 counts as 0
    double endSec = -1; // below 0, or beyond the video, means its end
    int maxWidth = 800; // largest output width; below 320 counts as 320
    double fps = 0; // 0 or below: autoGifFps
    // Each image covers only what changed since the frame before (far
    // smaller files); false writes every frame whole.
    bool frameDifference = true;
};

// Frames per second for a GIF of that duration and frame size: at most 300
// frames and 500 MiB of RGBA pixels in all, within 6..15.
double autoGifFps(double durationSec, int width, int height);

// The frame delay in hundredths of a second for `fps`, at least 2 (viewers
// slow shorter delays down to 10); frames are sampled at 100 / delay per
// second so that the GIF plays as long as the range.
int gifDelayFor(double fps);

// Writes the GIF through outputPath + ".tmp", which replaces outputPath only
// when everything succeeded. `progress` (may be empty) gets the fraction done
// after every frame and cancels by returning false. False with the reason in
// *error ("empty range", "cancelled", "cannot write " + path, "encode failed",
// the reader's or the encoder's text).
bool exportGif(const GifExportOptions& options, const std::function<bool(double)>& progress, QString* error);

} // namespace kivrel
