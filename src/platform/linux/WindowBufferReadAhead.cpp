#include "platform/WindowBuffer.h"

#include "platform/linux/SharedSegments.h"
#include "platform/linux/x11/X11Connection.h"

#include <xcb/shm.h>

#include <algorithm>
#include <optional>

#include <dlfcn.h>

// The server reads a segment as an image one page wide: each row is one
// page of the segment (1024 pixels of 32 bits), of which one pixel is
// copied, into a scratch pixmap one pixel wide. That first touch of each
// page in the server is what the window's first paint no longer pays.
namespace kivrel::platform {

namespace {

constexpr size_t kPageBytes = 4096;
constexpr size_t kPixelBytes = 4;
// Pages per request: the server handles one request at a time, and other
// clients (the grabber of a capture that comes meanwhile among them) get
// their turn between two.
constexpr size_t kPagesPerRequest = 256;

// A pixmap depth whose pixels take 32 bits, the depth of the screen's
// windows first; none on a server that has no such format.
std::optional<uint8_t> depthOf32BitPixels(xcb_connection_t* connection, uint8_t preferred)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    std::optional<uint8_t> found;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->bits_per_pixel != 32 || it.data->scanline_pad != 32)
            continue;
        if (!found || it.data->depth == preferred)
            found = it.data->depth;
    }
    return found;
}

// Asks for one read of [offset, offset + pages * kPageBytes + tailBytes).
// Errors are dropped: a read that fails leaves the first paint as it was.
void readPages(xcb_connection_t* connection, xcb_pixmap_t scratch, xcb_gcontext_t gc, uint8_t depth,
    uint32_t segment, size_t offset, size_t pages, size_t tailBytes)
{
    for (size_t done = 0; done < pages; done += kPagesPerRequest) {
        const auto rows = uint16_t(std::min(kPagesPerRequest, pages - done));
        const xcb_void_cookie_t cookie = xcb_shm_put_image_checked(connection, scratch, gc,
            uint16_t(kPageBytes / kPixelBytes), rows, 0, 0, 1, rows, 0, 0, depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
            0, segment, uint32_t(offset + done * kPageBytes));
        xcb_discard_reply(connection, cookie.sequence);
    }
    if (tailBytes >= kPixelBytes) {
        const xcb_void_cookie_t cookie = xcb_shm_put_image_checked(connection, scratch, gc,
            uint16_t(tailBytes / kPixelBytes), 1, 0, 0, 1, 1, 0, 0, depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
            segment, uint32_t(offset + pages * kPageBytes));
        xcb_discard_reply(connection, cookie.sequence);
    }
}

} // namespace

namespace shm {

const Notes* notes()
{
    static const Notes* const found = [] {
        using Entry = const Notes* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(RTLD_DEFAULT, kNotesEntry));
        return entry ? entry() : nullptr;
    }();
    return found;
}

} // namespace shm

struct WindowBufferReader::Target {
    xcb_connection_t* connection = nullptr;
    const shm::Notes* notes = nullptr;
    shm::SegmentAt segment;
    size_t bufferBytes = 0;
    uint8_t depth = 0;
    xcb_window_t root = XCB_NONE;
    // Made with the first ask, kept for the next ones.
    xcb_pixmap_t scratch = XCB_NONE;
    xcb_gcontext_t gc = XCB_NONE;
};

WindowBufferReader::WindowBufferReader(std::span<const unsigned char> buffer)
{
    // The segment's id is known on the connection that made it: Qt's.
    xcb_connection_t* connection = x11::qtConnection();
    if (buffer.empty() || !connection || xcb_connection_has_error(connection))
        return;
    const shm::Notes* notes = shm::notes();
    if (!notes)
        return;
    const std::optional<shm::SegmentAt> segment = notes->segmentAt(connection, buffer.data());
    const xcb_window_t root = x11::qtRootWindow();
    const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    const std::optional<uint8_t> depth
        = screen.rem ? depthOf32BitPixels(connection, screen.data->root_depth) : std::nullopt;
    if (!segment || root == XCB_NONE || !depth)
        return;
    if (std::min(segment->offsetBytes + buffer.size(), segment->sizeBytes) > UINT32_MAX)
        return;
    m_target = std::make_unique<Target>(Target { connection, notes, *segment, buffer.size(), *depth, root });
}

WindowBufferReader::~WindowBufferReader()
{
    if (!m_target || m_target->scratch == XCB_NONE)
        return;
    xcb_connection_t* connection = m_target->connection;
    xcb_discard_reply(connection, xcb_free_gc_checked(connection, m_target->gc).sequence);
    xcb_discard_reply(connection, xcb_free_pixmap_checked(connection, m_target->scratch).sequence);
    xcb_flush(connection);
}

BufferReadAhead WindowBufferReader::readUpTo(size_t bytes)
{
    if (!m_target)
        return BufferReadAhead::NotShared;
    Target& t = *m_target;
    // Up to that end or the segment's, whichever comes first; from the
    // buffer's start or where the asks before ended, whichever is further,
    // rounded down to a whole page.
    const size_t end = std::min(t.segment.offsetBytes + std::min(bytes, t.bufferBytes), t.segment.sizeBytes);
    const std::optional<size_t> askedBefore = t.notes->markReadAhead(t.segment, end);
    if (!askedBefore)
        return BufferReadAhead::NotShared;
    if (*askedBefore >= end)
        return BufferReadAhead::AlreadyAsked;
    const size_t first = std::max(t.segment.offsetBytes, *askedBefore) / kPageBytes * kPageBytes;
    if (t.scratch == XCB_NONE) {
        t.scratch = xcb_generate_id(t.connection);
        xcb_discard_reply(t.connection,
            xcb_create_pixmap_checked(t.connection, t.depth, t.scratch, t.root, 1, uint16_t(kPagesPerRequest))
                .sequence);
        t.gc = xcb_generate_id(t.connection);
        xcb_discard_reply(
            t.connection, xcb_create_gc_checked(t.connection, t.gc, t.scratch, 0, nullptr).sequence);
    }
    readPages(t.connection, t.scratch, t.gc, t.depth, t.segment.segment, first, (end - first) / kPageBytes,
        (end - first) % kPageBytes);
    xcb_flush(t.connection);
    return BufferReadAhead::Asked;
}

BufferReadAhead readWindowBufferAhead(std::span<const unsigned char> buffer)
{
    return WindowBufferReader(buffer).readUpTo(buffer.size());
}

} // namespace kivrel::platform
