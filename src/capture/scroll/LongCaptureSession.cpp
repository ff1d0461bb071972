#include "capture/scroll/LongCaptureSession.h"

#include "capture/scroll/ScrollStitcher.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSysInfo>

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <future>
#include <new>
#include <system_error>
#include <optional>
#include <vector>

namespace kivrel {

namespace {

// One run of new rows at full resolution, pixels as B, G, R, A bytes: rows
// copied into the session's row store (packed, written whole right after they
// are made, so not cleared first), or rows of a frame the session keeps.
struct StoredSegment {
    const std::uint32_t* pixels = nullptr;
    std::size_t stride = 0; // bytes from one row to the next
    int canvasY = 0;
    int rows = 0;
    double shift = 0.0;
};

// Where stored rows live: large blocks that the kernel may back with huge
// pages, handed out one after another and freed with the session. A fling
// stores megabytes of rows a frame; faulting them in page by page cost more
// than placing the frame. So the next block is made ready on a helper thread
// while the current one fills: its pages are touched there, and the frames
// that store rows into it find them in place.
class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore()
    {
        if (next_.valid())
            std::free(next_.get());
        for (void* block : blocks_)
            std::free(block);
    }

    // Throws std::bad_alloc when memory runs out.
    std::uint32_t* allocate(std::size_t count)
    {
        const std::size_t bytes = (count * sizeof(std::uint32_t) + 63) & ~std::size_t(63);
        if (blocks_.empty() || used_ + bytes > blockBytes_) {
            // Blocks double up to kMaxBlockBytes, so a short capture reserves
            // little more than it stores.
            const std::size_t grown = blocks_.empty() ? kHugePage : std::min(2 * blockBytes_, kMaxBlockBytes);
            std::size_t size = std::max(grown, (bytes + kHugePage - 1) & ~(kHugePage - 1));
            void* block = nullptr;
            if (next_.valid()) {
                void* ready = next_.get();
                if (ready && nextBytes_ >= size) {
                    block = ready;
                    size = nextBytes_;
                } else {
                    std::free(ready);
                }
            }
            if (!block)
                block = newBlock(size);
            if (!block)
                throw std::bad_alloc();
            blocks_.push_back(block);
            blockBytes_ = size;
            used_ = 0;
            prepare(std::min(2 * size, kMaxBlockBytes));
        }
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(blocks_.back()) + used_);
        used_ += bytes;
        return out;
    }

private:
    static void* newBlock(std::size_t size)
    {
        void* block = std::aligned_alloc(kHugePage, size);
        if (block)
            ::madvise(block, size, MADV_HUGEPAGE);
        return block;
    }

    // Without a thread to do it, the block is made when it is needed.
    void prepare(std::size_t size)
    {
        nextBytes_ = size;
        try {
            next_ = std::async(std::launch::async, [size] {
                void* block = newBlock(size);
                if (block) {
                    auto* bytes = static_cast<volatile unsigned char*>(block);
                    for (std::size_t i = 0; i < size; i += 4096)
                        bytes[i] = 0;
                }
                return block;
            });
        } catch (const std::system_error&) {
            next_ = {};
        }
    }

    static constexpr std::size_t kHugePage = std::size_t(2) << 20;
    static constexpr std::size_t kMaxBlockBytes = std::size_t(32) << 20;
    std::vector<void*> blocks_;
    std::size_t blockBytes_ = 0;
    std::size_t used_ = 0;
    std::future<void*> next_; // the next block, being made ready
    std::size_t nextBytes_ = 0;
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
    QImage image; // the image `pixels` lie in: the frame, or its converted selection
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
            source->image = image;
            source->pixels = image.constBits() + qsizetype(rect.y()) * stride + qsizetype(rect.x()) * 4;
            source->stride = static_cast<std::size_t>(stride);
            source->order = *order;
            return ReadStatus::Read;
        }
    }
    source->image = selectionAsRgba(image, rect);
    const QImage& rgba = source->image;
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
    RowStore store;
    // Frames whose new rows are held where they lie: most of such a frame is
    // new, so keeping it costs little more memory than a copy of its rows,
    // and no copy and no fresh memory at all.
    std::vector<QImage> keptFrames;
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

    void storeSegments(const FrameSource& source, const std::vector<scroll::Segment>& runs);
    void storeSegment(const FrameSource& source, int srcRow, int rows, int canvasY, double shift);
};

