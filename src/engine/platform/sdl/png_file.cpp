/*
 * Encodes an RGBA picture as PNG in memory, then writes the result to disk in one go. A picture
 * that fails the size check or the encoder therefore never touches a file already at the path.
 */
#include "engine/platform/sdl/png_file.h"

#include <cstdio>

#include <stb/stb_image_write.h>

namespace quiver::engine {
namespace {

// Callback for stb: context is the vector WritePng passed in, and each piece goes on its end.
void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

// Every step is checked, closing too: a full disk often shows only when the data is flushed.
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    // Combined only here, so the file is closed even when the write or the flush failed.
    return written && flushed && closed;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // Four bytes a pixel, multiplied as size_t because the product can exceed an int: 30000 x
    // 30000 needs 3,600,000,000 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    std::vector<std::uint8_t> encoded;
    if (stbi_write_png_to_func(&AppendBytes, &encoded, width, height, 4, rgba.data(), width * 4) ==
        0) {
        return false;
    }
    return WriteWholeFile(path, encoded);
}

}  // namespace quiver::engine
