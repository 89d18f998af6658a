#pragma once

#include <array>
#include <vector>

#include "engine/render/gl/gl_mesh_set.h"
#include "engine/render/gl/gl_shader_program.h"
#include "engine/render/gl/render_view.h"

namespace quiver::engine {

class Camera;
class MeshRenderer;
class Scene;

/// Draws every live MeshRenderer on a layer `camera` sees, flat-shaded: opaque ones first, one
/// instanced draw for all of a mesh that face the same way, then translucent ones in scene
/// order over them without writing depth, one instanced draw for each run of the same mesh.
class MeshPass {
  public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void Draw(const Scene& scene, const Camera& camera, const RenderView& view);

  private:
    /// What one renderer hands its draw: its transform, the normals' transform and colour.
    struct Instance {
        glm::mat4 model;
        glm::mat3 normalMatrix;
        Color color;
    };
    /// Instances of one mesh with one winding, drawn together.
    struct Run {
        std::size_t group = 0;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    /// The mesh and winding `renderer` draws with, as an index into groups_; false when it is
    /// scaled flat to nothing, as a pop-in starts.
    static bool Prepare(const MeshRenderer& renderer, const RenderView& view, Instance& instance,
                        std::size_t& group);
    void CollectOpaque(const RenderView& view);
    void CollectTranslucent(const RenderView& view);
    /// Uploads `count` instances at `offset` (in instances) and draws them as `group`.
    void DrawInstances(std::size_t group, const Instance* instances, std::size_t count,
                       std::size_t offset);
    void ReserveInstances(std::size_t count);
    void PointInstanceAttributes(std::size_t offset) const;

    static constexpr std::size_t kGroups = 2 * kBuiltinMeshCount;

    GlShaderProgram program_;
    GlMeshSet meshes_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLint viewProjection_ = -1;
    GLint lightDirection_ = -1;
    GLint lightColor_ = -1;
    GLint ambient_ = -1;
    std::vector<MeshRenderer*> renderers_;
    std::array<std::vector<Instance>, kGroups> groups_;
    std::vector<Instance> translucent_;
    std::vector<Run> runs_;
};

}  // namespace quiver::engine
