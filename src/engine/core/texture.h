#pragma once

#include <cstdint>
#include <vector>

namespace quiver::engine {

/// A picture in memory: RGBA, 8 bits a channel, rows from the top down (as image files store
/// them). Web image requests fill it and UI images show it. `version` grows every time the
/// pixels change, so a renderer knows when to upload again.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace quiver::engine
