/*
 * Opens an SDL window with an OpenGL context and hides the two attempts an offscreen run may need.
 * The constructor goes through TryOpen, which starts video, lets OpenWindow throw on failure and
 * turns that into a reason plus a full Close. Since a throwing constructor gets no destructor
 * call, this is what keeps video from staying started. Once built, the object holds its window and
 * context until the destructor closes them.
 */
#include "engine/platform/sdl/sdl_window.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/core/log.h"

namespace quiver::engine {
namespace {

[[noreturn]] void FailWithSdl(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

bool WantsGles(const WindowOptions& options) {
#ifdef QUIVER_GLES
    (void)options;
    return true;
#else
    return options.gles;
#endif
}

const char* ContextName(bool gles) {
    return gles ? "an OpenGL ES 3.0 context" : "an OpenGL 3.3 core context";
}

// Must run before SDL_CreateWindow, which picks the window's pixel format from these attributes.
void RequestContext(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

/// Smooth edges on the window's own picture; offscreen pictures have their own samples.
void RequestMultisampling(bool wanted) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, wanted ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, wanted ? 4 : 0);
}

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) {
    std::string why;
    if (options.offscreen) {
        // The driver is chosen when video starts, so the hint has to precede TryOpen.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (TryOpen(options, why)) {
            return;
        }
        // Without EGL the offscreen driver has no GL; a hidden window on a display still does.
        Log::Write("offscreen video driver unusable (" + why + "); trying a hidden window");
        // Without this the second attempt would ask for the offscreen driver again;
        // options.offscreen still keeps its window hidden.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!TryOpen(options, why)) {
        throw std::runtime_error(why);
    }
}

bool SdlWindow::TryOpen(const WindowOptions& options, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("cannot start SDL video: ") + SDL_GetError();
        // Returns without Close, as a failed start leaves no SDL_QuitSubSystem owed.
        return false;
    }
    try {
        OpenWindow(options);
        return true;
    } catch (const std::runtime_error& error) {
        why = error.what();
        Close();
        return false;
    }
}

// Also cleans up a half-opened window, hence the null checks. The context goes before the window
// it was made for, and the final call balances the one successful SDL_InitSubSystem in TryOpen.
void SdlWindow::Close() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::OpenWindow(const WindowOptions& options) {
    RequestContext(WantsGles(options));
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    RequestMultisampling(!options.offscreen);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window_ == nullptr && !options.offscreen) {
        // Some drivers have no multisampled visuals; plain edges are better than no window.
        RequestMultisampling(false);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    }
    if (window_ == nullptr) {
        FailWithSdl("cannot open a window");
    }
    // A throw from here on leaves window_ set, for Close in TryOpen to destroy.
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        FailWithSdl(std::string("cannot make ") + ContextName(WantsGles(options)));
    }
    // Nonzero means the driver refused vsync; that is logged and the window is still used.
    if (!options.offscreen && SDL_GL_SetSwapInterval(1) != 0) {
        Log::Write("vsync unavailable; frames are paced by the loop");
    }
}

SdlWindow::~SdlWindow() {
    Close();
}

std::uint32_t SdlWindow::id() const {
    return SDL_GetWindowID(window_);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    // A failed query gives 0, the same answer as a mode with no known rate.
    return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

void SdlWindow::ToggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this one test spots
    // both fullscreen kinds.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace quiver::engine
