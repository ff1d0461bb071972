#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <optional>

// The MIT-SHM segments this process holds with the X server, noted as they
// are made: a program carrying these notes (the kivrel executable; tests)
// defines the xcb-shm calls that make, attach and detach a segment and
// exports them, so the calls of every library in the process (Qt's platform
// plugin among them) come here first. Each call is handed on to libxcb-shm
// unchanged, with its arguments and its answer; only the segment's
// connection, id, size and backing memory are noted on the way. Qt keeps the
// segment of a window's backing store to itself; this is how the segment
// behind a window's buffer can still be found.
//
// The notes need no Qt and no X library of their own (the executable loads
// neither), and libraries reach them through notes(): a program without
// them has no notes, and nothing changes.
namespace kivrel::platform::shm {

// A segment holding some address of this process.
struct SegmentAt {
    xcb_connection_t* connection = nullptr; // the connection it was made on
    uint32_t segment = 0; // its id there (xcb_shm_seg_t)
    size_t sizeBytes = 0; // as the server knows it
    size_t offsetBytes = 0; // where the address lies in it
};

// The segment made on `connection` whose memory holds `address` (found
// through the mapping of the address), if one is known.
std::optional<SegmentAt> segmentAt(xcb_connection_t* connection, const void* address);

// Notes that the server has been asked to read `segment` up to `endBytes`
// (from its start, or from where the last ask ended); returns where the
// asks before this one ended (0 the first time), or nothing when the
// segment is no longer known.
std::optional<size_t> markReadAhead(const SegmentAt& segment, size_t endBytes);

// The two calls above as the program exports them.
struct Notes {
    std::optional<SegmentAt> (*segmentAt)(xcb_connection_t* connection, const void* address) = nullptr;
    std::optional<size_t> (*markReadAhead)(const SegmentAt& segment, size_t endBytes) = nullptr;
};
// The exported function that returns them: const Notes* ().
inline constexpr char kNotesEntry[] = "kivrelSharedSegments";

// This process's notes; null when its program does not carry them.
const Notes* notes();

} // namespace kivrel::platform::shm
