#include "platform/linux/x11/X11Grabber.h"
#include "platform/CaptureHops.h"
#include "platform/KeptPictures.h"
#include "platform/ResidentPages.h"
#include "platform/ThreadPlacement.h"

#include <QPainter>

#include <xcb/shm.h>
#include <xcb/xcbext.h>
#include <xcb/xfixes.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kivrel::platform::x11 {
namespace {

// Bands of one picture converted side by side: the copy is bound by memory
// bandwidth, which one core does not saturate. One core converts about
// 3 million pixels a millisecond; a band under 4 million would cost another
// thread's wake-up (most of a millisecond on processors gone idle) for less
// than it saves, so a 1080p picture is one band. The processors come from
// the thread's affinity (a system call), not from the count of processors
// online, which the C library reads from a file each time.
int bandsFor(const QSize& size)
{
    const int cores = processorsAtHand();
    const qint64 pixels = qint64(size.width()) * size.height();
    return static_cast<int>(std::clamp<qint64>(pixels / 4'000'000, 1, std::min(cores, 4)));
}

} // namespace

void copyOpaqueRows(QImage& image, const uchar* src, int srcStride, int firstRow, int endRow)
{
    const int width = image.width();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
#endif
    for (int y = firstRow; y < endRow; ++y) {
        const auto* in = reinterpret_cast<const quint32*>(src + static_cast<size_t>(y) * srcStride);
        auto* out = reinterpret_cast<quint32*>(bits + y * stride);
        int x = 0;
#if defined(__SSE2__)
        // Four pixels a step: the compiler keeps the plain loop below to one
        // pixel a step (source and target might overlap), three times slower
        // than the memory allows.
        for (; x + 4 <= width; x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(v, opaque));
        }
#endif
        for (; x < width; ++x)
            out[x] = in[x] | 0xff000000u;
    }
}

