/*
 * Draws the scene's visible meshes in two sweeps over one filtered list, solid ones and then
 * see-through ones, with a single shader program. The constructor builds the program and looks up
 * its uniforms, so it needs a current OpenGL context. Draw sets what is the same for the whole
 * frame, and DrawOne adds what differs per mesh; DrawOne relies on the program and vertex array
 * that Draw has bound.
 */
#include "engine/render/gl/mesh_pass.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace quiver::engine {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Half-Lambert keeps the faces turned away from the sun readable instead of black.
constexpr const char* kFragmentShader = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float facing = dot(normalize(vNormal), -uLightDirection);
    float diffuse = max(facing, 0.0) * 0.8 + 0.2 * (facing * 0.5 + 0.5);
    fragColor = vec4(uColor.rgb * (uAmbient + uLightColor * diffuse), uColor.a);
}
)";

constexpr std::size_t kExpectedRenderers = 1024;

}  // namespace

MeshPass::MeshPass() {
    program_.Build(kVertexShader, kFragmentShader);
    model_ = program_.Uniform("uModel");
    normalMatrix_ = program_.Uniform("uNormalMatrix");
    viewProjection_ = program_.Uniform("uViewProjection");
    color_ = program_.Uniform("uColor");
    lightDirection_ = program_.Uniform("uLightDirection");
    lightColor_ = program_.Uniform("uLightColor");
    ambient_ = program_.Uniform("uAmbient");
    renderers_.reserve(kExpectedRenderers);
}

void MeshPass::Draw(const Scene& scene, const Camera& camera, const RenderView& view) {
    scene.FindComponents(renderers_);
    std::erase_if(renderers_, [&camera](const MeshRenderer* renderer) {
        return !renderer->IsLive() || !camera.Sees(renderer->layer);
    });
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    // The shader negates this direction to face the light. A face turned straight at it gets 0.8 +
    // 0.2 = 1.0 of the light colour, one edge-on 0.1, and one turned fully away 0, each with the
    // ambient colour added.
    glUniform3fv(lightDirection_, 1, glm::value_ptr(view.lightDirection));
    glUniform3fv(lightColor_, 1, glm::value_ptr(view.lightColor));
    glUniform3fv(ambient_, 1, glm::value_ptr(view.ambientColor));
    meshes_.Bind();

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    for (const MeshRenderer* renderer : renderers_) {
        if (renderer->color.a >= 1.0f) {
            DrawOne(*renderer, view);
        }
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so solid meshes still hide see-through ones behind them.
    glDepthMask(GL_FALSE);
    for (const MeshRenderer* renderer : renderers_) {
        // An alpha of zero or less falls in neither sweep, so such a mesh costs no draw call.
        if (renderer->color.a < 1.0f && renderer->color.a > 0.0f) {
            DrawOne(*renderer, view);
        }
    }
    // glClear obeys the depth mask too, so leaving it off would keep a later clear from resetting
    // the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void MeshPass::DrawOne(const MeshRenderer& renderer, const RenderView& view) const {
    const Mat4 model = view.WorldMatrix(renderer.node());
    const float determinant = glm::determinant(glm::mat3(model));
    if (determinant == 0.0f) {
        return;  // scaled flat to nothing, as a pop-in starts
    }
    // Faces wind clockwise on screen when seen from outside; a mirroring scale turns that over.
    glFrontFace(determinant > 0.0f ? GL_CW : GL_CCW);
    // Keeps normals perpendicular to their faces under uneven scale: stretching x by 2 halves the
    // normal's x. It needs an inverse, hence the zero test above, and the fragment shader restores
    // unit length.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const Color& c = renderer.color;
    glUniform4f(color_, c.r, c.g, c.b, c.a);
    const GlMeshSet::Range range = meshes_.RangeOf(renderer.mesh);
    glDrawArrays(GL_TRIANGLES, range.first, range.count);
}

}  // namespace quiver::engine
