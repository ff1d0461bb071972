#pragma once

// Kivrel's own writer of animated GIF files (GIF89a). It knows nothing of Qt:
// it takes raw pixel buffers, writes through the C standard I/O functions and
// reports failures as texts that start with "GifEncoder: ".
//
// Pixel formats (an int):
//   1      2 bytes: 16-bit little-endian RGB565, never transparent
//   2      4 bytes: red, green, blue, alpha; transparent when alpha < 16
//   3      4 bytes: blue, green, red, alpha; transparent when alpha < 16
//   4      3 bytes: red, green, blue, never transparent
//   9      4 bytes: 32-bit little-endian word, red bits 0-9, green 10-19,
//          blue 20-29, alpha 30-31; transparent when the alpha bits are 0
//   other  as 2
// Rows follow each other without padding.
//
// Two ways to write a file:
//  - GifStreamBegin / GifStreamAddFrame / GifStreamEnd (or Encode): every
//    frame is a whole image with its own palette and the stream's one delay.
//  - GifDiffStreamBegin / GifDiffStreamAddFrame / GifDiffStreamEnd: for
//    opaque frames such as video. Each image covers only the rectangle that
//    changed since the frame before, unchanged pixels are transparent (the
//    shown pixel stays), the palette is made from the changed pixels only,
//    frames that change nothing lengthen the frame before, and the frames
//    are quantised on several threads while one writer keeps their order.
//    Far smaller files for screen recordings.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace GifEncoder {

// Largest frame (width x height) either stream accepts.
inline constexpr std::int64_t kMaxFramePixels = std::int64_t(1) << 28;

struct GifStream {
    std::FILE* file = nullptr; // owned
    int width = 0;
    int height = 0;
    int delay = 1; // hundredths of a second, 1..65535
    bool writeFailed = false; // an earlier write to `file` failed
};

struct FrameInput {
    const unsigned char* pixels = nullptr; // not owned
    int width = 0;
    int height = 0;
    int format = 2;
    int byteLength = 0; // bytes behind `pixels`
};

int BytesPerPixelFor(int format);

// Creates the file at `path` (bytes, UTF-8 from the callers) and writes the
// header; null with *error on failure. `delay` is clamped to 1..65535.
GifStream* GifStreamBegin(int width, int height, int delay, const std::string& path, std::string* error);
// Appends one frame of the stream's size; 0 on success, -1 on failure (the
// stream stays usable unless the file could not be written).
int GifStreamAddFrame(
    GifStream* stream, const unsigned char* pixels, int format, int width, int height, std::string* error);
// Writes the trailer, closes the file and deletes the stream. 0 on success
// (also for a null stream); -1 when any write to the file failed, the file
// then being incomplete (the caller removes it).
int GifStreamEnd(GifStream* stream, std::string* error);
// Writes a whole file; 0 on success, -1 on failure. Bad frames are refused
// before the file is created; a file that could not be written is removed.
int Encode(const std::vector<FrameInput>& frames, int delay, const std::string& path, std::string* error);

struct GifDiffStream;

// Largest channel difference from the colour last written at which a pixel
// of a lossy source (decoded video) still counts as unchanged where the
// picture has detail (text, edges); in flat areas (gradients, backgrounds),
// where a level or two shows, at most 1. A lossy stream also codes again,
// once the pixel has stayed for a while, what an earlier frame's crowded
// palette shows too far off. On the desktop recordings of bench_video_gif
// this gives files smaller than ffmpeg's palettegen/paletteuse at a higher
// SSIM; 1 everywhere without those second codings left the gradients
// behind dragged windows coarse (SSIM 0.9958 against ffmpeg's 0.9971).
inline constexpr int kLossyTolerance = 3;

// `threads` quantise frames in parallel (0: one per processor). A pixel
// whose red, green and blue each differ by at most `tolerance` from the
// colour last written for it counts as unchanged: 0 for exact sources,
// kLossyTolerance for decoded video, whose noise hardly repeats a pixel.
// Any tolerance above 0 makes the stream a lossy one as described above.
GifDiffStream* GifDiffStreamBegin(
    int width, int height, const std::string& path, int threads, std::string* error, int tolerance = 0);
// Appends one opaque frame (alpha is ignored) shown for `delay` hundredths
// of a second (clamped to 1..65535). The pixels are copied before it returns.
// `exact` makes a lossy stream take this frame's pixels as changed unless
// they equal the colour last written, with no second codings: for frames
// of a zoomed video, whose picture moves by fractions of a pixel or is
// enlarged and smooth, so that a level's change is part of an edge; within
// the tolerance, text scrolled or zoomed left ghosts of itself (an edit
// with two zooms in bench_video_gif: SSIM 0.99681 against ffmpeg's 0.99740
// on the same frames, 0.99742 coded so, the file 1 % smaller).
int GifDiffStreamAddFrame(GifDiffStream* stream, const unsigned char* pixels, int format, int width,
    int height, int delay, std::string* error, bool exact = false);
// Waits for the frames in work, writes them and the trailer, closes the file
// and deletes the stream; 0 on success, -1 when a frame or a write failed.
int GifDiffStreamEnd(GifDiffStream* stream, std::string* error);

} // namespace GifEncoder
