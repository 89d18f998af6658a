/*
 * Turns the particles of all live emitters into one vertex list each frame and draws it with a
 * single indexed call. Draw collects the emitters, Append writes four vertices per visible
 * particle, and EnsureCapacity enlarges the GPU buffer and its indices before the upload. The
 * corner order in Append and the index pattern in EnsureCapacity depend on each other. Quads are
 * not sorted by depth; they blend in the order in which emitters and particles are visited.
 */
#include "engine/render/gl/particle_pass.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/scene.h"
#include "engine/fx/particle_emitter.h"

namespace quiver::engine {
namespace {

// The new clip.z is multiplied by clip.w so that the perspective divide gives back the pulled
// depth while x and y stay put. The clamp keeps a depth outside -1..1 from clipping the sprite
// away. Adding 0.5 before the cast rounds the shape number, so 2.9999 still becomes 3.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec3 aOffset;
layout(location = 2) in vec2 aCorner;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aShape;
layout(location = 5) in float aPull;
uniform mat4 uViewProjection;
uniform vec3 uCameraForward;
out vec2 vCorner;
out vec4 vColor;
flat out int vShape;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vShape = int(aShape + 0.5);
    vec4 clip = uViewProjection * vec4(aCentre + aOffset, 1.0);
    // The whole sprite takes the depth of its centre pulled toward the camera, so a particle
    // on the ground is not cut in half by it; meshes well in front still hide it.
    vec4 pulled = uViewProjection * vec4(aCentre - uCameraForward * aPull, 1.0);
    clip.z = clamp(pulled.z / pulled.w, -1.0, 1.0) * clip.w;
    gl_Position = clip;
}
)";

// Shapes are distance fields in the sprite's own square, -1..1 with +y at its top. The rounded
// square (not a disc) is the default so that a particle's turn shows.
constexpr const char* kFragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
flat in int vShape;
out vec4 fragColor;

float Box(vec2 p, vec2 extent) {
    vec2 q = abs(p) - extent;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}
float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a;
    vec2 ba = b - a;
    return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
// Pointing up: the apex at `apex`, the base `q.x` to each side and `q.y` below it.
float Head(vec2 p, float apex, vec2 q) {
    p = vec2(abs(p.x), apex - p.y);
    vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
    vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
    float s = -sign(q.y);
    vec2 d = min(vec2(dot(a, a), s * (p.x * q.y - p.y * q.x)), vec2(dot(b, b), s * (p.y - q.y)));
    return -sqrt(d.x) * sign(d.y);
}
float Coverage(float d) {
    float w = max(fwidth(d), 0.02);
    return 1.0 - smoothstep(-w, w, d);
}

vec4 Square(vec2 c) {
    return vec4(vColor.rgb, Coverage(Box(c, vec2(0.65)) - 0.3));
}
vec4 Circle(vec2 c) {
    return vec4(vColor.rgb, Coverage(length(c) - 0.92));
}
// A bright core inside a disc of the colour, inside a glowing halo.
vec4 Orb(vec2 c) {
    float r = length(c);
    float disc = Coverage(r - 0.68);
    float halo = pow(1.0 - smoothstep(0.5, 1.0, r), 1.5) * 0.6;
    vec3 rgb = mix(vColor.rgb, vec3(1.0, 0.97, 0.85), (1.0 - smoothstep(0.1, 0.5, r)) * 0.9);
    return vec4(rgb, max(disc, halo));
}
// Shaft, head at the top, a chevron of fletching at the tail, and a faint glow around it.
vec4 Arrow(vec2 c) {
    float shaft = Box(c - vec2(0.0, -0.1), vec2(0.075, 0.68));
    float head = Head(c, 0.98, vec2(0.26, 0.42));
    vec2 mirrored = vec2(abs(c.x), c.y);
    float fletch = Segment(mirrored, vec2(0.03, -0.6), vec2(0.2, -0.92)) - 0.07;
    float d = min(min(shaft, head), fletch);
    float body = Coverage(d);
    float glow = (1.0 - smoothstep(0.0, 0.22, d)) * 0.3;
    vec3 rgb = vColor.rgb * (head < 0.0 ? 1.08 : (fletch < 0.0 ? 0.82 : 1.0));
    return vec4(min(rgb, vec3(1.0)), max(body, glow));
}
// Three overlapping soft discs, lighter on top.
vec4 Puff(vec2 c) {
    float d = min(min(length(c - vec2(-0.34, -0.18)) - 0.48, length(c - vec2(0.32, -0.14)) - 0.5),
                  length(c - vec2(0.0, 0.26)) - 0.6);
    float a = 1.0 - smoothstep(-0.3, 0.04, d);
    return vec4(vColor.rgb * (0.86 + 0.14 * c.y), a);
}

void main() {
    vec4 shaded;
    if (vShape == 1) {
        shaded = Circle(vCorner);
    } else if (vShape == 2) {
        shaded = Orb(vCorner);
    } else if (vShape == 3) {
        shaded = Arrow(vCorner);
    } else if (vShape == 4) {
        shaded = Puff(vCorner);
    } else {
        shaded = Square(vCorner);
    }
    fragColor = vec4(shaded.rgb, vColor.a * shaded.a);
}
)";

