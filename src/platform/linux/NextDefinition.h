#pragma once

#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

namespace kivrel::platform {

// The definition of `name` that this program's own hides: the next one in
// the order symbols are looked up, else the one in `library` (a library
// loaded for another that was opened with local symbols, and so not in that
// order). Aborts when there is none: the program cannot do without it.
template <typename Function> Function nextDefinition(const char* name, const char* library)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        if (void* loaded = dlopen(library, RTLD_LAZY | RTLD_NOLOAD))
            found = dlsym(loaded, name);
    }
    if (!found) {
        std::fprintf(stderr, "kivrel: %s is missing from %s\n", name, library);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

} // namespace kivrel::platform
