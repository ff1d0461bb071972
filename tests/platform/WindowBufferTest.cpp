// A window's pixel buffer read ahead by the X server of the test desktop:
// the MIT-SHM segment behind Qt's backing store is found from the buffer's
// address, and the server reads it once. The windows are made, never shown.

#include "platform/WindowBuffer.h"
#include "platform/linux/SharedSegments.h"
#include "platform/linux/x11/X11Connection.h"

#include "support/TestEnv.h"

#include <QBackingStore>
#include <QImage>
#include <QProcessEnvironment>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <sys/socket.h>

using kivrel::platform::BufferReadAhead;
using kivrel::platform::readWindowBufferAhead;
namespace shm = kivrel::platform::shm;
namespace x11 = kivrel::platform::x11;

namespace {

constexpr size_t kPageBytes = 4096;

// A native window (never mapped) and its backing store, open for painting.
struct PaintedWindow {
    QWindow window;
    QBackingStore store { &window };

    explicit PaintedWindow(const QSize& size)
    {
        window.resize(size);
        window.create();
        store.resize(size);
        store.beginPaint(QRegion(QRect(QPoint(0, 0), size)));
    }
    ~PaintedWindow() { store.endPaint(); }

    QImage* image() { return static_cast<QImage*>(store.paintDevice()); }
    std::span<const unsigned char> bytes()
    {
        return { image()->constBits(), size_t(image()->sizeInBytes()) };
    }
};

bool haveSharedMemory()
{
    return !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
}

// Page faults the X server has taken so far; its process is the one at the
// other end of Qt's connection.
std::optional<long> serverFaults()
{
    ucred peer {};
    socklen_t length = sizeof(peer);
    if (getsockopt(xcb_get_file_descriptor(x11::qtConnection()), SOL_SOCKET, SO_PEERCRED, &peer, &length)
        != 0)
        return std::nullopt;
    std::ifstream stat("/proc/" + std::to_string(peer.pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
        return std::nullopt;
    // Fields after the command: state ppid pgrp session tty tpgid flags minflt.
    long minorFaults = -1;
    if (std::sscanf(line.c_str() + line.rfind(')') + 1, " %*c %*d %*d %*d %*d %*d %*u %ld", &minorFaults)
        != 1)
        return std::nullopt;
    return minorFaults;
}

// Has the server write one page of a solid colour into `segment` at
// `offset`, through the segment's id: a page of that colour at the same
// place in our buffer proves the id and offset name the buffer's memory.
bool serverWritesPage(const shm::SegmentAt& segment, size_t offset, uint32_t colour)
{
    xcb_connection_t* c = x11::qtConnection();
    const xcb_window_t root = x11::qtRootWindow();
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, 24, pixmap, root, kPageBytes / 4, 1);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, XCB_GC_FOREGROUND, &colour);
    const xcb_rectangle_t all { 0, 0, kPageBytes / 4, 1 };
    xcb_poly_fill_rectangle(c, pixmap, gc, 1, &all);
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_shm_get_image_reply(c,
        xcb_shm_get_image(c, pixmap, 0, 0, kPageBytes / 4, 1, 0xffffff, XCB_IMAGE_FORMAT_Z_PIXMAP,
            segment.segment, uint32_t(offset)),
        &error);
    xcb_free_gc(c, gc);
    xcb_free_pixmap(c, pixmap);
    std::free(reply);
    std::free(error);
    return reply && !error;
}

} // namespace

