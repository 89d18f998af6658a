#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/render/gl/mesh_pass.h"
#include "engine/render/gl/particle_pass.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/render/layer_order.h"

namespace quiver::engine {

class Camera;
class DirectionalLight;
class Scene;
class TransformHistory;

/// Draws a scene into the bound framebuffer, layer by layer in the scene's LayerOrder: each
/// camera clears what it says and draws its meshes and then the particles under the first live
/// DirectionalLight; each canvas draws over what is there. The frame starts cleared, so what a
/// first camera leaves uncleared is the backdrop of a scene without a camera.
/// Made once a GL 3.3 context is current; draws allocate nothing once warmed up.
class GlRenderer {
  public:
    /// With a `cacheDir`, what is made once for every run (the glyph sheet) is kept there; a
    /// sheet read before (ReadKeptGlyphSheet) is used as it is.
    explicit GlRenderer(const std::filesystem::path& cacheDir = {},
                        std::optional<GlyphSheet> keptGlyphs = {})
        : uiPass_(cacheDir, std::move(keptGlyphs)) {}

    /// The glyph sheet kept in `cacheDir`, read without GL: on any thread, before the context.
    static std::optional<GlyphSheet> ReadKeptGlyphSheet(const std::filesystem::path& cacheDir) {
        return UiPass::ReadKeptGlyphSheet(cacheDir);
    }

    /// One frame of `scene` (nothing but the backdrop when null) at this size in pixels. With a
    /// history, cameras and meshes stand a fraction `alpha` (0..1) of the way from the previous
    /// tick's transforms to the current ones; without, at the current ones.
    void Render(const Scene* scene, int width, int height,
                const TransformHistory* history = nullptr, float alpha = 1.0f);
    /// The draw calls the last frame issued.
    std::uint64_t DrawCalls() const { return drawCalls_; }

  private:
    void DrawCamera(const Scene& scene, const Camera& camera, const RenderView& view);

    LayerOrder layers_;
    MeshPass meshPass_;
    ParticlePass particlePass_;
    UiPass uiPass_;
    std::uint64_t drawCalls_ = 0;
};

}  // namespace quiver::engine
