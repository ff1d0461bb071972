#include "platform/linux/GuiThreadRaster.h"

#include "platform/linux/NextDefinition.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace kivrel::platform::raster {

namespace {

constexpr const char* kContainsName = "_ZNK11QThreadPool8containsEPK7QThread";

// QThreadPool::contains(const QThread*) const: the pool comes first, as
// `this` does in the member function's call.
using ContainsFunction = bool (*)(const void* pool, const void* thread);

std::atomic<bool> g_asked { false };

// The definition this program's own hides: QtCore's.
ContainsFunction qtContains()
{
    static const ContainsFunction function
        = nextDefinition<ContainsFunction>(kContainsName, "libQt6Core.so.6");
    return function;
}

struct Extent {
    uintptr_t start = 0;
    uintptr_t end = 0;
};

// The memory of the loaded library whose segments hold `address`.
Extent libraryAround(uintptr_t address)
{
    struct Search {
        uintptr_t address = 0;
        Extent found;
    } search { address, {} };
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            Extent extent { UINTPTR_MAX, 0 };
            bool holds = false;
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD)
                    continue;
                const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                const uintptr_t end = start + segment.p_memsz;
                extent.start = start < extent.start ? start : extent.start;
                extent.end = end > extent.end ? end : extent.end;
                holds = holds || (s->address >= start && s->address < end);
            }
            if (!holds)
                return 0;
            s->found = extent;
            return 1;
        },
        &search);
    return search.found;
}

// Whether `address` lies in QtGui's code. Its extent is looked up once, at
// the first question QtGui asks.
bool inQtGui(const void* address)
{
    static std::atomic<uintptr_t> start { 0 };
    static std::atomic<uintptr_t> end { 0 };
    const auto at = reinterpret_cast<uintptr_t>(address);
    if (start.load(std::memory_order_acquire) != 0)
        return at >= start.load(std::memory_order_relaxed) && at < end.load(std::memory_order_relaxed);
    Dl_info info {};
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return false;
    const char* slash = std::strrchr(info.dli_fname, '/');
    const char* name = slash ? slash + 1 : info.dli_fname;
    if (std::strncmp(name, "libQt6Gui.so", 12) != 0)
        return false;
    const Extent extent = libraryAround(at);
    if (extent.end == 0)
        return false;
    end.store(extent.end, std::memory_order_relaxed);
    start.store(extent.start, std::memory_order_release);
    return true;
}

bool onMainThread()
{
    thread_local const bool main = ::gettid() == ::getpid();
    return main;
}

} // namespace

bool guiThreadAsked()
{
    return g_asked.load();
}

} // namespace kivrel::platform::raster

// The definition QtGui's calls reach (see GuiThreadRaster.h).
extern "C" bool kivrelPoolContains(const void* pool, const void* thread) __asm__(
    "_ZNK11QThreadPool8containsEPK7QThread");

extern "C" bool kivrelPoolContains(const void* pool, const void* thread)
{
    using namespace kivrel::platform::raster;
    if (onMainThread() && inQtGui(__builtin_return_address(0))) {
        g_asked.store(true, std::memory_order_relaxed);
        return true;
    }
    return qtContains()(pool, thread);
}
