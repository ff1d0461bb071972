#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace kivrel::test {

// A full disk for this process: no file grows past `bytes` (writes beyond
// fail with EFBIG instead of raising SIGXFSZ) until lift() or the end of
// the object. Smaller files are still written.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::int64_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limited = m_before;
        limited.rlim_cur = static_cast<rlim_t>(bytes > 1 ? bytes : 1);
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void lift() { ::setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before {};
};

} // namespace kivrel::test
