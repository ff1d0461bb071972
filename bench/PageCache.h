#pragma once

// Files read "cold" in benchmarks: their pages written back and dropped
// from the kernel's page cache, so that the next read goes to the disk, and
// a check of how much of a file is still cached. Needs no privilege; a page
// another process keeps mapped stays.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kivrel::bench {

// False when the file could not be opened or the kernel refused.
inline bool dropFromPageCache(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Dirty pages are not dropped: written out first.
    const bool ok = ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return ok;
}

// The share of the file's pages in the page cache, 0 to 1; -1 when it
// cannot be told, 0 for an empty file.
inline double pageCacheShare(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    if (st.st_size == 0) {
        ::close(fd);
        return 0;
    }
    const size_t length = size_t(st.st_size);
    // Mapping reads nothing in; mincore only reports.
    void* map = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED)
        return -1;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const size_t pages = (length + size_t(pageSize) - 1) / size_t(pageSize);
    std::vector<unsigned char> resident(pages);
    double share = -1;
    if (::mincore(map, length, resident.data()) == 0) {
        size_t in = 0;
        for (unsigned char page : resident)
            in += page & 1;
        share = double(in) / double(pages);
    }
    ::munmap(map, length);
    return share;
}

} // namespace kivrel::bench
