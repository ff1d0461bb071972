#pragma once

// Rounding of the video model: to the nearest whole number with halves away
// from zero, and making a whole number even by lowering an odd one. Values
// are brought into a safe range first, so huge, infinite or NaN inputs from
// damaged files give a defined result.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kivrel::video {

// Beyond this every double is a whole even number anyway.
constexpr double kRoundLimit = 4503599627370496.0; // 2^52

// The value limited to [-kRoundLimit, kRoundLimit]; NaN gives 0.
inline double intoRoundRange(double value)
{
    if (std::isnan(value))
        return 0;
    return value > kRoundLimit ? kRoundLimit : (value < -kRoundLimit ? -kRoundLimit : value);
}

// The value limited to [lo, hi]; lo wins when lo > hi.
inline double clampTo(double value, double lo, double hi)
{
    return std::max(std::min(value, hi), lo);
}

// Nearest whole number, halves away from zero; NaN gives 0.
inline double roundHalfAway(double value)
{
    return std::round(intoRoundRange(value));
}

// An odd whole number (by its value truncated to an integer) lowered by 1.
inline double lowerToEven(double value)
{
    const double v = intoRoundRange(value);
    return (static_cast<std::int64_t>(v) % 2 != 0) ? v - 1 : v;
}

// A sort key that orders NaN before every number, so that sorting damaged
// lists keeps a strict weak order.
inline double orderKey(double value)
{
    return std::isnan(value) ? -INFINITY : value;
}

} // namespace kivrel::video