Grabber::Grabber()
{
    xcb_connection_t* c = m_conn.get();
    if (!c || !m_conn.screen())
        return;
    const xcb_setup_t* setup = xcb_get_setup(c);
    // The root's depth must be stored as 32 bits a pixel in the host's order.
    const int depth = m_conn.screen()->root_depth;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == depth && it.data->bits_per_pixel == 32)
            m_formatOk = (depth == 24 || depth == 32);
    }
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        m_formatOk = false;

    auto shm = reply(xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    m_shm = shm != nullptr && !qEnvironmentVariableIsSet("KIVREL_NO_SHM");
    auto fixes = reply(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
    m_xfixes = fixes != nullptr;
}

Grabber::~Grabber()
{
    for (Segment& segment : m_segments)
        releaseSegment(segment);
}

QList<Monitor> Grabber::monitors(QString* error)
{
    if (!m_conn.get() && error)
        *error = QStringLiteral("No X11 display");
    return m_conn.monitors();
}

bool Grabber::ensureSegment(Segment& segment, size_t size)
{
    if (segment.addr && segment.size >= size)
        return true;
    releaseSegment(segment);
    xcb_connection_t* c = m_conn.get();
    segment.shmId = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (segment.shmId < 0)
        return false;
    segment.addr = shmat(segment.shmId, nullptr, 0);
    if (segment.addr == reinterpret_cast<void*>(-1)) {
        segment.addr = nullptr;
        shmctl(segment.shmId, IPC_RMID, nullptr);
        segment.shmId = -1;
        return false;
    }
    segment.seg = xcb_generate_id(c);
    xcb_generic_error_t* err = xcb_request_check(
        c, xcb_shm_attach_checked(c, segment.seg, static_cast<uint32_t>(segment.shmId), 0));
    // Marked for removal now that both sides hold it: freed even if we crash.
    shmctl(segment.shmId, IPC_RMID, nullptr);
    if (err) {
        std::free(err);
        shmdt(segment.addr);
        segment = Segment();
        return false;
    }
    segment.size = size;
    return true;
}

void Grabber::releaseSegment(Segment& segment)
{
    if (!segment.addr)
        return;
    xcb_shm_detach(m_conn.get(), segment.seg);
    xcb_flush(m_conn.get());
    shmdt(segment.addr);
    segment = Segment();
}

void Grabber::warmUp(const QList<QRect>& rects, const std::function<bool()>& interrupted)
{
    const auto stop = [&] { return interrupted && interrupted(); };
    if (!isValid() || stop())
        return;
    xcb_connection_t* c = m_conn.get();
    if (m_shm && m_segments.size() < static_cast<size_t>(rects.size()))
        m_segments.resize(static_cast<size_t>(rects.size()));

    // Two halves, each at its own pace: this side's first access to each
    // page of the segments and of the pictures' memory, and the server's
    // first writes into the segments, a few rows of a segment a request.
    // Both are made here rather than by the first screenshot: a fault a page
    // (seconds at 4K on a busy virtual machine) would hold up the screenshot
    // and, on the server's side, the single threaded server with every
    // client of it. The server's half does not wait for this side's: the
    // next rows are asked for as soon as the last ones are answered (this
    // side looks between its own steps), so the segments, which the first
    // grab needs most, are mapped on the server's side in the time the
    // server alone takes; one request at a time keeps a grab waiting for
    // this grabber to a few rows at most. This side only reads the segments'
    // pages (which makes the ones nobody has touched yet): the server may be
    // writing them meanwhile.
    constexpr qint64 kBytesPerStep = 4 << 20;
    struct ServerPiece {
        Segment* segment = nullptr;
        QRect rows;
        size_t offset = 0;
        bool lastOfSegment = false;
    };
    struct Span {
        uchar* bytes = nullptr;
        size_t size = 0;
        // A segment's, read only; else a picture's.
        Segment* segment = nullptr;
    };
    std::vector<ServerPiece> serverPieces;
    std::vector<Span> spans;
    for (int i = 0; m_shm && i < rects.size(); ++i) {
        const QRect& r = rects.at(i);
        Segment& segment = m_segments[static_cast<size_t>(i)];
        if (r.isEmpty() || !ensureSegment(segment, static_cast<size_t>(r.width()) * r.height() * 4))
            continue;
        const qint64 rowBytes = qint64(r.width()) * 4;
        const int rowsPerStep = static_cast<int>(std::max<qint64>(1, kBytesPerStep / rowBytes));
        for (int row = 0; !segment.serverMapped && row < r.height(); row += rowsPerStep) {
            const int rows = std::min(rowsPerStep, r.height() - row);
            serverPieces.push_back({ &segment, QRect(r.x(), r.y() + row, r.width(), rows),
                static_cast<size_t>(row * rowBytes), row + rows == r.height() });
        }
        if (!segment.pagesRead)
            spans.push_back({ static_cast<uchar*>(segment.addr), segment.size, &segment });
    }
    // The pictures' memory, touched once and kept for the first grab.
    QList<QImage> pictures;
    for (const QRect& r : rects) {
        pictures.append(pictureOnKeptMemory(r.size()));
        QImage& picture = pictures.back();
        if (!picture.isNull())
            spans.push_back({ picture.bits(), static_cast<size_t>(picture.sizeInBytes()) });
    }

    size_t nextServerPiece = 0;
    std::optional<xcb_shm_get_image_cookie_t> serverBusy;
    const ServerPiece* inFlight = nullptr;
    // Takes the answer to the request in flight, waiting for it if `wait`;
    // false while it has not come.
    const auto takeAnswer = [&](bool wait) {
        if (!serverBusy)
            return true;
        void* answer = nullptr;
        xcb_generic_error_t* err = nullptr;
        if (wait)
            answer = xcb_shm_get_image_reply(c, *serverBusy, &err);
        else if (xcb_poll_for_reply(c, serverBusy->sequence, &answer, &err) == 0)
            return false;
        if (answer && inFlight->lastOfSegment)
            inFlight->segment->serverMapped = true;
        std::free(answer);
        std::free(err);
        serverBusy.reset();
        inFlight = nullptr;
        return true;
    };
    const auto askNext = [&] {
        if (serverBusy || nextServerPiece >= serverPieces.size())
            return;
        inFlight = &serverPieces[nextServerPiece++];
        const QRect& r = inFlight->rows;
        serverBusy = xcb_shm_get_image(c, m_conn.root(), static_cast<int16_t>(r.x()),
            static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height()),
            ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, inFlight->segment->seg, static_cast<uint32_t>(inFlight->offset));
        xcb_flush(c);
    };
    // Asked between this side's steps: keeps the server busy, or stops.
    const auto stopOrKeepServerBusy = [&] {
        if (stop())
            return true;
        if (takeAnswer(false))
            askNext();
        return false;
    };
    askNext();
    for (const Span& span : spans) {
        const bool done = span.segment
            ? platform::readEveryPage(span.bytes, span.size, stopOrKeepServerBusy)
            : platform::touchEveryPage(span.bytes, span.size, stopOrKeepServerBusy);
        if (!done) {
            // The grab that interrupted comes after the request in flight on
            // this connection: it does not wait for the answer's reading.
            if (serverBusy)
                xcb_discard_reply(c, serverBusy->sequence);
            return;
        }
        if (span.segment)
            span.segment->pagesRead = true;
    }
    while (serverBusy) {
        takeAnswer(true);
        if (stop())
            return;
        askNext();
    }
    pictures.clear();
    // Last, one whole grab as a screenshot makes it, its pictures dropped:
    // the server's full-size reads of each monitor, the conversion threads
    // (made now and kept for every grab after) and the cursor's painting
    // have run once before the first screenshot.
    if (!stop()) {
        QStringList ignored;
        grab(rects, true, &ignored);
    }
}

