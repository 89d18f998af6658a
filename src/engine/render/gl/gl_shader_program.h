#pragma once

#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace quiver::engine {

/// The first line of every shader. Shaders keep to what GLSL ES 3.00 offers, so a phone build
/// only swaps this line (to "#version 300 es" plus a default float precision).
inline constexpr std::string_view kShaderHeader = "#version 330 core\n";

/// A linked vertex + fragment program. Owns the GL object; needs a current context.
class GlShaderProgram {
  public:
    GlShaderProgram() = default;
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    /// Compiles both stages after kShaderHeader and links them; throws std::runtime_error with
    /// the driver's log when that fails.
    void Build(std::string_view vertexSource, std::string_view fragmentSource);
    GLuint id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    /// The location of a uniform; throws when the program has none by that name.
    GLint Uniform(const char* name) const;

  private:
    GLuint program_ = 0;
};

}  // namespace quiver::engine
