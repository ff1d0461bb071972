#pragma once

#include <optional>
#include <string>

// Large pictures are fresh memory the first time they are drawn: a 4K
// screen is 33 MB, and on 4 KB pages each page costs a fault at its first
// touch (on virtual machines 15-60 us each, a third of a second for one
// picture). Transparent huge pages touch the same memory in 2 MB steps. The
// C library asks for them for its heap and its large blocks when the
// tunable glibc.malloc.hugetlb=1 is set, and reads the tunables only as the
// process starts: so the launcher, before it loads anything, runs itself
// once more with it set. Needs no Qt and no X library (the launcher loads
// neither).
namespace kivrel::platform {

// The GLIBC_TUNABLES value to run again with, or nothing when running again
// gains nothing: the user's tunables already say how to use huge pages
// (their choice stands), or the kernel gives none (`thpMode` as
// /sys/kernel/mm/transparent_hugepage/enabled reads, "[never]" chosen, or
// empty when the kernel has no such file). Other tunables are kept.
std::optional<std::string> largePageTunables(const char* currentTunables, const std::string& thpMode);

// Runs this program again (same arguments, same process) with the tunables
// above when they differ from the current ones; returns only when it does
// not (nothing to gain, or the run failed: the program then goes on as it is).
void runAgainWithLargePageHeap(char* argv[]);

} // namespace kivrel::platform