// A frame whose new rows take at least half of its bytes is kept as it is,
// when its pixels are already B, G, R, A; the rows of any other frame are
// copied into the row store.
void LongCaptureSession::Private::storeSegments(
    const FrameSource& source, const std::vector<scroll::Segment>& runs)
{
    const int width = selectionSize.width();
    std::int64_t newRows = 0;
    for (const scroll::Segment& run : runs)
        newRows += std::max(run.rows, 0);
    const std::int64_t newBytes = newRows * width * 4;
    const std::int64_t frameBytes = source.image.sizeInBytes();
    if (newRows < 1 || width < 1 || source.order != scroll::PixelOrder::Bgra || source.image.isNull()
        || 2 * newBytes < frameBytes) {
        for (const scroll::Segment& run : runs)
            storeSegment(source, run.srcRow, run.rows, run.canvasY, run.shift);
        return;
    }
    keptFrames.push_back(source.image);
    storedBytes += frameBytes;
    for (const scroll::Segment& run : runs) {
        if (run.rows < 1)
            continue;
        StoredSegment segment;
        segment.pixels = reinterpret_cast<const std::uint32_t*>(
            source.pixels + static_cast<std::size_t>(run.srcRow) * source.stride);
        segment.stride = source.stride;
        segment.canvasY = run.canvasY;
        segment.rows = run.rows;
        segment.shift = run.shift;
        segments.push_back(segment);
    }
}

