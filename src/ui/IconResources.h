#pragma once

namespace kivrel::ui {

// Registers the icon and brand resources (":/icons/...", ":/brand/...")
// compiled into this library. Static libraries drop unreferenced resource
// objects at link time, so every reader calls this first; it is cheap after
// the first call.
void ensureIconResources();

} // namespace kivrel::ui
