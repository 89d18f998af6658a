#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace quiver::engine {

class GlFramebuffer;
class GlRenderer;
class Scene;
class SdlWindow;
class TransformHistory;

/// Renders scenes into an offscreen picture of a fixed size without showing anything: a hidden
/// window on SDL's offscreen driver provides the context, a framebuffer the pixels.
class OffscreenRenderer {
  public:
    /// Throws std::runtime_error when no such context (OpenGL 3.3 core, or ES 3.0 with `gles`)
    /// can be made here. The renderer keeps what it makes once in `cacheDir` (none: made anew).
    OffscreenRenderer(int width, int height, bool gles = false,
                      const std::filesystem::path& cacheDir = {});
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Draws one frame of `scene` into the picture and waits until it is done; with a history,
    /// a fraction `alpha` of the way from the previous tick to the current one.
    void Render(const Scene* scene, const TransformHistory* history = nullptr, float alpha = 1.0f);
    /// The draw calls the last frame issued.
    std::uint64_t DrawCalls() const;
    /// The picture as RGBA rows from the top down.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;

  private:
    int width_;
    int height_;
    // Declared in this order so the context outlives the GL objects made in it.
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlFramebuffer> target_;
    std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace quiver::engine
