#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quiver::game {

/// Hit points carried in a formation member's node name: a decimal count from 0 to 255, where 0
/// counts as 1 (such a member would never die). Nothing for a name that is no such number (a
/// hand-edited scene); such a member gets `kHitPointsOfAnOddName`.
std::optional<std::uint8_t> HitPointsInName(std::string_view name);

inline constexpr std::uint8_t kHitPointsOfAnOddName = 1;

}  // namespace quiver::game
