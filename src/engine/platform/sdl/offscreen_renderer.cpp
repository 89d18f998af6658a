/*
 * Draws a scene into a framebuffer of the chosen size, from which ReadPixels then copies the
 * picture; the window is there for its GL context.
 */
#include "engine/platform/sdl/offscreen_renderer.h"

#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/gl_renderer.h"

namespace quiver::engine {
// The window's 64 x 64 does not limit the picture, whose size comes from the framebuffer and is
// passed to the renderer on each Render.
OffscreenRenderer::OffscreenRenderer(int width, int height, bool gles,
                                     const std::filesystem::path& cacheDir)
    : width_(width),
      height_(height),
      window_(std::make_unique<SdlWindow>(
          WindowOptions{.width = 64, .height = 64, .offscreen = true, .gles = gles})),
      target_(std::make_unique<GlFramebuffer>(width, height)),
      renderer_(std::make_unique<GlRenderer>(cacheDir)) {}

// Defined here because the unique_ptr members need the complete types to delete them.
OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::Render(const Scene* scene, const TransformHistory* history, float alpha) {
    target_->Bind();
    renderer_->Render(scene, width_, height_, history, alpha);
    glFinish();
}

std::uint64_t OffscreenRenderer::DrawCalls() const {
    return renderer_->DrawCalls();
}

void OffscreenRenderer::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    target_->ReadPixels(rgba);
}

}  // namespace quiver::engine
