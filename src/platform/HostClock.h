#pragma once

namespace kivrel::platform {

// Milliseconds of the host's monotonic clock (it does not jump with the wall
// clock). Input events, live frames, recordings and camera frames are all
// stamped on it, so they line up without conversion.
double hostNowMs();

} // namespace kivrel::platform
