/*
 * Adds in 64 bits, where two 32-bit values cannot overflow, then clamps the sum: 2147483647 + 1
 * stays 2147483647.
 */
#include "game/common/saturating_add.h"

#include <algorithm>
#include <limits>

namespace quiver::game {

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace quiver::game
