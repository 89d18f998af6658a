#pragma once

#include <cstdint>

namespace quiver::game {

/// `a + b`, held at the ends of the 32-bit range instead of wrapping: stored balances and levels
/// may have been edited by hand to sit at the very top.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);

}  // namespace quiver::game
