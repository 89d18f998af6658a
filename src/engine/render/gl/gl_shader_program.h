#pragma once

#include <string>
#include <string_view>

#include "engine/render/gl/gl_api.h"

namespace quiver::engine {

/// What every shader starts with on the current context: "#version 330 core" on desktop GL,
/// "#version 300 es" and default precisions on OpenGL ES. Shader bodies keep to what both
/// languages share, so one source serves both contexts.
std::string_view ShaderHeader();

/// A linked vertex + fragment program. Owns the GL object; needs a current context.
class GlShaderProgram {
  public:
    GlShaderProgram() = default;
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    /// Compiles both stages after ShaderHeader() and links them; throws std::runtime_error with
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