constexpr std::size_t kStartQuads = 2048;

}  // namespace

// Each entry gives the shader location, the number of floats and the offset in Vertex. All three
// must agree with the layout lines of the vertex shader.
ParticlePass::ParticlePass()
    : buffer_(sizeof(Vertex), {{0, 3, offsetof(Vertex, centre)},
                               {1, 3, offsetof(Vertex, offset)},
                               {2, 2, offsetof(Vertex, corner)},
                               {3, 4, offsetof(Vertex, color)},
                               {4, 1, offsetof(Vertex, shape)},
                               {5, 1, offsetof(Vertex, pull)}}) {
    program_.Build(kVertexShader, kFragmentShader);
    viewProjection_ = program_.Uniform("uViewProjection");
    cameraForward_ = program_.Uniform("uCameraForward");
    // Must precede EnsureCapacity, which sizes the GPU buffer from this vector's capacity: room
    // for 8192 vertices gives at least 2048 quads.
    vertices_.reserve(kStartQuads * 4);
    emitters_.reserve(64);
    EnsureCapacity();
}

void ParticlePass::Append(const ParticleEmitter& emitter, const RenderView& view) {
    // Travels as a float like the other attributes. The fragment shader picks circle for 1, orb
    // for 2, arrow for 3, puff for 4 and square for any other number, so renumbering the shapes
    // means changing that chain too.
    const auto shape = static_cast<float>(emitter.shape);
    for (const Particle& particle : emitter.Particles()) {
        // Particles that would show nothing are dropped here and take no room in the buffer.
        if (particle.color.a <= 0.0f || particle.size <= 0.0f) {
            continue;
        }
        // Clockwise on screen by `rotation`: the sprite's top turns toward the camera's right.
        const float radians = particle.rotation * 0.017453292f;
        const float half = particle.size * 0.5f;
        // The rotation is in degrees. At 90 the sine is 1 and the cosine 0, so `up` becomes the
        // camera's right and `right` the camera's down, each `half` long.
        const Vec3 up =
            (view.cameraRight * std::sin(radians) + view.cameraUp * std::cos(radians)) * half;
        const Vec3 right =
            (view.cameraRight * std::cos(radians) - view.cameraUp * std::sin(radians)) * half;
        const Vec4 color(particle.color.r, particle.color.g, particle.color.b, particle.color.a);
        const Vec3& p = particle.position;
        // Corners go bottom-left, bottom-right, top-right, top-left in the sprite's own frame,
        // which the index pattern expects. The last value, half the size, is the pull used for
        // depth.
        vertices_.push_back({p, -right - up, Vec2(-1, -1), color, shape, half});
        vertices_.push_back({p, right - up, Vec2(1, -1), color, shape, half});
        vertices_.push_back({p, right + up, Vec2(1, 1), color, shape, half});
        vertices_.push_back({p, -right + up, Vec2(-1, 1), color, shape, half});
    }
}

void ParticlePass::EnsureCapacity() {
    // Measures capacity, not size, so the GPU buffer grows only when the vector itself has grown,
    // not whenever a frame has a few more particles.
    const std::size_t quads = vertices_.capacity() / 4;
    if (quads <= quadCapacity_) {
        return;
    }
    quadCapacity_ = quads;
    // Every quad uses the same two triangles, so the indices are made once per growth.
    std::vector<std::uint32_t> indices;
    indices.reserve(quads * 6);
    for (std::uint32_t q = 0; q < quads; ++q) {
        // The triangles share the diagonal from corner 0 to corner 2. Quad 3 owns vertices 12 to
        // 15 and gets the indices 12, 13, 14, 12, 14, 15.
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
            indices.push_back(q * 4 + corner);
        }
    }
    buffer_.ReserveVertices(quads * 4);
    buffer_.SetStaticIndices(indices);
    DynamicVertexBuffer::Unbind();
}

void ParticlePass::Draw(const Scene& scene, const RenderView& view) {
    scene.FindComponents(emitters_);
    // Clearing keeps the vector's memory, so a steady particle count causes neither an allocation
    // here nor a rebuild of the indices.
    vertices_.clear();
    for (const ParticleEmitter* emitter : emitters_) {
        if (emitter->IsLive()) {
            Append(*emitter, view);
        }
    }
    // Leaves before any buffer or OpenGL state is touched.
    if (vertices_.empty()) {
        return;
    }
    // Has to follow the last Append, which may have enlarged the vector, and precede the upload,
    // which needs the room.
    EnsureCapacity();
    buffer_.UploadVertices(vertices_.data(), vertices_.size());
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(cameraForward_, 1, glm::value_ptr(view.cameraForward));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // With culling off, the quads do not depend on the front-face setting that the last mesh left
    // behind.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Four vertices make six indices, so two particles with 8 vertices draw 12.
    buffer_.DrawTriangles(vertices_.size() / 4 * 6);
    // Depth writes are turned back on for whatever draws or clears next.
    glDepthMask(GL_TRUE);
    DynamicVertexBuffer::Unbind();
}

}  // namespace quiver::engine
