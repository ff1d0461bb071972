#include "capture/scroll/LongCaptureSession.h"

#include "capture/scroll/ScrollStitcher.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <vector>

namespace kivrel {

namespace {

// One run of new rows at full resolution, pixels as B, G, R, A bytes. The
// buffer is written whole right after it is made, so it is not cleared first.
struct StoredSegment {
    std::unique_ptr<std::uint32_t[]> pixels;
    int canvasY = 0;
    int rows = 0;
    double shift = 0.0;
};

// The selected pixels of an image as a tightly packed RGBA8888 image of their
// own. Only the selection is converted, never the whole display.
QImage selectionAsRgba(const QImage& image, const QRect& rect)
{
    if (image.depth() < 8 || image.format() == QImage::Format_Indexed8)
        return image.copy(rect).convertToFormat(QImage::Format_RGBA8888);
    const qsizetype offset
        = qsizetype(rect.y()) * image.bytesPerLine() + qsizetype(rect.x()) * (image.depth() / 8);
    const QImage view(
        image.constBits() + offset, rect.width(), rect.height(), image.bytesPerLine(), image.format());
    if (view.format() == QImage::Format_RGBA8888)
        return view.copy();
    return view.convertToFormat(QImage::Format_RGBA8888);
}

// The byte order of images whose selection can be read as it is: 32-bit
// pixels whose bytes are R, G, B, A or B, G, R, A.
std::optional<scroll::PixelOrder> directOrder(QImage::Format format)
{
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return std::nullopt;
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return scroll::PixelOrder::Bgra;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return scroll::PixelOrder::Rgba;
    default:
        return std::nullopt;
    }
}

// Where the selected pixels of one frame are read from when rows are stored.
struct FrameSource {
    const unsigned char* pixels = nullptr; // the first selected pixel
    std::size_t stride = 0;
    scroll::PixelOrder order = scroll::PixelOrder::Rgba;
    QImage converted; // the converted selection, when one was needed
};

enum class ReadStatus { Read, Unsuitable, OutOfMemory };

// Reduces the selection of a frame into view. An opaque selection of 32-bit
// pixels is read where it lies, in one pass and without a copy; anything else
// (other formats, translucent pixels, whose stored colours depend on the
// conversion) goes through an RGBA8888 copy of the selection alone. Both give
// the same samples and the same stored rows.
ReadStatus readSelection(const QImage& image, const QRect& rect, scroll::FrameView* view, FrameSource* source)
{
    const std::optional<scroll::PixelOrder> order = directOrder(image.format());
    const qsizetype stride = image.bytesPerLine();
    if (order && stride % 4 == 0) {
        const int opaque = scroll::ReducePixels(image.constBits(), static_cast<int>(stride / 4), rect.x(),
            rect.y(), rect.width(), rect.height(), *order, scroll::BestReduceKernel(), view);
        if (opaque == 255) {
            source->pixels = image.constBits() + qsizetype(rect.y()) * stride + qsizetype(rect.x()) * 4;
            source->stride = static_cast<std::size_t>(stride);
            source->order = *order;
            return ReadStatus::Read;
        }
    }
    source->converted = selectionAsRgba(image, rect);
    const QImage& rgba = source->converted;
    if (rgba.isNull()) // converting a valid image fails only for want of memory
        return ReadStatus::OutOfMemory;
    if (rgba.bytesPerLine() != 4 * rgba.width())
        return ReadStatus::Unsuitable;
    scroll::ReduceFrame(rgba.constBits(), rgba.width(), 0, 0, rgba.width(), rgba.height(), view);
    source->pixels = rgba.constBits();
    source->stride = static_cast<std::size_t>(rgba.bytesPerLine());
    source->order = scroll::PixelOrder::Rgba;
    return ReadStatus::Read;
}

QString outOfMemoryText()
{
    return QCoreApplication::translate("LongCaptureSession", "内存不足，长截图已停止。");
}

} // namespace

