#pragma once

// Whether this build runs under AddressSanitizer or ThreadSanitizer (gcc's
// macros, clang's features): such a build brings its own allocator and its
// own reports of crashes and leaks.

namespace kivrel {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
inline constexpr bool kSanitizerBuild = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
inline constexpr bool kSanitizerBuild = false;
#endif

} // namespace kivrel
