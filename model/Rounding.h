// Real-to-integer conversion used everywhere: to the nearest integer, halves to the even
// neighbour (52.5 -> 52, 49.5 -> 50).
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quorlane {

inline double roundEven(double v) {
    return std::nearbyint(v);
}

// Rounds half to even into 32 bits; values outside the range saturate, NaN gives 0.
inline std::int32_t roundEven32(double v) {
    if (!std::isfinite(v)) {
        if (std::isnan(v)) return 0;
        return v > 0 ? std::numeric_limits<std::int32_t>::max()
                     : std::numeric_limits<std::int32_t>::min();
    }
    const double r = std::nearbyint(v);
    if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

}  // namespace quorlane
