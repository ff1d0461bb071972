#pragma once

#include <string>
#include <vector>

namespace ColorBg {

// Up to `count` (1..8) lively colours of an image as "#RRGGBB": a sample of at
// most 8192 pixels, median cut of their 5-bit colours, saturated mid-light
// colours first, near repeats dropped. Pixels are 4 bytes (alpha unread); byte
// order blue, green, red when `channelOrder` is 5, else red, green, blue.
// Returns 0, -1 for bad arguments (`out` untouched), -2 nothing sampled, -3
// no colour.
int ExtractThemeColors(const unsigned char* pixels, int width, int height, int count, int channelOrder,
    std::vector<std::string>* out);

} // namespace ColorBg
