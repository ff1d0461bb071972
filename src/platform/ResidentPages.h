#pragma once

// Touches the pages of a large buffer before its first real use.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <unistd.h>

namespace kivrel::platform {

namespace detail {

// Calls `visit` with the address of one byte in [bytes, bytes + size) on each
// page that range touches: its first byte, then the first byte of every
// later page. A range that starts inside a page may reach into one page more
// than its size in pages. Asks `stopped()` every 64 pages.
template <typename Byte, typename Visit, typename Stopped>
bool forEachPage(Byte* bytes, size_t size, Visit visit, Stopped stopped)
{
    if (!bytes || size == 0)
        return true;
    const auto page = static_cast<uintptr_t>(std::max(4096L, sysconf(_SC_PAGESIZE)));
    constexpr size_t kPagesPerStep = 64;
    const auto begin = reinterpret_cast<uintptr_t>(bytes);
    const uintptr_t end = begin + size;
    size_t visited = 0;
    for (uintptr_t at = begin; at < end; at = (at / page + 1) * page, ++visited) {
        if (visited % kPagesPerStep == 0 && stopped())
            return false;
        visit(bytes + (at - begin));
    }
    return true;
}

} // namespace detail

// Reads and writes back one byte of every page of [bytes, bytes + size),
// leaving the content as it is, 64 pages at a time; between those steps
// `stopped()` may end it early, and the answer is then false. A process's
// first access to a page costs a fault (tens of microseconds apiece on a
// virtual machine, hundreds of milliseconds for a 4K picture) even when the
// kernel has the page already, so only a real access readies it: asking the
// kernel to map the pages ahead does not spare those faults there.
template <typename Stopped> bool touchEveryPage(void* bytes, size_t size, Stopped stopped)
{
    return detail::forEachPage(
        static_cast<volatile unsigned char*>(bytes), size,
        [](volatile unsigned char* byte) { *byte = *byte; }, stopped);
}

// Reads one byte of every page of [bytes, bytes + size), 64 pages at a
// time, asking `stopped()` between those steps (false when it ended early).
// It never writes, so another process may write the memory meanwhile: for a
// shared segment, it maps the pages into this process (and makes the ones
// nobody has touched yet) while the other side fills them.
template <typename Stopped> bool readEveryPage(const void* bytes, size_t size, Stopped stopped)
{
    return detail::forEachPage(
        static_cast<const volatile unsigned char*>(bytes), size,
        [](const volatile unsigned char* byte) { static_cast<void>(*byte); }, stopped);
}

} // namespace kivrel::platform
