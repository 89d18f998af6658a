#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/texture.h"

namespace quiver::engine {

/// Decodes a PNG or binary PPM/PGM (P6/P5) image into RGBA. Returns false and says why in
/// `error` for anything else, leaving `texture` unchanged.
bool DecodeImage(std::span<const std::uint8_t> bytes, Texture& texture, std::string& error);

}  // namespace quiver::engine
