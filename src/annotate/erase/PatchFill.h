#pragma once

#include "annotate/erase/PixelBuffer.h"

namespace kivrel::erase {

// Fills the masked pixels of `buffer` with 7x7 patches of its unmasked part,
// matched coarse to fine by a randomised nearest-patch search with a fixed
// seed (equal input, equal output). Unmasked pixels never change.
void patchFill(PixelBuffer& buffer, const Mask& mask);

} // namespace kivrel::erase
