#pragma once

namespace kivrel {

// Raises the soft limit of open descriptors to the hard limit, so that a
// burst of connections or files meets the limit the user may have rather
// than the historical default of 1024. Returns the soft limit now in force
// (-1 when it could not be read).
long raiseDescriptorLimit();

} // namespace kivrel
