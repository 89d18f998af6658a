#include "engine/render/gl/particle_pass.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/scene.h"
#include "engine/fx/particle_emitter.h"

namespace quiver::engine {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A rounded square rather than a disc, so a particle's turn shows.
constexpr const char* kFragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 q = abs(vCorner) - vec2(0.65);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.3;
    float w = max(fwidth(d), 0.02);
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(-w, w, d)));
}
)";

constexpr std::size_t kStartQuads = 2048;

}  // namespace

ParticlePass::ParticlePass() {
    program_.Build(kVertexShader, kFragmentShader);
    viewProjection_ = program_.Uniform("uViewProjection");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, corner));
    attribute(2, 4, offsetof(Vertex, color));
    glBindVertexArray(0);
    vertices_.reserve(kStartQuads * 4);
    emitters_.reserve(64);
    EnsureCapacity();
}

ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void ParticlePass::Append(const ParticleEmitter& emitter, const RenderView& view) {
    for (const Particle& particle : emitter.Particles()) {
        if (particle.color.a <= 0.0f || particle.size <= 0.0f) {
            continue;
        }
        // Clockwise on screen by `rotation`: the sprite's top turns toward the camera's right.
        const float radians = particle.rotation * 0.017453292f;
        const float half = particle.size * 0.5f;
        const Vec3 up =
            (view.cameraRight * std::sin(radians) + view.cameraUp * std::cos(radians)) * half;
        const Vec3 right =
            (view.cameraRight * std::cos(radians) - view.cameraUp * std::sin(radians)) * half;
        const Vec4 color(particle.color.r, particle.color.g, particle.color.b, particle.color.a);
        const Vec3& p = particle.position;
        vertices_.push_back({p - right - up, Vec2(-1, -1), color});
        vertices_.push_back({p + right - up, Vec2(1, -1), color});
        vertices_.push_back({p + right + up, Vec2(1, 1), color});
        vertices_.push_back({p - right + up, Vec2(-1, 1), color});
    }
}

void ParticlePass::EnsureCapacity() {
    const std::size_t quads = vertices_.capacity() / 4;
    if (quads <= quadCapacity_) {
        return;
    }
    quadCapacity_ = quads;
    // Every quad uses the same two triangles, so the indices are made once per growth.
    std::vector<std::uint32_t> indices;
    indices.reserve(quads * 6);
    for (std::uint32_t q = 0; q < quads; ++q) {
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
            indices.push_back(q * 4 + corner);
        }
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void ParticlePass::Draw(const Scene& scene, const RenderView& view) {
    scene.FindComponents(emitters_);
    vertices_.clear();
    for (const ParticleEmitter* emitter : emitters_) {
        if (emitter->IsLive()) {
            Append(*emitter, view);
        }
    }
    if (vertices_.empty()) {
        return;
    }
    EnsureCapacity();
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_INT,
                   nullptr);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace quiver::engine