// At 1080p and at a size whose rows end inside a page; the first page, one
// in the middle and the last whole one of each buffer. The server is asked
// to read it in two pieces, as the buffer's writer asks behind itself: each
// ask reads its own pages, and nothing is asked twice.
TEST(WindowBufferTest, TheSegmentFoundForABufferIsItsMemoryAndTheServerReadsEachPieceOnce)
{
    if (!x11::hasQtConnection())
        GTEST_SKIP() << "needs the X11 test desktop";
    for (const QSize size : { QSize(1920, 1080), QSize(333, 77) }) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        PaintedWindow window(size);
        const std::span<const unsigned char> bytes = window.bytes();
        const std::optional<shm::SegmentAt> segment = shm::segmentAt(x11::qtConnection(), bytes.data());
        ASSERT_TRUE(segment) << "no segment known for the backing store's buffer";
        EXPECT_EQ(segment->offsetBytes, 0u);
        EXPECT_GE(segment->sizeBytes, bytes.size());
        const size_t pages = bytes.size() / kPageBytes;
        uint32_t colour = 0x102030;
        for (const size_t page : { size_t(0), pages / 2, pages - 1 }) {
            colour += 0x010101;
            ASSERT_TRUE(serverWritesPage(*segment, page * kPageBytes, colour)) << "page " << page;
            const auto* words = reinterpret_cast<const uint32_t*>(bytes.data() + page * kPageBytes);
            int wrong = 0;
            for (size_t i = 0; i < kPageBytes / 4; ++i)
                wrong += (words[i] & 0xffffff) != colour;
            EXPECT_EQ(wrong, 0) << "page " << page << " of the buffer is not where the server wrote";
        }

        const size_t half = pages / 2 * kPageBytes;
        for (const std::span<const unsigned char> piece : { bytes.first(half), bytes }) {
            const std::optional<long> before = serverFaults();
            EXPECT_EQ(readWindowBufferAhead(piece), BufferReadAhead::Asked);
            x11::sync(x11::qtConnection());
            const std::optional<long> after = serverFaults();
            ASSERT_TRUE(before && after);
            // Other clients of the desktop may add faults, never take them
            // away; fault-around may map up to 16 pages at once.
            EXPECT_GE(*after - *before, long(pages / 2) / 16)
                << "the server did not read the piece of " << piece.size() << " bytes";
        }
        for (const std::span<const unsigned char> again :
            { bytes, bytes.first(half), bytes.subspan(kPageBytes) })
            EXPECT_EQ(readWindowBufferAhead(again), BufferReadAhead::AlreadyAsked)
                << again.size() << " bytes";
    }
}

// A larger window gets a new segment, read ahead as a new one; the old
// segment is forgotten with its detach (a later segment may reuse its file's
// number and must not be taken for it).
TEST(WindowBufferTest, ANewSegmentAfterAResizeIsReadAheadAgain)
{
    if (!x11::hasQtConnection())
        GTEST_SKIP() << "needs the X11 test desktop";
    PaintedWindow window(QSize(640, 480));
    const auto first = shm::segmentAt(x11::qtConnection(), window.bytes().data());
    ASSERT_TRUE(first);
    window.store.endPaint();
    window.window.resize(1600, 1200);
    window.store.resize(QSize(1600, 1200));
    window.store.beginPaint(QRegion(0, 0, 1600, 1200));
    const auto second = shm::segmentAt(x11::qtConnection(), window.bytes().data());
    ASSERT_TRUE(second);
    EXPECT_NE(second->segment, first->segment);
    EXPECT_GE(second->sizeBytes, window.bytes().size());
    EXPECT_FALSE(shm::markReadAhead(*first, first->sizeBytes)) << "the detached segment is still known";
    EXPECT_EQ(readWindowBufferAhead(window.bytes()), BufferReadAhead::Asked);
}

// Memory the server does not share, and a Qt without MIT-SHM (run in a
// child process): nothing is asked, and the buffer is still painted.
TEST(WindowBufferTest, BuffersTheServerDoesNotShareAreLeftAlone)
{
    if (!x11::hasQtConnection())
        GTEST_SKIP() << "needs the X11 test desktop";
    QImage plain(800, 600, QImage::Format_RGB32);
    plain.fill(Qt::red);
    EXPECT_EQ(readWindowBufferAhead({ plain.constBits(), size_t(plain.sizeInBytes()) }),
        BufferReadAhead::NotShared);
    EXPECT_EQ(readWindowBufferAhead({}), BufferReadAhead::NotShared);

    PaintedWindow window(QSize(800, 600));
    window.image()->fill(Qt::blue);
    const BufferReadAhead expected = haveSharedMemory() ? BufferReadAhead::Asked : BufferReadAhead::NotShared;
    EXPECT_EQ(readWindowBufferAhead(window.bytes()), expected);
    EXPECT_EQ(window.image()->pixel(799, 599), QColor(Qt::blue).rgb());
    if (haveSharedMemory()) {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("QT_XCB_NO_MITSHM"), QStringLiteral("1"));
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(environment, &output)) << output.toStdString();
    }
}
