/*
 * Decodes a picture held in memory into four bytes per pixel with stb_image, whose code is
 * compiled into this file. DecodeImage checks the byte count, then the dimensions the header
 * states, then decodes, and it writes `texture` only after the last step that can report an error.
 */
#include "engine/services/image_decoder.h"

#include <limits>

#include <fmt/format.h>

#include "engine/data/scene_limits.h"

// Private to this file, so it cannot clash with another copy of stb_image in the program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_PNM
#define STBI_NO_STDIO
// Like the defines before it, this must stand ahead of the include to take effect.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

namespace quiver::engine {

bool DecodeImage(std::span<const std::uint8_t> bytes, Texture& texture, std::string& error) {
    // stb_image takes the length as an int, so a larger count would not survive the casts below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = bytes.empty() ? "empty image" : "image too large";
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // A small file may describe a huge picture: its size is checked before it is decoded.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                              &channels) != 0 &&
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 >
            SceneLimits::kMaxDownloadedPictureBytes) {
        error =
            fmt::format("image of {}x{} pixels is more than the {} MiB a decoded picture may take",
                        width, height, SceneLimits::kMaxDownloadedPictureBytes >> 20);
        return false;
    }
    // A header that cannot be read skips the size check above; this call then fails and supplies
    // the reason. STBI_rgb_alpha forces four channels whatever `channels` reports, so the buffer
    // holds width * height * 4 bytes.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                            &height, &channels, STBI_rgb_alpha);
    if (pixels == nullptr) {
        error = std::string("cannot decode image: ") + stbi_failure_reason();
        return false;
    }
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    texture.width = width;
    texture.height = height;
    texture.pixels.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return true;
}

}  // namespace quiver::engine
