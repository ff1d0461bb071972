#pragma once

// Reduced grey views of scrolling-capture frames and the reduced canvas they
// are stitched into. Plain buffers, no Qt: the stitcher never aligns
// full-resolution pixels.

#include <cstdint>
#include <vector>

// The hot integer loops of the stitcher are built twice, for AVX2 and for
// any x86-64, and the loader picks the one the processor runs. Integer sums
// and IEEE arithmetic give the same results in both.
// Clang builds (the fuzzers, a thread-sanitized build) take the one plain
// build: a thread-sanitized kivrel crashed in the clones' resolvers at start.
#if defined(__clang__)
#define KIVREL_SCROLL_CLONES
#else
#define KIVREL_SCROLL_CLONES __attribute__((target_clones("avx2", "default")))
#endif

namespace scroll {

// The selection of one frame, reduced to at most 480 grey columns, with a
// per-row texture measure and its prefix sums.
struct FrameView {
    int width = 0; // reduced columns
    int height = 0; // rows (the selection height)
    int step = 1; // source columns averaged into one reduced column
    std::vector<unsigned char> luma; // width x height, row-major
    std::vector<std::int32_t> rowTexture; // per row: sum of |row - row above|
    std::vector<std::int64_t> texturePrefix; // height + 1 prefix sums of rowTexture
};

// Reduces the selection (x, y, w, h) of an RGBA8888 image whose rows are
// imageWidth * 4 bytes apart. The caller guarantees the selection lies inside
// the image.
void ReduceFrame(const unsigned char* rgba, int imageWidth, int x, int y, int w, int h, FrameView* out);

// The byte order of 32-bit pixels: R, G, B, A (RGBA8888) or B, G, R, A
// (ARGB32 on a little-endian machine, as screen captures come).
enum class PixelOrder : unsigned char { Rgba, Bgra };
// The reduction loops: plain C++, or SSE4.1 / AVX2 where the processor has
// them. All give the same bytes.
enum class ReduceKernel : unsigned char { Scalar, Sse41, Avx2 };
bool ReduceKernelSupported(ReduceKernel kernel);
ReduceKernel BestReduceKernel();
// ReduceFrame for either byte order with a chosen loop (the best supported one
// when the chosen one is not); reads every selected pixel once and converts
// nothing. Returns the AND of all alpha bytes of the selection, so 255 tells
// that every pixel is opaque.
int ReducePixels(const unsigned char* pixels, int imageWidth, int x, int y, int w, int h, PixelOrder order,
    ReduceKernel kernel, FrameView* out);
void ComputeRowTexture(FrameView* view);
// Sum of |a[i] - b[i]| over n samples.
int SumAbsDiff(const unsigned char* a, const unsigned char* b, int n);
// out[k] = sum of row[k*pool .. min(k*pool + pool, width)), 0 past the row.
void PoolColumns(const unsigned char* row, int width, int count, int pool, int* out);

// Everything stitched so far as one reduced grey image addressed by canvas
// rows: row 0 is the first frame's top row; rows above it are negative.
// Ranges are half-open [y0, y1).
struct Canvas {
    int width = 0; // bytes per row
    int origin = 0; // canvas row held in buffer row 0
    int capacity = 0; // rows the buffer holds
    int top = 0; // canvas row of the first valid row
    int rows = 0; // valid rows
    std::vector<unsigned char> pixels; // capacity x width
    std::vector<unsigned char> written; // one flag per valid row (index y - top)
    mutable std::vector<std::int32_t> writtenPrefix; // rows + 1 counts of written rows
    mutable bool prefixDirty = true;

    void Reset();
    void InitFrom(const unsigned char* data, int width, int rows);
    void EnsureCapacityAbove(int need);
    void EnsureCapacityBelow(int need);
    bool EnsureRange(int y0, int y1);
    bool IsWritten(int y) const
    {
        return y >= top && y < top + rows && written[static_cast<std::size_t>(y - top)] != 0;
    }
    bool RangeWritten(int y0, int y1) const;
    void RebuildWrittenPrefix() const;
    void WriteRows(const unsigned char* src, int r0, int r1, int y);
    void MarkWritten(int y0, int y1, bool value);
    void TrimBottom(int y);
    void TrimTop(int y); // drops the rows above y

    // Samples of canvas row y; the row must lie inside the buffer.
    const unsigned char* Row(int y) const
    {
        return pixels.data() + static_cast<std::size_t>(y - origin) * static_cast<std::size_t>(width);
    }
};

} // namespace scroll