struct LongCaptureSession::Private {
    scroll::Stitcher stitcher;
    std::vector<StoredSegment> segments;
    QList<FrameRecord> frames;
    QSize frameSize { -1, -1 };
    QSize selectionSize { -1, -1 };
    double devicePixelRatio = 1.0;
    bool active = false;
    mutable int filledRows = 0;

    QRect selection; // in frame pixels
    std::int64_t storedBytes = 0;
    bool grewUpward = false; // the rows past the bound lie above the canvas
    bool limitReached = false;
    bool failed = false; // memory ran out; no more frames are taken
    mutable QString error;

    void storeSegment(const FrameSource& source, int srcRow, int rows, int canvasY, double shift);
};

void LongCaptureSession::Private::storeSegment(
    const FrameSource& source, int srcRow, int rows, int canvasY, double shift)
{
    const int width = selectionSize.width();
    if (rows < 1 || width < 1)
        return;
    StoredSegment segment;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    segment.pixels = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    scroll::CopyRowsAsBgra(source.pixels + static_cast<std::size_t>(srcRow) * source.stride, source.stride,
        width, rows, source.order, reinterpret_cast<unsigned char*>(segment.pixels.get()));
    segment.canvasY = canvasY;
    segment.rows = rows;
    segment.shift = shift;
    storedBytes += static_cast<std::int64_t>(count) * 4;
    segments.push_back(std::move(segment));
}

LongCaptureSession::LongCaptureSession()
    : d(std::make_unique<Private>())
{ }

LongCaptureSession::~LongCaptureSession() = default;

bool LongCaptureSession::begin(const QImage& first, const QRectF& selection)
{
    d = std::make_unique<Private>();
    if (first.isNull() || !(selection.width() > 0) || !(selection.height() > 0))
        return false;
    double ratio = first.devicePixelRatio();
    if (!(ratio > 0))
        ratio = 1.0;
    const auto scaled = [ratio](double v) { return static_cast<int>(std::lround(v * ratio)); };
    const QRect physical = QRect(
        scaled(selection.x()), scaled(selection.y()), scaled(selection.width()), scaled(selection.height()))
                               .intersected(first.rect());
    if (physical.width() < 8 || physical.height() < 16)
        return false;

    try {
        FrameSource source;
        const ReadStatus status = readSelection(first, physical, &d->stitcher.frame, &source);
        if (status != ReadStatus::Read) {
            d = std::make_unique<Private>();
            if (status == ReadStatus::OutOfMemory)
                d->error = outOfMemoryText();
            return false;
        }
        d->devicePixelRatio = ratio;
        d->frameSize = first.size();
        d->selectionSize = physical.size();
        d->selection = physical;
        const int h = physical.height();
        if (d->stitcher.InitReduced(physical.width(), h) < 1) {
            d = std::make_unique<Private>();
            return false;
        }
        d->storeSegment(source, 0, h, 0, 0.0);
        d->active = true;
    } catch (const std::bad_alloc&) {
        d = std::make_unique<Private>();
        d->error = outOfMemoryText();
        return false;
    }
    return true;
}

void LongCaptureSession::addFrame(const QImage& frame)
{
    if (frame.isNull() || frame.size() != d->frameSize)
        return;
    addSelected(frame, d->selection);
}

void LongCaptureSession::addRegionFrame(const QImage& pixels)
{
    if (pixels.isNull() || pixels.size() != d->selectionSize)
        return;
    addSelected(pixels, QRect(QPoint(0, 0), d->selectionSize));
}

