#pragma once

namespace kivrel {

// Name of the hand-over socket; with ".lock" appended, of the lock file.
// Plain text: the executable's launcher, which loads no Qt, reads it too.
inline constexpr char kInstanceName[] = "cn.brumel.kivrel.single";

} // namespace kivrel
