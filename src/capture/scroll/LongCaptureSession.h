#pragma once

// A scrolling capture in progress: the captures of one display taken while
// the user scrolls the content under a selection, stitched into one tall
// image. GUI thread only.

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <cstddef>
#include <deque>
#include <cstdint>
#include <memory>

class QPainter;

namespace kivrel {

class LongCaptureSession {
public:
    // One further frame that reached the stitcher.
    struct FrameRecord {
        bool accepted = false; // placed on the canvas
        int rowsAdded = 0;
        int trimmedRows = 0;
        double mae = -1.0; // mean band error of the location, -1 when not located
        int canvasRows = 0;
        int delta = 0; // canvas row of the frame's top row (the last placed one's when not placed)
        bool searched = false; // placed or refused by a search of the whole range
        // Refused: offsets clearly apart matched alike, none where the
        // scrolling led (a frame that may lie past the stitched rows).
        bool ambiguous = false;
    };

    // The composed image is never taller than JPEG, the tallest-limited of
    // the output formats, can store.
    static constexpr int kMaxComposedHeight = 65535;
    // Bytes the composed image may take (32-bit pixels).
    static constexpr std::int64_t kDefaultComposedByteBudget = std::int64_t(512) * 1024 * 1024;

    LongCaptureSession();
    ~LongCaptureSession();
    LongCaptureSession(const LongCaptureSession&) = delete;
    LongCaptureSession& operator=(const LongCaptureSession&) = delete;

    // Starts a session on the frozen capture and the selection in logical
    // units; false when it cannot start (the session is then inactive).
    bool begin(const QImage& first, const QRectF& selection);
    // Offers one further capture; frames that do not qualify are ignored.
    void addFrame(const QImage& frame);
    // Offers the selected pixels alone, grabbed from the screen: an image of
    // selectionSize() that stands for the selection of a full capture.
    // Images of another size are ignored.
    void addRegionFrame(const QImage& pixels);
    // The stitched image so far, or a null image when there is nothing to
    // compose (or, with errorString() set, when it could not be allocated).
    QImage compose() const;

    bool isActive() const;
    int frameCount() const;
    int filledRows() const;
    int canvasRows() const;
    int canvasTop() const;
    QSize selectionSize() const;
    // The selection in the pixels of the first frame.
    QRect selectionRect() const;
    double devicePixelRatio() const;
    const QList<FrameRecord>& frames() const;
    void reset();

    // A small copy of the stitched image, brought up to date with only the
    // rows stitched since its last update: what a live view shows while the
    // capture runs, at a cost that does not grow with the stitched height.
    // It is kept in bands of rows, so that growing never copies or
    // reallocates what is drawn.
    class Preview {
    public:
        static constexpr int kBandRows = 256;

        bool isNull() const { return m_rows < 1; }
        QSize pixelSize() const { return QSize(m_width, m_rows); }
        // Its size in the stitched image's logical pixels.
        QSizeF logicalSize() const;
        // Draws it into `target` (no smoothing is asked for).
        void paint(QPainter& painter, const QRectF& target) const;
        // One image of it (for checks; the view paints the bands).
        QImage toImage() const;

    private:
        friend class LongCaptureSession;
        QImage* bandFor(int row);

        std::deque<QImage> m_bands;
        int m_firstBand = 0; // band index of m_bands.front(); bands above the start are negative
        int m_width = 0; // pixels; fixed by the first update
        double m_scale = 1.0; // preview pixels per stitched pixel
        double m_ratio = 1.0; // the stitched image's device pixel ratio
        int m_originRow = 0; // canvas row at preview row 0
        int m_top = 0; // preview rows shown: [m_top, m_top + m_rows)
        int m_rows = 0;
        std::size_t m_segmentsDrawn = 0;
        const void* m_session = nullptr; // the session state it was drawn from
    };
    // Draws what is new into `preview`, at most `maxWidth` pixels wide.
    void updatePreview(Preview& preview, int maxWidth) const;

    // The bound on the result: the session stops taking frames once the
    // stitched rows pass maxComposedRows() (or the stored rows take twice the
    // byte budget, which scrolling back and forth can cause), and compose()
    // returns at most maxComposedRows() rows, cut on the side the capture went.
    void setComposedByteBudget(std::int64_t bytes);
    int maxComposedRows() const;
    bool limitReached() const;
    // Set when the capture ended because memory ran out; frames are no longer
    // taken, and what was stitched before can still be composed.
    QString errorString() const;

private:
    void addSelected(const QImage& frame, const QRect& rect);

    struct Private;
    std::unique_ptr<Private> d;
    std::int64_t byteBudget_ = kDefaultComposedByteBudget;
};

} // namespace kivrel
