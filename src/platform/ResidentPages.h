#pragma once

// Touches the pages of a large buffer before its first real use.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <unistd.h>

namespace kivrel::platform {

// Reads and writes back one byte of every page of [bytes, bytes + size),
// leaving the content as it is, 64 pages at a time; between those steps
// `stopped()` may end it early, and the answer is then false. A process's
// first access to a page costs a fault (tens of microseconds apiece on a
// virtual machine, hundreds of milliseconds for a 4K picture) even when the
// kernel has the page already, so only a real access readies it: asking the
// kernel to map the pages ahead does not spare those faults there.
template <typename Stopped> bool touchEveryPage(void* bytes, size_t size, Stopped stopped)
{
    if (!bytes || size == 0)
        return true;
    const size_t page = static_cast<size_t>(std::max(4096L, sysconf(_SC_PAGESIZE)));
    constexpr size_t kPagesPerStep = 64;
    auto* first = static_cast<volatile unsigned char*>(bytes);
    const size_t pages = (size + page - 1) / page;
    for (size_t p = 0; p < pages; ++p) {
        if (p % kPagesPerStep == 0 && stopped())
            return false;
        volatile unsigned char* byte = first + p * page;
        *byte = *byte;
    }
    return true;
}

// Reads one byte of every page of [bytes, bytes + size), 64 pages at a
// time, asking `stopped()` between those steps (false when it ended early).
// It never writes, so another process may write the memory meanwhile: for a
// shared segment, it maps the pages into this process (and makes the ones
// nobody has touched yet) while the other side fills them.
template <typename Stopped> bool readEveryPage(const void* bytes, size_t size, Stopped stopped)
{
    if (!bytes || size == 0)
        return true;
    const size_t page = static_cast<size_t>(std::max(4096L, sysconf(_SC_PAGESIZE)));
    constexpr size_t kPagesPerStep = 64;
    const auto* first = static_cast<const volatile unsigned char*>(bytes);
    const size_t pages = (size + page - 1) / page;
    for (size_t p = 0; p < pages; ++p) {
        if (p % kPagesPerStep == 0 && stopped())
            return false;
        static_cast<void>(first[p * page]);
    }
    return true;
}

} // namespace kivrel::platform
