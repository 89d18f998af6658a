#pragma once

#include <vector>

#include "engine/render/gl/gl_mesh_set.h"
#include "engine/render/gl/gl_shader_program.h"
#include "engine/render/gl/render_view.h"

namespace quiver::engine {

class Camera;
class MeshRenderer;
class Scene;

/// Draws every live MeshRenderer on a layer `camera` sees, flat-shaded: opaque ones first,
/// then translucent ones in scene order over them without writing depth.
class MeshPass {
  public:
    MeshPass();

    void Draw(const Scene& scene, const Camera& camera, const RenderView& view);

  private:
    void DrawOne(const MeshRenderer& renderer, const RenderView& view) const;

    GlShaderProgram program_;
    GlMeshSet meshes_;
    GLint model_ = -1;
    GLint normalMatrix_ = -1;
    GLint viewProjection_ = -1;
    GLint color_ = -1;
    GLint lightDirection_ = -1;
    GLint lightColor_ = -1;
    GLint ambient_ = -1;
    std::vector<MeshRenderer*> renderers_;
};

}  // namespace quiver::engine
