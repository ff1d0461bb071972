#pragma once

// The C library allocator's bounds the launcher sets before any thread
// exists; header-only, as the launcher links no library of Kivrel's own.

#include <malloc.h>

namespace kivrel {

// The allocator's arenas for all threads together. Every thread that
// allocates would otherwise get an arena of its own (up to eight per
// processor), each keeping up to 64 MB mapped after its work: the decoders,
// encoders and recognisers leave hundreds of megabytes behind. A few arenas
// serve them all.
constexpr int kMallocArenas = 4;
// Blocks from this size on get memory of their own, returned when freed:
// the largest the C library would come to by itself after its first large
// free, fixed from the start.
constexpr int kMallocMmapThresholdBytes = 32 << 20;
// Free memory at the end of an arena's heap beyond this goes back as soon as
// a free leaves it there. Left to itself the C library raises the bound to
// twice the threshold above (64 MB), and its trim never shrinks the heaps of
// the arenas other than the main one: tens of megabytes a worker thread's
// pictures and frames left at the end of them stayed resident for good.
constexpr int kMallocTrimThresholdBytes = 8 << 20;

// Sets the three bounds above. Before any thread exists.
inline void setAllocatorBounds()
{
    ::mallopt(M_ARENA_MAX, kMallocArenas);
    ::mallopt(M_MMAP_THRESHOLD, kMallocMmapThresholdBytes);
    ::mallopt(M_TRIM_THRESHOLD, kMallocTrimThresholdBytes);
}

} // namespace kivrel
