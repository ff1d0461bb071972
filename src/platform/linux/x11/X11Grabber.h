#pragma once

#include "platform/linux/x11/ParkedThreads.h"
#include "platform/linux/x11/X11Connection.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

namespace kivrel::platform::x11 {

// Copies rows [firstRow, endRow) of 32-bit BGRX pixels (as the X server
// sends a depth 24 or 32 Z-pixmap, `srcStride` bytes a row) into an ARGB32
// image of the same width, making every pixel opaque.
void copyOpaqueRows(QImage& image, const uchar* src, int srcStride, int firstRow, int endRow);

// Reads the screen's pixels on a connection of its own, so it may run on any
// one thread at a time. Uses MIT-SHM when the server offers it (one shared
// segment per rectangle, kept for the next grab) and plain GetImage
// otherwise.
class Grabber {
public:
    Grabber();
    ~Grabber();
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    bool isValid() const { return m_conn.isValid() && m_formatOk; }
    bool usesShm() const { return m_shm; }

    // The active monitors; the whole root window when RandR has none.
    QList<Monitor> monitors(QString* error);

    // Grabs every rectangle (all requested before the first answer is read)
    // into ARGB32 premultiplied images at full pixel size. A rectangle that
    // failed gives a null image and its reason in `errors` at its index.
    // A picture's memory is kept for a later grab once it is released.
    QList<QImage> grab(const QList<QRect>& rects, bool withCursor, QStringList* errors);

    // Grabs one rectangle into this grabber's shared segment without a copy
    // and returns its pixels: rect.width() * 4 bytes a row, 32-bit BGRX (the
    // fourth byte undefined), valid until the next grab on this grabber,
    // with at least kSharedSlackBytes readable after the last row (vector
    // code converting whole steps of pixels may read that far).
    // Null without MIT-SHM or when the grab failed.
    const uchar* grabShared(const QRect& rect, bool withCursor);
    static constexpr size_t kSharedSlackBytes = 64;

    // Readies everything a first grab of `rects` would set up: the shared
    // segments with their pages, the server's mappings of them (one plain
    // grab into each) and the memory of the pictures; last, one whole grab
    // whose pictures are dropped, so that a later grab() costs what every
    // grab after it does. Between its steps it asks `interrupted` (called
    // from several threads at once) and, once that is true, stops where it
    // is: a grab waiting for this grabber takes what is ready and makes the
    // rest.
    void warmUp(const QList<QRect>& rects, const std::function<bool()>& interrupted = {});
    // Something of the above is still to be done for `rects`.
    bool needsWarmUp(const QList<QRect>& rects) const;

private:
    struct Segment {
        quint32 seg = 0;
        int shmId = -1;
        void* addr = nullptr;
        size_t size = 0;
        // This side has read every page since the segment was made.
        bool pagesRead = false;
        // The server has written every page once since it attached it.
        bool serverMapped = false;
        // A grab went by plain GetImage while the server had not.
        bool grabbedPlain = false;
    };

    bool ensureSegment(Segment& segment, size_t size);
    void releaseSegment(Segment& segment);
    void drawCursor(QList<QImage>& images, const QList<QRect>& rects);

    OwnConnection m_conn;
    bool m_shm = false;
    bool m_formatOk = false;
    bool m_xfixes = false;
    std::vector<Segment> m_segments;
    // The threads that convert a grab's bands, made by the first grab that
    // needs them and kept parked between grabs. Ended with the grabber.
    ParkedThreads m_converters { "kivrel-convert" };
};

} // namespace kivrel::platform::x11
