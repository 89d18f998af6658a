/*
 * Collects a frame's UI as one list of vertices and indices and draws it with a single shader that
 * picks the fill per vertex. A frame runs Begin, then any mix of UseTexture and the Add calls,
 * then Draw. The ranges cut the index list into consecutive runs, one draw call each, with a new
 * run only where the texture changes. Solid and rounded shapes sample no texture, so they can
 * share a run with glyphs.
 */
#include "engine/render/gl/ui_batch.h"

#include <cstddef>

namespace quiver::engine {
namespace {

// Pixels map to clip space: at a width of 1920, x = 0 gives -1 and x = 1440 gives 0.5.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aFill;
uniform vec2 uScreenSize;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out vec2 vFill;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rounded rectangles come from their signed distance, so edges stay smooth at any size; glyphs
// from the font atlas's distance field, so one atlas serves every size and outlines are free.
constexpr const char* kFragmentShader = R"(
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
in vec2 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;

float RoundRectDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    float coverage = 1.0;
    vec4 color = vColor;
    if (vFill.x > 2.5) {
        color *= texture(uTexture, vLocal);
    } else if (vFill.x > 1.5) {
        float d = texture(uTexture, vLocal).r;
        float w = max(fwidth(d) * 0.75, 0.001);
        coverage = smoothstep(vShape.w - w, vShape.w + w, d);
    } else if (vFill.x > 0.5) {
        float radius = min(vShape.z, min(vShape.x, vShape.y));
        float d = RoundRectDistance(vLocal, vShape.xy, radius);
        if (vShape.w > 0.0) {
            d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
        }
        float soft = max(vFill.y, 0.001);
        coverage = 1.0 - smoothstep(-soft * 0.5, soft * 0.5, d);
    }
    fragColor = vec4(color.rgb, color.a * coverage);
}
)";

constexpr std::size_t kStartQuads = 4096;

}  // namespace

// Each entry starts with the `location` from the vertex shader, followed by its component count,
// so the two lists have to change together.
UiBatch::UiBatch()
    : buffer_(sizeof(Vertex), {{0, 2, offsetof(Vertex, position)},
                               {1, 2, offsetof(Vertex, local)},
                               {2, 4, offsetof(Vertex, color)},
                               {3, 4, offsetof(Vertex, shape)},
                               {4, 2, offsetof(Vertex, fill)}}) {
    program_.Build(kVertexShader, kFragmentShader);
    screenSize_ = program_.Uniform("uScreenSize");
    // glUniform1i writes to the program in use, so Use comes first. Unit 0 is the one Draw
    // activates.
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);
    vertices_.reserve(kStartQuads * 4);
    indices_.reserve(kStartQuads * 6);
    ranges_.reserve(64);
    EnsureCapacity();
}

void UiBatch::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    indices_.clear();
    ranges_.clear();
    texture_ = 0;
}

void UiBatch::UseTexture(GLuint texture) {
    if (texture == texture_) {
        return;
    }
    texture_ = texture;
    // A range without geometry is retargeted rather than left behind: textures 5 and then 7 with
    // nothing added between give one range with 7.
    if (!ranges_.empty() && ranges_.back().indexCount == 0) {
        ranges_.back().texture = texture;
        return;
    }
    ranges_.push_back({texture, indices_.size(), 0});
}

void UiBatch::AddVertex(Vec2 position, Vec2 local, const Color& color, const Vec4& shape,
                        UiFill fill, float softness) {
    vertices_.push_back({position, local, Vec4(color.r, color.g, color.b, color.a), shape,
                         Vec2(static_cast<float>(fill), softness)});
}

void UiBatch::AddIndices(std::initializer_list<std::uint32_t> relative) {
    if (ranges_.empty()) {
        ranges_.push_back({texture_, indices_.size(), 0});
    }
    // Taken before the shape's vertices are added, so AddIndices has to run ahead of AddVertex:
    // with 8 vertices present, a quad's 0, 1, 2, 0, 2, 3 become 8, 9, 10, 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (std::uint32_t index : relative) {
        indices_.push_back(base + index);
    }
    ranges_.back().indexCount += relative.size();
}

void UiBatch::AddRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color, UiFill fill,
                      const UiShape& shape) {
    if (color.a <= 0.0f || max.x <= min.x || max.y <= min.y) {
        return;
    }
    AddIndices({0, 1, 2, 0, 2, 3});
    // All four corners carry the same values, so interpolation leaves them constant across the
    // quad.
    const Vec4 packed(shape.halfSize, shape.radius, shape.thickness);
    AddVertex(min, uvMin, color, packed, fill, shape.softness);
    AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color, packed, fill, shape.softness);
    AddVertex(max, uvMax, color, packed, fill, shape.softness);
    AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color, packed, fill, shape.softness);
}

void UiBatch::AddRoundRect(Vec2 centre, const UiShape& shape, const Color& color) {
    // Room around the shape for its soft edge.
    const Vec2 reach = shape.halfSize + Vec2(shape.softness);
    // Local coordinates are pixels from the centre, the unit the shader measures distance in. A
    // half size of (20, 10) with softness 1 gives a quad of 42 by 22.
    AddRect(centre - reach, centre + reach, -reach, reach, color, UiFill::kRoundRect, shape);
}

void UiBatch::AddGlyph(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color,
                       float threshold) {
    UiShape shape;
    // The shader's glyph branch reads its threshold from the slot that holds the thickness of
    // rounded rectangles.
    shape.thickness = threshold;
    AddRect(min, max, uvMin, uvMax, color, UiFill::kGlyph, shape);
}

void UiBatch::AddTriangle(Vec2 a, Vec2 b, Vec2 c, const Color& color) {
    if (color.a <= 0.0f) {
        return;
    }
    AddIndices({0, 1, 2});
    for (Vec2 corner : {a, b, c}) {
        AddVertex(corner, Vec2(0.0f), color, Vec4(0.0f), UiFill::kSolid, 1.0f);
    }
}

void UiBatch::EnsureCapacity() {
    // Follows capacity rather than size, so a larger reservation is asked for only after a vector
    // has reallocated.
    buffer_.ReserveVertices(vertices_.capacity());
    buffer_.ReserveIndices(indices_.capacity());
}

void UiBatch::Draw() {
    if (indices_.empty()) {
        return;
    }
    EnsureCapacity();
    buffer_.UploadVertices(vertices_.data(), vertices_.size());
    buffer_.UploadIndices(indices_);
    program_.Use();
    glUniform2f(screenSize_, static_cast<float>(width_), static_cast<float>(height_));
    // The order of adding decides what lies on top, and triangles may wind either way, so depth
    // test and culling both have to be off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha takes a source factor of one: half transparent over opaque stays 0.5 + 0.5 = 1, where
    // GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawRange& range : ranges_) {
        // Happens for the last range when UseTexture was called and nothing was added after it.
        if (range.indexCount == 0) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, range.texture);
        buffer_.DrawTriangles(range.indexCount, range.firstIndex);
    }
    DynamicVertexBuffer::Unbind();
}

}  // namespace quiver::engine