bool Grabber::needsWarmUp(const QList<QRect>& rects) const
{
    if (!isValid() || !m_shm)
        return false;
    for (int i = 0; i < rects.size(); ++i) {
        const size_t bytes = static_cast<size_t>(rects.at(i).width()) * rects.at(i).height() * 4;
        if (static_cast<size_t>(i) >= m_segments.size() || !m_segments[static_cast<size_t>(i)].serverMapped
            || m_segments[static_cast<size_t>(i)].size < bytes)
            return true;
    }
    return false;
}

QList<QImage> Grabber::grab(const QList<QRect>& rects, bool withCursor, QStringList* errors)
{
    const int count = static_cast<int>(rects.size());
    QList<QImage> images(count);
    QStringList failures(count);
    xcb_connection_t* c = m_conn.get();
    if (!isValid()) {
        failures.fill(QStringLiteral("Unsupported X11 display"));
        if (errors)
            *errors = failures;
        return images;
    }

    // Send every request first; the server answers them in order.
    const bool shm = m_shm;
    if (shm && m_segments.size() < static_cast<size_t>(count))
        m_segments.resize(static_cast<size_t>(count));
    std::vector<bool> viaShm(static_cast<size_t>(count), false);
    std::vector<xcb_shm_get_image_cookie_t> shmCookies(static_cast<size_t>(count));
    std::vector<xcb_get_image_cookie_t> plainCookies(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QRect& r = rects.at(i);
        const auto x = static_cast<int16_t>(r.x());
        const auto y = static_cast<int16_t>(r.y());
        const auto w = static_cast<uint16_t>(r.width());
        const auto h = static_cast<uint16_t>(r.height());
        const size_t bytes = static_cast<size_t>(r.width()) * r.height() * 4;
        // The first grab into a segment the server has not written yet
        // goes by plain GetImage: the server's first writes into a new
        // segment cost it a fault a page (a grab several times slower, on a
        // server every other client waits for), where a plain answer is
        // only copied. The warm-up maps the segment for the grabs after it;
        // without it, the next grab does.
        bool viaSegment = false;
        if (shm) {
            Segment& segment = m_segments[static_cast<size_t>(i)];
            viaSegment = ensureSegment(segment, bytes)
                && (segment.serverMapped || std::exchange(segment.grabbedPlain, true));
        }
        if (viaSegment) {
            viaShm[static_cast<size_t>(i)] = true;
            shmCookies[static_cast<size_t>(i)] = xcb_shm_get_image(c, m_conn.root(), x, y, w, h, ~0u,
                XCB_IMAGE_FORMAT_Z_PIXMAP, m_segments[static_cast<size_t>(i)].seg, 0);
        } else {
            plainCookies[static_cast<size_t>(i)]
                = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_conn.root(), x, y, w, h, ~0u);
        }
    }

    // Collect the answers; each picture's bands but its last are converted
    // on the parked threads, one thread for every such band of every
    // picture, so that no band waits for another. The last band is converted
    // here: this thread would only wait, and a picture of one band wakes no
    // other thread. Meanwhile the server writes the next picture.
    int bandsInAll = 0;
    for (const QRect& r : rects)
        bandsInAll += bandsFor(r.size()) - 1;
    m_converters.reserve(bandsInAll);
    std::vector<Reply<xcb_get_image_reply_t>> plainReplies;
    for (int i = 0; i < count; ++i) {
        const QRect& r = rects.at(i);
        const uchar* data = nullptr;
        xcb_generic_error_t* err = nullptr;
        if (viaShm[static_cast<size_t>(i)]) {
            // The first grab into new segments: while the server fills
            // this one, this thread maps the pages of those it has not
            // reached yet (the last first), which it would otherwise map
            // one fault at a time in the conversion after the server had
            // made each of them. It reads only, the server may write them
            // meanwhile; the answer stops it.
            void* early = nullptr;
            const auto answered = [&] {
                return early || err
                    || xcb_poll_for_reply(c, shmCookies[static_cast<size_t>(i)].sequence, &early, &err) == 1;
            };
            xcb_flush(c);
            for (int j = count - 1; j >= i && !answered(); --j) {
                Segment& ahead = m_segments[static_cast<size_t>(j)];
                if (viaShm[static_cast<size_t>(j)] && !ahead.pagesRead)
                    ahead.pagesRead = platform::readEveryPage(ahead.addr, ahead.size, answered);
            }
            auto answer = early || err
                ? reply(static_cast<xcb_shm_get_image_reply_t*>(early))
                : reply(xcb_shm_get_image_reply(c, shmCookies[static_cast<size_t>(i)], &err));
            if (answer) {
                data = static_cast<const uchar*>(m_segments[static_cast<size_t>(i)].addr);
                m_segments[static_cast<size_t>(i)].serverMapped = true;
            }
        } else {
            auto answer = reply(xcb_get_image_reply(c, plainCookies[static_cast<size_t>(i)], &err));
            if (answer && xcb_get_image_data_length(answer.get()) >= r.width() * r.height() * 4) {
                data = xcb_get_image_data(answer.get());
                plainReplies.push_back(std::move(answer));
            }
        }
        if (err) {
            failures[i] = QStringLiteral("X11 error %1 while reading the screen").arg(err->error_code);
            std::free(err);
        }
        CaptureHops::note(CaptureHops::ServerAnswered);
        if (!data) {
            if (failures.at(i).isEmpty())
                failures[i] = QStringLiteral("No picture from the X server");
            continue;
        }
        images[i] = pictureOnKeptMemory(r.size());
        if (images[i].isNull()) {
            failures[i] = QStringLiteral("Out of memory");
            continue;
        }
        images[i].bits(); // detach here, not in the bands
        QImage* target = &images[i];
        const int stride = r.width() * 4;
        const int height = r.height();
        const int bands = bandsFor(r.size());
        for (int b = 0; b + 1 < bands; ++b) {
            const int first = height * b / bands;
            const int end = height * (b + 1) / bands;
            m_converters.post(
                [target, data, stride, first, end] { copyOpaqueRows(*target, data, stride, first, end); });
        }
        copyOpaqueRows(*target, data, stride, height * (bands - 1) / bands, height);
    }
    m_converters.waitForAll();
    // The conversion read every page of each segment it converted.
    for (int i = 0; i < count; ++i) {
        if (viaShm[static_cast<size_t>(i)] && !images.at(i).isNull())
            m_segments[static_cast<size_t>(i)].pagesRead = true;
    }

    if (withCursor)
        drawCursor(images, rects);
    if (errors)
        *errors = failures;
    return images;
}