void LongCaptureSession::Private::storeSegment(
    const FrameSource& source, int srcRow, int rows, int canvasY, double shift)
{
    const int width = selectionSize.width();
    if (rows < 1 || width < 1)
        return;
    StoredSegment segment;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    std::uint32_t* pixels = store.allocate(count);
    scroll::CopyRowsAsBgra(source.pixels + static_cast<std::size_t>(srcRow) * source.stride, source.stride,
        width, rows, source.order, reinterpret_cast<unsigned char*>(pixels));
    segment.pixels = pixels;
    segment.stride = static_cast<std::size_t>(width) * 4;
    segment.canvasY = canvasY;
    segment.rows = rows;
    segment.shift = shift;
    storedBytes += static_cast<std::int64_t>(count) * 4;
    segments.push_back(segment);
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
        scroll::Segment whole;
        whole.rows = h;
        d->storeSegments(source, { whole });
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
        record.ambiguous = result.ambiguous;
        d->frames.append(record);
        d->storeSegments(source, result.segments);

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
        std::vector<std::size_t> strides;
        pixels.reserve(d->segments.size());
        strides.reserve(d->segments.size());
        canvasYs.reserve(d->segments.size());
        rowCounts.reserve(d->segments.size());
        shifts.reserve(d->segments.size());
        const std::size_t stride = static_cast<std::size_t>(width) * 4;
        for (const StoredSegment& segment : d->segments) {
            // A segment that starts above the composed rows keeps its lower part.
            const int skip = std::max(top - segment.canvasY, 0);
            if (skip >= segment.rows)
                continue;
            pixels.push_back(
                reinterpret_cast<const unsigned char*>(segment.pixels) + std::size_t(skip) * segment.stride);
            canvasYs.push_back(segment.canvasY + skip);
            rowCounts.push_back(segment.rows - skip);
            shifts.push_back(segment.shift);
            strides.push_back(segment.stride);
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
            static_cast<int>(pixels.size()), top, rows, width, image.bits(), true, &filled, strides.data());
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

namespace {

int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

QSizeF LongCaptureSession::Preview::logicalSize() const
{
    if (isNull() || !(m_scale > 0) || !(m_ratio > 0))
        return {};
    return QSizeF(m_width, m_rows) / (m_scale * m_ratio);
}

QImage* LongCaptureSession::Preview::bandFor(int row)
{
    const int band = floorDiv(row, kBandRows);
    const auto makeBand = [this] {
        QImage image(m_width, kBandRows, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        return image;
    };
    if (m_bands.empty())
        m_firstBand = band;
    while (band < m_firstBand) {
        m_bands.push_front(makeBand());
        --m_firstBand;
    }
    while (band >= m_firstBand + int(m_bands.size()))
        m_bands.push_back(makeBand());
    QImage& image = m_bands[std::size_t(band - m_firstBand)];
    return image.isNull() ? nullptr : &image;
}

void LongCaptureSession::Preview::paint(QPainter& painter, const QRectF& target) const
{
    if (isNull() || target.isEmpty())
        return;
    // Each band in the rows it covers of the target: adjacent bands share
    // their edges, so no seam opens between them.
    const double sy = target.height() / m_rows;
    const int first = floorDiv(m_top, kBandRows);
    const int last = floorDiv(m_top + m_rows - 1, kBandRows);
    // A view that shows part of it clips the rest: those bands are skipped.
    const QRectF visible = painter.hasClipping() ? painter.clipBoundingRect() : target;
    for (int band = first; band <= last; ++band) {
        const std::size_t index = std::size_t(band - m_firstBand);
        if (band < m_firstBand || index >= m_bands.size())
            continue;
        const int from = std::max(band * kBandRows, m_top);
        const int to = std::min((band + 1) * kBandRows, m_top + m_rows);
        const QRectF source(0, from - band * kBandRows, m_width, to - from);
        const QRectF into(
            target.left(), target.top() + (from - m_top) * sy, target.width(), (to - from) * sy);
        if (!into.intersects(visible))
            continue;
        painter.drawImage(into, m_bands[index], source);
    }
}

QImage LongCaptureSession::Preview::toImage() const
{
    if (isNull())
        return {};
    QImage out(m_width, m_rows, QImage::Format_ARGB32_Premultiplied);
    out.fill(0);
    QPainter painter(&out);
    paint(painter, QRectF(0, 0, m_width, m_rows));
    painter.end();
    return out;
}

void LongCaptureSession::updatePreview(Preview& preview, int maxWidth) const
{
    const int width = d->selectionSize.width();
    if (!d->active || d->segments.empty() || width < 1 || maxWidth < 1)
        return;
    if (preview.m_session != d.get() || preview.m_width < 1) {
        preview = Preview {};
        preview.m_session = d.get();
        preview.m_width = std::min(width, maxWidth);
        preview.m_scale = double(preview.m_width) / width;
        preview.m_ratio = d->devicePixelRatio;
        preview.m_originRow = d->stitcher.canvas.top;
    }
    const double scale = preview.m_scale;
    const auto rowOf
        = [&](int canvasRow) { return int(std::lround((canvasRow - preview.m_originRow) * scale)); };
    for (; preview.m_segmentsDrawn < d->segments.size(); ++preview.m_segmentsDrawn) {
        const StoredSegment& segment = d->segments[preview.m_segmentsDrawn];
        const int y0 = rowOf(segment.canvasY);
        const int y1 = rowOf(segment.canvasY + segment.rows);
        if (y1 <= y0)
            continue;
        const QImage rows(reinterpret_cast<const uchar*>(segment.pixels), width, segment.rows,
            qsizetype(segment.stride), QImage::Format_ARGB32);
        for (int band = floorDiv(y0, Preview::kBandRows); band <= floorDiv(y1 - 1, Preview::kBandRows);
             ++band) {
            QImage* image = preview.bandFor(band * Preview::kBandRows);
            if (!image)
                return;
            QPainter painter(image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
            painter.setClipRect(QRect(0, 0, preview.m_width, Preview::kBandRows));
            painter.drawImage(QRect(0, y0 - band * Preview::kBandRows, preview.m_width, y1 - y0), rows);
        }
    }
    const int top = d->stitcher.canvas.top;
    const int bottom = top + std::min(d->stitcher.canvas.rows, maxComposedRows());
    preview.m_top = rowOf(top);
    preview.m_rows = std::max(0, rowOf(bottom) - preview.m_top);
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
