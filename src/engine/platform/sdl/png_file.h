#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quiver::engine {

/// Writes RGBA rows (top row first) as a PNG file; false unless every byte reached the file.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace quiver::engine
