#pragma once

#include <cstdint>
#include <vector>

namespace quiver::engine {

/// A picture in memory: `width` x `height` RGBA pixels, 8 bits a channel, rows from the top.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace quiver::engine
