#pragma once

#include <optional>

namespace kivrel::platform::xdesk {

// The desktop's accessibility switch: the IsEnabled property of
// org.a11y.Status on the session bus's AT-SPI bus launcher. Toolkits publish
// their element trees only while it is on.

// Whether the switch is on; nothing when the session has no AT-SPI bus.
// Asks the bus and waits at most 250 ms for the answer.
std::optional<bool> accessibilityEnabled();
// The same answer as last heard, without asking the bus on the caller's
// thread: a paint or a screenshot can read it. The desktop watch thread
// follows the launcher (it coming and going on the bus, its
// PropertiesChanged signal) and asks again a while after each read. Only the very
// first read waits, for the watch thread's first answer (at most 500 ms).
std::optional<bool> keptAccessibilityEnabled();
// Turns the switch on; false when the session has no AT-SPI bus or it
// refused. The kept answer is on at once when it worked. Waits up to 5 s:
// the launcher starts the accessibility bus before it answers.
bool enableAccessibility();

// How many times the calling thread asked the bus for the switch.
int accessibilityQueriesOnThisThread();

} // namespace kivrel::platform::xdesk
