#pragma once

#include <cstdint>
#include <vector>

namespace quiver::engine {

/// Turns a coverage bitmap (0..255, `width` x `height`) into a signed distance field of the
/// same size: 128 on the outline, growing by 128 / spread per pixel inside, falling outside.
std::vector<std::uint8_t> MakeDistanceField(const std::vector<std::uint8_t>& coverage, int width,
                                            int height, int spread);

}  // namespace quiver::engine