void LongCaptureSession::addSelected(const QImage& frame, const QRect& rect)
{
    if (!d->active || d->failed || d->limitReached)
        return;
    try {
        FrameSource source;
        const ReadStatus status = readSelection(frame, rect, &d->stitcher.frame, &source);
        if (status == ReadStatus::OutOfMemory)
            throw std::bad_alloc();
        if (status != ReadStatus::Read)
            return;
        const int previousTop = d->stitcher.canvas.top;
        const scroll::FrameResult result = d->stitcher.AddReducedFrame();
        FrameRecord record;
        record.accepted = result.status >= 0;
        record.rowsAdded = result.rowsAdded;
        record.trimmedRows = result.trimmedRows;
        record.mae = result.mae;
        record.canvasRows = d->stitcher.canvas.rows;
        record.delta = result.delta;
        record.searched = result.searched;
        d->frames.append(record);
        for (const scroll::Segment& s : result.segments)
            d->storeSegment(source, s.srcRow, s.rows, s.canvasY, s.shift);

        // The bound on the result: the stitched height, and the stored rows,
        // which grow further when the user scrolls back and forth.
        const int maxRows = maxComposedRows();
        if (d->stitcher.canvas.rows > maxRows || d->storedBytes > 2 * byteBudget_) {
            d->limitReached = true;
            d->grewUpward = d->stitcher.canvas.top < previousTop;
        }
    } catch (const std::bad_alloc&) {
        d->failed = true;
        d->error = outOfMemoryText();
    }
}

QImage LongCaptureSession::compose() const
{
    const int width = d->selectionSize.width();
    if (!d->active || d->segments.empty() || width < 1 || d->stitcher.canvas.rows < 1)
        return {};

    // The rows to compose: the canvas, cut to the bound on the side where the
    // capture went past it.
    int top = d->stitcher.canvas.top;
    int rows = d->stitcher.canvas.rows;
    const int maxRows = maxComposedRows();
    if (rows > maxRows) {
        if (d->grewUpward)
            top += rows - maxRows;
        rows = maxRows;
    }

    try {
        std::vector<const unsigned char*> pixels;
        std::vector<int> canvasYs;
        std::vector<int> rowCounts;
        std::vector<double> shifts;
        pixels.reserve(d->segments.size());
        canvasYs.reserve(d->segments.size());
        rowCounts.reserve(d->segments.size());
        shifts.reserve(d->segments.size());
        const std::size_t stride = static_cast<std::size_t>(width) * 4;
        for (const StoredSegment& segment : d->segments) {
            // A segment that starts above the composed rows keeps its lower part.
            const int skip = std::max(top - segment.canvasY, 0);
            if (skip >= segment.rows)
                continue;
            pixels.push_back(reinterpret_cast<const unsigned char*>(segment.pixels.get()) + skip * stride);
            canvasYs.push_back(segment.canvasY + skip);
            rowCounts.push_back(segment.rows - skip);
            shifts.push_back(segment.shift);
        }

        // Composed straight into the returned image; sizes in 64 bits.
        const std::int64_t bytes = static_cast<std::int64_t>(width) * 4 * rows;
        QImage image;
        if (bytes <= byteBudget_)
            image = QImage(width, rows, QImage::Format_ARGB32);
        if (image.isNull() || image.bytesPerLine() != static_cast<qsizetype>(stride)) {
            d->error = outOfMemoryText();
            return {};
        }
        image.fill(0);
        int filled = 0;
        scroll::Stitcher::Compose(pixels.data(), canvasYs.data(), rowCounts.data(), shifts.data(),
            static_cast<int>(pixels.size()), top, rows, width, image.bits(), true, &filled);
        d->filledRows = filled;
        image.setDevicePixelRatio(d->devicePixelRatio);
        return image;
    } catch (const std::bad_alloc&) {
        d->error = outOfMemoryText();
        return {};
    }
}

bool LongCaptureSession::isActive() const
{
    return d->active;
}

int LongCaptureSession::frameCount() const
{
    return static_cast<int>(d->frames.size());
}

int LongCaptureSession::filledRows() const
{
    return d->filledRows;
}

int LongCaptureSession::canvasRows() const
{
    return d->active ? d->stitcher.canvas.rows : 0;
}

int LongCaptureSession::canvasTop() const
{
    return d->active ? d->stitcher.canvas.top : 0;
}

QSize LongCaptureSession::selectionSize() const
{
    return d->selectionSize;
}

QRect LongCaptureSession::selectionRect() const
{
    return d->active ? d->selection : QRect();
}

