#pragma once

#include <optional>

namespace kivrel::platform::xdesk {

// The desktop's accessibility switch: the IsEnabled property of
// org.a11y.Status on the session bus's AT-SPI bus launcher. Toolkits publish
// their element trees only while it is on. Each call asks the bus once and
// waits at most 250 ms.

// Whether the switch is on; nothing when the session has no AT-SPI bus.
std::optional<bool> accessibilityEnabled();
// Turns the switch on; false when the session has no AT-SPI bus or it
// refused.
bool enableAccessibility();

} // namespace kivrel::platform::xdesk
