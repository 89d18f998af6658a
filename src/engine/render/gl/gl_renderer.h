#pragma once

#include "engine/render/gl/mesh_pass.h"
#include "engine/render/gl/particle_pass.h"
#include "engine/render/gl/ui_pass.h"

namespace quiver::engine {

class Scene;

/// Draws a scene into the bound framebuffer: the meshes through the first live Camera under
/// the first live DirectionalLight, then the particles, then the UI canvases on top.
/// Made once a GL 3.3 context is current; draws allocate nothing once warmed up.
class GlRenderer {
  public:
    /// One frame of `scene` (nothing but the clear colour when null) at this size in pixels.
    void Render(const Scene* scene, int width, int height);

  private:
    MeshPass meshPass_;
    ParticlePass particlePass_;
    UiPass uiPass_;
};

}  // namespace quiver::engine
