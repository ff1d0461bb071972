#pragma once

namespace kivrel {

// The version as users see it; plain text, so the launcher that loads no
// Qt can print it.
inline constexpr char kAppVersion[] = "0.1.6";

} // namespace kivrel
