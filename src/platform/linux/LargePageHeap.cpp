#include "platform/linux/LargePageHeap.h"

#include "config/SanitizerBuild.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kivrel::platform {

namespace {

constexpr char kHugeTlbTunable[] = "glibc.malloc.hugetlb";

std::string readSmallFile(const char* path)
{
    std::string text;
    if (FILE* file = std::fopen(path, "re")) {
        char buffer[256];
        const size_t n = std::fread(buffer, 1, sizeof buffer, file);
        text.assign(buffer, n);
        std::fclose(file);
    }
    return text;
}

} // namespace

std::optional<std::string> largePageTunables(const char* currentTunables, const std::string& thpMode)
{
    // "always [madvise] never": the brackets mark the kernel's choice.
    if (thpMode.empty() || thpMode.find("[never]") != std::string::npos)
        return std::nullopt;
    const std::string current = currentTunables ? currentTunables : "";
    // Tunables are "name=value" pairs separated by colons.
    size_t start = 0;
    while (start <= current.size()) {
        const size_t end = std::min(current.find(':', start), current.size());
        const std::string pair = current.substr(start, end - start);
        if (pair.compare(0, std::strlen(kHugeTlbTunable), kHugeTlbTunable) == 0
            && pair.size() > std::strlen(kHugeTlbTunable) && pair[std::strlen(kHugeTlbTunable)] == '=')
            return std::nullopt;
        start = end + 1;
    }
    const std::string ours = std::string(kHugeTlbTunable) + "=1";
    return current.empty() ? ours : current + ':' + ours;
}

void runAgainWithLargePageHeap(char* argv[])
{
    // A sanitizer brings its own allocator, which reads no glibc tunable:
    // running again would only start the process twice.
    if (kSanitizerBuild)
        return;
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> tunables
        = largePageTunables(current, readSmallFile("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!tunables)
        return;
    const std::string before = current ? current : "";
    const bool hadTunables = current != nullptr;
    if (::setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0)
        return;
    ::execv("/proc/self/exe", argv);
    // Not run again: go on as started, with the environment as it was.
    if (hadTunables)
        ::setenv("GLIBC_TUNABLES", before.c_str(), 1);
    else
        ::unsetenv("GLIBC_TUNABLES");
}

} // namespace kivrel::platform
