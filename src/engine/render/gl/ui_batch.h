#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/gl/dynamic_vertex_buffer.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_shader_program.h"

namespace quiver::engine {

/// How the UI shader fills a piece of geometry.
enum class UiFill : int {
    kSolid = 0,      // the vertex colour as is
    kRoundRect = 1,  // a rounded rectangle (or its outline) with smooth edges
    kGlyph = 2,      // a signed-distance glyph of the font atlas
    kTexture = 3,    // the bound picture, tinted
};

/// The shape a kRoundRect quad describes, in pixels.
struct UiShape {
    Vec2 halfSize{0.0f};
    float radius = 0.0f;
    float thickness = 0.0f;  // 0 fills; more draws an outline this thick
    float softness = 1.0f;   // width of the edge blend; large for shadows
};

/// UI geometry for one frame in screen pixels (origin bottom-left), drawn in the order added
/// with alpha blending. The vertex and index buffers keep their size from frame to frame, so a
/// steady UI allocates nothing.
class UiBatch {
  public:
    UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    void Begin(int width, int height);
    /// Geometry added from now on samples `texture` (kGlyph and kTexture fills).
    void UseTexture(GLuint texture);
    /// A rectangle from `min` to `max` of the given fill.
    void AddRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color, UiFill fill,
                 const UiShape& shape = {});
    /// A rounded rectangle about `centre` (a circle when radius is the smaller half size).
    void AddRoundRect(Vec2 centre, const UiShape& shape, const Color& color);
    /// A glyph quad whose edge sits at distance `threshold` (0.5 is the glyph's own outline).
    void AddGlyph(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color, float threshold);
    /// A flat triangle.
    void AddTriangle(Vec2 a, Vec2 b, Vec2 c, const Color& color);
    /// Uploads and draws everything added since Begin.
    void Draw();

  private:
    struct Vertex {
        Vec2 position;
        Vec2 local;  // texture coordinates, or the point relative to the shape's centre
        Vec4 color;
        Vec4 shape;  // half size, radius, thickness (or the glyph threshold)
        Vec2 fill;   // fill kind, edge softness
    };
    struct DrawRange {
        GLuint texture;
        std::size_t firstIndex;
        std::size_t indexCount;
    };

    void AddVertex(Vec2 position, Vec2 local, const Color& color, const Vec4& shape, UiFill fill,
                   float softness);
    void AddIndices(std::initializer_list<std::uint32_t> relative);
    void EnsureCapacity();

    GlShaderProgram program_;
    GLint screenSize_ = -1;
    DynamicVertexBuffer buffer_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawRange> ranges_;
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace quiver::engine
