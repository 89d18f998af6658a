/*
 * Compiles a vertex and a fragment body behind a header chosen for the current context, links them
 * and looks up uniforms. Failures surface as exceptions carrying the driver's log, so a Build that
 * returns leaves a usable program. Uniform only makes sense after Build.
 */
#include "engine/render/gl/gl_shader_program.h"

#include <algorithm>
#include <stdexcept>

namespace quiver::engine {
namespace {

// Unused in a QUIVER_GLES build, where ShaderHeader returns the ES header alone.
[[maybe_unused]] constexpr std::string_view kDesktopHeader = "#version 330 core\n";
// ES has no default float precision in fragment shaders; high everywhere matches desktop GL.
constexpr std::string_view kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null and may be 0 when there is no log; one
    // character is kept even then.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum stage, std::string_view body) {
    const GLuint shader = glCreateShader(stage);
    const std::string_view header = ShaderHeader();
    // The header goes first because #version must precede everything else in a shader. Explicit
    // lengths mean the bodies need not be null-terminated.
    const char* parts[] = {header.data(), body.data()};
    const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(body.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log must be read before the shader is deleted.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

std::string_view ShaderHeader() {
#ifdef QUIVER_GLES
    return kEsHeader;
#else
    return epoxy_is_desktop_gl() ? kDesktopHeader : kEsHeader;
#endif
}

GlShaderProgram::~GlShaderProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

void GlShaderProgram::Build(std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here; GL frees it when the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // program_ is already set, so the destructor still frees a program that failed to link.
        throw std::runtime_error("shaders do not link: " + InfoLog(program_, true));
    }
}

GLint GlShaderProgram::Uniform(const char* name) const {
    const GLint location = glGetUniformLocation(program_, name);
    // The driver may drop a uniform that is declared but does not affect the output, and that also
    // ends up here.
    if (location < 0) {
        throw std::runtime_error(std::string("shader has no uniform ") + name);
    }
    return location;
}

}  // namespace quiver::engine