double LongCaptureSession::devicePixelRatio() const
{
    return d->devicePixelRatio;
}

const QList<LongCaptureSession::FrameRecord>& LongCaptureSession::frames() const
{
    return d->frames;
}

void LongCaptureSession::updatePreview(Preview& preview, int maxWidth) const
{
    const int width = d->selectionSize.width();
    if (!d->active || d->segments.empty() || width < 1 || maxWidth < 1)
        return;
    if (preview.session != d.get() || preview.width < 1) {
        preview = Preview {};
        preview.session = d.get();
        preview.width = std::min(width, maxWidth);
        preview.scale = double(preview.width) / width;
        preview.originRow = d->stitcher.canvas.top;
    }
    const double scale = preview.scale;
    const auto rowOf
        = [&](int canvasRow) { return int(std::lround((canvasRow - preview.originRow) * scale)); };
    // The storage grows, by doubling, on the side the capture went.
    const int top = d->stitcher.canvas.top;
    const int bottom = top + std::min(d->stitcher.canvas.rows, maxComposedRows());
    const int needTop = rowOf(top);
    const int needBottom = rowOf(bottom);
    const int have = preview.storage.isNull() ? 0 : preview.storage.height();
    if (needTop < 0 || needBottom > have) {
        const int below = std::max(needBottom - have, 0);
        const int above = std::max(-needTop, 0);
        const int grown = std::max(have + above + below, std::max(2 * have, 64));
        QImage storage(preview.width, grown, QImage::Format_ARGB32_Premultiplied);
        if (storage.isNull())
            return;
        storage.fill(0);
        // Growing upward leaves the room on top; the origin then moves and
        // every segment is drawn again (seldom: the room doubles).
        const int shift = above > 0 ? grown - have - below : 0;
        if (have > 0 && shift == 0) {
            QPainter painter(&storage);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, preview.storage);
        }
        preview.storage = storage;
        if (shift > 0) {
            preview.originRow -= int(std::ceil(shift / scale));
            preview.segmentsDrawn = 0;
        }
    }
    QPainter painter(&preview.storage);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
    for (; preview.segmentsDrawn < d->segments.size(); ++preview.segmentsDrawn) {
        const StoredSegment& segment = d->segments[preview.segmentsDrawn];
        const int y0 = rowOf(segment.canvasY);
        const int y1 = rowOf(segment.canvasY + segment.rows);
        if (y1 <= y0)
            continue;
        const QImage rows(reinterpret_cast<const uchar*>(segment.pixels.get()), width, segment.rows,
            width * 4, QImage::Format_ARGB32);
        painter.drawImage(QRect(0, y0, preview.width, y1 - y0), rows);
    }
    painter.end();
    const int viewTop = std::clamp(rowOf(top), 0, preview.storage.height());
    const int viewRows = std::clamp(rowOf(bottom), viewTop, preview.storage.height()) - viewTop;
    if (viewRows < 1) {
        preview.image = QImage();
        return;
    }
    preview.image = QImage(preview.storage.constScanLine(viewTop), preview.width, viewRows,
        preview.storage.bytesPerLine(), preview.storage.format());
    preview.image.setDevicePixelRatio(d->devicePixelRatio * scale);
}

void LongCaptureSession::reset()
{
    d = std::make_unique<Private>();
}

void LongCaptureSession::setComposedByteBudget(std::int64_t bytes)
{
    byteBudget_ = std::max<std::int64_t>(bytes, 0);
}

int LongCaptureSession::maxComposedRows() const
{
    const int width = d->selectionSize.width();
    if (width < 1)
        return kMaxComposedHeight;
    const std::int64_t byBudget = byteBudget_ / (static_cast<std::int64_t>(width) * 4);
    return static_cast<int>(std::min<std::int64_t>(byBudget, kMaxComposedHeight));
}

bool LongCaptureSession::limitReached() const
{
    return d->limitReached;
}

QString LongCaptureSession::errorString() const
{
    return d->error;
}

} // namespace kivrel
