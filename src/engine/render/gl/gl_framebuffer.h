#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/gl_api.h"

namespace quiver::engine {

/// An offscreen RGBA8 target of a fixed size with depth and 4x multisampling, for screenshots
/// and tests; read back through a single-sampled copy.
class GlFramebuffer {
  public:
    /// Throws std::runtime_error when the driver cannot make it.
    GlFramebuffer(int width, int height);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Makes this the target of drawing.
    void Bind() const;
    /// The picture as RGBA rows from the top row down (the order image files use).
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;

  private:
    int width_;
    int height_;
    GLuint multisampled_ = 0;
    GLuint resolved_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    GLuint resolvedColour_ = 0;
};

}  // namespace quiver::engine
