#pragma once

#include <QStringList>

namespace kivrel {

// "--render-promo-clips <out-dir> [--only pc_detect_pinch,...]": eight short
// promotional frame sequences of the real capture overlay, a pin window, the
// upload card and the share-link dialog over the painted desktop, one folder
// each. 0 when every frame of the chosen clips was written, 1 when one was
// not ("FAILED <clip> <count>") or the output folder cannot be written, 2 on
// a usage error.
int renderPromoClips(const QStringList& arguments);

} // namespace kivrel
