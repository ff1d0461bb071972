#include "platform/linux/SharedSegments.h"

#include "platform/linux/NextDefinition.h"

#include <xcb/shm.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kivrel::platform::shm {

namespace {

// What a segment's memory is in the process's memory map: a file mapped
// shared (a segment the server made or one attached by file descriptor), or
// a System V segment, which the map lists with its id as the inode.
struct Backing {
    bool systemV = false;
    dev_t device = 0; // files only
    ino_t inode = 0;
};

struct Segment {
    xcb_connection_t* connection = nullptr;
    uint32_t id = 0;
    size_t sizeBytes = 0;
    std::optional<Backing> backing; // a made segment's arrives with its reply
    size_t readAheadEndBytes = 0; // how far the server was asked to read it
};

// The segments noted so far. Kept small: a connection that closes without
// detaching leaves its segments here, so the oldest go first past the cap.
class Segments {
public:
    void add(const Segment& segment)
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_list, [&](const Segment& s) { return same(s, segment.connection, segment.id); });
        if (m_list.size() >= kMaxSegments)
            m_list.erase(m_list.begin());
        m_list.push_back(segment);
    }

    void remove(xcb_connection_t* connection, uint32_t id)
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_list, [&](const Segment& s) { return same(s, connection, id); });
    }

    void setBacking(xcb_connection_t* connection, uint32_t id, const Backing& backing)
    {
        const std::lock_guard lock(m_mutex);
        for (Segment& s : m_list) {
            if (same(s, connection, id) && !s.backing)
                s.backing = backing;
        }
    }

    // The first segment of `connection` for which `matches(backing)` holds.
    template <typename Matches>
    std::optional<Segment> find(xcb_connection_t* connection, Matches matches) const
    {
        const std::lock_guard lock(m_mutex);
        for (const Segment& s : m_list) {
            if (s.connection == connection && s.backing && matches(*s.backing))
                return s;
        }
        return std::nullopt;
    }

    std::optional<size_t> markReadAhead(xcb_connection_t* connection, uint32_t id, size_t endBytes)
    {
        const std::lock_guard lock(m_mutex);
        for (Segment& s : m_list) {
            if (same(s, connection, id)) {
                const size_t before = s.readAheadEndBytes;
                s.readAheadEndBytes = std::max(before, endBytes);
                return before;
            }
        }
        return std::nullopt;
    }

private:
    static bool same(const Segment& s, xcb_connection_t* connection, uint32_t id)
    {
        return s.connection == connection && s.id == id;
    }

    static constexpr size_t kMaxSegments = 64;
    mutable std::mutex m_mutex;
    std::vector<Segment> m_list;
};

// Never destroyed: a library may detach a segment while the process exits,
// after static objects are gone.
Segments& segments()
{
    static auto* list = new Segments;
    return *list;
}

// The segment this thread asked the server to make last: its file comes
// with the reply, which the same thread reads next.
struct Making {
    xcb_connection_t* connection = nullptr;
    uint32_t id = 0;
};
thread_local Making making;

// Leaves errno as the caller set it, whatever the noting does.
class KeepErrno {
public:
    KeepErrno()
        : m_saved(errno)
    { }
    ~KeepErrno() { errno = m_saved; }
    KeepErrno(const KeepErrno&) = delete;
    KeepErrno& operator=(const KeepErrno&) = delete;

private:
    int m_saved = 0;
};

std::optional<Backing> fileBacking(int fd, size_t* sizeBytes)
{
    struct stat info { };
    if (fd < 0 || fstat(fd, &info) != 0)
        return std::nullopt;
    if (sizeBytes)
        *sizeBytes = size_t(info.st_size);
    return Backing { false, info.st_dev, info.st_ino };
}

void noteSystemV(xcb_connection_t* connection, uint32_t id, uint32_t shmId)
{
    const KeepErrno keep;
    shmid_ds info {};
    if (shmctl(int(shmId), IPC_STAT, &info) != 0)
        return;
    segments().add({ connection, id, size_t(info.shm_segsz), Backing { true, 0, ino_t(shmId) }, false });
}

