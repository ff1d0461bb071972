// Touching or reading every page of a buffer: each page the buffer reaches
// into is mapped afterwards, also the last one of a buffer that starts
// inside a page, and no page outside it; what the buffer holds stays.
#include "platform/ResidentPages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstring>
#include <vector>

namespace {

struct Mapping {
    explicit Mapping(size_t bytes)
        : size(bytes)
        , data(static_cast<unsigned char*>(
              mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
        // Huge pages would map whole neighbourhoods at a first touch.
        if (data != MAP_FAILED)
            madvise(data, bytes, MADV_NOHUGEPAGE);
    }
    ~Mapping()
    {
        if (data != MAP_FAILED)
            munmap(data, size);
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    std::vector<bool> resident(size_t page) const
    {
        std::vector<unsigned char> pages(size / page);
        EXPECT_EQ(mincore(data, size, pages.data()), 0);
        std::vector<bool> mapped;
        for (const unsigned char p : pages)
            mapped.push_back((p & 1) != 0);
        return mapped;
    }

    size_t size;
    unsigned char* data;
};

TEST(ResidentPages, EveryPageTheBufferReachesIntoIsMappedAndNoOther)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const struct {
        const char* name;
        size_t offset; // of the buffer from the start of the second page
        size_t bytes;
        size_t firstPage, lastPage; // of the mapping, that the buffer reaches
    } cases[] = {
        { "aligned, whole pages", 0, 3 * page, 1, 3 },
        { "inside a page, whole pages long", 16, 3 * page, 1, 4 },
        { "inside a page, a byte long", page - 1, 1, 1, 1 },
        { "across one page end", page - 1, 2, 1, 2 },
        { "aligned, a page and a byte", 0, page + 1, 1, 2 },
    };
    for (const bool write : { true, false }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (write ? ", touched" : ", read"));
            Mapping mapping(7 * page);
            ASSERT_NE(mapping.data, MAP_FAILED);
            unsigned char* buffer = mapping.data + page + c.offset;
            const auto never = [] { return false; };
            const bool done = write ? kivrel::platform::touchEveryPage(buffer, c.bytes, never)
                                    : kivrel::platform::readEveryPage(buffer, c.bytes, never);
            EXPECT_TRUE(done);
            const std::vector<bool> mapped = mapping.resident(page);
            for (size_t p = 0; p < mapped.size(); ++p)
                EXPECT_EQ(mapped[p], p >= c.firstPage && p <= c.lastPage) << "page " << p;
        }
    }
}

TEST(ResidentPages, TouchingKeepsTheContentAndAStopEndsItEarly)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> buffer(200 * page + 100);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<unsigned char>(i * 7);
    const std::vector<unsigned char> before = buffer;
    EXPECT_TRUE(kivrel::platform::touchEveryPage(buffer.data() + 3, buffer.size() - 3, [] { return false; }));
    EXPECT_EQ(buffer, before);

    int asked = 0;
    EXPECT_FALSE(
        kivrel::platform::touchEveryPage(buffer.data(), buffer.size(), [&asked] { return ++asked == 2; }));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(buffer, before);
}

} // namespace
