#include "engine/platform/sdl/offscreen_renderer.h"

#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/gl_renderer.h"

namespace quiver::engine {
namespace {

WindowOptions HiddenWindow() {
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.offscreen = true;
    return options;
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : width_(width),
      height_(height),
      window_(std::make_unique<SdlWindow>(HiddenWindow())),
      target_(std::make_unique<GlFramebuffer>(width, height)),
      renderer_(std::make_unique<GlRenderer>()) {}

OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::Render(const Scene* scene) {
    target_->Bind();
    renderer_->Render(scene, width_, height_);
    glFinish();
}

void OffscreenRenderer::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    target_->ReadPixels(rgba);
}

}  // namespace quiver::engine
