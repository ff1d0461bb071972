#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace kivrel::platform {

// What readWindowBufferAhead did.
enum class BufferReadAhead {
    Asked, // the display server was asked to read its pages now
    AlreadyAsked, // it was asked before for every page of it
    NotShared, // not memory the display server shares with us: nothing done
};

// A window's pixel buffer made ahead of its first paint is new memory to the
// display server as well: the server's first read of each page costs a page
// fault of its own (about 100 ms for a 4K window on a virtual machine), paid
// at the window's first paint while the user waits. This has the server read
// every page of `buffer` once now, into scratch memory freed at once; the
// requests are sent and not waited for. Nothing happens where the buffer is
// not shared with the server (no shared memory, another display system).
// Each page is asked for once: a call asks for the pages past the furthest
// one asked before. Any thread, while the buffer's window exists.
BufferReadAhead readWindowBufferAhead(std::span<const unsigned char> buffer);

// The same for a buffer written from its start on, read ahead piece by piece
// behind its writer: the memory the buffer shares with the server is looked
// up once, here, rather than for every piece. One thread at a time, while
// the buffer's window exists.
class WindowBufferReader {
public:
    explicit WindowBufferReader(std::span<const unsigned char> buffer);
    ~WindowBufferReader();
    WindowBufferReader(const WindowBufferReader&) = delete;
    WindowBufferReader& operator=(const WindowBufferReader&) = delete;

    // Asks for the pages of the buffer's first `bytes` past those asked
    // before, as readWindowBufferAhead does.
    BufferReadAhead readUpTo(size_t bytes);

private:
    struct Target;
    std::unique_ptr<Target> m_target; // none where the buffer is not shared
};

} // namespace kivrel::platform
