#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/gl/dynamic_vertex_buffer.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_shader_program.h"
#include "engine/render/gl/render_view.h"

namespace quiver::engine {

class ParticleEmitter;
class Scene;

/// Draws the particles of every live ParticleEmitter as quads facing the camera, each turned
/// by its rotation and drawn in its emitter's shape; depth-tested against the meshes (at the
/// depth of the particle's centre, pulled toward the camera by half its size) but not hiding
/// one another.
class ParticlePass {
  public:
    ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void Draw(const Scene& scene, const RenderView& view);

  private:
    struct Vertex {
        Vec3 centre;  // the particle's position
        Vec3 offset;  // of this corner from the centre
        Vec2 corner;  // -1..1 across the quad
        Vec4 color;
        float shape;  // ParticleShape as a number
        float pull;   // toward the camera, for the depth test only
    };

    void Append(const ParticleEmitter& emitter, const RenderView& view);
    void EnsureCapacity();

    GlShaderProgram program_;
    GLint viewProjection_ = -1;
    GLint cameraForward_ = -1;
    DynamicVertexBuffer buffer_;
    std::size_t quadCapacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<ParticleEmitter*> emitters_;
};

}  // namespace quiver::engine