const uchar* Grabber::grabShared(const QRect& rect, bool withCursor)
{
    if (!isValid() || !m_shm || rect.isEmpty())
        return nullptr;
    if (m_segments.empty())
        m_segments.resize(1);
    Segment& segment = m_segments.front();
    if (!ensureSegment(segment, static_cast<size_t>(rect.width()) * rect.height() * 4 + kSharedSlackBytes))
        return nullptr;
    xcb_connection_t* c = m_conn.get();
    xcb_generic_error_t* err = nullptr;
    auto answer = reply(xcb_shm_get_image_reply(c,
        xcb_shm_get_image(c, m_conn.root(), static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
            static_cast<uint16_t>(rect.width()), static_cast<uint16_t>(rect.height()), ~0u,
            XCB_IMAGE_FORMAT_Z_PIXMAP, segment.seg, 0),
        &err));
    if (err) {
        std::free(err);
        return nullptr;
    }
    if (!answer)
        return nullptr;
    auto* pixels = static_cast<uchar*>(segment.addr);
    if (withCursor) {
        // Painted straight into the segment: the only reference to it.
        QList<QImage> view;
        view.append(QImage(pixels, rect.width(), rect.height(), rect.width() * 4, QImage::Format_RGB32));
        drawCursor(view, { rect });
    }
    return pixels;
}

void Grabber::drawCursor(QList<QImage>& images, const QList<QRect>& rects)
{
    if (!m_xfixes)
        return;
    xcb_connection_t* c = m_conn.get();
    auto cursor = reply(xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr));
    if (!cursor || cursor->width == 0 || cursor->height == 0)
        return;
    // XFixes gives premultiplied ARGB, one 32-bit value a pixel.
    const QImage picture(
        reinterpret_cast<const uchar*>(xcb_xfixes_get_cursor_image_cursor_image(cursor.get())), cursor->width,
        cursor->height, cursor->width * 4, QImage::Format_ARGB32_Premultiplied);
    const QPoint topLeft(cursor->x - cursor->xhot, cursor->y - cursor->yhot);
    const QRect area(topLeft, picture.size());
    for (int i = 0; i < images.size(); ++i) {
        if (images.at(i).isNull() || !rects.at(i).intersects(area))
            continue;
        QPainter painter(&images[i]);
        painter.drawImage(topLeft - rects.at(i).topLeft(), picture);
    }
}

} // namespace kivrel::platform::x11
