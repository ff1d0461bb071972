#include "platform/linux/LargePageHeap.h"

#include <gtest/gtest.h>

using kivrel::platform::largePageTunables;

TEST(LargePageHeap, TunablesToRunAgainWith)
{
    const std::string madvise = "always [madvise] never\n";
    const struct {
        const char* current;
        std::string thpMode;
        std::optional<std::string> expected;
    } cases[] = {
        { nullptr, madvise, "glibc.malloc.hugetlb=1" },
        { "", madvise, "glibc.malloc.hugetlb=1" },
        { nullptr, "[always] madvise never\n", "glibc.malloc.hugetlb=1" },
        // The user's other tunables are kept.
        { "glibc.malloc.tcache_count=0", madvise, "glibc.malloc.tcache_count=0:glibc.malloc.hugetlb=1" },
        { "glibc.malloc.check=3:glibc.mem.tagging=0", madvise,
            "glibc.malloc.check=3:glibc.mem.tagging=0:glibc.malloc.hugetlb=1" },
        // A tunable whose name only starts the same is another one.
        { "glibc.malloc.hugetlbx=0", madvise, "glibc.malloc.hugetlbx=0:glibc.malloc.hugetlb=1" },
        // The user's own choice stands, wherever it is in the list (and
        // after one run again, ours stands: nothing runs a third time).
        { "glibc.malloc.hugetlb=0", madvise, std::nullopt },
        { "glibc.malloc.hugetlb=2", madvise, std::nullopt },
        { "glibc.malloc.check=3:glibc.malloc.hugetlb=1", madvise, std::nullopt },
        { "glibc.malloc.hugetlb=1:glibc.malloc.check=3", madvise, std::nullopt },
        // No huge pages from this kernel: nothing to gain.
        { nullptr, "always madvise [never]\n", std::nullopt },
        { "glibc.malloc.check=3", "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(largePageTunables(c.current, c.thpMode), c.expected)
            << (c.current ? c.current : "(unset)") << " / " << c.thpMode;
}
