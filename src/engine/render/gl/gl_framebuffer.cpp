/*
 * Draws into multisampled renderbuffers, which cannot be read directly, and resolves them into a
 * single-sampled colour buffer when pixels are wanted. Bind selects the multisampled side for
 * drawing; ReadPixels blits it across, reads the copy and flips its rows. Both framebuffers share
 * one fixed size, which the resolving blit relies on.
 */
#include "engine/render/gl/gl_framebuffer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quiver::engine {
namespace {

// Colour and depth must use the same sample count, or the framebuffer is incomplete.
constexpr GLsizei kSamples = 4;

// Zero samples gives ordinary single-sampled storage. The new renderbuffer stays bound.
GLuint MakeRenderbuffer(GLsizei samples, GLenum format, int width, int height) {
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return renderbuffer;
}

// Tests whichever framebuffer is bound, so call it right after attaching.
void CheckComplete(const char* which) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(std::string(which) + " framebuffer incomplete (status " +
                                 std::to_string(status) + ")");
    }
}

}  // namespace

GlFramebuffer::GlFramebuffer(int width, int height) : width_(width), height_(height) {
    // Checked before any GL object exists, so this throw leaves nothing to free.
    if (width <= 0 || height <= 0) {
        throw std::runtime_error("an offscreen picture needs a positive size");
    }
    colour_ = MakeRenderbuffer(kSamples, GL_RGBA8, width, height);
    depth_ = MakeRenderbuffer(kSamples, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &multisampled_);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    CheckComplete("multisampled");

    resolvedColour_ = MakeRenderbuffer(0, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolved_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              resolvedColour_);
    CheckComplete("resolve");
}

GlFramebuffer::~GlFramebuffer() {
    glDeleteFramebuffers(1, &resolved_);
    glDeleteFramebuffers(1, &multisampled_);
    glDeleteRenderbuffers(1, &resolvedColour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
}

void GlFramebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
}

void GlFramebuffer::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    // Blitting from multisampled to single-sampled averages the samples of each pixel.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    rgba.resize(rowBytes * static_cast<std::size_t>(height_));
    // Rows must be packed without padding to match rowBytes. At an alignment of 8, a 3-pixel row
    // of 12 bytes would take 16 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL hands rows bottom first.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        // Swaps from both ends inwards: with 5 rows, 0 and 4, then 1 and 3, while row 2 stays.
        const auto topRow = rgba.begin() + static_cast<std::ptrdiff_t>(top * rowBytes);
        std::swap_ranges(topRow, topRow + static_cast<std::ptrdiff_t>(rowBytes),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
    // Puts both the read and draw targets back on the multisampled side, so drawing can go on.
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
}

}  // namespace quiver::engine
