#pragma once

// The engine of a scrolling capture: locates every further frame on the
// reduced canvas, decides which of its rows are new, follows the view back up
// by trimming the canvas bottom, and composes the tall image from the stored
// full-resolution segments.

#include "capture/scroll/ScrollAligner.h"
#include "capture/scroll/ScrollFrame.h"
#include "capture/scroll/ScrollSearch.h"

#include <cstddef>
#include <vector>

namespace scroll {

// A run of rows of one frame to stitch: new rows, or rows drawn anew.
struct Segment {
    int srcRow = 0; // first row within the selection
    int rows = 0;
    int canvasY = 0; // canvas row of the first row
    double shift = 0.0;
};

struct FrameResult {
    int status = -1; // -1 not placed, 0 placed without new rows, 1 rows added
    int top = 0;
    int rows = 0;
    int delta = 0;
    double subRow = 0.0;
    double mae = -1.0;
    double margin = 0.0;
    double quality = 0.0;
    int votes = 0;
    int stripCount = 0;
    int stripsAgree = 0;
    int stripsFlat = 0;
    int stripsDisagree = 0;
    int stripsUnreliable = 0;
    int rowsAdded = 0;
    // Rows stitched before that this frame showed drawn anew at rest: their
    // segments follow the new rows' and take their place.
    int rowsRefreshed = 0;
    int trimmedRows = 0;
    bool searched = false; // the aligner's offset was not confirmed: the whole range was searched
    // Not placed: offsets clearly apart matched alike, and none of them was
    // where the scrolling led.
    bool ambiguous = false;
    int fixedTop = 0; // rows at the selection's top and bottom that did not move
    int fixedBottom = 0;
    std::vector<Segment> segments;
};

// The runs of a located frame's rows that are new to the canvas: rows of
// strips that agree (or are flat) and fall on unwritten canvas rows. More than
// 64 runs keep the 64 longest, in canvas order.
std::vector<Segment> CollectSegments(const LocateResult& location, const Canvas& canvas);
// The runs of frame rows [row0, row1) placed at `delta` that fall on
// unwritten canvas rows, in frame order.
std::vector<Segment> NewRows(
    const FrameView& frame, const Canvas& canvas, int delta, int row0, int row1, double shift);

// The runs of frame rows [row0, row1) placed at `delta` that fall on written
// canvas rows and differ from them: the page drew them anew. Runs a few rows
// apart are joined.
std::vector<Segment> ChangedRows(
    const FrameView& frame, const Canvas& canvas, int delta, int row0, int row1, double shift);

// Copies `rows` rows of w pixels, rows `stride` bytes apart, to out as B, G,
// R, A pixels packed w * 4 bytes a row.
void CopyRowsAsBgra(
    const unsigned char* src, std::size_t stride, int w, int rows, PixelOrder order, unsigned char* out);

class Stitcher {
public:
    void Reset();
    // Starts from the first frame (RGBA8888, rows imageWidth * 4 bytes apart);
    // returns the canvas rows, 0 on bad input.
    int Init(const unsigned char* rgba, int imageWidth, int imageHeight, int x, int y, int w, int h);
    FrameResult AddFrame(const unsigned char* rgba);
    // The same two steps for a caller that reduces the selection into `frame`
    // itself (any byte order, see ReducePixels): InitReduced starts from the
    // reduced first frame of a w x h selection, AddReducedFrame places the
    // reduced further frame.
    int InitReduced(int w, int h);
    FrameResult AddReducedFrame();
    // Copies selection rows [srcRow, srcRow + rows) of a frame to out as
    // B, G, R, A pixels, rows packed selW * 4 bytes apart.
    void ReadSegment(const unsigned char* rgba, int srcRow, int rows, unsigned char* out) const;
    // Builds the tall image: out holds canvasRows rows of width * 4 bytes and
    // is expected zero-filled. Rows of segment i lie strides[i] bytes apart
    // (width * 4 without strides). Returns the rows written by segments;
    // *filled receives the rows filled by repeating the row above.
    static int Compose(const unsigned char* const* segments, const int* canvasYs, const int* rowCounts,
        const double* shifts, int count, int top, int canvasRows, int width, unsigned char* out,
        bool useShifts, int* filled, const std::size_t* strides = nullptr);

    Canvas canvas;
    Aligner aligner;
    FrameView frame;
    int imageWidth = 0;
    int imageHeight = 0;
    int selX = 0;
    int selY = 0;
    int selW = 0;
    int selH = 0;
    int lastDelta = 0;
    int missCount = 0;
    bool bottomPending = false;
    int pendingBottom = 0;
    bool trimming = false;
    int rowsAddedLast = 0;
    int totalRows = 0;
    long long refreshedRows = 0; // rows taken again, see rowsRefreshed
    // Rows of the selection that stayed put between the last two frames while
    // the page scrolled: left out of matching at once. Such a band may be page
    // rows that merely repeat (grid padding, glyph stems under a one-row
    // step), so its rows are still handed out, as held rows, until the band
    // has stayed put over two frame pairs and a scroll longer than itself;
    // from then on (a confirmed bar) they are left out of the image below the
    // first frame. Held rows are not marked written, so the next frame's own
    // rows take their place.
    int fixedTop = 0;
    int fixedBottom = 0;
    struct BandTrack {
        int pairs = 0; // consecutive placed frame pairs the band stayed put in
        int movedRows = 0; // rows the page scrolled under it meanwhile
        bool confirmed = false;
    };
    BandTrack topBand;
    BandTrack bottomBand;
    int firstRows = 0; // canvas rows of the first frame that the bottom trim keeps
    FrameView previous; // the frame before the latest, for finding fixed rows
    bool previousPlaced = false; // it lies on the canvas at lastDelta
    ShiftSearch search;

private:
    int startCanvas();
    int trimBottom(int delta);
    void updateFixedRows();
    void trackBands(int scrolledRows);
    // The offset of the latest frame, or found = false.
    struct Placement {
        bool found = false;
        bool searched = false;
        int delta = 0;
        double error = -1.0;
        double subRow = 0.0;
        bool ambiguous = false;
    };
    // `stepKnown`: the scrolling has taken a step, and `predicted` is where
    // it leads.
    Placement place(const LocateResult& location, int predicted, bool stepKnown);
};

} // namespace scroll
