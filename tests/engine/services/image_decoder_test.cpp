/*
 * Checks that an oversized picture is turned down from its header alone, and that the same texture
 * and error objects then serve for a small one.
 */
#include "engine/services/image_decoder.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quiver::engine {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(ImageDecoderTest, APictureThatWouldPassTheBudgetIsRefusedBeforeItIsDecoded) {
    Texture texture;
    std::string error;
    // 8192 x 8192 decodes to 256 MiB, from a header of 20 bytes.
    EXPECT_FALSE(DecodeImage(Bytes("P5 8192 8192 255\n"), texture, error));
    EXPECT_NE(error.find("8192x8192 pixels is more than the 64 MiB"), std::string::npos) << error;
    EXPECT_TRUE(texture.Empty());

    const std::string small = "P5 2 1 255\n" + std::string("\x10\x20", 2);
    ASSERT_TRUE(DecodeImage(Bytes(small), texture, error)) << error;
    EXPECT_EQ(texture.width, 2);
    // Each grey pixel expands to four bytes, so index 4 is the first channel of the second pixel.
    EXPECT_EQ(texture.pixels[4], 0x20);
}

}  // namespace
}  // namespace quiver::engine
