/*
 * Accepts a node name as hit points only when the whole name is one number that fits a byte.
 */
#include "game/common/hit_points.h"

#include <charconv>

namespace quiver::game {

std::optional<std::uint8_t> HitPointsInName(std::string_view name) {
    unsigned value = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, value);
    // Parsing stops at the first non-digit, so "12a" yields 12 but fails the end check; "256"
    // parses and fails the range check.
    if (name.empty() || error != std::errc() || stop != end || value > 255u) {
        return std::nullopt;
    }
    return value == 0 ? std::uint8_t{1} : static_cast<std::uint8_t>(value);
}

}  // namespace quiver::game
