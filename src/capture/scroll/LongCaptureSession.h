#pragma once

// A scrolling capture in progress: the captures of one display taken while
// the user scrolls the content under a selection, stitched into one tall
// image. GUI thread only.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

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
    // The stitched image so far, or a null image when there is nothing to
    // compose (or, with errorString() set, when it could not be allocated).
    QImage compose() const;

    bool isActive() const;
    int frameCount() const;
    int filledRows() const;
    int canvasRows() const;
    int canvasTop() const;
    QSize selectionSize() const;
    double devicePixelRatio() const;
    const QList<FrameRecord>& frames() const;
    void reset();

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
    struct Private;
    std::unique_ptr<Private> d;
    std::int64_t byteBudget_ = kDefaultComposedByteBudget;
};

} // namespace kivrel