void noteFile(xcb_connection_t* connection, uint32_t id, int fd)
{
    const KeepErrno keep;
    size_t sizeBytes = 0;
    if (const std::optional<Backing> backing = fileBacking(fd, &sizeBytes))
        segments().add({ connection, id, sizeBytes, backing, false });
}

// A segment the server makes: its file comes with the reply.
void noteMaking(xcb_connection_t* connection, uint32_t id, uint32_t sizeBytes)
{
    segments().add({ connection, id, sizeBytes, std::nullopt, false });
    making = { connection, id };
}

// The definition this program's own hides: libxcb-shm's.
template <typename Function> Function nextDefinition(const char* name)
{
    return platform::nextDefinition<Function>(name, "libxcb-shm.so.0");
}

// One line of /proc/self/maps.
struct Mapping {
    uintptr_t start = 0;
    uintptr_t end = 0;
    size_t fileOffset = 0;
    dev_t device = 0;
    ino_t inode = 0;
    bool systemV = false;
};

// The whole of a file under /proc (read in one go, it is consistent).
std::string readProcFile(const char* path)
{
    std::string text;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char chunk[16384];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(chunk, size_t(got));
    }
    close(fd);
    return text;
}

std::optional<Mapping> mappingAt(const void* address)
{
    const auto at = reinterpret_cast<uintptr_t>(address);
    const std::string maps = readProcFile("/proc/self/maps");
    for (size_t line = 0; line < maps.size();) {
        const size_t next = std::min(maps.find('\n', line), maps.size());
        const std::string text = maps.substr(line, next - line);
        line = next + 1;
        unsigned long start = 0, end = 0, offset = 0, inode = 0;
        unsigned major = 0, minor = 0;
        char access[5] = {};
        int pathAt = 0;
        if (std::sscanf(text.c_str(), "%lx-%lx %4s %lx %x:%x %lu %n", &start, &end, access, &offset, &major,
                &minor, &inode, &pathAt)
            < 7)
            continue;
        if (at < start || at >= end)
            continue;
        if (access[3] != 's')
            return std::nullopt;
        return Mapping { start, end, offset, makedev(major, minor), ino_t(inode),
            text.compare(size_t(pathAt), 5, "/SYSV") == 0 };
    }
    return std::nullopt;
}

} // namespace

std::optional<SegmentAt> segmentAt(xcb_connection_t* connection, const void* address)
{
    if (!connection || !address)
        return std::nullopt;
    const std::optional<Mapping> mapping = mappingAt(address);
    if (!mapping)
        return std::nullopt;
    const std::optional<Segment> segment = segments().find(connection, [&](const Backing& backing) {
        return backing.systemV == mapping->systemV && backing.inode == mapping->inode
            && (backing.systemV || backing.device == mapping->device);
    });
    if (!segment)
        return std::nullopt;
    const size_t offset = mapping->fileOffset + (reinterpret_cast<uintptr_t>(address) - mapping->start);
    if (offset >= segment->sizeBytes)
        return std::nullopt;
    return SegmentAt { connection, segment->id, segment->sizeBytes, offset };
}

std::optional<size_t> markReadAhead(const SegmentAt& segment, size_t endBytes)
{
    return segments().markReadAhead(segment.connection, segment.segment, endBytes);
}

} // namespace kivrel::platform::shm

extern "C" const kivrel::platform::shm::Notes* kivrelSharedSegments()
{
    static const kivrel::platform::shm::Notes notes {
        &kivrel::platform::shm::segmentAt,
        &kivrel::platform::shm::markReadAhead,
    };
    return &notes;
}

// The xcb-shm calls that make, attach and detach segments. Each notes what
// it learns and hands the call on unchanged.

using kivrel::platform::shm::making;
using kivrel::platform::shm::nextDefinition;
using kivrel::platform::shm::noteFile;
using kivrel::platform::shm::noteMaking;
using kivrel::platform::shm::noteSystemV;
using kivrel::platform::shm::segments;

