#include "engine/render/gl/mesh_pass.h"

#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_draw_count.h"
#include "engine/render/mesh_renderer.h"

namespace quiver::engine {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
flat out vec4 vColor;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// Half-Lambert keeps the faces turned away from the sun readable instead of black.
constexpr const char* kFragmentShader = R"(
in vec3 vNormal;
flat in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float facing = dot(normalize(vNormal), -uLightDirection);
    float diffuse = max(facing, 0.0) * 0.8 + 0.2 * (facing * 0.5 + 0.5);
    fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse), vColor.a);
}
)";

constexpr std::size_t kExpectedRenderers = 1024;
constexpr std::size_t kExpectedPerGroup = 256;
constexpr GLuint kModelLocation = 2;
constexpr GLuint kNormalMatrixLocation = 6;
constexpr GLuint kColorLocation = 9;

bool Opaque(const MeshRenderer& renderer) {
    return renderer.color.a >= 1.0f;
}

bool Translucent(const MeshRenderer& renderer) {
    return renderer.color.a < 1.0f && renderer.color.a > 0.0f;
}

}  // namespace

MeshPass::MeshPass() {
    program_.Build(kVertexShader, kFragmentShader);
    viewProjection_ = program_.Uniform("uViewProjection");
    lightDirection_ = program_.Uniform("uLightDirection");
    lightColor_ = program_.Uniform("uLightColor");
    ambient_ = program_.Uniform("uAmbient");
    renderers_.reserve(kExpectedRenderers);
    for (auto& group : groups_) {
        group.reserve(kExpectedPerGroup);
    }
    translucent_.reserve(kExpectedPerGroup);
    runs_.reserve(kExpectedPerGroup);
    glGenBuffers(1, &instanceBuffer_);
    ReserveInstances(kExpectedRenderers);
    meshes_.Bind();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModelLocation + column);
        glVertexAttribDivisor(kModelLocation + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(kNormalMatrixLocation + column);
        glVertexAttribDivisor(kNormalMatrixLocation + column, 1);
    }
    glEnableVertexAttribArray(kColorLocation);
    glVertexAttribDivisor(kColorLocation, 1);
    glBindVertexArray(0);
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &instanceBuffer_);
}

void MeshPass::Draw(const Scene& scene, const Camera& camera, const RenderView& view) {
    scene.FindComponents(renderers_);
    std::erase_if(renderers_, [&camera](const MeshRenderer* renderer) {
        return !renderer->IsLive() || !camera.Sees(renderer->layer);
    });
    CollectOpaque(view);
    CollectTranslucent(view);
    std::size_t total = translucent_.size();
    for (const auto& group : groups_) {
        total += group.size();
    }
    if (total == 0) {
        return;
    }
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(lightDirection_, 1, glm::value_ptr(view.lightDirection));
    glUniform3fv(lightColor_, 1, glm::value_ptr(view.lightColor));
    glUniform3fv(ambient_, 1, glm::value_ptr(view.ambientColor));
    meshes_.Bind();
    ReserveInstances(total);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    std::size_t offset = 0;
    for (std::size_t group = 0; group < kGroups; ++group) {
        DrawInstances(group, groups_[group].data(), groups_[group].size(), offset);
        offset += groups_[group].size();
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Run& run : runs_) {
        DrawInstances(run.group, translucent_.data() + run.first, run.count, offset);
        offset += run.count;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

bool MeshPass::Prepare(const MeshRenderer& renderer, const RenderView& view, Instance& instance,
                       std::size_t& group) {
    instance.model = view.WorldMatrix(renderer.node());
    const float determinant = glm::determinant(glm::mat3(instance.model));
    if (determinant == 0.0f) {
        return false;
    }
    instance.normalMatrix = glm::inverseTranspose(glm::mat3(instance.model));
    instance.color = renderer.color;
    // Faces wind clockwise on screen when seen from outside; a mirroring scale turns that over.
    group = 2 * static_cast<std::size_t>(renderer.mesh) + (determinant > 0.0f ? 0 : 1);
    return true;
}

void MeshPass::CollectOpaque(const RenderView& view) {
    for (auto& group : groups_) {
        group.clear();
    }
    Instance instance;
    std::size_t group = 0;
    for (const MeshRenderer* renderer : renderers_) {
        if (Opaque(*renderer) && Prepare(*renderer, view, instance, group)) {
            groups_[group].push_back(instance);
        }
    }
}

void MeshPass::CollectTranslucent(const RenderView& view) {
    translucent_.clear();
    runs_.clear();
    Instance instance;
    std::size_t group = 0;
    for (const MeshRenderer* renderer : renderers_) {
        if (!Translucent(*renderer) || !Prepare(*renderer, view, instance, group)) {
            continue;
        }
        if (runs_.empty() || runs_.back().group != group) {
            runs_.push_back({group, translucent_.size(), 0});
        }
        translucent_.push_back(instance);
        ++runs_.back().count;
    }
}

void MeshPass::DrawInstances(std::size_t group, const Instance* instances, std::size_t count,
                             std::size_t offset) {
    if (count == 0) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(Instance)),
                    static_cast<GLsizeiptr>(count * sizeof(Instance)), instances);
    PointInstanceAttributes(offset);
    glFrontFace(group % 2 == 0 ? GL_CW : GL_CCW);
    const GlMeshSet::Range range = meshes_.RangeOf(static_cast<BuiltinMesh>(group / 2));
    GlDrawCount::Add();
    glDrawArraysInstanced(GL_TRIANGLES, range.first, range.count, static_cast<GLsizei>(count));
}

void MeshPass::ReserveInstances(std::size_t count) {
    if (count <= instanceCapacity_) {
        return;
    }
    instanceCapacity_ = std::max(count, 2 * instanceCapacity_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)),
                 nullptr, GL_DYNAMIC_DRAW);
}

// The attributes follow the buffer bound to GL_ARRAY_BUFFER when they are pointed.
void MeshPass::PointInstanceAttributes(std::size_t offset) const {
    const auto at = [offset](std::size_t member) {
        return reinterpret_cast<const void*>(offset * sizeof(Instance) + member);
    };
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kModelLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + column * sizeof(glm::vec4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(kNormalMatrixLocation + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3)));
    }
    glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, color)));
}

}  // namespace quiver::engine
