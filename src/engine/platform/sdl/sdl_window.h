#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

namespace quiver::engine {

struct WindowOptions {
    int width = 540;  // window size in screen points; portrait like a phone
    int height = 960;
    bool fullscreen = false;
    /// For offscreen work: a hidden window on SDL's offscreen driver (EGL, no display needed),
    /// falling back to a hidden window on the usual driver.
    bool offscreen = false;
    /// An OpenGL ES 3.0 context, as on phones, instead of desktop GL 3.3 core. A build for
    /// phones (QUIVER_GLES) makes ES contexts only.
    bool gles = false;
    std::string title = "Quiver";
};

/// A resizable, high-DPI aware window with a GL context made current (desktop 3.3 core or
/// ES 3.0, as its options say), vsync on.
/// Owns SDL's video subsystem while it lives.
class SdlWindow {
  public:
    /// Throws std::runtime_error with SDL's message when no window or context can be made.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    std::uint32_t id() const;
    /// The size of the picture in pixels (larger than the window's on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    /// The window's size in screen points, the unit of mouse positions.
    void WindowSize(int& width, int& height) const;
    /// How many pictures a second the window's screen shows; 0 when the driver does not say.
    int RefreshRate() const;
    void ToggleFullscreen();
    void Present();

  private:
    /// Starts video and opens the window and context; on failure undoes it and says why.
    bool TryOpen(const WindowOptions& options, std::string& why);
    void OpenWindow(const WindowOptions& options);
    void Close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace quiver::engine