extern "C" {

xcb_void_cookie_t xcb_shm_attach(xcb_connection_t* c, xcb_shm_seg_t shmseg, uint32_t shmid, uint8_t read_only)
{
    static const auto next = nextDefinition<decltype(&xcb_shm_attach)>("xcb_shm_attach");
    noteSystemV(c, shmseg, shmid);
    return next(c, shmseg, shmid, read_only);
}

xcb_void_cookie_t xcb_shm_attach_checked(
    xcb_connection_t* c, xcb_shm_seg_t shmseg, uint32_t shmid, uint8_t read_only)
{
    static const auto next = nextDefinition<decltype(&xcb_shm_attach_checked)>("xcb_shm_attach_checked");
    noteSystemV(c, shmseg, shmid);
    return next(c, shmseg, shmid, read_only);
}

// The descriptor is closed once sent: it is looked at first.
xcb_void_cookie_t xcb_shm_attach_fd(
    xcb_connection_t* c, xcb_shm_seg_t shmseg, int32_t shm_fd, uint8_t read_only)
{
    static const auto next = nextDefinition<decltype(&xcb_shm_attach_fd)>("xcb_shm_attach_fd");
    noteFile(c, shmseg, shm_fd);
    return next(c, shmseg, shm_fd, read_only);
}

xcb_void_cookie_t xcb_shm_attach_fd_checked(
    xcb_connection_t* c, xcb_shm_seg_t shmseg, int32_t shm_fd, uint8_t read_only)
{
    static const auto next
        = nextDefinition<decltype(&xcb_shm_attach_fd_checked)>("xcb_shm_attach_fd_checked");
    noteFile(c, shmseg, shm_fd);
    return next(c, shmseg, shm_fd, read_only);
}

xcb_shm_create_segment_cookie_t xcb_shm_create_segment(
    xcb_connection_t* c, xcb_shm_seg_t shmseg, uint32_t size, uint8_t read_only)
{
    static const auto next = nextDefinition<decltype(&xcb_shm_create_segment)>("xcb_shm_create_segment");
    noteMaking(c, shmseg, size);
    return next(c, shmseg, size, read_only);
}

xcb_shm_create_segment_cookie_t xcb_shm_create_segment_unchecked(
    xcb_connection_t* c, xcb_shm_seg_t shmseg, uint32_t size, uint8_t read_only)
{
    static const auto next
        = nextDefinition<decltype(&xcb_shm_create_segment_unchecked)>("xcb_shm_create_segment_unchecked");
    noteMaking(c, shmseg, size);
    return next(c, shmseg, size, read_only);
}

// The made segment's file, from the reply this thread asked for last.
int* xcb_shm_create_segment_reply_fds(xcb_connection_t* c, xcb_shm_create_segment_reply_t* reply)
{
    static const auto next
        = nextDefinition<decltype(&xcb_shm_create_segment_reply_fds)>("xcb_shm_create_segment_reply_fds");
    int* fds = next(c, reply);
    if (fds && reply && reply->nfd == 1 && making.connection == c) {
        const kivrel::platform::shm::KeepErrno keep;
        if (const auto backing = kivrel::platform::shm::fileBacking(fds[0], nullptr))
            segments().setBacking(c, making.id, *backing);
        making = {};
    }
    return fds;
}

xcb_void_cookie_t xcb_shm_detach(xcb_connection_t* c, xcb_shm_seg_t shmseg)
{
    static const auto next = nextDefinition<decltype(&xcb_shm_detach)>("xcb_shm_detach");
    segments().remove(c, shmseg);
    return next(c, shmseg);
}

xcb_void_cookie_t xcb_shm_detach_checked(xcb_connection_t* c, xcb_shm_seg_t shmseg)
{
    static const auto next = nextDefinition<decltype(&xcb_shm_detach_checked)>("xcb_shm_detach_checked");
    segments().remove(c, shmseg);
    return next(c, shmseg);
}

} // extern "C"
